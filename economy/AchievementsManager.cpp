/*
 * Turns game events into unlocked achievements. A caller invokes the method of one achievement; it
 * goes through Earn, which stops on an id already flagged and otherwise asks a condition that
 * looks at the dinos, clothing or room skins at that moment. UnlockAchievement then stores the
 * flag and, when signed in, sends it on. UpdateGPGSAchievements compares the service's list with
 * the same flags, so they are the record both paths rely on.
 */
#include "economy/AchievementsManager.h"

#include <memory>

#include "foundation/PlayerSettings.h"
#include "foundation/tables/TSV.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Log.h"
#include "platform/services/GamesService.h"
#include "platform/storage/Resources.h"

// Parses into a copy, so a parse that fails halfway cannot leave some ids replaced and others not;
// the copy is taken over only on success.
AchievementIds AchievementIds::Load() {
  AchievementIds ids;
  auto text = storage::Resources::LoadText(kResource);
  AchievementIds read = ids;
  if (text && jsonrec::FromJson(*text, read)) ids = read;
  return ids;
}

namespace {

// Eggs are left out: two hatched dinos and one egg give 2, enough for TwoDino but not for
// ThreeDino. Without a manager the count is 0.
int HatchedDinos() {
  DinoManager* dinos = DinoManager::Instance();
  if (!dinos) return 0;
  int n = 0;
  for (Dedu* d : dinos->dinoList())
    if (d && d->dinoAge() != DinoAge::EGG) ++n;
  return n;
}

bool AllClothingSlotsFilled() {
  if (!ActiveDino::dino()) return false;
  for (ItemType slot : {ItemType::HEAD, ItemType::TORSO, ItemType::LEGS, ItemType::FEET})
    if (!ActiveDino::GetEquippedItem(slot)) return false;
  return true;
}

// Each room counts once one of its seven skin types wears a skin above 28.
bool EveryRoomDecorated() {
  // The skin types of a room run from its base number to base plus 6: 10 to 16, 20 to 26 and 30 to
  // 36. The first room without a counting skin ends the search.
  for (int room : {10, 20, 30}) {
    bool decorated = false;
    for (int type = room; type <= room + 6 && !decorated; ++type) {
      const room_skin_tsv* skin = EquipmentManager::GetEquippedRoomSkin(static_cast<RoomSkinType>(type));
      decorated = skin && skin->skin_id > 28;
    }
    if (!decorated) return false;
  }
  return true;
}

bool Always() { return true; }

}  // namespace

template <class Condition>
void AchievementsManager::Earn(const std::string& id, Condition condition, std::string_view logText) {
  // Tested before the condition, so an earned achievement costs no walk over dinos or skins.
  if (PlayerSettings::IsAchievementUnlocked(id)) return;
  if (!condition()) return;
  UnlockAchievement(id);
  engine::Log::Info(LogTag() + std::string(logText));
}

void AchievementsManager::TwoDino() {
  Earn(
      ids.twoDino, [] { return HatchedDinos() > 1; }, "Do pary");
}
void AchievementsManager::ThreeDino() {
  Earn(
      ids.threeDino, [] { return HatchedDinos() > 2; }, "Trzech to już kompania");
}
void AchievementsManager::HappyBirthday() { Earn(ids.happyBirthday, Always, "Wszystkiego najlepszego!"); }
void AchievementsManager::ReadyToFight() { Earn(ids.readyToFight, Always, "Gotowy do walki!"); }
void AchievementsManager::Bronze() { Earn(ids.bronze, Always, "Brązowy medal!"); }
void AchievementsManager::Silver() { Earn(ids.silver, Always, "Srebrny medal!"); }
void AchievementsManager::Gold() { Earn(ids.gold, Always, "Złoty medal!"); }
void AchievementsManager::Platinum() { Earn(ids.platinum, Always, "Platynowy medal!"); }
void AchievementsManager::FashionDesigner() { Earn(ids.fashionDesigner, AllClothingSlotsFilled, "Projektant mody!"); }
void AchievementsManager::InteriorDesigner() { Earn(ids.interiorDesigner, EveryRoomDecorated, "Projektant wnętrz!"); }

void AchievementsManager::LogReported(const std::string& id) const {
  Log("Achievement \"" + id + "\" unlocked at GPGS");
}

void AchievementsManager::UnlockAchievement(const std::string& id) {
  // Stored before the sign-in check: an achievement earned signed out must keep its flag, since
  // the later catch-up sends only flagged ids.
  PlayerSettings::UnlockAchievement(id);
  auto& games = services::GamesService::Get();
  if (!games.IsAuthenticated()) return;
  // The answer can arrive after this manager is gone, so the callback tests a Ref instead of using
  // this.
  engine::Ref<AchievementsManager> self(this);
  games.ReportProgress(id, 100.0, [self, id](bool) {
    if (AchievementsManager* m = self.get()) m->LogReported(id);
  });
}

void AchievementsManager::UpdateGPGSAchievements() {
  auto& games = services::GamesService::Get();
  if (!games.IsAuthenticated()) return;
  engine::Ref<AchievementsManager> self(this);
  games.LoadAchievements([self](std::vector<services::Achievement> list) {
    AchievementsManager* m = self.get();
    if (!m) return;
    // The service lists what it knows; an achievement it has never heard of
    // counts as not completed there, so one earned signed out is caught up.
    for (const std::string* id : m->ids.All()) {
      // Only local flags are sent up; an id completed at the service but not flagged here is left
      // alone.
      if (!PlayerSettings::IsAchievementUnlocked(*id)) continue;
      bool completed = false;
      for (const services::Achievement& a : list)
        if (a.id == *id) completed = a.completed;
      if (completed) continue;
      m->UnlockAchievement(*id);
      m->LogReported(*id);
    }
  });
}
