#include "pet/model/DinoManager.h"

#include <fmt/format.h>

#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoIdle.h"
#include "pet/model/PetClock.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

void DinoManager::OnAwake() { activeDino->Register(); }

void DinoManager::OnDestroy() {
  if (isDuplicate()) return;
  if (ActiveDino::Instance == activeDino.get()) ActiveDino::Reset();
}

void DinoManager::Init() {
  _dinos.clear();
  order_.clear();
  for (DinoData& record : GameData::dinoData()) {
    if (_dinos.count(record.ID)) {
      LogWarning(fmt::format("A second record of dino {0} is left out", record.ID));
      continue;
    }
    auto* object = engine::SceneObject::Create(fmt::format("dino_{0}", record.ID), &gameObject());
    auto* model = object->AddComponent<Dedu>();
    auto* simulation = object->AddComponent<DinoIdle>();
    _dinos[record.ID] = model;
    order_.push_back(record.ID);
    Wire(*model, *simulation);
    model->Init(record);
    simulation->Init();
  }

  // First start: one egg is made ready to hatch at once. The choice is
  // stored as a preference at once, but the egg's flag reaches the save file
  // only later: a first launch cut short, or a damaged save replaced by a new
  // game, leaves the preference set over three locked eggs. So the choice runs
  // whenever no egg can hatch, and keeps an earlier choice that still exists.
  bool allLocked = !order_.empty();
  for (Dedu* dino : dinoList())
    if (dino->dinoAge() != DinoAge::EGG || dino->CanHatch()) allLocked = false;
  if (allLocked) {
    int id = PlayerSettings::GetSelectedDino();
    if (!DinoExists(id)) id = order_[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(order_.size())))];
    PlayerSettings::SetSelectedDino(id);
    DinoData& chosen = *GetDinoData(id);
    chosen.canHatch = true;
    // Without a clock reading the egg stays hatchable and the player starts it.
    if (auto now = pet::ClockNow()) chosen.hatchTimer.SetDateTime(*now);
  }
  IsInitialized = true;
}

void DinoManager::Wire(Dedu& model, DinoIdle& simulation) {
  engine::Ref<DinoManager> self = this;
  engine::Ref<DinoIdle> idle = &simulation;
  model.BindIdle(idle);
  // Read at each line, so switching the flag later takes effect at once.
  model.debugLines = [self] { return !self || self->DebugDinos; };
  model.onEggLevelReached += [self] {
    if (self) self->UnlockRandomEgg();
  };
  model.onHatched += [self, idle](Dedu& dino) {
    if (self) dino.data().birthID = self->HatchedBefore(dino);
    if (idle) idle->ResumeIdle();
  };
}

void DinoManager::UnlockRandomEgg() {
  std::vector<Dedu*> eggs;
  for (Dedu* dino : dinoList())
    if (dino->dinoAge() == DinoAge::EGG) eggs.push_back(dino);
  if (eggs.empty()) return;
  eggs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(eggs.size())))]->UnlockHatch();
}

int DinoManager::HatchedBefore(const Dedu& dino) const {
  int hatched = 0;
  for (Dedu* other : dinoList())
    if (other != &dino && other->dinoAge() != DinoAge::EGG) ++hatched;
  return hatched;
}

int DinoManager::StartDinoID(int stored) const {
  if (DinoExists(stored)) return stored;
  for (int id : order_)
    if (_dinos.at(id)->dinoAge() != DinoAge::EGG) return id;
  return order_.empty() ? -1 : order_.front();
}

void DinoManager::InitActiveHero() {
  int stored = PlayerSettings::GetSelectedDino();
  int id = StartDinoID(stored);
  if (id < 0) {
    LogWarning("There is no dino to make active");
    return;
  }
  if (id != stored) LogWarning(fmt::format("The selected dino {0} does not exist; dino {1} is active", stored, id));
  ChangeActiveHero(id);
}

void DinoManager::ChangeActiveHero(int dinoID) {
  Dedu* model = GetDino(dinoID);
  if (!model) {
    LogWarning(fmt::format("No dino with {0} exists!", dinoID));
    return;
  }
  _activeDinoID = dinoID;
  if (model->dinoAge() != DinoAge::EGG) PlayerSettings::SetSelectedDino(dinoID);
  activeDino->Init(model);
  onActiveDinoChanged.Raise();
}

std::vector<Dedu*> DinoManager::dinoList() const {
  std::vector<Dedu*> out;
  out.reserve(order_.size());
  for (int id : order_)
    if (Dedu* d = _dinos.at(id).get()) out.push_back(d);
  return out;
}

Dedu* DinoManager::GetDino(int dinoID) const {
  auto it = _dinos.find(dinoID);
  return it == _dinos.end() ? nullptr : it->second.get();
}

std::string DinoManager::GetDinoName(int dinoID) const {
  Dedu* d = GetDino(dinoID);
  return d ? d->dinoName() : std::string();
}

DinoData* DinoManager::GetDinoData(int dinoID) const {
  Dedu* d = GetDino(dinoID);
  return d ? &d->data() : nullptr;
}

bool DinoManager::DinoExists(int dinoID) const { return GetDino(dinoID) != nullptr; }

bool DinoManager::IsAnyDinoAdult() {
  DinoManager* m = Instance();
  if (!m) return false;
  for (Dedu* d : m->dinoList())
    if (d->dinoAge() == DinoAge::ADULT) return true;
  return false;
}

void DinoManager::OnApplicationPause(bool paused) {
  if (isDuplicate() || !IsInitialized) return;
  if (paused) {
    flag_resume_idle_after_application_pause = true;
    return;
  }
  if (!flag_resume_idle_after_application_pause) return;
  ResumeAllIdle();
  // The game clock moves on only at the next frame, by the time spent away;
  // until then it reads the moment of the pause. Catching up now cancels the
  // drops that fell due while away, catching up again after that frame counts
  // the absence itself (the first pass moved no stamp past what it credited).
  StopRoutine(kResumeAfterClock);
  StartRoutine(kResumeAfterClock, ResumeAfterClockAdvanced());
}

void DinoManager::ResumeAllIdle() {
  for (Dedu* d : dinoList())
    if (DinoIdle* idle = d->idle()) idle->ResumeIdle();
}

engine::Routine DinoManager::ResumeAfterClockAdvanced() {
  co_await engine::NextFrame{};
  ResumeAllIdle();
  // The time reading asked for at the resume may come later and move the
  // game clock on by more than the frames did (a clock that stood still
  // while away): the time it adds is caught up when it shows.
  std::optional<DateTime> last = pet::ClockNow();
  double lastFrame = engine::Time::unscaledTime();
  const double until = lastFrame + kFollowClockSeconds;
  while (engine::Time::unscaledTime() < until) {
    co_await engine::NextFrame{};
    const std::optional<DateTime> now = pet::ClockNow();
    const double frame = engine::Time::unscaledTime();
    if (now && last && (*now - *last).TotalSeconds() > frame - lastFrame + kClockJumpSeconds) {
      ResumeAllIdle();
      co_return;
    }
    last = now;
    lastFrame = frame;
  }
}
