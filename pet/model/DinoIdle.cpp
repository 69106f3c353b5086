#include "pet/model/DinoIdle.h"

#include <algorithm>

#include "foundation/tables/TSV.h"
#include "pet/model/Dedu.h"
#include "pet/model/NeedCatchUp.h"
#include "pet/model/PetClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

struct DinoIdle::NeedSlot {
  const char* invokeName;
  const DinoNeed& need;
  TimerData DinoData::*timer;
  int stat_dropoff_tsv::*interval;
  float stat_dropoff_tsv::*drop;
  float stat_dropoff_tsv::*minigameAdd;
  void (DinoIdle::*call)();
  // Timed drops of this need stop at the auto-care cap.
  bool capped;
};

namespace {
const DinoIdle::NeedSlot kEnergy{"OnEnergyDrop",
                                 pet::kEnergy,
                                 &DinoData::energyTimer,
                                 &stat_dropoff_tsv::energy_inactivity,
                                 &stat_dropoff_tsv::energy_dropoff,
                                 &stat_dropoff_tsv::minigame_energy_add,
                                 &DinoIdle::OnEnergyDrop,
                                 false};
const DinoIdle::NeedSlot kStarvation{"OnStarvationDrop",
                                     pet::kStarvation,
                                     &DinoData::starvationTimer,
                                     &stat_dropoff_tsv::starvation_inactivity,
                                     &stat_dropoff_tsv::starvation_dropoff,
                                     &stat_dropoff_tsv::minigame_starvation_add,
                                     &DinoIdle::OnStarvationDrop,
                                     true};
const DinoIdle::NeedSlot kHygiene{"OnHygieneDrop",
                                  pet::kHygiene,
                                  &DinoData::hygieneTimer,
                                  &stat_dropoff_tsv::hygiene_inactivity,
                                  &stat_dropoff_tsv::hygiene_dropoff,
                                  &stat_dropoff_tsv::minigame_hygiene_add,
                                  &DinoIdle::OnHygieneDrop,
                                  true};
const DinoIdle::NeedSlot kMood{"OnMoodDrop",
                               pet::kMood,
                               &DinoData::moodTimer,
                               &stat_dropoff_tsv::mood_inactivity,
                               &stat_dropoff_tsv::mood_dropoff,
                               &stat_dropoff_tsv::minigame_mood_add,
                               &DinoIdle::OnMoodDrop,
                               true};
constexpr const char* kAutoRegen = "AutoRegen";
constexpr const char* kMinigameIdle = "OnMinigameIdle";
constexpr const char* kWaitForClock = "WaitForClock";
}  // namespace

namespace {
// Stamps of one catch-up share their second (every restart is "now"), so the
// text of the last stamp is kept instead of formatting it again.
DateTime lastValue{-1};
std::string lastText;
// A new game's clock may stand anywhere; its first stamp is formatted afresh.
[[maybe_unused]] const bool g_stampCacheFollowsTheEngine = [] {
  engine::Engine::OnCreated([] {
    lastValue = DateTime{-1};
    lastText.clear();
  });
  return true;
}();

void SetStamp(TimerData& timer, DateTime value) {
  if (value != lastValue) {
    lastValue = value;
    lastText = value.ToString();
  }
  timer.dateTime = value;
  timer._dateTime = lastText;
}

// Every stamp the simulation takes goes through here. A stamp ahead of the
// clock (the clock was moved back) stays: taking the earlier clock instead
// would charge the time up to the old stamp a second time once the clock
// returns.
void Restamp(TimerData& timer, DateTime now, int64_t remainderSeconds = 0) {
  if (pet::StampAhead(timer, now)) return;
  SetStamp(timer, pet::CatchUpStamp(now, remainderSeconds));
}
}  // namespace

DinoData& DinoIdle::_dinoData() const { return _dino->data(); }

const stat_dropoff_tsv& DinoIdle::dropTSV() const { return TSV::Data().stat_dropoff; }

