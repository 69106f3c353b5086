#include "backend/EmbeddedBackend.h"

#include <cstdlib>
#include <memory>

#include "platform/engine/Log.h"

namespace backend {

namespace {
std::unique_ptr<BackendServer>& Instance() {
  static std::unique_ptr<BackendServer> server;
  return server;
}

}  // namespace

std::filesystem::path EmbeddedBackend::DefaultRoot() {
  if (const char* v = std::getenv("PET_BACKEND_ROOT"); v && *v) return v;
  return PET_BACKEND_DIR;
}

int EmbeddedBackend::StartIfLocal(net::Endpoints& endpoints, std::filesystem::path root) {
  // Only the addresses nobody set are ours; one the user set is used as
  // given, even when it names loopback (their own server, maybe on 3000).
  int wanted = endpoints.DefaultLocalPort();
  if (wanted == 0) return 0;
  auto& server = Instance();
  if (!server || !server->running()) {
    server = std::make_unique<BackendServer>(std::move(root));
    if (server->Start("127.0.0.1", wanted) < 0) {
      engine::Log::Warning(fmt::format("Embedded backend: port {} is taken, using another", wanted));
      if (server->Start("127.0.0.1", 0) < 0) {
        engine::Log::Error("Embedded backend could not start");
        server.reset();
        return -1;
      }
    }
  }
  if (server->port() != wanted) endpoints.RewriteDefaultLocalPort(wanted, server->port());
  engine::Log::Info(fmt::format("Embedded backend on {}", server->baseUrl()));
  return server->port();
}

int EmbeddedBackend::StartEphemeral(net::Endpoints& endpoints, std::filesystem::path root) {
  auto& server = Instance();
  if (!server || !server->running()) {
    server = std::make_unique<BackendServer>(std::move(root));
    if (server->Start("127.0.0.1", 0) < 0) {
      server.reset();
      return -1;
    }
  }
  std::string base = server->baseUrl();
  endpoints.timeUrl = base + "/system/time";
  endpoints.storageUrl = base;
  endpoints.adsSettingsUrl = base + "/ads/settings.json";
  endpoints.raterUrl = base + "/rater/config.json";
  endpoints.remoteConfigUrl = base + "/remote_config.json";
  return server->port();
}

void EmbeddedBackend::Stop() { Instance().reset(); }

BackendServer* EmbeddedBackend::Server() { return Instance().get(); }

}  // namespace backend
