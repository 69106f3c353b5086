#pragma once
// The entry of a run: the active dino's wellness frozen into bonus flags
// (they decide the ELO bonus and the winner's chest), the player's card, the
// opponent search with its animated line, and the opponent's card once one
// is found. Continue starts play and is clickable only after a find.
#include <string>

#include "foundation/tables/GameEnums.h"
#include "minigames/framework/FirestoreUser.h"
#include "minigames/framework/MinigamePanels.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

class Dedu;

namespace Minigame {

// The two 3D dinos the entry and summary panels show side by side.
class MinigameDinoAvatars : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> playerAvatar;
  engine::Ref<engine::SceneObject> opponentAvatar;

  void InstantiatePlayerAvatar(Dedu* dino);
  void InstantiateOpponentAvatar(const FirestoreDino& dino);
  void ShowPlayerEntry();
  void ShowOpponentEntry();
  void ShowAvatars();
  void HideAvatars();
  void PlayerWin() { ShowAvatars(); }
  void OpponentWin() { ShowAvatars(); }
  void PlayPlayerAnimation(int emoteID);
  void PlayOpponentAnimation(int emoteID);

 private:
  static void Play(const engine::Ref<engine::SceneObject>& anchor, int emoteID);
};

// The flags of a wellness snapshot and what they are worth.
struct WellnessSnapshot {
  bool energyBonus = false;
  bool energyPenalty = false;
  bool starvationBonus = false;
  bool hygieneBonus = false;
  bool moodBonus = false;

  // Each need as a percentage of its maximum (single precision).
  static WellnessSnapshot FromPercentages(float energy, float starvation, float hygiene, float mood);
  int BonusCount() const;
  float EloBonus() const;
  int ChestID() const;
};

class MinigameEntryPanel : public engine::Component, public EntryPanelPort {
 public:
  static inline engine::Ref<MinigameEntryPanel> Instance;

  engine::Ref<MinigameDinoAvatars> minigameAvatars;
  engine::Ref<engine::SceneObject> searchingPanel;
  engine::Ref<ui::Text> searchingLabel;
  engine::Ref<ui::Image> searchingBG;
  engine::Ref<ui::Image> avatar;
  engine::Ref<ui::RectTransform> playerBox;
  engine::Ref<ui::RectTransform> opponentBox;
  engine::Ref<ui::Text> playerNameLabel;
  engine::Ref<ui::Text> playerDinoNameLabel;
  engine::Ref<ui::Text> playerBestScoreLabel;
  engine::Ref<ui::Text> opponentNameLabel;
  engine::Ref<ui::Text> opponentDinoNameLabel;
  engine::Ref<ui::Text> opponentScoreLabel;
  engine::Ref<ui::Button> bttnContinue;
  engine::Event<> continueEvent;

  MinigameType _minigameType = MinigameType::NONE;
  std::string serachingText;
  int searchingID = 0;

  bool stored_energy_bonus() const { return snapshot_.energyBonus; }
  bool stored_energy_penalty() const { return snapshot_.energyPenalty; }
  bool stored_starvation_bonus() const { return snapshot_.starvationBonus; }
  bool stored_hygiene_bonus() const { return snapshot_.hygieneBonus; }
  bool stored_mood_bonus() const { return snapshot_.moodBonus; }
  const WellnessSnapshot& snapshot() const { return snapshot_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Init(MinigameType minigameType) override;
  float StoredEloBonus() const { return snapshot_.EloBonus(); }
  int StoredChestID() const { return snapshot_.ChestID(); }
  void BttnContinueClick();

  // The search's answer (the league manager calls it).
  void OnOpponentSearched(bool found);

 private:
  void TakeSnapshot();
  void ShowSearching();
  void SearchingStep();
  void HideSearching();
  void PlayGreetings();
  void ShowPlayer();
  engine::Routine FadeSearching();
  void SetContinueClickable(bool clickable);

  WellnessSnapshot snapshot_;
  FirestoreDino opponentDino_;
  bool opponentFound_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Minigame
