/*
 * Runs the whole game inside a test on clocks that move only when the test steps them. Configure
 * hands the game its data folder and clocks, Boot starts it, and each Step advances both clocks
 * and runs one frame. Input helpers first wait until their target can be reached, then send
 * pointer events with frames between them so that the game can respond. Stop ends the game, after
 * which the files in the data folder can still be read.
 */
#include "tests/scenario/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <thread>
#include "app/HeadlessPlayer.h"
#include "backend/EmbeddedBackend.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiFind.h"

#include "foundation/save/NrbfString.h"
#include "platform/storage/AtomicFile.h"
#include "tests/support/TutorialsBehind.h"

namespace harness {

std::filesystem::path MakeTempDir(const std::string& prefix) {
  // mkdtemp writes the final name over the six X characters, so it needs a writable string. The
  // pointer it returns leads into that string, and the path is built from it before the string
  // goes away.
  std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  char* made = ::mkdtemp(tmpl.data());
  if (!made) throw std::runtime_error("mkdtemp failed");
  return made;
}

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(std::move(options)) {
  // Only a folder made here is removed by the destructor. One given by the caller stays, so that a
  // second harness can start from what the first one saved.
  if (options_.dataDir.empty()) {
    dataDir_ = MakeTempDir();
    ownsDir_ = true;
  } else {
    dataDir_ = options_.dataDir;
    std::filesystem::create_directories(dataDir_);
  }
  frame_ = std::make_shared<engine::SteppedFrameClock>();
  wall_ = std::make_shared<engine::SteppedWallClock>(options_.deviceStart);
}

GameHarness::~GameHarness() {
  // The game writes into the folder as it quits, so it must stop before the folder is removed.
  Stop();
  if (ownsDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

void GameHarness::Configure() {
  // A test may call Configure early, for example to open a display before Boot, and the call
  // inside Boot then does nothing.
  if (configured_) return;
  app::GameOptions o;
  o.dataDir = dataDir_.string();
  o.offline = options_.offline;
  o.ephemeralBackend = options_.ephemeralBackend;
  o.frameClock = frame_;
  o.wallClock = wall_;
  app::GameApp::Configure(o);
  // The time server and the device agree, as they do for a player: a test that
  // moves the device clock moves the server's answers with it.
  if (auto* server = backend::EmbeddedBackend::Server()) {
    // The callback holds its own share of the clock, so the clock lives for as long as the server
    // may ask it for the time.
    auto wall = wall_;
    server->SetTimeSource([wall] { return engine::ToUnixMs(wall->UtcNow()); });
  }
  configured_ = true;
}

void GameHarness::Boot() {
  Configure();
  // The tutorials are stored after Configure has set the data folder and before Boot, so the
  // starting game already finds them done.
  if (options_.tutorialsBehind) testsupport::StoreTutorialsBehind();
  app::GameApp::Boot();
  if (options_.playerAge > 0) app::AddHeadlessPlayer(options_.playerAge);
}

void GameHarness::Stop() {
  if (!configured_) return;
  app::GameApp::Stop();
  configured_ = false;
}

void GameHarness::Step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) {
    // The clocks move first, so the frame already sees the new time.
    AdvanceClocks(dt);
    engine::Engine::Get().RunFrame();
  }
}

void GameHarness::StepSeconds(double seconds, double dt) {
  // Rounds to the nearest whole frame: 1 second in steps of 0.3 gives 3 frames.
  int frames = static_cast<int>(seconds / dt + 0.5);
  Step(frames, dt);
}

bool GameHarness::RunUntil(const std::function<bool()>& pred, int maxFrames, const char* what) {
  // The condition is tested before each step and once more after the last one, so it may already
  // hold at the start, and a limit of zero still tests it once.
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    Step();
  }
  if (pred()) return true;
  ADD_FAILURE() << "RunUntil: " << what << " did not hold within " << maxFrames << " frames";
  return false;
}

bool GameHarness::RunUntilReal(const std::function<bool()>& pred, double maxSeconds, const char* what) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (pred()) return true;
    Step();
    // Game time moves one frame per pass, while this short sleep gives work on other threads real
    // time to finish.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (pred()) return true;
  ADD_FAILURE() << "RunUntilReal: " << what << " did not hold within " << maxSeconds << " s";
  return false;
}

std::optional<std::string> GameHarness::ReadSaveFile() const { return storage::ReadFile(dataDir_ / "game_data.pso"); }

nlohmann::json GameHarness::ReadSaveJson() const {
  auto bytes = ReadSaveFile();
  if (!bytes) return nullptr;
  auto text = nrbf::ReadString(*bytes);
  if (!text) return nullptr;
  // Parsing without exceptions lets a missing, unreadable or malformed save all come back as a
  // JSON null.
  auto parsed = nlohmann::json::parse(*text, nullptr, false);
  return parsed.is_discarded() ? nlohmann::json(nullptr) : parsed;
}

