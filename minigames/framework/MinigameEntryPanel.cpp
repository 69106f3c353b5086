/*
 * Runs the screen shown before a minigame: both dinos, their names and scores, and the search for
 * an opponent. Init freezes the dino's wellness into flags, from which the ELO bonus and chest id
 * are later derived, and then starts the search. The answer arrives in OnOpponentSearched, which
 * fills in the opponent, enables Continue and fades the searching overlay. The dots and the
 * greetings are named invokes that schedule themselves again, so they run until cancelled by name
 * or by the continue click.
 */
#include "minigames/framework/MinigameEntryPanel.h"

#include <algorithm>
#include "foundation/AccountManager.h"
#include "foundation/GameAssets.h"
#include "foundation/Helper.h"
#include "foundation/tables/TSV.h"
#include "libs/Localization/LocalizationManager.h"
#include "minigames/framework/LeagueManager.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/avatars/DinoAvatarBody.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Minigame {

namespace {

// The entries are all three characters long, so the label's text keeps its length while the dots
// change.
constexpr const char* kDots[4] = {"   ", ".  ", ".. ", "..."};

void SetText(const engine::Ref<ui::Text>& label, std::string text) {
  if (ui::Text* t = label.get()) t->SetText(std::move(text));
}

// The model under an anchor, if one was created there.
DinoAvatarBody* ModelUnder(const engine::Ref<engine::SceneObject>& anchor) {
  engine::SceneObject* a = anchor.get();
  return a ? a->GetComponentInChildren<DinoAvatarBody>(true) : nullptr;
}

// Returns nullptr and leaves the anchor empty when the anchor is gone or the dino's type and age
// have no registered template.
engine::SceneObject* CreateModel(const engine::Ref<engine::SceneObject>& anchor, DinoType type, DinoAge age,
                                 const std::vector<int>& items, float yaw) {
  engine::SceneObject* a = anchor.get();
  if (!a) return nullptr;
  const std::string name = GameAssets::GetDinoAvatarTemplate(type, static_cast<int>(age));
  if (name.empty() || !engine::Engine::Get().HasTemplate(name)) return nullptr;
  engine::SceneObject* model = engine::Instantiate(name, a);
  if (!model) return nullptr;
  if (auto* body = model->GetComponentInChildren<DinoAvatarBody>(true)) body->SetModelItems(items);
  model->transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
  return model;
}

}  // namespace

// ---- avatars ---------------------------------------------------------------------

void MinigameDinoAvatars::InstantiatePlayerAvatar(Dedu* dino) {
  engine::SceneObject* anchor = playerAvatar.get();
  // An existing model is kept, even if a different dino is passed in; the opponent's version
  // replaces its model instead.
  if (!anchor || !dino || anchor->childCount() > 0) return;
  // 176 here and 184 for the opponent lie 4 degrees either side of 180, so the two models turn by
  // equal angles in opposite directions.
  CreateModel(playerAvatar, dino->dinoType(), dino->dinoAge(), dino->data().equippedItems, 176.0f);
}

// The old model has to go at once: the loop tests childCount, and a deferred destroy would leave
// the count unchanged and never let it end.
void MinigameDinoAvatars::InstantiateOpponentAvatar(const FirestoreDino& dino) {
  engine::SceneObject* anchor = opponentAvatar.get();
  if (!anchor) return;
  while (anchor->childCount() > 0) engine::DestroyImmediate(anchor->GetChild(anchor->childCount() - 1));
  CreateModel(opponentAvatar, dino.GetDinoType(), dino.GetDinoAge(), dino.dino_items, 184.0f);
}

void MinigameDinoAvatars::ShowPlayerEntry() {
  gameObject().SetActive(true);
  if (playerAvatar) playerAvatar->SetActive(true);
}

void MinigameDinoAvatars::ShowOpponentEntry() {
  gameObject().SetActive(true);
  if (opponentAvatar) opponentAvatar->SetActive(true);
}

