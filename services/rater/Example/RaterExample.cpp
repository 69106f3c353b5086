/*
 * Draws a test panel that changes the sample's counters and tries the rater against them. Start
 * publishes the panel and then starts the rater; each OnGUI pass handles the counter buttons
 * before it draws the counters and check results, so a press shows in the same pass. The counters
 * are static in SessionInfo, where the rater's getters read them too.
 */
#include "services/rater/Example/RaterExample.h"

#include <fmt/format.h>

#include "platform/storage/PreferenceStore.h"

namespace ZNT::Rater::Example {

void RaterExample::Start() {
  // Set before Init, because the rater's window hooks find the window through Instance().
  instance_ = this;
  if (StandardRater* rater = StandardRater::Instance()) rater->Init();
}

void RaterExample::Reset() {
  SessionInfo::Session = SessionInfo::GameCounter = SessionInfo::GameBalance = SessionInfo::WonInARow = 0;
  // Clears the whole preference store, not only the rater's entries.
  storage::PreferenceStore::DeleteAll();
}

void RaterExample::AddSession() { SessionInfo::Session += 1; }

void RaterExample::AddGameWin() {
  SessionInfo::GameCounter += 1;
  SessionInfo::GameBalance += 1;
  SessionInfo::WonInARow += 1;
}

void RaterExample::AddGameLose() {
  SessionInfo::GameCounter += 1;
  SessionInfo::GameBalance -= 1;
  // From zero, win, win, lose gives GameCounter 3, GameBalance 1 and WonInARow 0.
  SessionInfo::WonInARow = 0;
}

void RaterExample::OnGUI() {
  constexpr float x = 10, w = 300, h = 40, gap = 5;
  float y = 10;
  // Each call hands out a slot 45 below the last: y is 10, 55, 100 and so on.
  auto next = [&] {
    ui::Rect r{x, y, w, h};
    y += h + gap;
    return r;
  };
  if (ui::Gui::Button(next(), "Reset")) Reset();
  if (ui::Gui::Button(next(), "Add")) AddSession();
  if (ui::Gui::Button(next(), "Add game win")) AddGameWin();
  if (ui::Gui::Button(next(), "Add game lose")) AddGameLose();
  ui::Gui::Box(next(), fmt::format("session: {}", SessionInfo::Session));
  ui::Gui::Box(next(), fmt::format("gameCounter: {}", SessionInfo::GameCounter));
  ui::Gui::Box(next(), fmt::format("gameBalance: {}", SessionInfo::GameBalance));
  ui::Gui::Box(next(), fmt::format("wonInARow: {}", SessionInfo::WonInARow));
  StandardRater* rater = StandardRater::Instance();
  for (const char* trigger : kTriggers) {
    // next() runs before the test of rater, so the layout stays the same without one.
    if (ui::Gui::Button(next(), std::string("rater trigger: ") + trigger) && rater) rater->Show(trigger);
    const char* result = rater ? RaterShowResultName(rater->GetDebugResultForTrigger(trigger)) : "-";
    ui::Gui::Box(next(), std::string("trigger ") + trigger + ": " + result);
  }
  if (rater) ui::Gui::Label({x, y, 600, 400}, rater->GetDebugString());
}

}  // namespace ZNT::Rater::Example
