/*
 * Checks links against a short list of schemes, then passes them to the set launcher or, without
 * one, to xdg-open. The last accepted link, the switch and the launcher are shared by the static
 * methods. With the switch off, an accepted link is remembered and reported as handed on, but
 * nothing is started.
 */
#include "platform/services/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <thread>

#include "platform/engine/Log.h"

extern char** environ;

namespace services {
namespace {
std::string g_last;
bool g_enabled = false;
Application::Launcher g_launcher;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

bool SpawnXdgOpen(const std::string& url) {
  // An argv, never a shell: the link cannot smuggle in a command.
  std::string prog = "xdg-open";
  std::array<char*, 3> argv{prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  // A detached thread reaps the child, so no zombie is left and the caller does not wait. True
  // therefore means that the program started, not that the link opened.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}
}  // namespace

bool Application::IsOpenableUrl(std::string_view url) {
  static constexpr std::array<std::string_view, 4> kSchemes{"http://", "https://", "market://", "itms-apps://"};
  bool schemeOk = std::any_of(kSchemes.begin(), kSchemes.end(),
                              [&](std::string_view s) { return StartsWithNoCase(url, s) && url.size() > s.size(); });
  if (!schemeOk) return false;
  // Whitespace and control characters have no place in a link and confuse handlers.
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Unsigned, so UTF-8 bytes above 0x7f do not turn negative and count as control characters.
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    std::string_view v(url);
    auto colon = v.find(':');
    // Only the scheme is logged, cut to 32 characters, which keeps the rest of a refused link out
    // of the log.
    std::string scheme(colon == std::string_view::npos ? std::string_view("(none)")
                                                       : v.substr(0, std::min<size_t>(colon, 32)));
    for (char& c : scheme)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    engine::Log::Warning(fmt::format("[Application] Refused to open a link with scheme \"{}\"", scheme));
    return false;
  }
  // Set before the launch, so it holds the link even when launching fails.
  g_last = url;
  if (!g_enabled) return true;
  bool ok = g_launcher ? g_launcher(url) : SpawnXdgOpen(url);
  if (!ok) engine::Log::Warning("[Application] The system could not open the link");
  return ok;
}

const std::string& Application::lastOpenedUrl() { return g_last; }
void Application::ClearOpenedUrls() { g_last.clear(); }
void Application::SetSystemHandlerEnabled(bool enabled) { g_enabled = enabled; }
bool Application::systemHandlerEnabled() { return g_enabled; }
void Application::SetLauncher(Launcher launcher) { g_launcher = std::move(launcher); }

}  // namespace services
