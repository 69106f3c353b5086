#include "platform/display/Display.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <memory>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/display/DrawPasses.h"
#include "platform/display/Pictures.h"
#include "platform/display/TextCache.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace display {

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
// Pictures and labels not drawn for this many frames are freed.
constexpr int64_t kCacheAge = 300;
// Pixels the content moves per wheel notch.
constexpr float kWheelStep = 60.0f;

struct State {
  DisplayOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* target = nullptr;  // offscreen
  std::unique_ptr<Fonts> fonts;
  std::unique_ptr<Pictures> pictures;
  std::unique_ptr<TextCache> texts;
  DrawStats stats;
  int width = 0, height = 0;
  int hook = 0;
  bool drawEachFrame = false;
  bool quit = false;
  bool mouseDown = false;
  bool minimised = false;
  bool ttf = false;
  bool sdlVideo = false;
};

State*& S() {
  static State* s = nullptr;
  return s;
}

void InstallHook(State& s) {
  if (!engine::Engine::Exists()) return;
  auto& e = engine::Engine::Get();
  // FrameEnd hooks run in the order they were added: the UI's layout pass
  // (added when the game was configured) has run by the time this draws.
  s.hook = e.AddFrameHook(engine::FramePhase::FrameEnd, [] {
    State* st = S();
    if (st && st->drawEachFrame) Display::DrawNow();
  });
  e.onShutdown.Add([] {
    if (State* st = S()) st->hook = 0;
  });
}

void SetScreen(State& s, int w, int h) {
  s.width = w;
  s.height = h;
  ui::Screen::SetSize(w, h);
}

glm::vec2 ToUi(const State& s, int x, int y) {
  return {static_cast<float>(x) + 0.5f, static_cast<float>(s.height - y) - 0.5f};
}

void Scroll(glm::vec2 at, float dx, float dy) {
  for (const ui::RaycastResult& hit : ui::EventSystem::RaycastAll(at)) {
    for (engine::SceneObject* o = hit.gameObject.get(); o; o = o->parent()) {
      auto* sr = o->GetComponent<ui::ScrollRect>();
      if (!sr || !sr->isActiveAndEnabled() || !sr->content) continue;
      glm::vec2 pos = sr->content->anchoredPosition();
      // Wheel up shows what lies above (content moves down); a wheel alone
      // scrolls a sideways-only view sideways.
      glm::vec2 step{-dx, -dy};
      if (!sr->vertical && sr->horizontal && dx == 0.0f) step = {dy, 0.0f};
      sr->StopMovement();
      sr->SetContentAnchoredPosition(pos + step * kWheelStep * sr->scrollSensitivity);
      return;
    }
    return;  // the top-most hit has no scroll view above it
  }
}

}  // namespace

bool Display::DesktopPresent() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

bool Display::Open(const DisplayOptions& options) {
  Close();
  auto s = std::make_unique<State>();
  s->options = options;
  int w = options.width > 0 ? options.width : 540, h = options.height > 0 ? options.height : 960;
  // Events work without video, so offscreen runs (and tests) can feed input.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    engine::Log::Error(fmt::format("[Display] SDL could not start: {}", SDL_GetError()));
    return false;
  }
  if (options.window) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      engine::Log::Error(fmt::format("[Display] No video: {}", SDL_GetError()));
      SDL_QuitSubSystem(SDL_INIT_EVENTS);
      return false;
    }
    s->sdlVideo = true;
    s->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                 SDL_WINDOW_RESIZABLE);
    if (s->window) {
      Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
      s->renderer = SDL_CreateRenderer(s->window, -1, flags);
      if (!s->renderer) s->renderer = SDL_CreateRenderer(s->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (s->renderer) SDL_StartTextInput();
  } else {
    s->target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s->target) s->renderer = SDL_CreateSoftwareRenderer(s->target);
  }
  if (!s->renderer) {
    engine::Log::Error(fmt::format("[Display] Cannot draw: {}", SDL_GetError()));
    if (s->window) SDL_DestroyWindow(s->window);
    if (s->target) SDL_FreeSurface(s->target);
    if (s->sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    return false;
  }
  if (TTF_WasInit() == 0 && TTF_Init() != 0)
    engine::Log::Warning(fmt::format("[Display] No text: {}", TTF_GetError()));
  else
    s->ttf = true;
  std::string font = options.fontPath.empty() ? std::string(kFontDir) + "DejaVuSans.ttf" : options.fontPath;
  std::string bold = options.boldFontPath.empty()
                         ? (options.fontPath.empty() ? std::string(kFontDir) + "DejaVuSans-Bold.ttf" : font)
                         : options.boldFontPath;
  s->fonts = std::make_unique<Fonts>(font, bold);
  s->pictures = std::make_unique<Pictures>(s->renderer, options.picturesDir, s->fonts.get());
  s->texts = std::make_unique<TextCache>(s->renderer, s->fonts.get(), s->pictures.get());
  s->drawEachFrame = options.window;
  SetScreen(*s, w, h);
  S() = s.release();
  InstallHook(*S());
  return true;
}

