/*
 * Keeps at most one backend server inside the game process, on loopback, and points the game's
 * endpoints at it. The server and its cloud service live in two function-local statics that both
 * start functions fill, Stop empties and the two getters read. A start builds the server, attaches
 * the cloud and then listens; a server that is already running is kept, and just the endpoints are
 * matched to its port.
 */
#include "backend/EmbeddedBackend.h"

#include <cstdlib>
#include <memory>

#include "backend/CloudService.h"
#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Resources.h"

namespace backend {

namespace {
std::unique_ptr<BackendServer>& Instance() {
  static std::unique_ptr<BackendServer> server;
  return server;
}

std::shared_ptr<CloudService>& CloudInstance() {
  static std::shared_ptr<CloudService> cloud;
  return cloud;
}

// The cloud collection lives in the game's data folder; a local game gets the
// bots as opponents on its first use.
void AttachLocalCloud(BackendServer& server) {
  CloudInstance() = AttachCloud(server, storage::DataFolder::Path() / "backend", storage::Resources::Root());
}

}  // namespace

std::filesystem::path EmbeddedBackend::DefaultRoot() {
  // A variable that is set but empty counts as not set.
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
    // Attached before Start, so the cloud is in place before the first request can arrive.
    AttachLocalCloud(*server);
    if (server->Start("127.0.0.1", wanted) < 0) {
      engine::Log::Warning(fmt::format("Embedded backend: port {} is taken, using another", wanted));
      if (server->Start("127.0.0.1", 0) < 0) {
        engine::Log::Error("Embedded backend could not start");
        server.reset();
        CloudInstance().reset();
        return -1;
      }
    }
  }
  // If 3000 was wanted and 49152 was bound, the default URLs naming 3000 now name 49152. This also
  // runs when the server was already up from an earlier call.
  if (server->port() != wanted) endpoints.RewriteDefaultLocalPort(wanted, server->port());
  engine::Log::Info(fmt::format("Embedded backend on {}", server->baseUrl()));
  return server->port();
}

int EmbeddedBackend::StartEphemeral(net::Endpoints& endpoints, std::filesystem::path root) {
  auto& server = Instance();
  if (!server || !server->running()) {
    server = std::make_unique<BackendServer>(std::move(root));
    AttachLocalCloud(*server);
    if (server->Start("127.0.0.1", 0) < 0) {
      server.reset();
      CloudInstance().reset();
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

void EmbeddedBackend::Stop() {
  // The server goes first: the reference kept in CloudInstance holds the service alive while the
  // server is destroyed.
  Instance().reset();
  CloudInstance().reset();
}

CloudService* EmbeddedBackend::Cloud() { return CloudInstance().get(); }

BackendServer* EmbeddedBackend::Server() { return Instance().get(); }

}  // namespace backend
