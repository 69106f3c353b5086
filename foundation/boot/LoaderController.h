#pragma once
// The start-up sequence of the boot scene: brings the services up in their
// fixed order over many frames, shows the progress on the loading bar, loads
// the home scene and starts the games-service sign-in.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

class LoaderController : public engine::Component {
 public:
  engine::Ref<ui::Image> loadingBar;
  bool DebugMode = true;
  std::shared_ptr<engine::AsyncOperation> _sceneLoadOp;

  static constexpr const char* Tag = "[Loader] ";
  static constexpr float kBarSeconds = 0.5f;

  // Animates the bar linearly from where it stands to `value` in 0.5 s.
  void LoadingProgress(float value);
  void Log(std::string_view message) const;

  void SetAppLanguage();
  engine::Routine NewAppVersion();
  engine::Routine ValidateAge();
  engine::Routine InitAds();
  void StartLoadMainMenu();
  void InitGPGS();

  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine Run();
  bool IsConnected() const;
  // Set by the sign-in callback, which may outlive this object.
  std::shared_ptr<bool> waitGPGS_;
  tween::Tween barTween_;
};
