#include "app/HeadlessPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "libs/Privacy/AgeVerificationView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/UiFind.h"

namespace app {
namespace {

class HeadlessPlayer : public engine::Component {
 public:
  int age = 0;

  void Update() override {
    // Nothing left to answer once the gate is gone or the home is reached.
    if (engine::Engine::Get().activeScene().name == "MainMenu") return Leave();
    ZNT::Privacy::AgeVerificationView* gate = gate_.get();
    if (!gate) {
      if (sawGate_) return Leave();  // answered and removed
      gate = ZNT::Privacy::AgeVerificationView::Current();
      if (!gate) return;
      gate_ = gate;
      sawGate_ = true;
    }
    if (!gate->gameObject().activeInHierarchy()) return Leave();  // answered: the gate hid itself
    Answer(*gate);
  }

 private:
  // One step a frame, as a player's hand would: slide, then tap.
  void Answer(ZNT::Privacy::AgeVerificationView& gate) {
    ui::Slider* slider = gate.ageSlider.get();
    ui::Button* confirm = gate.confirmButton.get();
    if (!slider || !confirm) return;
    const int low = static_cast<int>(std::lround(slider->minValue()));
    const int high = static_cast<int>(std::lround(slider->maxValue()));
    // An age the slider cannot show is answered with its nearest end.
    const int target = std::clamp(age, low, high);
    if (!reported_ && target != age) {
      engine::Log::Info(
          fmt::format("[HeadlessPlayer] Age {} is outside the gate's {} to {}; answering {}", age, low, high, target));
      reported_ = true;
    }
    if (gate.Age() != target) {
      slider->SetValue(static_cast<float>(target));
      return;
    }
    // A slider that starts at the answer never reported a change, so the
    // button may still be off: move away and back, as a player would.
    if ((!confirm->interactable || !confirm->gameObject().activeInHierarchy()) && low < high) {
      slider->SetValue(static_cast<float>(target < high ? target + 1 : target - 1));
      return;
    }
    // Tried again next frame while something still covers the button.
    ui::TapObject(&confirm->gameObject());
  }

  void Leave() {
    if (!leaving_) engine::Destroy(&gameObject());
    leaving_ = true;
  }

  engine::Ref<ZNT::Privacy::AgeVerificationView> gate_;
  bool sawGate_ = false;
  bool reported_ = false;
  bool leaving_ = false;
};

}  // namespace

void AddHeadlessPlayer(int age) {
  auto* o = engine::SceneObject::Create("HeadlessPlayer");
  engine::MarkPersistent(o);
  o->AddComponent<HeadlessPlayer>()->age = age;
}

}  // namespace app
