/*
 * Connects the rater to the game's session counters and its rating popup, then counts the new
 * session.
 */
#include "services/rater/StandardRater.h"

#include "foundation/GameSessionInfo.h"
#include "home/popups/MenuPopupController.h"
#include "platform/engine/Engine.h"

void StandardRater::Init() {
  StandardRaterBase::Init([] { return GameSessionInfo::sessionNumber(); },
                          [] { return GameSessionInfo::totalGameCount; }, [] { return GameSessionInfo::gameBalance; },
                          [] { return GameSessionInfo::wonInARow; },
                          [] {
                            // Without the popup controller the window counts as not ready, so the
                            // rater is held back.
                            MenuPopupController* factory = MenuPopupController::Instance();
                            return factory && engine::Engine::Get().HasTemplate(factory->popupRater);
                          },
                          [] {
                            if (MenuPopupController* factory = MenuPopupController::Instance())
                              factory->ShowPopupRater();
                          });
  // Analytics events from the rater are dropped here.
  SetAnalyticsAction([](const std::string&, const std::string&) {});
  // Comes after the base Init, so whatever that reads through sessionNumber() predates this call;
  // later checks read the counter afresh.
  GameSessionInfo::AddSession();
}
