// Matchmaking on the cloud collection.
//   BM_SqliteMatchmaking: one search (range query, rule check of the answer)
//     on 1,000,000 records in the SQLite store.
//   BM_PostgresHttpMatchmaking: searches sent at a steady 500 per second
//     through the HTTP backend on a throw-away PostgreSQL server; reports the
//     rate reached and the latency percentiles (skipped without the server
//     binaries). PET_BENCH_PG_RECORDS sets its record count (1,000,000).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "backend/BackendServer.h"
#include "backend/CloudService.h"
#include "backend/CloudStore.h"
#include "platform/net/WebRequest.h"
#include "tests/backend/ThrowawayPostgres.h"

namespace {

// Records are filled and searches are centred within this same span, so a search window always
// overlaps values that Fill can draw.
constexpr int kEloSpan = 3000;
// Half the width of a search window: a search at 1000 asks for 850 to 1150. Near 0 the lower bound
// goes negative, and that part matches no filled record.
constexpr int kMargin = 150;

cloud::RecordRules Rules() {
  cloud::RecordRules rules;
  std::string why;
  cloud::RecordRules::FromContentTables(PET_SOURCE_DIR "/content/tables", rules, &why);
  return rules;
}

const std::string& DinoListJson() {
  static const std::string list =
      R"([{"dino_id":0,"dino_name":"Rexi","dino_level":12,"dino_items":[0,1,2,3],"dino_battle_items":[0,1,2,3],)"
      R"("dino_gearscore":180.5,"dino_emotes":[0,6,12]},{"dino_id":1,"dino_name":"Brachi","dino_level":3,)"
      R"("dino_items":[-1,-1,-1,-1],"dino_battle_items":[-1,-1,-1,-1],"dino_gearscore":100,"dino_emotes":[1,7,13]},)"
      R"({"dino_id":2,"dino_name":"Trici","dino_level":1,"dino_items":[-1,-1,-1,-1],"dino_battle_items":[-1,-1,-1,-1],)"
      R"("dino_gearscore":100,"dino_emotes":[2,8,14]}])";
  return list;
}

// Inserts `count` generated records and stops at the first batch the store does not accept. The
// fixed seed gives the same records on every run. A count of 0 inserts nothing and still returns
// true.
bool Fill(backend::CloudStore& store, int count) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> elo(0, kEloSpan);
  std::vector<backend::UserRow> batch;
  for (int i = 0; i < count; ++i) {
    backend::UserRow r;
    char id[32];
    // The loop index as the last eight hex digits keeps ids unique even when the random part
    // repeats. The result is 24 characters, which fits the buffer with its terminator.
    std::snprintf(id, sizeof id, "%016x%08x", static_cast<unsigned>(rng()), i);
    r.id = id;
    r.tokenHash = "0";
    r.userId = r.id;
    r.userNick = "player";
    for (int f = 0; f < cloud::kNumberFieldCount; ++f)
      if (f != 5 && f != 10) r.numbers[static_cast<size_t>(f)] = elo(rng);  // no knife fields, as players
    r.dinoList = DinoListJson();
    batch.push_back(std::move(r));
    // Full batches go out at 20000 rows and the last index flushes the rest: 45000 records become
    // batches of 20000, 20000 and 5000.
    if (batch.size() == 20000 || i + 1 == count) {
      if (store.InsertMany(batch) != backend::WriteResult::Ok) return false;
      batch.clear();
    }
  }
  return true;
}

