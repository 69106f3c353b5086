#pragma once
// Base of the six home screens. ScreenPanel<> is the common base the menu
// controller holds; ScreenPanel<T> adds the one live instance per screen type.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace UI::Screens {

enum class ScreenType : int { NONE = 0, KITCHEN = 1, BATHROOM = 2, PLAYROOM = 3, EQUIPMENT = 4, DINO = 5, SHOP = 6 };

template <class T = void>
class ScreenPanel;

template <>
class ScreenPanel<void> : public engine::Component {
 public:
  ScreenType panelType = ScreenType::NONE;

  virtual bool IsActive() const = 0;
  virtual void SetIsActive(bool active) = 0;
  // Subclasses call the base first and add their own steps.
  virtual void ScreenOpened() {
    SetIsActive(true);
    gameObject().SetActive(true);
  }
  virtual void ScreenClosed() {
    SetIsActive(false);
    gameObject().SetActive(false);
  }
};

template <class T>
class ScreenPanel : public ScreenPanel<void> {
 public:
  static T* Instance() { return instance_.get(); }

  bool IsActive() const override { return isActive_; }
  void SetIsActive(bool active) override { isActive_ = active; }

  // A second screen of one type goes; the first stays.
  void Awake() override {
    if (T* other = instance_.get(); other && other != this) {
      engine::Destroy(&gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    OnAwake();
  }
  virtual void OnAwake() {}

 private:
  static inline engine::Ref<T> instance_;
  bool isActive_ = false;
};

}  // namespace UI::Screens
