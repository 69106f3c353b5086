#pragma once
// The developer's cheat panel: each button changes the player's state at once
// through the service that owns it, so the economy, the dinos, the leagues,
// the tutorials and the home cameras can be tried without playing. Only the
// developer program builds it.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

struct AspectRatio;
struct EnvironmentConfigSO;

namespace devtools {

class DebugUI : public engine::Component {
 public:
  // The home avatar camera, whose place the two camera operations record.
  engine::Ref<engine::SceneObject> avatarCamera;
  // The home environment's camera configuration the camera operations write
  // into (the environment reads the same one).
  std::shared_ptr<EnvironmentConfigSO> environmentConfig;

  static constexpr const char* TAG = "[DebugUI] ";
  static constexpr int kMoney = 10000;
  static constexpr int kDazerediPoints = 50;
  static constexpr float kDinoExp = 25.0f;

  // Takes what the scene left unset from the home's environment.
  void Start() override;

  void ClearGameData();
  void SetHomeCameraPosRot();
  void SetSelectionCameraPosRot();
  void AddMoney();
  void UnlockAllItems();
  void AddDazerediPoints();
  void AddDinoExp();
  void AddChest(int chestID);
  void AddEgg();
  void ShowPopupRater();
  void GrowUp();
  void SkipTutorial();
  void AddAllSpecialOffers();
  void AddELO();
  void ResetCurrency();

 private:
  AspectRatio* CameraEntry(const char* operation);
};

}  // namespace devtools