void MinigameDinoAvatars::ShowAvatars() {
  gameObject().SetActive(true);
  if (playerAvatar) playerAvatar->SetActive(true);
  if (opponentAvatar) opponentAvatar->SetActive(true);
}

// Also puts the anchors back at their mirrored places, x -1.05 and 1.05. The models stay under
// them, so ShowAvatars can bring the same pair back.
void MinigameDinoAvatars::HideAvatars() {
  if (engine::SceneObject* p = playerAvatar.get()) {
    p->SetActive(false);
    p->transform().SetLocalPosition({-1.05f, -0.25f, 0.0f});
  }
  if (engine::SceneObject* o = opponentAvatar.get()) {
    o->SetActive(false);
    o->transform().SetLocalPosition({1.05f, -0.25f, 0.0f});
  }
  gameObject().SetActive(false);
}

void MinigameDinoAvatars::Play(const engine::Ref<engine::SceneObject>& anchor, int emoteID) {
  if (emoteID < 0) return;
  if (DinoAvatarBody* body = ModelUnder(anchor)) body->PlayEmoteAnimation(emoteID);
}

void MinigameDinoAvatars::PlayPlayerAnimation(int emoteID) { Play(playerAvatar, emoteID); }
void MinigameDinoAvatars::PlayOpponentAnimation(int emoteID) { Play(opponentAvatar, emoteID); }

// ---- snapshot --------------------------------------------------------------------

WellnessSnapshot WellnessSnapshot::FromPercentages(float energy, float starvation, float hygiene, float mood) {
  const constants_tsv& c = TSV::Data().constants;
  WellnessSnapshot s;
  // Bonuses include their threshold and the penalty excludes its own. With requirements of 80 and
  // 20, energy 80 earns the bonus, 20 costs nothing and 19.9 sets the penalty.
  s.energyBonus = energy >= c.stat_bonus_requirement;
  s.energyPenalty = energy < c.energy_penalty_requirement;
  s.starvationBonus = starvation >= c.stat_bonus_requirement;
  s.hygieneBonus = hygiene >= c.stat_bonus_requirement;
  s.moodBonus = mood >= c.stat_bonus_requirement;
  return s;
}

int WellnessSnapshot::BonusCount() const {
  return int(energyBonus) + int(starvationBonus) + int(hygieneBonus) + int(moodBonus);
}

// A fraction, not a percentage, and it can be negative. With a stat bonus of 5 and an energy
// penalty of 10, one good stat and low energy give 0.05 - 0.10 = -0.05.
float WellnessSnapshot::EloBonus() const {
  const constants_tsv& c = TSV::Data().constants;
  float bonus = 0.0f;
  for (bool flag : {energyBonus, starvationBonus, hygieneBonus, moodBonus})
    if (flag) bonus += c.stat_elo_bonus / 100.0f;
  if (energyPenalty) bonus -= c.energy_elo_penalty / 100.0f;
  return bonus;
}

// Two good stats or fewer all give chest 0. The energy penalty plays no part here.
int WellnessSnapshot::ChestID() const {
  switch (BonusCount()) {
    case 4: return 2;
    case 3: return 1;
    default: return 0;
  }
}

// ---- panel -----------------------------------------------------------------------

void MinigameEntryPanel::Awake() {
  Instance = engine::Ref<MinigameEntryPanel>(this);
  ShowPlayer();
}

void MinigameEntryPanel::Start() {
  ui::RectTransform* own = ui::RectTransform::Of(&gameObject());
  // The width a box gets from its anchors is rect width minus sizeDelta.x, so subtracting that
  // from the half makes the box exactly half the panel wide. For a 1000 wide panel and a box of
  // 420 with sizeDelta 20, the new sizeDelta is 500 - 400 = 100.
  const float half = own ? own->rect().width * 0.5f : 0.0f;
  for (ui::RectTransform* box : {playerBox.get(), opponentBox.get()})
    if (box && own) box->SetSizeDelta({half - (box->rect().width - box->sizeDelta().x), box->sizeDelta().y});
  serachingText = ZNT::Localization::LocalizationManager::GetText("minigame_searching");
}