const auto_regen_tsv* DinoIdle::autoRegenTSV() const {
  const auto& rows = TSV::Data().auto_regen;
  return static_cast<size_t>(_autoRegenPosition) < rows.size() ? &rows[static_cast<size_t>(_autoRegenPosition)]
                                                               : nullptr;
}
float DinoIdle::autoRegenCap() const {
  const auto_regen_tsv* row = autoRegenTSV();
  return row ? row->auto_regen_cap : 0.0f;
}
float DinoIdle::autoRegenPerMinute() const {
  const auto_regen_tsv* row = autoRegenTSV();
  return row ? row->auto_regen_per_minute : 0.0f;
}

void DinoIdle::Init() {
  _dino = GetComponent<Dedu>();
  // Every simulation has its row from the start, so a drop on an egg (the
  // toilet works on an active egg) compares with a real cap.
  SelectAutoRegenRow();
  ResumeIdle();
}

void DinoIdle::SelectAutoRegenRow() {
  const DinoData& d = _dinoData();
  _autoRegenPosition = d.autoregenActive && d.autoregenUnlocked ? 1 : 0;
}

bool DinoIdle::IsWaitingForClock() const { return waitingForClock_; }

engine::Routine DinoIdle::WaitForClock() {
  co_await engine::Until{[] { return pet::ClockNow().has_value(); }};
  waitingForClock_ = false;
  ResumeIdle();
}

void DinoIdle::ResumeIdle() {
  if (!_dino) return;
  DinoData& d = _dinoData();
  if (d.dinoAge == DinoAge::EGG) return;
  std::optional<DateTime> now = pet::ClockNow();
  if (!now) {
    if (!waitingForClock_) {
      waitingForClock_ = true;
      StartRoutine(kWaitForClock, WaitForClock());
    }
    return;
  }
  CancelInvoke();
  SelectAutoRegenRow();
  CatchUpNeed(kEnergy, *now);
  if (d.autoregenActive) {
    int64_t s = pet::WholeSecondsSince(d.autoRegenTimer, *now);
    int64_t minutes = s / 60;
    AutoCare(autoRegenPerMinute() * static_cast<float>(minutes));
    Restamp(d.autoRegenTimer, *now, s % 60);
    ScheduleAutoRegen(static_cast<double>(60 - s % 60));
    // Everything was cancelled above: restart the drops without a second cancel.
    for (const NeedSlot* slot : {&kStarvation, &kHygiene, &kMood}) {
      Restamp(d.*(slot->timer), *now);
      Schedule(*slot, static_cast<double>(dropTSV().*(slot->interval)));
    }
  } else {
    CatchUpNeed(kStarvation, *now);
    CatchUpNeed(kHygiene, *now);
    CatchUpNeed(kMood, *now);
  }
}

void DinoIdle::CatchUpNeed(const NeedSlot& slot, DateTime now) {
  DinoData& d = _dinoData();
  const stat_dropoff_tsv& drop = dropTSV();
  int interval = drop.*(slot.interval);
  pet::IntervalCatchUp c = pet::CatchUpIntervals(pet::WholeSecondsSince(d.*(slot.timer), now), interval);
  _dino->Add(slot.need, drop.*(slot.drop) * static_cast<float>(c.intervals));
  // A stamp ahead of the clock counts as no time passed; the timed drop then
  // looks again each interval until the clock has passed it.
  Restamp(d.*(slot.timer), now, c.remainder);
  Schedule(slot, static_cast<double>(c.SecondsToNext(interval)));
}

void DinoIdle::Schedule(const NeedSlot& slot, double seconds) {
  auto call = slot.call;
  Invoke(slot.invokeName, static_cast<float>(seconds), [this, call] { (this->*call)(); });
}

void DinoIdle::ScheduleAutoRegen(double seconds) {
  Invoke(kAutoRegen, static_cast<float>(seconds), [this] { AutoRegen(); });
}

void DinoIdle::RestartDrop(const NeedSlot& slot) {
  if (!_dino) return;
  std::optional<DateTime> now = pet::ClockNow();
  if (!now) return;  // the catch-up that waits for the clock restarts every drop
  // With the clock behind the stamp the care is not charged later: the stamp
  // stays, and the drop that looks again an interval from now waits until
  // the clock has passed it.
  Restamp(_dinoData().*(slot.timer), *now);
  CancelInvoke(slot.invokeName);
  Schedule(slot, static_cast<double>(dropTSV().*(slot.interval)));
}