void Display::Close() {
  State* s = S();
  if (!s) return;
  if (s->hook && engine::Engine::Exists()) engine::Engine::Get().RemoveFrameHook(s->hook);
  s->texts.reset();
  s->pictures.reset();
  s->fonts.reset();
  if (s->ttf) TTF_Quit();
  SDL_DestroyRenderer(s->renderer);
  if (s->window) {
    SDL_StopTextInput();
    SDL_DestroyWindow(s->window);
  }
  if (s->target) SDL_FreeSurface(s->target);
  if (s->sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  delete s;
  S() = nullptr;
}

bool Display::isOpen() { return S() != nullptr; }
bool Display::hasWindow() { return S() && S()->window; }
void Display::SetDrawEachFrame(bool each) {
  if (State* s = S()) s->drawEachFrame = each;
}
bool Display::quitRequested() { return S() && S()->quit; }
const DrawStats& Display::stats() {
  static const DrawStats none;
  return S() ? S()->stats : none;
}
TextCache* Display::textCache() { return S() ? S()->texts.get() : nullptr; }
Pictures* Display::pictures() { return S() ? S()->pictures.get() : nullptr; }
SDL_Renderer* Display::renderer() { return S() ? S()->renderer : nullptr; }

namespace {
void Draw(State& s, bool present) {
  int64_t frame = ++s.stats.frames;
  s.stats.images = s.stats.texts = s.stats.triangles = 0;
  s.pictures->SetFrame(frame);
  s.texts->SetFrame(frame);
  internal::Frame f;
  f.renderer = s.renderer;
  f.target = s.target;
  f.width = s.width;
  f.height = s.height;
  f.pictures = s.pictures.get();
  f.texts = s.texts.get();
  f.stats = &s.stats;
  f.time = engine::Engine::Exists() ? engine::Time::unscaledTime() : 0.0;
  internal::DrawScene(f);
  internal::DrawUi(f);
  if (frame % 60 == 0) {
    s.texts->Trim(frame, kCacheAge);
    s.pictures->Trim(frame, kCacheAge);
  }
  if (present && s.window)
    SDL_RenderPresent(s.renderer);
  else
    SDL_RenderFlush(s.renderer);
}
}  // namespace

void Display::DrawNow() {
  if (State* s = S()) Draw(*s, true);
}

Pixels Display::ReadPixels() {
  Pixels out;
  State* s = S();
  if (!s) return out;
  out.width = s->width;
  out.height = s->height;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  std::vector<uint32_t> argb(static_cast<size_t>(out.width) * out.height);
  SDL_Rect all{0, 0, out.width, out.height};
  if (SDL_RenderReadPixels(s->renderer, &all, SDL_PIXELFORMAT_ARGB8888, argb.data(), out.width * 4) != 0) {
    engine::Log::Warning(fmt::format("[Display] Cannot read the frame: {}", SDL_GetError()));
    return {};
  }
  for (size_t i = 0; i < argb.size(); ++i) {
    uint32_t p = argb[i];
    out.rgba[i * 4 + 0] = (p >> 16) & 0xFF;
    out.rgba[i * 4 + 1] = (p >> 8) & 0xFF;
    out.rgba[i * 4 + 2] = p & 0xFF;
    out.rgba[i * 4 + 3] = 0xFF;  // the frame is opaque
  }
  return out;
}

bool Display::SaveScreenshot(const std::string& path) {
  State* s = S();
  if (!s) return false;
  Draw(*s, false);
  Pixels px = ReadPixels();
  if (s->window) SDL_RenderPresent(s->renderer);
  bool ok = !px.rgba.empty() && WritePng(path, px);
  if (ok) {
    // What the frame still drew without art, so a tour shows at a glance which screens lack pictures.
    const auto& missing = s->pictures->drawnPlaceholders();
    std::string line = fmt::format("[Display] Screenshot {} ({}x{}), {} placeholders", path, px.width, px.height,
                                   missing.size());
    if (!missing.empty()) line += ": " + fmt::format("{}", fmt::join(missing, " "));
    engine::Log::Info(line);
  }
  else
    engine::Log::Warning(fmt::format("[Display] Cannot write the screenshot {}", path));
  return ok;
}

void Display::PumpEvents() {
  if (!S()) return;
  SDL_Event e;
  while (S() && SDL_PollEvent(&e)) HandleEvent(e);
}

void Display::HandleEvent(const SDL_Event& e) {
  State* s = S();
  if (!s) return;
  bool engineUp = engine::Engine::Exists();
  switch (e.type) {
    case SDL_QUIT: s->quit = true; break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        s->mouseDown = true;
        ui::Input::PointerDown(ToUi(*s, e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      // A phone has no hover: only a held button moves the pointer.
      if (s->mouseDown && e.motion.which != SDL_TOUCH_MOUSEID) ui::Input::PointerMove(ToUi(*s, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && s->mouseDown && e.button.which != SDL_TOUCH_MOUSEID) {
        s->mouseDown = false;
        ui::Input::PointerUp(ToUi(*s, e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0;
      if (s->window)
        SDL_GetMouseState(&mx, &my);
      else
        mx = s->width / 2, my = s->height / 2;
      float dy = static_cast<float>(e.wheel.y), dx = static_cast<float>(e.wheel.x);
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dx = -dx, dy = -dy;
      if (engineUp) Scroll(ToUi(*s, mx, my), dx, dy);
      break;
    }
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        if (!e.key.repeat) ui::Input::BackKey();
      } else if (e.key.keysym.sym == SDLK_SPACE && !ui::InputField::focused()) {
        if (!e.key.repeat) ui::Input::Key(' ');
      } else if (e.key.keysym.sym == SDLK_BACKSPACE && ui::InputField::focused()) {
        ui::Input::TypeText("\b");
      } else if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && ui::InputField::focused()) {
        ui::Input::Submit();
      }
      break;
    case SDL_TEXTINPUT:
      if (ui::InputField::focused()) ui::Input::TypeText(e.text.text);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: {
          int w = std::max(1, e.window.data1), h = std::max(1, e.window.data2);
          if (w == s->width && h == s->height) break;
          if (s->target) {
            // Offscreen: a picture of the new size.
            SDL_Surface* t = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Renderer* r = t ? SDL_CreateSoftwareRenderer(t) : nullptr;
            if (!r) {
              if (t) SDL_FreeSurface(t);
              break;
            }
            // Textures belong to their renderer: the caches start again.
            s->texts.reset();
            s->pictures.reset();
            SDL_DestroyRenderer(s->renderer);
            SDL_FreeSurface(s->target);
            s->target = t;
            s->renderer = r;
            s->pictures = std::make_unique<Pictures>(r, s->options.picturesDir, s->fonts.get());
            s->texts = std::make_unique<TextCache>(r, s->fonts.get(), s->pictures.get());
          }
          SetScreen(*s, w, h);
          break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (engineUp) engine::Engine::Get().SetApplicationFocus(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (engineUp) engine::Engine::Get().SetApplicationFocus(true);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          s->minimised = true;
          if (engineUp) engine::Engine::Get().SetApplicationPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          if (s->minimised) {
            s->minimised = false;
            if (engineUp) engine::Engine::Get().SetApplicationPaused(false);
          }
          break;
        case SDL_WINDOWEVENT_CLOSE: s->quit = true; break;
        default: break;
      }
      break;
    default: break;
  }
}

}  // namespace display