void MinigameEntryPanel::OnDestroy() { *alive_ = false; }

void MinigameEntryPanel::ShowPlayer() {
  if (ui::Image* a = avatar.get()) a->sprite = AccountManager::GetPlayerAvatarSprite();
  SetText(playerNameLabel, AccountManager::playerName());
}

void MinigameEntryPanel::TakeSnapshot() {
  Dedu* dino = ActiveDino::dino();
  if (!dino) {
    // No active dino (should not happen in a run): no bonus, no penalty.
    snapshot_ = {};
    return;
  }
  // A maximum of zero reads as 0 percent instead of dividing by zero.
  auto percent = [](float value, float max) { return max > 0.0f ? value / max * 100.0f : 0.0f; };
  snapshot_ = WellnessSnapshot::FromPercentages(
      percent(dino->energy(), dino->energy_max()), percent(dino->starvation(), dino->starvation_max()),
      percent(dino->hygiene(), dino->hygiene_max()), percent(dino->mood(), dino->mood_max()));
}

void MinigameEntryPanel::Init(MinigameType minigameType) {
  TakeSnapshot();
  _minigameType = minigameType;
  if (MinigameDinoAvatars* avatars = minigameAvatars.get()) {
    avatars->InstantiatePlayerAvatar(ActiveDino::dino());
    avatars->ShowPlayerEntry();
  }
  SetText(playerDinoNameLabel, ActiveDino::dino_name());
  LeagueManager* leagues = LeagueManager::Instance();
  SetText(playerBestScoreLabel, Helper::SpaceFormatInt(leagues ? leagues->GetPlayerBestScore(minigameType) : 0));
  // Continue is disabled and the overlay shown before the search starts; done afterwards, they
  // would undo the result of a callback that runs within the call.
  SetContinueClickable(false);
  // The scene's manager may start the run before this panel's first frame.
  if (serachingText.empty()) serachingText = ZNT::Localization::LocalizationManager::GetText("minigame_searching");
  ShowSearching();
  if (leagues) {
    // The callback holds a Ref rather than this, so an answer that comes after the panel is gone
    // is dropped.
    engine::Ref<MinigameEntryPanel> self(this);
    leagues->FindOpponent(minigameType, [self](bool found) {
      if (MinigameEntryPanel* panel = self.get()) panel->OnOpponentSearched(found);
    });
  } else {
    OnOpponentSearched(false);
  }
  ShowPlayer();
  gameObject().SetActive(true);
}

void MinigameEntryPanel::SetContinueClickable(bool clickable) {
  if (ui::Button* b = bttnContinue.get()) b->interactable = clickable;
}

// Restores the full alpha that an earlier FadeSearching took away, so the overlay can be used
// again.
void MinigameEntryPanel::ShowSearching() {
  if (engine::SceneObject* p = searchingPanel.get()) p->SetActive(true);
  if (ui::Image* bg = searchingBG.get()) bg->color = {1, 1, 1, 1};
  if (ui::Text* label = searchingLabel.get()) {
    label->color = {1, 1, 1, 1};
    if (engine::SceneObject* parent = label->gameObject().parent())
      if (auto* image = parent->GetComponent<ui::Image>()) image->SetAlpha(1.0f);
  }
  searchingID = 0;
  SearchingStep();
}

void MinigameEntryPanel::SearchingStep() {
  SetText(searchingLabel, serachingText + kDots[searchingID]);
  searchingID = (searchingID + 1) % 4;
  // The name must match the one given to CancelInvoke, or the chain would not stop. Four steps of
  // half a second make a two second cycle.
  Invoke("SearchingStep", 0.5f, [this] { SearchingStep(); });
}