void DinoIdle::RestartEnergyDrop() { RestartDrop(kEnergy); }
void DinoIdle::RestartStarvationDrop() { RestartDrop(kStarvation); }
void DinoIdle::RestartHygieneDrop() { RestartDrop(kHygiene); }
void DinoIdle::RestartMoodDrop() { RestartDrop(kMood); }
void DinoIdle::StopMoodDrop() { CancelInvoke(kMood.invokeName); }

std::optional<DateTime> DinoIdle::TimedStepNow() {
  if (!_dino) return std::nullopt;
  std::optional<DateTime> now = pet::ClockNow();
  // A timed step without a clock reading hands over to the catch-up, which
  // waits for the reading and restarts every timer.
  if (!now) ResumeIdle();
  return now;
}

void DinoIdle::OnDrop(const NeedSlot& slot) {
  std::optional<DateTime> now = TimedStepNow();
  if (!now) return;
  DinoData& d = _dinoData();
  const int interval = dropTSV().*(slot.interval);
  if (pet::StampAhead(d.*(slot.timer), *now)) {
    Schedule(slot, static_cast<double>(interval));  // nothing is due before the clock passes the stamp
    return;
  }
  SetStamp(d.*(slot.timer), pet::CatchUpStamp(*now, 0));
  float drop = dropTSV().*(slot.drop);
  if (!slot.capped) {
    _dino->Add(slot.need, drop);
  } else {
    float cap = autoRegenCap();
    float& value = d.*(slot.need.value);
    if (value > cap) {
      _dino->Add(slot.need, drop);
      float max = _dino->Max(slot.need);
      value = std::clamp(value, std::min(cap, max), max);
    }
  }
  Schedule(slot, static_cast<double>(interval));
}

void DinoIdle::OnEnergyDrop() { OnDrop(kEnergy); }
void DinoIdle::OnStarvationDrop() { OnDrop(kStarvation); }
void DinoIdle::OnHygieneDrop() { OnDrop(kHygiene); }
void DinoIdle::OnMoodDrop() { OnDrop(kMood); }

void DinoIdle::AutoRegen() {
  std::optional<DateTime> now = TimedStepNow();
  if (!now) return;
  DinoData& d = _dinoData();
  if (pet::StampAhead(d.autoRegenTimer, *now)) {
    ScheduleAutoRegen(60.0);  // no care is due before the clock passes the stamp
    return;
  }
  SetStamp(d.autoRegenTimer, pet::CatchUpStamp(*now, 0));
  AutoCare(autoRegenPerMinute());
  ScheduleAutoRegen(60.0);
}

void DinoIdle::AutoCare(float gain) {
  DinoData& d = _dinoData();
  float cap = autoRegenCap();
  for (const NeedSlot* slot : {&kStarvation, &kHygiene, &kMood}) {
    float& value = d.*(slot->need.value);
    if (value < cap) {
      _dino->Add(slot->need, gain);
      value = std::clamp(value, 0.0f, std::max(cap, 0.0f));
    }
  }
}

void DinoIdle::RestartAutoRegen() {
  if (!_dino) return;
  if (_dinoData().autoregenActive) {
    _autoRegenPosition = 1;
    // One chain of steps only: a second switch-on must not double the rate.
    CancelInvoke(kAutoRegen);
    AutoRegen();
  } else {
    _autoRegenPosition = 0;
    CancelInvoke(kAutoRegen);
  }
}

void DinoIdle::StartMinigameIdle() {
  if (flag_minigame_idle_active) return;
  flag_minigame_idle_active = true;
  StartRoutine(kMinigameIdle, OnMinigameIdle());
}

void DinoIdle::StopMinigameIdle() {
  flag_minigame_idle_active = false;
  StopRoutine(kMinigameIdle);
}

void DinoIdle::StopIdle() {
  CancelInvoke();
  StopAllRoutines();
  waitingForClock_ = false;
}

engine::Routine DinoIdle::OnMinigameIdle() {
  co_await engine::RealSeconds{1.0};
  while (flag_minigame_idle_active) {
    if (Dedu* dino = _dino.get())
      for (const NeedSlot* slot : {&kEnergy, &kStarvation, &kHygiene, &kMood})
        dino->Add(slot->need, dropTSV().*(slot->minigameAdd));
    co_await engine::RealSeconds{1.0};
  }
}
