#pragma once
// The four boosts of a match run, spent from the saved power-up stocks: the
// hammer breaks the tapped piece, the torpedo sweeps its row, the pot drops
// down its column, the shuffle recolours the board at the press. A button
// per boost shows its stock; hammer, torpedo and pot wait for a tapped piece.
#include <memory>
#include <string>
#include <vector>

#include "minigames/match/BoostType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/json/JsonRecord.h"
#include "platform/ui/Graphic.h"

struct MinigameData;

namespace Minigame_Match::Scripts::Items {
class Item;
}

namespace Minigame_Match::Scripts::Boosts {

// The shop's view of a boost; nothing of it is read during a run.
struct BoostParameters {
  std::string name;
  BoostType boostType = BoostType::Rocket;
  int cost = 10;
  int purchasingAmount = 10;
  int startCount = 3;
  int countItems = 3;
  int openLevel = 1;
  std::string description;
  PET_JSON(name, boostType, cost, purchasingAmount, startCount, countItems, openLevel, description)
};

// "Settings/BoostSettings".
struct BoostSettings {
  std::vector<BoostParameters> boosts;
  PET_JSON(boosts)
  const BoostParameters* Find(BoostType type) const;
};

// The asset, or an empty list (logged once) when it is missing or unreadable.
std::shared_ptr<const BoostSettings> LoadBoostSettings();

// The enumerator's own name ("Hammer"), the name an entry of the settings takes.
const char* BoostName(BoostType type);
// The power-up id the analytics report: 10 hammer, 11 torpedo, 12 pot,
// 13 shuffle; -1 for what is not a boost.
int BoostPowerupId(BoostType type);
// The boost's stock field of the saved minigame data; none for a non-boost.
int* BoostStock(MinigameData& data, BoostType type);
// The effect object's template; empty for the shuffle.
const char* BoostEffectTemplate(BoostType type);

class BoostButton : public engine::Component {
 public:
  BoostType boostType = BoostType::None;
  engine::Ref<ui::Text> guiCounter;
  int count = 0;
  BoostParameters parameters;
  engine::Ref<engine::SceneObject> icon;
  // While it is active the button is locked.
  engine::Ref<engine::SceneObject> lockObject;
  engine::Event<> OnSelected, OnUnSelected;
  bool selected = false;

  int Count() const { return count; }
  // Writes the stock into the saved minigame data at once and shows it.
  void Count(int value);

  // The press: select (one stock spent, the others locked), deselect (the
  // stock given back) or, for the shuffle, fire at once.
  void SpendBoostGame();
  // A selection toggle that touches neither the stock nor the pending boost.
  void SpendBoost();
  // Applies a boost at a piece (none for the shuffle).
  static void ProceedBoost(BoostType boostType, Items::Item* item);
  // The hammer's blow; other kinds do nothing.
  static void BoostAnimationFinished(BoostType boostType, Items::Item* item);
  void Unselect();
  void Lock();
  void Unlock();
  void UpdateCount();
  bool IsLocked() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
};

class BoostPanel : public engine::Component {
 public:
  std::vector<engine::Ref<BoostButton>> buttons;

  // Bound to each button's OnSelected: every other button is locked.
  void Selected();
  // Bound to each button's OnUnSelected: every button is unlocked.
  void UnSelected();
};

}  // namespace Minigame_Match::Scripts::Boosts
