#pragma once
// The home shell, one per home scene: the room-swipe switch that popups
// freeze while they are open, and the home start. The screens and rooms it
// switches between join it as they are built.
#include "foundation/Controller.h"

class MenuController : public Controller<MenuController> {
 public:
  bool IsSwipeEnabled() const { return swipeEnabled_; }
  void EnableSwipe(bool enable) { swipeEnabled_ = enable; }

  // Home start: with no tutorial to run, the entry popups.
  void Start() override;

 private:
  bool swipeEnabled_ = true;
};
