#include "pet/PetInstall.h"

#include "foundation/StartupHooks.h"
#include "foundation/boot/BootScene.h"
#include "pet/ActiveDino.h"
#include "pet/DinoManager.h"
#include "pet/EquipmentManager.h"
#include "platform/engine/SceneObject.h"

namespace pet {

void Install() {
  static bool added = false;
  if (!added) {
    added = true;
    foundation::AddBootObjects([] {
      ActiveDino::Reset();
      engine::SceneObject::Create("EquipmentManager")->AddComponent<EquipmentManager>();
      engine::SceneObject::Create("DinoManager")->AddComponent<DinoManager>();
    });
  }
  auto& startup = foundation::Startup();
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
