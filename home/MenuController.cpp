/*
 * Starts the home by asking the popup controller, if present, for its entry popups.
 */
#include "home/MenuController.h"

#include "home/MenuPopupController.h"

void MenuController::Start() {
  if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowMenuEntryPopups();
}
