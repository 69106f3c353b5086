#pragma once
// What both main tutorials lead the player with: the dimmed screen, one
// control lifted above it with a pulse, the locked need buttons, top bar and
// room objects, waiting for a tap on a named control, the tutorial text
// popup, the drag hint of food and bath items and the check that an item was
// eaten. Each controller derives from it and adds its own names for the few
// operations whose names differ.
//
// Scene objects are looked up by name. A look-up that finds nothing logs
// once and the action is skipped (a wait for a tap on it ends at once), so a
// scene that lost an object leaves the player a working home instead of a
// tutorial stuck on something that is not there.
#include <string>
#include <string_view>

#include "foundation/tables/GameEnums.h"
#include "pet/PetEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

namespace Environment {
class AdjustableRoomSkin;
}
class ConsumableFoodItem;
class ConsumableBathItem;

namespace Tutorial {

// Marks the control lifted above the dimmed screen: it comes with the added
// canvas and leaves with it. Our graphic raycaster already tests every
// canvas by its sorting order, so the marker carries no hit test of its own.
class PointerHitTester : public engine::Component {};

// The pulses the steps use: scale to `target` and back, linear.
struct Pulse {
  float target;
  float halfCycleSeconds;
  int halfCycles;  // -1: endless
};
inline constexpr Pulse kRoomObjectPulse{1.1f, 0.4f, -1};
inline constexpr Pulse kControlPulse{1.2f, 0.4f, -1};
inline constexpr Pulse kBuyButtonPulse{1.3f, 0.4f, -1};
inline constexpr Pulse kItemFilterPulse{1.4f, 0.4f, -1};
inline constexpr Pulse kSummaryPulse{1.2f, 0.3f, 6};

class TutorialToolkit {
 public:
  static constexpr int kLiftedSortingOrder = 1100;
  static constexpr float kBlendAlpha = 0.4f;
  static constexpr float kBlendSeconds = 0.4f;

  // Set in the template: the full-screen dimming image.
  engine::Ref<ui::Image> screenBlend;
  tween::Tween _tween;  // the pulse of the control waited on
  engine::Ref<engine::SceneObject> _stat_bttn;
  engine::Ref<engine::SceneObject> _minigame_play_bttn;
  engine::Ref<engine::SceneObject> _object;
  bool flag_button_clicked = false;
  bool flag_consumed = false;

  virtual ~TutorialToolkit();

  static std::string_view Tag() { return "[Tutorial] "; }
  static void Log(std::string_view message);

  void ShowScreenBlend();
  void HideScreenBlend();

  void SelectStatBttn(NeedStatType type);
  void UnselectStatBttn();
  void DisableTopMenuClick();
  void SelectMinigamePlayBttn(MinigameType type);
  void UnselectMinigamePlayBttn();

  engine::Routine ShowTutorialPopup(std::string tutorialTextID);
  void AddBttnClickListener(engine::SceneObject* control);
  void RemoveBttnClickListener(engine::SceneObject* control);
  void BttnClicked();
  engine::Routine WaitBttnClick();

  // The named direct child (a case-insensitive part of its name); logged and
  // nullptr when there is none.
  static engine::SceneObject* FindChild(engine::SceneObject* parent, std::string_view part);
  // Starts a pulse on the object's scale; nothing for a missing object.
  static tween::Tween StartPulse(engine::SceneObject* object, Pulse pulse);

  // The room object of a slot, from its room's list; logged when missing.
  static Environment::AdjustableRoomSkin* RoomObject(RoomSkinType slot);
  // Locking clears the interactable flag of the object's screen button.
  static void LockRoomObject(RoomSkinType slot, bool locked);

  // The drag hint over a food or bath piece, until a drag of its kind starts.
  void ShowDragHint(ConsumableFoodItem* item);
  void ShowDragHint(ConsumableBathItem* item);
  void StopDragHint();
  bool dragHintShown() const { return hintMove_.IsActive() || hintFade_.IsActive(); }

  // The consumption check: listens to the need the item serves and sets
  // flag_consumed when more than 1 arrives.
  void ListenForConsumption(NeedStatType need);
  void StopListeningForConsumption();
  engine::Routine WaitConsumption();

 protected:
  // The component the toolkit belongs to (routines run on it).
  virtual engine::Component& host() = 0;

  // The need buttons, then the top bar: the shared parts of the controllers'
  // differently named operations.
  static engine::SceneObject* NeedButton(NeedStatType type);
  void DisableNeedButtonsClick(bool hide);
  void ShowNeedButton(NeedStatType type);
  void HideTopButtons();
  // The skip: step 11 (no flush), a hatched egg, the home loaded again.
  void Skip();

 private:
  tween::Tween blendFade_, statPulse_, playPulse_, hintMove_, hintFade_;
  engine::Ref<ui::Image> hintImage_;
  engine::Ref<engine::SceneObject> clickTarget_;
  int clickListener_ = -1;
  int consumptionListener_ = -1;
  NeedStatType consumptionNeed_ = NeedStatType::ENERGY;
  engine::RoutineHandle hintWatch_;

  enum class DragKind { Food, Bath };
  void ShowDragHint(ui::Image* copy, ui::Image* itemImage, DragKind kind);
  engine::Routine WatchDragStart(DragKind kind);
};

// Lifts a control above the dimmed screen (its own canvas at 1100 and the
// marker) and takes it down again; harmless on a control not lifted.
void LiftControl(engine::SceneObject& control);
void LowerControl(engine::SceneObject& control);

}  // namespace Tutorial
