#pragma once
// The arcade's power-up shop: up to five rows of one minigame's power-up
// stocks (bought with currency or for the power-up ad) and the runner's
// upgrade levels, and, in the second arcade layout, the run's Start button.
// One panel serves every minigame but the battle.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "foundation/records/MinigameData.h"
#include "foundation/tables/GameEnums.h"
#include "foundation/tables/TSVRows.h"
#include "minigames/framework/ArcadePowerupBox.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace UI::Arcade {

class ArcadeShopPanel;

// What one row of a minigame's shop is: a stock bought at the table's price,
// or one of the runner's upgrade levels priced per level.
struct PowerupRow {
  bool used = false;
  bool shown = false;  // rows 2 to 4 only; the scene shows rows 0 and 1
  const char* key = nullptr;
  int sprite = 0;
  bool upgrade = false;
  std::pair<int, int> (*price)(const ArcadeShopPanel&) = nullptr;  // soft, hard (stock rows)
  int MinigameData::*field = nullptr;                              // the stock, or the level
  int analyticsId = -1;
  std::vector<int> minigame_subway_core_tsv::*soft = nullptr;
  std::vector<int> minigame_subway_core_tsv::*hard = nullptr;
  std::vector<int> minigame_subway_core_tsv::*duration = nullptr;
};

class ArcadeShopPanel : public engine::Component {
 public:
  static constexpr int kRows = 5;
  // The second layout lifts the list by this much.
  static constexpr float kListLift = 150.0f;

  static ArcadeShopPanel* Instance() { return instance_.get(); }
  // The rows of a minigame in list order; none used for the battle.
  static const std::array<PowerupRow, kRows>& Rows(MinigameType type);

  engine::Ref<ui::Image> minigameIcon_var1, minigameIcon_var2;
  engine::Ref<ui::Text> minigameNameLabel;
  engine::Ref<engine::SceneObject> topPanel_var1, topPanel_var2, botPanel_var2;
  engine::Ref<ui::RectTransform> powerupsList;
  std::vector<engine::Ref<ArcadePowerupBox>> powerupBoxes;

  // The price tables as they were when the panel was made.
  minigame_subway_core_tsv _subwayTSV;
  minigame_match_core_tsv _matchTSV;
  minigame_orb_core_tsv _orbTSV;
  minigame_rise_core_tsv _riseTSV;
  minigame_knives_core_tsv _knivesTSV;

  MinigameType minigameType = MinigameType::NONE;
  int _powerupID = -1;

  void Init(MinigameType type);
  void Refresh();
  void BttnBuyClick(int row);
  void BttnBuyADClick(int row);
  void BttnStartClick();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Purchase(int row, bool free);
  // The saved level of an upgrade row and the price of its next level; no
  // price at the last level (or when the table has none for it).
  struct Upgrade {
    int level = 0;
    int levels = 0;
    bool atMax = true;
    int soft = 0, hard = 0;
  };
  Upgrade UpgradeOf(const PowerupRow& row) const;
  ArcadePowerupBox* Box(int row) const;

  static inline engine::Ref<ArcadeShopPanel> instance_;
};

}  // namespace UI::Arcade