struct SqliteWorld {
  std::filesystem::path dir;
  std::shared_ptr<backend::CloudService> service;
  SqliteWorld() {
    dir = std::filesystem::temp_directory_path() / ("pet-cloud-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string why;
    std::shared_ptr<backend::CloudStore> store = backend::OpenSqliteStore(dir / "cloud.sqlite", &why);
    // On failure `service` stays null, which is how the benchmark learns that there is nothing to
    // measure.
    if (!store || !Fill(*store, 1'000'000)) return;
    backend::CloudOptions options;
    options.rules = Rules();
    service = std::make_shared<backend::CloudService>(store, options);
  }
  ~SqliteWorld() {
    // Drops this struct's hold on the service, and through it the store, before the database files
    // are deleted. The error_code overload keeps a failed removal from throwing out of the
    // destructor.
    service.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_SqliteMatchmaking(benchmark::State& state) {
  // The library may call this function several times while it settles the iteration count. Being
  // static, the million records are inserted once and kept until the process exits.
  static SqliteWorld world;
  if (!world.service) {
    state.SkipWithError("the SQLite store could not be filled");
    return;
  }
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> elo(0, kEloSpan);
  int64_t found = 0;
  for (auto _ : state) {
    int e = elo(rng);
    // Fresh for each search, so an earlier hit is not counted again. About 333 records share each
    // value of a field, so a full window of 301 values covers roughly 100,000 candidates.
    std::optional<backend::UserRow> row;
    world.service->FindInRange(static_cast<int>(rng() % 5), e - kMargin, e + kMargin, row);
    found += row.has_value();
    benchmark::DoNotOptimize(row);
  }
  state.counters["records"] = 1'000'000;
  state.counters["found_share"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SqliteMatchmaking)->Unit(benchmark::kMicrosecond);

void BM_PostgresHttpMatchmaking(benchmark::State& state) {
  std::string why;
  // Declared before the store, the service and the server, so it is destroyed after them.
  auto pg = testsupport::ThrowawayPostgres::Start(&why);
  if (!pg) {
    state.SkipWithError(why.c_str());
    return;
  }
  int records = 1'000'000;
  // An unset, non-numeric or non-positive value keeps the default count.
  if (const char* n = std::getenv("PET_BENCH_PG_RECORDS"); n && std::atoi(n) > 0) records = std::atoi(n);
  std::shared_ptr<backend::CloudStore> store = backend::OpenPostgresStore(pg->conninfo(), 8, &why);
  if (!store || !Fill(*store, records)) {
    state.SkipWithError("the PostgreSQL store could not be filled");
    return;
  }
  backend::CloudOptions options;
  options.rules = Rules();
  auto service = std::make_shared<backend::CloudService>(store, options);
  backend::ServerLimits limits;
  limits.threads = 4;
  backend::BackendServer server(std::filesystem::temp_directory_path(), limits);
  service->AddRoutes(server);
  if (server.Start() <= 0) {
    state.SkipWithError("the backend did not start");
    return;
  }
  const std::string url = server.baseUrl() + "/cloud/users/query";
  constexpr int kRate = 500;
  constexpr int kSeconds = 10;
  constexpr int kTotal = kRate * kSeconds;
  for (auto _ : state) {
    std::vector<double> latencyMs(kTotal, 0);
    std::atomic<int> next{0}, failures{0};
    // The 50 ms lead lets the threads come up before request 0 is due.
    auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    auto worker = [&] {
      std::mt19937 rng(std::random_device{}());
      // The shared counter hands out each index once, so each worker writes its own latency slots
      // and the vector needs no lock.
      for (int i; (i = next.fetch_add(1)) < kTotal;) {
        // Request i is due i/500 s after the start: number 250 at 0.5 s. The product passes the
        // 32-bit range for later requests, hence the LL. A worker that is behind does not sleep
        // and sends at once.
        std::this_thread::sleep_until(start + std::chrono::microseconds(1'000'000LL * i / kRate));
        int e = static_cast<int>(rng() % kEloSpan);
        std::string body = R"({"field":"minigame_orb_elo","min":)" + std::to_string(e - kMargin) + R"(,"max":)" +
                           std::to_string(e + kMargin) + R"(,"limit":1,"requester":"bench"})";
        auto t0 = std::chrono::steady_clock::now();
        net::HttpResponse r = net::BlockingRequest("POST", url, body, {{"Content-Type", "application/json"}}, 5);
        auto t1 = std::chrono::steady_clock::now();
        if (r.status != 200 && r.status != 404) failures.fetch_add(1);
        latencyMs[static_cast<size_t>(i)] = std::chrono::duration<double, std::milli>(t1 - t0).count();
      }
    };
    std::vector<std::thread> threads;
    // With 16 blocking workers, the pace of 500 per second holds while a request takes under about
    // 32 ms on average.
    for (int t = 0; t < 16; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::sort(latencyMs.begin(), latencyMs.end());
    state.counters["queries_per_s"] = kTotal / elapsed;
    state.counters["p50_ms"] = latencyMs[kTotal / 2];
    // Index 4950 of the 5000 sorted latencies. Failed requests are among them too.
    state.counters["p99_ms"] = latencyMs[kTotal * 99 / 100];
    state.counters["max_ms"] = latencyMs.back();
    state.counters["failures"] = failures.load();
    state.counters["records"] = records;
  }
  server.Stop();
}
// One iteration is already the whole ten-second run. Real time is used because the calling thread
// mostly waits in join while the workers send.
BENCHMARK(BM_PostgresHttpMatchmaking)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
