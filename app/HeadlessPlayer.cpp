#include "app/HeadlessPlayer.h"

#include "libs/Privacy/AgeVerificationView.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiFind.h"

namespace app {
namespace {
class HeadlessPlayer : public engine::Component {
 public:
  int age = 0;
  void Update() override {
    for (auto* gate : engine::FindObjectsOfType<ZNT::Privacy::AgeVerificationView>()) {
      if (!gate->ageSlider) continue;
      if (static_cast<int>(gate->ageSlider->value()) != age) {
        gate->ageSlider->SetValue(static_cast<float>(age));
        return;  // tap once the window shows the new value
      }
      ui::TapObject("PopupAgeGate/Window/ConfirmButton");
      return;
    }
  }
};
}  // namespace

void AddHeadlessPlayer(int age) {
  auto* o = engine::SceneObject::Create("HeadlessPlayer");
  engine::MarkPersistent(o);
  o->AddComponent<HeadlessPlayer>()->age = age;
}

}  // namespace app
