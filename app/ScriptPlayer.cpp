/*
 * Runs a text script of player steps against the live game and reports how it went. ParseScript
 * splits the text into steps and has Check refuse a bad one before anything runs. AddScriptPlayer
 * then puts a component in the engine whose Update carries out the steps in order, coming back
 * each frame to a step that still waits. Finish records the outcome in two file-wide variables,
 * which the main loop reads through ScriptFinished and ScriptExitStatus.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "foundation/save/GameData.h"
#include "foundation/time/ServerTime.h"
#include "platform/display/Display.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/json/JsonRecord.h"
#include "platform/net/Connectivity.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/Reach.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiFind.h"

namespace app {

// The real clock plus every jump made so far. The offset is loaded atomically because the main
// program also hands this clock to the embedded server as its time source.
engine::SystemTimePoint OffsetWallClock::UtcNow() {
  return system_.UtcNow() + std::chrono::milliseconds(offsetMs_.load());
}

// Jumps add up: two steps of +30m leave the offset at 3600000 ms.
void OffsetWallClock::Advance(std::chrono::milliseconds d) { offsetMs_ += d.count(); }

namespace {

constexpr double kWaitTimeoutSeconds = 15.0;  // real seconds a step may wait to act
constexpr double kExpectGraceSeconds = 2.0;   // an expectation may settle this long
constexpr double kDefaultDragSeconds = 0.3;
constexpr double kSwipeSeconds = 0.15;
constexpr double kDefaultSwipePixels = 300.0;


// The whole text must be a finite number: "12px" stops at the p and fails, and so do "inf" and
// "nan". The output may have been written even when the result is false.
bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// "X,Y": a point in screenshot pixels.
bool ParsePoint(const std::string& s, glm::vec2& out) {
  size_t comma = s.find(',');
  double x = 0, y = 0;
  // A false result is not always an error: a swipe tries its first argument as a point and
  // otherwise takes it for an object path. The output is written only on success.
  if (comma == std::string::npos || !ParseNumber(s.substr(0, comma), x) || !ParseNumber(s.substr(comma + 1), y))
    return false;
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

// Screenshot pixels (origin top left) to screen pixels (origin bottom left).
glm::vec2 FromTopLeft(glm::vec2 p) { return {p.x, static_cast<float>(ui::Screen::height()) - p.y}; }

// Directions are in screen pixels, whose origin is at the bottom left, so up is positive y.
bool SwipeDirection(const std::string& s, glm::vec2& out) {
  if (s == "up") out = {0, 1};
  else if (s == "down") out = {0, -1};
  else if (s == "left") out = {-1, 0};
  else if (s == "right") out = {1, 0};
  else return false;
  return true;
}

// "+30m", "+3d", "+90s", "+2h": forward only, at most ten years.
bool ParseDuration(const std::string& s, std::chrono::milliseconds& out) {
  // The shortest valid form has three characters: the plus, one digit and the unit.
  if (s.size() < 3 || s[0] != '+') return false;
  double n = 0;
  // The middle part is parsed as a number with its own sign, so "+-3d" has to be refused here.
  if (!ParseNumber(s.substr(1, s.size() - 2), n) || n < 0) return false;
  double unit = 0;
  switch (s.back()) {
    case 's': unit = 1; break;
    case 'm': unit = 60; break;
    case 'h': unit = 3600; break;
    case 'd': unit = 86400; break;
    default: return false;
  }
  // For "+3d" this is 3 * 86400 * 1000 = 259200000 ms.
  double ms = n * unit * 1000.0;
  // Tested while still a double: converting a value too large for int64_t would be undefined
  // behaviour.
  if (ms > 10.0 * 366 * 86400 * 1000) return false;
  out = std::chrono::milliseconds(static_cast<int64_t>(ms));
  return true;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

// The rest of the line after `skip` words: a text may hold spaces.
std::string RestAfter(const std::string& line, size_t skip) {
  // Works on the raw line because splitting into words loses the spacing. With skip 2, "type Name
  // Big  Rex " gives "Big  Rex": the inner spaces stay, the outer ones go.
  size_t i = 0;
  for (size_t n = 0; n < skip; ++n) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  }
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::string rest = line.substr(i);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
  return rest;
}

// Why a step is refused, or empty.
std::string Check(ScriptStep& step, const std::string& line) {
  // Run indexes and converts the arguments without testing them again, so every count and format
  // it relies on has to be established in this function. Note that this is a reference to
  // step.args: once the arguments are replaced below, it shows the new ones.
  const auto& a = step.args;
  const std::string& v = step.verb;
  auto count = [&](size_t lo, size_t hi) -> std::string {
    if (a.size() < lo) return fmt::format("'{}' is missing an argument", v);
    if (a.size() > hi) return fmt::format("'{}' has too many arguments", v);
    return {};
  };
  double n = 0;
  std::chrono::milliseconds d{};
  // Arguments are split at spaces, so an object path or file name containing one counts as several
  // and is refused.
  if (v == "tap" || v == "wait-for" || v == "wait-scene" || v == "screenshot") return count(1, 1);
  if (v == "drop") return count(2, 2);
  if (v == "tap-at") {
    if (auto e = count(2, 2); !e.empty()) return e;
    for (const auto& x : a)
      if (!ParseNumber(x, n) || n < 0 || n > 100000) return fmt::format("'{}' is not a pixel", x);
    return {};
  }
  if (v == "swipe") {
    if (auto e = count(2, 3); !e.empty()) return e;
    glm::vec2 dir;
    // The first argument is left unchecked, since it may be a point or an object path and only the
    // running game can tell whether an object is there.
    if (!SwipeDirection(a[1], dir)) return fmt::format("'{}' is not up, down, left or right", a[1]);
    if (a.size() == 3 && (!ParseNumber(a[2], n) || n <= 0 || n > 100000))
      return fmt::format("'{}' is not a number of pixels", a[2]);
    return {};
  }
  if (v == "save" || v == "quit" || v == "offline" || v == "online") return count(0, 0);
  if (v == "key") {
    if (auto e = count(1, 1); !e.empty()) return e;
    return a[0] == "back" ? "" : "'key' knows only 'back'";
  }
  if (v == "type") {
    if (auto e = count(2, 1000); !e.empty()) return e;
    // The words of the text are joined back into one argument with their original spacing. The
    // list copies a[0] before the assignment replaces the vector it refers to.
    step.args = {a[0], RestAfter(line, 2)};
    return {};
  }
  if (v == "drag") {
    if (auto e = count(3, 4); !e.empty()) return e;
    for (size_t i = 1; i < a.size(); ++i)
      if (!ParseNumber(a[i], n)) return fmt::format("'{}' is not a number", a[i]);
    // After the loop n holds the last argument parsed, which is the duration only when there are
    // four. The offsets before it may be negative.
    if (a.size() == 4 && (n < 0 || n > 60)) return "a drag lasts 0 to 60 seconds";
    return {};
  }
  if (v == "wait" || v == "wait-real") {
    if (auto e = count(1, 1); !e.empty()) return e;
    if (!ParseNumber(a[0], n) || n < 0 || n > 86400) return fmt::format("'{}' is not a number of seconds", a[0]);
    return {};
  }
  if (v == "clock") {
    if (auto e = count(1, 1); !e.empty()) return e;
    if (!ParseDuration(a[0], d)) return fmt::format("'{}' is not a duration like +30m or +3d", a[0]);
    return {};
  }
  if (v == "expect") {
    if (a.size() < 2) return "'expect' is missing an argument";
    if (a[0] == "balance") {
      if (auto e = count(3, 3); !e.empty()) return e;
      if (a[1] != "soft" && a[1] != "hard") return "a balance is 'soft' or 'hard'";
      if (!ParseNumber(a[2], n)) return fmt::format("'{}' is not a number", a[2]);
      return {};
    }
    if (a[0] == "save") {
      if (auto e = count(3, 1000); !e.empty()) return e;
      // The constructor throws on a malformed pointer, such as one without a leading slash. Trying
      // it here means the same text cannot throw in the middle of a run.
      try {
        nlohmann::json::json_pointer p(a[1]);
      } catch (const std::exception&) {
        return fmt::format("'{}' is not a JSON pointer", a[1]);
      }
      step.args = {a[0], a[1], RestAfter(line, 3)};
      return {};
    }
    // From here the first argument is an object path. The words "balance" and "save" were taken
    // above, so an object cannot be addressed by either word alone.
    if (a[1] == "active" || a[1] == "inactive") return count(2, 2);
    if (a[1] == "text") {
      if (auto e = count(3, 1000); !e.empty()) return e;
      step.args = {a[0], a[1], RestAfter(line, 3)};
      return {};
    }
    return "'expect' checks 'text', 'active', 'inactive', 'balance' or 'save'";
  }
  return fmt::format("unknown step '{}'", v);
}

// An expected save value: JSON when it reads as JSON, a bare string otherwise.
nlohmann::json ExpectedValue(const std::string& text) {
  // Parsing without exceptions gives a discarded value on failure. So 50 becomes a number and true
  // a boolean, while Rex stays a string; to expect the string 50, the script writes it in double
  // quotes.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return text;
  return j;
}

// Shared by the component and the main loop. Nothing in this file sets it back to false, so it
// ends scripts for the rest of the process.
bool g_finished = false;
int g_status = 0;

// A small state machine: next_ picks the step, started_ tells whether its timers are set, and
// phase_ tells how far it has got. Waiting means returning to the engine and being called again
// next frame, never blocking, because the game must keep running for the awaited thing to happen.
class ScriptPlayer : public engine::Component {
 public:
  std::vector<ScriptStep> steps;
  std::shared_ptr<OffsetWallClock> clock;

  void Update() override {
    if (g_finished) return;
    // Several instant steps run in one frame; a step that waits stops the loop.
    for (int guard = 0; guard < 64 && !g_finished; ++guard) {
      // Tested before each step, so an empty script succeeds on its first frame and a finished one
      // usually ends in the same frame as its last step.
      if (next_ >= steps.size()) return Finish(0, "the script ended");
      const ScriptStep& s = steps[next_];
      // Phase and timers are reset once per step and not once per frame; otherwise a waiting step
      // would restart its time-out each time.
      if (!started_) {
        started_ = true;
        phase_ = 0;
        realStart_ = std::chrono::steady_clock::now();
        gameStart_ = engine::Time::unscaledTime();
        engine::Log::Info(fmt::format("[ScriptPlayer] line {}: {}", s.line, Describe(s)));
      }
      // Run also returns false after a time-out. Finish has then been called, and the next Update
      // returns at once.
      if (!Run(s)) return;  // waiting
      started_ = false;
      ++next_;
    }
  }

 private:
  static std::string Describe(const ScriptStep& s) {
    std::string d = s.verb;
    for (const auto& a : s.args) d += " " + a;
    return d;
  }

  double RealElapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart_).count();
  }

  // True once the step is done; false while it waits.
  bool WaitFor(bool ready, const std::string& what) {
    // Readiness is tested before the time-out, so a condition that comes true on a late frame
    // still passes.
    if (ready) return true;
    // Real time is used, so the limit holds however the game's own clock behaves.
    if (RealElapsed() >= kWaitTimeoutSeconds)
      Finish(kStepTimedOut, fmt::format("line {}: timed out after {:g} s waiting for {}", steps[next_].line,
                                        kWaitTimeoutSeconds, what));
    return false;
  }

  // Waits while the finger cannot reach; the time-out names why.
  bool WaitToReach(const ui::Reach& r, const std::string& what) {
    if (r.ok) return true;
    if (RealElapsed() >= kWaitTimeoutSeconds)
      Finish(kStepTimedOut, fmt::format("line {}: timed out after {:g} s: cannot {}: {}", steps[next_].line,
                                        kWaitTimeoutSeconds, what, r.why));
    return false;
  }

  // Retried every frame until it holds or the grace period is over. It passes the first time it
  // holds, so it does not show that the state lasts.
  bool Expect(bool holds, const std::string& what) {
    if (holds) return true;
    if (RealElapsed() >= kExpectGraceSeconds)
      Finish(kExpectFailed, fmt::format("line {}: expectation failed: {}", steps[next_].line, what));
    return false;
  }

  // Press, move in steps over `seconds` of unscaled time, release.
  bool Drag(glm::vec2 from, glm::vec2 to, double seconds) {
    // One pointer action per frame: press, first nudge, one or more moves, release. That makes at
    // least four frames, even for a duration of zero. Callers fix both ends while phase_ is 0; the
    // press leaves that phase, so the object is not looked up again while it is being dragged.
    if (phase_ == 0) {
      ui::Input::PointerDown(from);
      phase_ = 1;
      dragStart_ = engine::Time::unscaledTime();
      return false;
    }
    // A zero duration counts as already complete, which avoids dividing by zero.
    double t = seconds > 0 ? (engine::Time::unscaledTime() - dragStart_) / seconds : 1.0;
    if (phase_ == 1) {
      // A first small move along the drag so it starts in its own direction.
      glm::vec2 dir = to - from;
      float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
      // A drag of 300 pixels to the right first moves to 40. One of 40 pixels or less goes
      // straight to its end, which also keeps a zero length out of the division.
      ui::Input::PointerMove(len > 40.0f ? from + dir * (40.0f / len) : to);
      phase_ = 2;
      return false;
    }
    if (phase_ == 2) {
      // Clamped because a frame rarely lands exactly on the end: at t = 1.3 the pointer still
      // stops at the target.
      float k = static_cast<float>(std::clamp(t, 0.0, 1.0));
      ui::Input::PointerMove(from + (to - from) * k);
      // The release waits for the next frame, so the pointer has first been moved to the target.
      if (t >= 1.0) phase_ = 3;
      return false;
    }
    ui::Input::PointerUp(to);
    return true;
  }

  // Carries out one frame's worth of a step and returns true when the step is done. Input steps
  // advance phase_ so that each action is sent once; steps that only check or wait are simply
  // evaluated again.
  bool Run(const ScriptStep& s) {
    const auto& a = s.args;
    const std::string& v = s.verb;
    if (v == "tap") {
      if (phase_ == 0) {
        // Waited for before the tap only: what the tap opens may hide the
        // object itself (a close button, a menu that gives way to a screen).
        ui::Reach r = ui::TapReach(ui::FindByPath(a[0]));
        if (!WaitToReach(r, "tap '" + a[0] + "'")) return false;
        ui::Input::Tap(r.point);
        phase_ = 1;
        return false;  // the tap is delivered with the next frame
      }
      return true;
    }
    if (v == "tap-at") {
      if (phase_ == 0) {
        // The script gives pixels as read off a screenshot, so y is flipped: on a screen 960 high,
        // 100 from the top becomes 860.
        ui::Input::Tap(FromTopLeft({std::strtof(a[0].c_str(), nullptr), std::strtof(a[1].c_str(), nullptr)}));
        phase_ = 1;
        return false;
      }
      return true;
    }
    if (v == "drag") {
      if (phase_ == 0) {
        ui::Reach r = ui::DragReach(ui::FindByPath(a[0]));
        if (!WaitToReach(r, "drag '" + a[0] + "'")) return false;
        from_ = r.point;
        // The offset is added in screen pixels, so a positive second number drags upwards, unlike
        // the y of a point in tap-at.
        to_ = from_ + glm::vec2(std::strtof(a[1].c_str(), nullptr), std::strtof(a[2].c_str(), nullptr));
      }
      return Drag(from_, to_, a.size() > 3 ? std::strtod(a[3].c_str(), nullptr) : kDefaultDragSeconds);
    }
    if (v == "swipe") {
      if (phase_ == 0) {
        glm::vec2 at;
        if (ParsePoint(a[0], at)) {
          from_ = FromTopLeft(at);
        } else {
          ui::Reach r = ui::DragReach(ui::FindByPath(a[0]));
          if (!WaitToReach(r, "swipe '" + a[0] + "'")) return false;
          from_ = r.point;
        }
        glm::vec2 dir;
        // The result can be ignored, since Check has already accepted this word.
        SwipeDirection(a[1], dir);
        float pixels = a.size() > 2 ? std::strtof(a[2].c_str(), nullptr) : static_cast<float>(kDefaultSwipePixels);
        to_ = from_ + dir * pixels;
      }
      return Drag(from_, to_, kSwipeSeconds);
    }
    if (v == "drop") {
      if (phase_ == 0) {
        ui::Reach from = ui::DragReach(ui::FindByPath(a[0]));
        if (!WaitToReach(from, "drag '" + a[0] + "'")) return false;
        // Both ends must be reachable in the same frame before the press. If the target is not,
        // the source is looked up again next frame, so a moving object is picked up where it is
        // then.
        ui::Reach onto = ui::DropReach(ui::FindByPath(a[1]));
        if (!WaitToReach(onto, "drop onto '" + a[1] + "'")) return false;
        from_ = from.point;
        to_ = onto.point;
      }
      return Drag(from_, to_, kDefaultDragSeconds);
    }
    if (v == "key") {
      ui::Input::BackKey();
      return true;
    }
    if (v == "type") {
      if (phase_ == 0) {
        ui::Reach r = ui::TapReach(ui::FindByPath(a[0]));
        if (!WaitToReach(r, "tap '" + a[0] + "'")) return false;
        ui::Input::Tap(r.point);  // focus the field
        phase_ = 1;
        return false;
      }
      if (phase_ == 1) {
        // Focus, text and submit go out in separate frames, so the tap has a frame to reach the
        // field before the text arrives.
        ui::Input::TypeText(a[1]);
        phase_ = 2;
        return false;
      }
      if (phase_ == 2) {
        ui::Input::Submit();
        phase_ = 3;
        return false;
      }
      return true;
    }
    // Measured on the engine's unscaled time, while wait-real below uses the steady clock. Neither
    // goes through the time-out, so a script may wait longer than 15 seconds here.
    if (v == "wait") return engine::Time::unscaledTime() - gameStart_ >= std::strtod(a[0].c_str(), nullptr);
    if (v == "wait-real") return RealElapsed() >= std::strtod(a[0].c_str(), nullptr);
    if (v == "wait-for") return WaitFor(ui::FindByPath(a[0]) != nullptr, "'" + a[0] + "'");
    if (v == "wait-scene") return WaitFor(engine::Engine::Get().activeScene().name == a[0], "scene '" + a[0] + "'");
    if (v == "clock") {
      std::chrono::milliseconds d{};
      ParseDuration(a[0], d);
      if (phase_ == 0) {
        // The time passes as it does for a player who leaves the game and
        // comes back: paused, the clocks move, resumed (the time endpoint is
        // asked again and the needs catch up).
        auto& engine = engine::Engine::Get();
        // Taken before the clock moves; afterwards the current time could already contain the
        // jump, and the target would lie too far ahead.
        target_ = ServerTime::Now() + TimeSpan::FromSeconds(static_cast<double>(d.count()) / 1000.0);
        engine.SetApplicationPaused(true);
        if (clock) clock->Advance(d);
        engine.SetApplicationPaused(false);
        phase_ = 1;
      }
      // Offline the game keeps its own clock running: no jump to wait for.
      if (!net::Connectivity::IsOnline()) return true;
      // Five seconds of slack allow for a small difference in the time that comes back. With +30m
      // from 12:00:00 the target is 12:30:00, and the step passes from 12:29:55.
      return WaitFor(ServerTime::Now() >= target_ - TimeSpan::FromSeconds(5), "the game clock to move " + a[0]);
    }
    if (v == "offline" || v == "online") {
      net::Connectivity::SetOnline(v == "online");
      return true;
    }
    if (v == "expect") return RunExpect(a);
    if (v == "screenshot") {
      if (!display::Display::SaveScreenshot(a[0]))
        Finish(kExpectFailed, fmt::format("line {}: the screenshot '{}' could not be written", s.line, a[0]));
      // Returning true is fine after a failure as well: Finish has set g_finished, which stops the
      // loop in Update.
      return true;
    }
    if (v == "save") {
      // Waits for an initialised record, so a script may put this step right after launch.
      if (!WaitFor(GameData::Instance() && GameData::Instance()->IsInitialized(), "the save record")) return false;
      GameData::Instance()->Save();
      return true;
    }
    if (v == "quit") {
      Finish(0, fmt::format("line {}: quit", s.line));
      return true;
    }
    // Check accepts only verbs that are handled above, so a parsed script does not get here. A new
    // verb needs a branch in both functions.
    return true;
  }

  bool RunExpect(const std::vector<std::string>& a) {
    if (a[0] == "balance") {
      AccountData* acc = GameData::TryAccountData();
      // With no account data yet, the balance reads as -1 and the expectation is retried until the
      // grace period ends.
      int have = acc ? (a[1] == "soft" ? acc->soft : acc->hard) : -1;
      int want = static_cast<int>(std::strtol(a[2].c_str(), nullptr, 10));
      return Expect(have == want, fmt::format("{} balance {} (wanted {})", a[1], have, want));
    }
    if (a[0] == "save") {
      nlohmann::json have;
      if (GameData::Instance() && GameData::Instance()->IsInitialized()) {
        // The record is serialised at this moment and parsed back, so the pointer is applied to
        // the data in memory and no save step is needed first.
        auto live = nlohmann::json::parse(jsonrec::ToJson(GameData::gameData()), nullptr, false);
        nlohmann::json::json_pointer p(a[1]);
        // Asking contains first keeps at() from throwing on a missing key. The value then stays
        // null, so expecting null also passes when the path does not exist.
        if (!live.is_discarded() && live.contains(p)) have = live.at(p);
      }
      nlohmann::json want = ExpectedValue(a[2]);
      // Numbers compare by value: 50 and 50.0 are one need level.
      bool same = have == want ||
                  (have.is_number() && want.is_number() && std::fabs(have.get<double>() - want.get<double>()) < 1e-6);
      return Expect(same, fmt::format("save {} is {} (wanted {})", a[1], have.dump(), want.dump()));
    }
    engine::SceneObject* o = ui::FindByPath(a[0]);
    // The path is looked up afresh on every frame of the grace period, so an object that appears
    // or goes away a moment later still counts.
    if (a[1] == "active") return Expect(o != nullptr, "'" + a[0] + "' is not active");
    if (a[1] == "inactive") return Expect(o == nullptr, "'" + a[0] + "' is active");
    std::string have = "(no text)";
    if (o) {
      // The object's own text wins; otherwise a text found among its children is used, so a button
      // can be checked by its label.
      if (auto* t = o->GetComponent<ui::Text>())
        have = t->text;
      else if (auto* c = o->GetComponentInChildren<ui::Text>())
        have = c->text;
    }
    // Gives the failure message a different wording for a missing object than for one without
    // text.
    if (!o) have = "(not active)";
    return Expect(have == a[2], fmt::format("'{}' text is '{}' (wanted '{}')", a[0], have, a[2]));
  }

  void Finish(int status, const std::string& why) {
    // The first outcome stands: a later call cannot turn a failure into a success.
    if (g_finished) return;
    g_finished = true;
    g_status = status;
    if (status == 0) {
      engine::Log::Info("[ScriptPlayer] " + why);
    } else {
      engine::Log::Error("[ScriptPlayer] " + why);
      std::fprintf(stderr, "dinopet: %s\n", why.c_str());
    }
  }

  size_t next_ = 0;
  bool started_ = false;
  // Zero means the current step has not acted yet; the meaning of higher values depends on the
  // verb.
  int phase_ = 0;
  std::chrono::steady_clock::time_point realStart_;
  double gameStart_ = 0;
  double dragStart_ = 0;
  // Set in phase 0 of a drag, swipe or drop and then kept until the release.
  glm::vec2 from_{0.0f}, to_{0.0f};
  DateTime target_ = DateTime::MinValue();
};

}  // namespace

// All or nothing: the first bad line ends parsing with no steps returned, and the reason goes to
// error unless that is null.
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string* error) {
  std::vector<ScriptStep> steps;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before blank lines and comments are skipped, so the numbers in messages match those
    // in an editor.
    ++number;
    // getline leaves the carriage return of a Windows line ending, which the control character
    // test below would refuse.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto refuse = [&](const std::string& why) {
      if (error) *error = fmt::format("line {}: {}", number, why);
      return std::nullopt;
    };
    // Read as unsigned so that the bytes of UTF-8 text, which are 0x80 and above, do not turn
    // negative and fail the test.
    for (unsigned char c : line)
      if ((c < 0x20 && c != '\t') || c == 0x7f) return refuse("a control character");
    auto words = Words(line);
    // Only a # that begins the first word makes a comment; later in a line it is part of an
    // argument.
    if (words.empty() || words[0][0] == '#') continue;
    ScriptStep step;
    step.line = number;
    step.verb = words[0];
    step.args.assign(words.begin() + 1, words.end());
    // Check gets the raw line too and may rewrite the arguments, so it has to run before the step
    // is moved into the list.
    if (auto why = Check(step, line); !why.empty()) return refuse(why);
    steps.push_back(std::move(step));
  }
  return steps;
}

void AddScriptPlayer(std::vector<ScriptStep> steps, std::shared_ptr<OffsetWallClock> clock) {
  auto* o = engine::SceneObject::Create("ScriptPlayer");
  // The player has to outlive scene changes, since a script usually runs across several scenes.
  engine::MarkPersistent(o);
  auto* p = o->AddComponent<ScriptPlayer>();
  p->steps = std::move(steps);
  p->clock = std::move(clock);
}

bool ScriptFinished() { return g_finished; }
// Stays 0 until a step fails, so a run cut short by a frame or time limit also reports 0.
int ScriptExitStatus() { return g_status; }

}  // namespace app