void MinigameEntryPanel::OnOpponentSearched(bool found) {
  LeagueManager* leagues = LeagueManager::Instance();
  FirestoreUser* opponent = leagues ? leagues->opponent.get() : nullptr;
  // A result without an opponent object counts as a miss. Continue is enabled only past this
  // point, through HideSearching.
  if (!found || !opponent) {
    CancelInvoke("SearchingStep");
    SetText(searchingLabel, "Not found");
    return;
  }
  opponentFound_ = true;
  SetText(opponentNameLabel, opponent->UserName());
  // Picked once and stored, so that the name, the model and the later greeting emotes belong to
  // the same dino.
  opponentDino_ = opponent->GetRandomDino();
  SetText(opponentDinoNameLabel, opponentDino_.dino_name);
  SetText(opponentScoreLabel, Helper::SpaceFormatInt(opponent->GetOpponentScore(_minigameType)));
  if (MinigameDinoAvatars* avatars = minigameAvatars.get()) {
    avatars->InstantiateOpponentAvatar(opponentDino_);
    avatars->ShowOpponentEntry();
  }
  Invoke("PlayGreetings", 0.5f, [this] { PlayGreetings(); });
  HideSearching();
}

void MinigameEntryPanel::HideSearching() {
  SetContinueClickable(true);
  StartRoutine("FadeSearching", FadeSearching());
  // The dots must stop before the final text is set, or the next step would overwrite it.
  CancelInvoke("SearchingStep");
  SetText(searchingLabel, "Opponent found!");
}

engine::Routine MinigameEntryPanel::FadeSearching() {
  ui::Image* labelParent = nullptr;
  if (ui::Text* label = searchingLabel.get())
    if (engine::SceneObject* parent = label->gameObject().parent()) labelParent = parent->GetComponent<ui::Image>();
  // Held as a Ref because the image may be destroyed while the routine waits between frames.
  engine::Ref<ui::Image> parentRef(labelParent);
  const float labelStart = searchingLabel ? searchingLabel->alpha() : 0.0f;
  const float parentStart = parentRef ? parentRef->alpha() : 0.0f;
  const float bgStart = searchingBG ? searchingBG->alpha() : 0.0f;
  float t = 0.0f;
  // The loop runs for the longer of the two times, so the label is fully faded before it ends.
  // Halfway through its time, at 0.25 s, the label has half its starting alpha.
  constexpr float kLabel = 0.5f, kBackground = 0.51f;
  while (t < kBackground) {
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
    // Clamped to 1, so a long last frame ends at exactly zero alpha rather than below it.
    const float labelK = std::min(t / kLabel, 1.0f), bgK = std::min(t / kBackground, 1.0f);
    if (ui::Text* label = searchingLabel.get()) label->SetAlpha(labelStart * (1.0f - labelK));
    if (ui::Image* p = parentRef.get()) p->SetAlpha(parentStart * (1.0f - labelK));
    if (ui::Image* bg = searchingBG.get()) bg->SetAlpha(bgStart * (1.0f - bgK));
  }
  if (engine::SceneObject* p = searchingPanel.get()) p->SetActive(false);
}

void MinigameEntryPanel::PlayGreetings() {
  if (MinigameDinoAvatars* avatars = minigameAvatars.get()) {
    avatars->PlayPlayerAnimation(ActiveDino::GetEquippedEmoteID(0));
    avatars->PlayOpponentAnimation(opponentDino_.GetEmoteID(0));
  }
  // Repeats every five seconds until BttnContinueClick cancels it.
  Invoke("PlayGreetings", 5.0f, [this] { PlayGreetings(); });
}

void MinigameEntryPanel::BttnContinueClick() {
  // Without a name this cancels every pending invoke, the repeating greetings included.
  CancelInvoke();
  if (MinigameDinoAvatars* avatars = minigameAvatars.get()) avatars->HideAvatars();
  // Raised after the avatars are hidden, so a listener that shows them again is not undone, and
  // while the panel is still active.
  continueEvent.Raise();
  gameObject().SetActive(false);
}

}  // namespace Minigame
