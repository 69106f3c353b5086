// Serving the season file (94 KB, the largest object in the bucket) from the
// embedded backend, as the game's own client fetches it: one request through
// libcurl, which offers every encoding it knows.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "backend/EmbeddedBackend.h"
#include "platform/net/Endpoints.h"
#include "platform/net/WebRequest.h"

namespace {

constexpr const char* kSeason = "/configs_global/pet_1.0v1_dazeredi.txt";

void BM_SeasonFileFromEmbeddedBackend(benchmark::State& state) {
  net::Endpoints endpoints;
  if (backend::EmbeddedBackend::StartEphemeral(endpoints, PET_SOURCE_DIR "/backend") <= 0) {
    state.SkipWithError("embedded backend did not start");
    return;
  }
  const std::string url = endpoints.storageUrl + kSeason;
  size_t bytes = 0;
  for (auto _ : state) {
    net::HttpResponse r = net::BlockingRequest("GET", url);
    if (r.result != net::WebResult::Success) {
      state.SkipWithError("request failed");
      break;
    }
    bytes = r.body.size();
    benchmark::DoNotOptimize(r.body.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  backend::EmbeddedBackend::Stop();
}
BENCHMARK(BM_SeasonFileFromEmbeddedBackend)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file gzipped, as a remote peer asking for gzip gets it.
void BM_GzipSeasonFile(benchmark::State& state) {
  std::ifstream in(std::string(PET_SOURCE_DIR "/backend/bucket") + kSeason, std::ios::binary);
  std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (body.empty()) {
    state.SkipWithError("season file missing");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(backend::Gzip(body).size());
}
BENCHMARK(BM_GzipSeasonFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