size_t GameHarness::AnalyticsEventCount(const std::string& name) const {
  const std::string all = storage::ReadFile(dataDir_ / "analytics.jsonl").value_or("");
  // With its quotes included, a name does not match inside a longer one: "start" is not counted in
  // "start_up".
  const std::string quoted = "\"" + name + "\"";
  size_t n = 0;
  for (size_t at = all.find(quoted); at != std::string::npos; at = all.find(quoted, at + 1)) ++n;
  return n;
}

bool GameHarness::WaitToReach(const std::function<ui::Reach()>& reach, const std::string& what, int maxFrames,
                              ui::Reach& out) {
  for (int i = 0;; ++i) {
    // The reach is worked out again on each pass, so a target that appears or moves while waiting
    // is picked up. On failure, out holds the last reason for the message.
    out = reach();
    if (out.ok) return true;
    if (i >= maxFrames) break;
    Step();
  }
  ADD_FAILURE() << what << ": " << out.why << " (waited " << maxFrames << " frames)";
  return false;
}

bool GameHarness::Tap(const std::string& path, int maxFrames) {
  ui::Reach r;
  if (!WaitToReach([&] { return ui::TapReach(ui::FindByPath(path)); }, "Tap '" + path + "'", maxFrames, r))
    return false;
  TapAt(r.point);
  return true;
}

bool GameHarness::Tap(engine::SceneObject* object, int maxFrames) {
  engine::Ref<engine::SceneObject> ref = object;
  // The name for the message is taken before the wait, because frames run during it and may change
  // the scene.
  std::string what = "Tap '" + (object ? ui::PathOf(object) : std::string("(none)")) + "'";
  ui::Reach r;
  if (!WaitToReach([&] { return ui::TapReach(ref.get()); }, what, maxFrames, r)) return false;
  TapAt(r.point);
  return true;
}

void GameHarness::TapAt(glm::vec2 screen) {
  ui::Input::Tap(screen);
  Step();
}

void GameHarness::Stroke(glm::vec2 from, glm::vec2 to, double seconds) {
  ui::Input::PointerDown(from);
  Step();
  // A first short move along the stroke, so the drag starts in its direction.
  glm::vec2 dir = to - from;
  float len = glm::length(dir);
  // A stroke of 100 pixels starts with a move to 40, and one of 40 or less goes straight to its
  // end. That also avoids dividing by a length of zero.
  ui::Input::PointerMove(len > 40.0f ? from + dir * (40.0f / len) : to);
  Step();
  // Even a stroke of no duration gets one frame, and its last move lands on the end point.
  int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5));
  for (int i = 1; i <= frames; ++i) {
    ui::Input::PointerMove(from + dir * (float(i) / float(frames)));
    Step();
  }
  ui::Input::PointerUp(to);
  Step();
}

bool GameHarness::Drag(const std::string& path, glm::vec2 delta, double seconds) {
  ui::Reach r;
  if (!WaitToReach([&] { return ui::DragReach(ui::FindByPath(path)); }, "Drag '" + path + "'", kReachFrames, r))
    return false;
  Stroke(r.point, r.point + delta, seconds);
  return true;
}

bool GameHarness::Drag(engine::SceneObject* object, glm::vec2 delta, double seconds) {
  engine::Ref<engine::SceneObject> ref = object;
  std::string what = "Drag '" + (object ? ui::PathOf(object) : std::string("(none)")) + "'";
  ui::Reach r;
  if (!WaitToReach([&] { return ui::DragReach(ref.get()); }, what, kReachFrames, r)) return false;
  Stroke(r.point, r.point + delta, seconds);
  return true;
}

bool GameHarness::Drop(const std::string& path, const std::string& onto, double seconds) {
  ui::Reach from, to;
  // Both ends are looked up on every try, so the stroke runs between positions taken in the same
  // frame. The source is checked first, and its reason is reported before the target's.
  auto both = [&] {
    from = ui::DragReach(ui::FindByPath(path));
    if (!from.ok) return from;
    ui::Reach r = ui::DropReach(ui::FindByPath(onto));
    if (!r.ok) r.why = "onto '" + onto + "': " + r.why;
    return r;
  };
  if (!WaitToReach(both, "Drop '" + path + "'", kReachFrames, to)) return false;
  Stroke(from.point, to.point, seconds);
  return true;
}

bool GameHarness::Type(const std::string& path, const std::string& text) {
  // The tap puts the focus on the field, so the text goes there. A frame between typing and
  // submitting lets the field take the text in.
  if (!Tap(path)) return false;
  ui::Input::TypeText(text);
  Step();
  ui::Input::Submit();
  Step();
  return true;
}

void GameHarness::AdvanceClocks(double seconds) {
  frame_->Advance(seconds);
  wall_->Advance(std::chrono::duration<double>(seconds));
}

}  // namespace harness
