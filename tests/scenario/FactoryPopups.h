#pragma once
// Every popup the factory makes at home, as the game asks for it: the popup
// tests and the reachability walk open each of them through the queue.
#include <functional>
#include <vector>

#include "home/popups/MenuPopupController.h"
#include "minigames/framework/MinigameTypes.h"
#include "pet/model/ActiveDino.h"

namespace scenario {

struct PopupCase {
  const char* name;
  std::function<void(MenuPopupController&)> show;
  bool hasButtons = true;  // the opponent search closes itself
};

// Every popup the factory makes at home, as the game asks for it.
inline std::vector<PopupCase> FactoryPopups() {
  return {
      {"level-up", [](MenuPopupController& m) { m.ShowPopupDinoLevelUp(ActiveDino::dino(), 2); }},
      {"chest", [](MenuPopupController& m) { m.ShowPopupOpenChest(1, 2); }},
      {"settings", [](MenuPopupController& m) { m.ShowPopupSettings(); }},
      {"quit", [](MenuPopupController& m) { m.ShowPopupQuitGame(); }},
      {"name at hatch", [](MenuPopupController& m) { m.ShowPopupDinoChangeName(true); }},
      {"rename", [](MenuPopupController& m) { m.ShowPopupDinoChangeName(false); }},
      {"not enough currency", [](MenuPopupController& m) { m.ShowPopupNotEnoughCurrency(50, 2); }},
      {"no ad", [](MenuPopupController& m) { m.ShowPopupNoAdVideo(); }},
      {"power-up info", [](MenuPopupController& m) { m.ShowPopupPowerupInfo("powerup_info"); }},
      {"new version",
       [](MenuPopupController& m) {
         m.ShowPpupNewAppVersion(R"({"show_popup":true,"can_close_popup":true,"popup_url":"https://example.org/app",)"
                                 R"("popup_bubble_text_en":"New!","popup_info_text_en":"A new version is out.",)"
                                 R"("popup_button_text_en":"Update"})");
       }},
      {"battle info", [](MenuPopupController& m) { m.ShowPopupBattleInfo(); }},
      {"care info", [](MenuPopupController& m) { m.ShowPopupAutoRegenInfo(); }},
      {"season end", [](MenuPopupController& m) { m.ShowPopupDazerediEnd(); }},
      {"arcade loading", [](MenuPopupController& m) { m.ShowPopupArcadeloading(MinigameType::BATTLE); }, false},
      {"tutorial line", [](MenuPopupController& m) { m.ShowPopupTutorialInfo("tutorial_1"); }},
      {"minigame tutorial",
       [](MenuPopupController& m) {
         m.ShowPopupMinigameTutorial("tutorial_subway", {"tut_1", "tut_2"}, 2);
       }},
      {"league end", [](MenuPopupController& m) { m.ShowPopupLeagueEnd(MinigameType::BATTLE); }},
      {"rate the app", [](MenuPopupController& m) { m.ShowPopupRater(); }},
  };
}

}  // namespace scenario
