/*
 * Drives the power-up shop from static row tables, one per minigame, whose entries point at price
 * columns and save fields. Awake copies the price tables, Init picks the minigame and dresses the
 * boxes, and Refresh redraws stocks, levels and upgrade prices from the save. Both buy buttons end
 * in Purchase, which charges unless the row was earned by an ad, changes the save field and
 * refreshes. Row i of a table belongs to powerupBoxes[i], so the two orders must match.
 */
#include "minigames/framework/ArcadeShopPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "economy/ShopManager.h"
#include "economy/ads/AdManager.h"
#include "foundation/GameAssets.h"
#include "foundation/GameSessionInfo.h"
#include "foundation/Helper.h"
#include "foundation/RemoteConfig.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/popups/MenuPopupController.h"
#include "home/shell/RoomScreens.h"
#include "platform/net/Connectivity.h"

namespace UI::Arcade {

namespace {

// The template arguments are member pointers, so each instantiation is a plain function that fits
// PowerupRow::price. The panel's table is read when the function is called, which lets the static
// rows be built without holding any price.
template <auto Table, auto Soft, auto Hard>
std::pair<int, int> Price(const ArcadeShopPanel& p) {
  return {(p.*Table).*Soft, (p.*Table).*Hard};
}

using P = ArcadeShopPanel;
using Sub = minigame_subway_core_tsv;
using Mat = minigame_match_core_tsv;
using Orb = minigame_orb_core_tsv;
using Ris = minigame_rise_core_tsv;
using Kni = minigame_knives_core_tsv;

// A stock row has a price function and a counter field; its upgrade lists stay null, so code must
// test row.upgrade before using them.
PowerupRow Stock(const char* key, int sprite, std::pair<int, int> (*price)(const P&), int MinigameData::*field, int id,
                 bool shown = true) {
  PowerupRow r;
  r.used = true;
  r.shown = shown;
  r.key = key;
  r.sprite = sprite;
  r.price = price;
  r.field = field;
  r.analyticsId = id;
  return r;
}

// The reverse of Stock: price stays null and the cost comes from the per-level lists. Those lists
// are members of the subway table, so only the runner can have such rows.
PowerupRow Level(const char* key, int sprite, std::vector<int> Sub::*soft, std::vector<int> Sub::*hard,
                 std::vector<int> Sub::*duration, int MinigameData::*field, bool shown = true) {
  PowerupRow r;
  r.used = true;
  r.shown = shown;
  r.key = key;
  r.sprite = sprite;
  r.upgrade = true;
  r.field = field;
  r.soft = soft;
  r.hard = hard;
  r.duration = duration;
  return r;
}

using Rows = std::array<PowerupRow, ArcadeShopPanel::kRows>;

// Built on first use and kept for the whole run, so references to a row stay valid. The hidden
// jetpack row still takes index 2; removing it would shift the shoes and x2 rows onto other boxes.
const Rows& RunnerRows() {
  static const Rows rows{
      Stock("shield", 0, Price<&P::_subwayTSV, &Sub::shield_buy_soft, &Sub::shield_buy_hard>,
            &MinigameData::subway_shield, 0),
      Level("subway_magnet", 2, &Sub::magnet_upgrade_soft, &Sub::magnet_upgrade_hard, &Sub::magnet_duration,
            &MinigameData::subway_magnet_level),
      // The jetpack's levels are kept and refreshed, but its row is not offered.
      Level(nullptr, 0, &Sub::jetpack_upgrade_soft, &Sub::jetpack_upgrade_hard, &Sub::jetpack_duration,
            &MinigameData::subway_jetpack_level, false),
      Level("subway_shoes", 3, &Sub::shoes_upgrade_soft, &Sub::shoes_upgrade_hard, &Sub::shoes_duration,
            &MinigameData::subway_shoes_level),
      Level("subway_x2", 4, &Sub::x2_upgrade_soft, &Sub::x2_upgrade_hard, &Sub::x2_duration,
            &MinigameData::subway_x2_level),
  };
  return rows;
}

// Text keys and fields differ here: "match_arrow" counts match_torpedo and "match_weight" counts
// match_pot. The empty row fills the array up to kRows.
const Rows& MatchRows() {
  static const Rows rows{
      Stock("match_hammer", 5, Price<&P::_matchTSV, &Mat::hammer_buy_soft, &Mat::hammer_buy_hard>,
            &MinigameData::match_hammer, 10),
      Stock("match_arrow", 6, Price<&P::_matchTSV, &Mat::torpedo_buy_soft, &Mat::torpedo_buy_hard>,
            &MinigameData::match_torpedo, 11),
      Stock("match_weight", 8, Price<&P::_matchTSV, &Mat::pot_buy_soft, &Mat::pot_buy_hard>, &MinigameData::match_pot,
            12),
      Stock("match_randomize", 7, Price<&P::_matchTSV, &Mat::randomize_buy_soft, &Mat::randomize_buy_hard>,
            &MinigameData::match_randomize, 13),
      PowerupRow{},
  };
  return rows;
}

// The analytics ids belong to the power-up and not to its position: the second row reports 32 and
// the third 31.
const Rows& OrbRows() {
  static const Rows rows{
      Stock("shield", 0, Price<&P::_orbTSV, &Orb::shield_buy_soft, &Orb::shield_buy_hard>, &MinigameData::orb_shield,
            30),
      Stock("orb_speed", 9, Price<&P::_orbTSV, &Orb::speed_buy_soft, &Orb::speed_buy_hard>, &MinigameData::orb_speed,
            32),
      Stock("timeslow", 1, Price<&P::_orbTSV, &Orb::timeslow_buy_soft, &Orb::timeslow_buy_hard>,
            &MinigameData::orb_timeslow, 31),
      PowerupRow{},
      PowerupRow{},
  };
  return rows;
}

const Rows& RiseRows() {
  static const Rows rows{
      Stock("shield", 0, Price<&P::_riseTSV, &Ris::shield_buy_soft, &Ris::shield_buy_hard>, &MinigameData::rise_shield,
            20),
      Stock("timeslow", 1, Price<&P::_riseTSV, &Ris::timeslow_buy_soft, &Ris::timeslow_buy_hard>,
            &MinigameData::rise_timeslow, 21),
      PowerupRow{},
      PowerupRow{},
      PowerupRow{},
  };
  return rows;
}

const Rows& KnivesRows() {
  static const Rows rows{
      Stock("shield", 0, Price<&P::_knivesTSV, &Kni::shield_buy_soft, &Kni::shield_buy_hard>,
            &MinigameData::knives_shield, 40),
      Stock("timeslow", 1, Price<&P::_knivesTSV, &Kni::timeslow_buy_soft, &Kni::timeslow_buy_hard>,
            &MinigameData::knives_timeslow, 41),
      Stock("knives_double", 10, Price<&P::_knivesTSV, &Kni::double_buy_soft, &Kni::double_buy_hard>,
            &MinigameData::knives_double_damage, 42),
      PowerupRow{},
      PowerupRow{},
  };
  return rows;
}

bool SecondLayout() { return RemoteConfig::flow_menu_powerups() > 0; }

// Reports an index outside the list by clearing ok and returning 0. It never sets ok to true, so
// one flag can collect the result of several lookups.
int At(const std::vector<int>& list, int i, bool& ok) {
  if (i < 0 || i >= static_cast<int>(list.size())) {
    ok = false;
    return 0;
  }
  return list[static_cast<size_t>(i)];
}

}  // namespace

const std::array<PowerupRow, ArcadeShopPanel::kRows>& ArcadeShopPanel::Rows(MinigameType type) {
  static const std::array<PowerupRow, kRows> none{};
  switch (type) {
    case MinigameType::SUBWAY: return RunnerRows();
    case MinigameType::MATCH: return MatchRows();
    case MinigameType::ORB: return OrbRows();
    case MinigameType::RISE: return RiseRows();
    case MinigameType::KNIVES: return KnivesRows();
    default: return none;
  }
}

// Init and Refresh read prices from these copies, so Awake has to run before them.
void ArcadeShopPanel::Awake() {
  instance_ = this;
  const DataTSV& tables = TSV::Data();
  _subwayTSV = tables.minigame_subway_core;
  _matchTSV = tables.minigame_match_core;
  _orbTSV = tables.minigame_orb_core;
  _riseTSV = tables.minigame_rise_core;
  _knivesTSV = tables.minigame_knives_core;
}

void ArcadeShopPanel::OnDestroy() {
  // Clears the shared pointer only while it still names this panel, so an older panel destroyed
  // late does not unregister a newer one.
  if (instance_.get() == this) instance_.reset();
}

void ArcadeShopPanel::Start() {
  const bool second = SecondLayout();
  if (engine::SceneObject* o = topPanel_var1.get()) o->SetActive(!second);
  if (engine::SceneObject* o = topPanel_var2.get()) o->SetActive(second);
  if (engine::SceneObject* o = botPanel_var2.get()) o->SetActive(second);
  if (ui::Image* icon = (second ? minigameIcon_var2 : minigameIcon_var1).get())
    icon->sprite = GameAssets::GetMinigameSprite(minigameType);
  if (second) {
    // The lift is added to the present position, so running this again would raise the list again.
    if (ui::RectTransform* list = powerupsList.get())
      list->SetAnchoredPositionY(list->anchoredPosition().y + kListLift);
  } else if (ui::Text* name = minigameNameLabel.get()) {
    name->text = Helper::GetMinigameName(minigameType);
  }
}

ArcadePowerupBox* ArcadeShopPanel::Box(int row) const {
  if (row < 0 || row >= static_cast<int>(powerupBoxes.size())) return nullptr;
  return powerupBoxes[static_cast<size_t>(row)].get();
}

// Sets minigameType first because Refresh, Purchase and the start button take their minigame from
// it. It can be called again to switch the panel to another minigame.
void ArcadeShopPanel::Init(MinigameType type) {
  minigameType = type;
  const auto& rows = Rows(type);
  // The runner's upgrade rows never call RefreshBttnAD, so their ad buttons must be hidden here.
  // The buy buttons come back in the next loop, and Refresh decides the ad button of the stock
  // row.
  if (type == MinigameType::SUBWAY)
    for (auto& b : powerupBoxes)
      if (ArcadePowerupBox* box = b.get()) box->HideBttns();
  for (auto& b : powerupBoxes)
    if (ArcadePowerupBox* box = b.get()) box->ShowBuyBttn();
  for (int i = 0; i < kRows; ++i) {
    ArcadePowerupBox* box = Box(i);
    if (!box) continue;
    const PowerupRow& row = rows[static_cast<size_t>(i)];
    // An unused row is switched off before the loop skips it, so nothing stays visible from
    // another minigame.
    if (i >= 2) box->SetActive(row.used && row.shown);
    if (!row.used) continue;
    if (row.key) box->SetNameAndDesc(row.key);
    box->SetPowerupIcon(row.sprite, row.upgrade);
    if (row.price) {
      const auto [soft, hard] = row.price(*this);
      box->SetCost(soft, hard);
    }
  }
  // Runs after the buy buttons are shown, since it hides them again on rows that are at their last
  // level.
  Refresh();
  const bool second = SecondLayout();
  if (ui::Image* icon = (second ? minigameIcon_var2 : minigameIcon_var1).get())
    icon->sprite = GameAssets::GetMinigameSprite(type);
  if (!second)
    if (ui::Text* name = minigameNameLabel.get()) name->text = Helper::GetMinigameName(type);
}

// Levels count from 0 and the duration list sets how many there are. With five durations, level 2
// is priced at index 3, while level 4 is the last because 5 < 5 fails. A missing soft or hard
// price for the next level also sets atMax.
ArcadeShopPanel::Upgrade ArcadeShopPanel::UpgradeOf(const PowerupRow& row) const {
  Upgrade u;
  const MinigameData& data = GameData::minigameData();
  u.level = data.*row.field;
  u.levels = static_cast<int>((_subwayTSV.*row.duration).size());
  bool ok = u.level >= 0 && u.level + 1 < u.levels;
  u.soft = At(_subwayTSV.*row.soft, u.level + 1, ok);
  u.hard = At(_subwayTSV.*row.hard, u.level + 1, ok);
  u.atMax = !ok;
  return u;
}

void ArcadeShopPanel::Refresh() {
  const auto& rows = Rows(minigameType);
  const MinigameData& data = GameData::minigameData();
  for (int i = 0; i < kRows; ++i) {
    ArcadePowerupBox* box = Box(i);
    const PowerupRow& row = rows[static_cast<size_t>(i)];
    if (!box || !row.used) continue;
    if (!row.upgrade) {
      box->SetAmount(data.*row.field);
      box->RefreshBttnAD();
      continue;
    }
    const Upgrade u = UpgradeOf(row);
    if (u.atMax) {
      box->SetMaxLevel();
      box->HideBttns();
    } else {
      // Shown counting from 1, so a saved level 0 reads as 1.
      box->SetLevel(u.level + 1);
      box->SetCost(u.soft, u.hard);
    }
    // Uses a flag of its own because a row at its last level still has a duration for the level it
    // holds. The suffix comes after SetLevel or SetMaxLevel, which have just replaced the label's
    // text.
    bool ok = true;
    const int seconds = At(_subwayTSV.*row.duration, u.level, ok);
    if (ok) box->AppendInfo(fmt::format("  {0}s", seconds));
  }
}

// The single place where a purchase changes the save. Each way out ends in Refresh, so the row
// shows the saved state even when nothing was bought.
void ArcadeShopPanel::Purchase(int rowIndex, bool free) {
  const auto& rows = Rows(minigameType);
  if (rowIndex < 0 || rowIndex >= kRows || !rows[static_cast<size_t>(rowIndex)].used) {
    Refresh();
    return;
  }
  const PowerupRow& row = rows[static_cast<size_t>(rowIndex)];
  MinigameData& data = GameData::minigameData();
  Upgrade u;
  if (row.upgrade) {
    u = UpgradeOf(row);
    // Nothing left to buy: a press that raced the row's refresh.
    if (u.atMax && !free) {
      Refresh();
      return;
    }
  }
  if (!free) {
    // Upgrade rows have a null price function, so the choice must be made before calling it.
    const auto [soft, hard] = row.upgrade ? std::pair{u.soft, u.hard} : row.price(*this);
    // The same rule as SetCost, so the currency charged is the one the row displays.
    const bool useHard = hard > 0;
    const int price = useHard ? hard : soft;
    const CurrencyType currency = useHard ? CurrencyType::HARD : CurrencyType::SOFT;
    ShopManager* shop = ShopManager::Instance();
    // Payment comes before the grant; without a shop or enough balance the save is left untouched.
    if (shop && shop->PurchasePossible(price, currency)) {
      shop->DebitBalance(price, currency);
    } else {
      if (MenuPopupController* popups = MenuPopupController::Instance())
        popups->ShowPopupNotEnoughCurrency(price, static_cast<int>(currency));
      Refresh();
      return;
    }
  }
  if (!row.upgrade) {
    data.*row.field += 1;
    AnalyticsManager::minigame_buy_powerup_x(row.analyticsId);
  } else {
    // The cap matters for free upgrades, which pass the atMax check above. With five levels, level
    // 3 becomes min(4, 4) = 4, and level 4 stays min(5, 4) = 4.
    data.*row.field = std::min(u.level + 1, std::max(u.levels - 1, 0));
  }
  Refresh();
}

void ArcadeShopPanel::BttnBuyClick(int row) { Purchase(row, false); }

// The ad conditions are tested again at the press, because they may have changed since the button
// was last refreshed.
void ArcadeShopPanel::BttnBuyADClick(int row) {
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->IsMinigamePowerupAdReady() || !net::Connectivity::IsOnline()) {
    if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowPopupNoAdVideo();
    return;
  }
  // Remembers the row until the ad's callback; a later press overwrites it.
  _powerupID = row;
  engine::Ref<ArcadeShopPanel> self(this);
  ads->TryShowMinigamePowerupAd([self] {
    // The panel is looked up again when the callback runs; if it is gone or no row is pending,
    // nothing is granted.
    ArcadeShopPanel* panel = self.get();
    if (!panel || panel->_powerupID < 0) return;
    const int pending = panel->_powerupID;
    // Cleared before the purchase so that a second callback finds no pending row and grants
    // nothing.
    panel->_powerupID = -1;
    panel->Purchase(pending, true);
  });
}

void ArcadeShopPanel::BttnStartClick() {
  GameSessionInfo::totalGameCount += 1;
  if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowPopupArcadeloading(minigameType);
  Screens::PlayroomScreen::StartMinigame(minigameType);
}

}  // namespace UI::Arcade
