/*
 * Connects the pet services to the rest of the game. Templates, analytics hooks, the dino picture
 * resolver and the start-up slots are set during the call itself, while the managers are created
 * later by the boot callback. The stored lambdas therefore look the managers up when they run.
 */
#include "pet/PetInstall.h"

#include "foundation/GameAssets.h"
#include "foundation/StartupHooks.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/boot/BootScene.h"
#include "pet/model/ActiveDino.h"
#include "pet/care/ConsumableLists.h"
#include "pet/model/Dedu.h"
#include "pet/avatars/DinoAvatarTemplates.h"
#include "pet/model/DinoManager.h"
#include "pet/avatars/EggAvatar.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/PetHooks.h"
#include "platform/engine/SceneObject.h"

namespace pet {

void Install() {
  foundation::AddBootObjects([] {
    ActiveDino::Reset();
    engine::SceneObject::Create("EquipmentManager")->AddComponent<EquipmentManager>();
    engine::SceneObject::Create("DinoManager")->AddComponent<DinoManager>();
  });
  RegisterDinoAvatarTemplates();
  RegisterConsumableTemplates();
  RegisterEggAvatarTemplate();
  auto& hooks = Hooks();
  // Plain assignments, so a repeated Install replaces these slots with equal ones instead of
  // stacking calls.
  hooks.level_up_dino = [](int level) { AnalyticsManager::level_up_dino(level); };
  hooks.level_up_dino_3 = [] { AnalyticsManager::level_up_dino_3(); };
  hooks.purchase_skin_dino_x = [](int itemID) { AnalyticsManager::purchase_skin_dino_x(itemID); };
  hooks.obtain_shards_item_x = [](int itemID, int amount) { AnalyticsManager::obtain_shards_item_x(itemID, amount); };
  hooks.chest_obtain = [] { AnalyticsManager::chest_obtain(); };
  hooks.purchase_skin_house_x = [](int roomSkinID) { AnalyticsManager::purchase_skin_house_x(roomSkinID); };

  // Dino pictures are chosen by the owned dino's type and age stage.
  GameAssets::SetDinoResolver([](int dinoID) -> std::optional<std::pair<DinoType, int>> {
    // The manager is fetched on each request because it need not exist when the resolver is set; a
    // missing manager or an unknown dino id gives nullopt.
    DinoManager* m = DinoManager::Instance();
    Dedu* d = m ? m->GetDino(dinoID) : nullptr;
    if (!d) return std::nullopt;
    return std::make_pair(d->dinoType(), static_cast<int>(d->dinoAge()));
  });

  auto& startup = foundation::Startup();
  // Each start-up step does nothing when its manager has not been created.
  startup.initEquipment = [] {
    if (EquipmentManager* m = EquipmentManager::Instance()) m->Init();
  };
  startup.initDinos = [] {
    if (DinoManager* m = DinoManager::Instance()) m->Init();
  };
  startup.initActiveHero = [] {
    if (DinoManager* m = DinoManager::Instance()) m->InitActiveHero();
  };
}

}  // namespace pet
