#pragma once
// The sample's test panel: buttons that move the four counters, a show
// button per trigger with the check's answer under it, and the debug text.
#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/ImmediateGui.h"
#include "services/rater/Example/StandardRater.h"

namespace ZNT::Rater::Example {

class RaterExample : public ui::GuiComponent {
 public:
  static RaterExample* Instance() { return instance_.get(); }

  engine::Ref<RaterWindow> window;
  static constexpr const char* kTriggers[] = {"show_apprater_1", "show_apprater_2"};

  void Start() override;
  void OnGUI() override;

  // The panel's buttons.
  static void Reset();
  static void AddSession();
  static void AddGameWin();
  static void AddGameLose();

 private:
  static inline engine::Ref<RaterExample> instance_;
};

}  // namespace ZNT::Rater::Example
