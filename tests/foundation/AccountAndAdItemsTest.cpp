/*
 * Checks how account records, the session counter and the free ad items are created, stored and
 * read back. The record test needs no engine; the others run on FoundationTest, and the ad item
 * test swaps in its own small tables. Preferences and static members carry state between calls, so
 * the order of writes and reads is part of what is tested.
 */
#include <gtest/gtest.h>

#include <set>

#include "foundation/AccountManager.h"
#include "foundation/GameSessionInfo.h"
#include "foundation/PlayerSettings.h"
#include "foundation/records/AccountData.h"
#include "foundation/save/GameData.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/foundation/FoundationFixture.h"

class AccountAndAdItemsTest : public FoundationTest {
 protected:
  // Replaces the whole table set loaded by the fixture, so tables other than these two are left
  // empty. The indices are built after the rows are moved in and before the set is published.
  void UseFoodAndBathRows(std::vector<consumable_food_tsv> food, std::vector<consumable_bath_tsv> bath) {
    auto tables = std::make_shared<DataTSV>();
    tables->consumables_food = std::move(food);
    tables->consumables_bath = std::move(bath);
    tables->BuildIndices();
    TSV::SetData(tables);
  }
};

TEST(AccountData, SpecialOfferTypeIsCreatedOnceAndThenFound) {
  AccountData account;
  // The lookup returns a reference into the record, so this write must show up in the next lookup
  // of 3.
  account.GetSpTypeData(3).sp_tier_id = 2;
  ASSERT_EQ(account.specialOfferTypes.size(), 1u);
  EXPECT_EQ(account.GetSpTypeData(3).sp_tier_id, 2) << "the same entry comes back";
  EXPECT_EQ(account.specialOfferTypes.size(), 1u);
  EXPECT_EQ(account.GetSpTypeData(5).sp_type_id, 5);
  EXPECT_EQ(account.specialOfferTypes.size(), 2u);
}

TEST_F(AccountAndAdItemsTest, NameChangeIsStoredBeforeTheEventAndSessionsCountInTheRecord) {
  engine::SceneObject::Create("GameData")->AddComponent<GameData>();
  engine::SceneObject::Create("AccountManager")->AddComponent<AccountManager>()->Init();
  std::string seenInRecord;
  // The handler ignores its argument and reads the record, so an event sent before the store would
  // leave the old name here.
  auto sub = AccountManager::onPlayerNameChanged.Add(
      [&](const std::string&) { seenInRecord = GameData::accountData().playerName; });
  AccountManager::ChangePlayerName("Rex");
  EXPECT_EQ(seenInRecord, "Rex");
  // The handler refers to a local string, so it must be removed before the test ends.
  AccountManager::onPlayerNameChanged.Remove(sub);
  AccountManager::_accountData = nullptr;

  GameSessionInfo::ResetSession();
  // Read after the reset and compared as before + 1, so no starting number is assumed.
  int before = GameSessionInfo::sessionNumber();
  GameSessionInfo::AddSession();
  EXPECT_EQ(GameSessionInfo::sessionNumber(), before + 1);
  EXPECT_EQ(GameData::accountData().gameSession, before + 1);
  EXPECT_EQ(GameSessionInfo::totalGameCount, 0);
}

TEST_F(AccountAndAdItemsTest, FreeAdItemIsDrawnOnlyFromRowsMarkedForAdsAndKept) {
  consumable_food_tsv plain, ad1, ad2;
  plain.food_id = 1;
  ad1.food_id = 4;
  ad1.food_ad = true;
  ad2.food_id = 6;
  ad2.food_ad = true;
  consumable_bath_tsv bath;
  bath.bath_id = 2;
  UseFoodAndBathRows({plain, ad1, ad2}, {bath});

  std::set<int> drawn;
  // If the two marked rows are equally likely, 40 draws miss one of them with a chance of about 2
  // in 10^12.
  for (int i = 0; i < 40; ++i) {
    PlayerSettings::SetFreeAdsFoodID();
    drawn.insert(PlayerSettings::GetFreeAdsFoodID());
  }
  EXPECT_EQ(drawn, (std::set<int>{4, 6}));
  int kept = PlayerSettings::GetFreeAdsFoodID();
  EXPECT_EQ(PlayerSettings::GetFreeAdsFoodID(), kept) << "a read does not draw again";

  // No bath row is marked: nothing to offer, and every read tries again.
  EXPECT_EQ(PlayerSettings::GetFreeAdsBathID(), -1);
  // The fallback is 0, so reading -1 shows that the value was really stored and is not just a
  // missing key.
  EXPECT_EQ(storage::PreferenceStore::GetInt("free_bath_ads_id", 0), -1);
}
