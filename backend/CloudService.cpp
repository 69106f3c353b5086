/*
 * Answers the /cloud routes by turning HTTP requests into store calls and stored rows back into
 * JSON documents. AttachCloud loads the content rules, opens the store, seeds the bots and only
 * then lets AddRoutes hand the handlers to the server. A write passes the same stages each time:
 * origin and content type, id, JSON body, rules, token, store. DocumentRow and RowDocument convert
 * between a document and a row, so both must agree on field names and columns. Handlers run on
 * several worker threads at once and share one store, one salt and one registration limit, so a
 * record can change between a handler's read and its write.
 */
#include "backend/CloudService.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cctype>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/storage/AtomicFile.h"

namespace backend {

namespace {

// The closing slash is part of the prefix, so cutting it off "/cloud/users/ab/set" leaves "ab/set"
// with the id in front.
constexpr std::string_view kPrefix = "/cloud/users/";

void Json(Reply& reply, int status, const nlohmann::json& body) {
  reply.status = status;
  reply.contentType = "application/json";
  reply.body = body.dump();
}

// Returns void like the handlers, which lets them fill in the reply and leave with a single
// "return Error(...)".
void Error(Reply& reply, int status, std::string_view why) { Json(reply, status, {{"error", why}}); }

// Two lower-case digits per byte, zero-padded, so 10 becomes "0a" and 32 bytes always give 64
// characters.
std::string Hex(const unsigned char* bytes, size_t n) {
  std::string out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) out += fmt::format("{:02x}", bytes[i]);
  return out;
}

// The token after "Bearer ", matched with exactly this case and one space. A missing header,
// another scheme or a bare "Bearer " gives "", which callers treat as no token.
std::string BearerToken(const Request& request) {
  std::string h = request.header("authorization");
  constexpr std::string_view kBearer = "Bearer ";
  if (h.size() <= kBearer.size() || h.compare(0, kBearer.size(), kBearer) != 0) return {};
  return h.substr(kBearer.size());
}

// CRYPTO_memcmp takes the same time wherever the texts differ, unlike ==. It reads a.size() bytes
// from both sides, so the sizes must be compared first.
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool IsBot(std::string_view id) { return !id.empty() && id.front() == '_'; }

// The media type of a Content-Type value, lower case, without parameters.
std::string MediaType(std::string_view value) {
  // Without a ';' find gives npos and substr keeps the whole value. "Application/JSON ;
  // charset=utf-8" is cut to "Application/JSON ", then trimmed and lowered to "application/json".
  value = value.substr(0, value.find(';'));
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  std::string out(value);
  // tolower is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A browser posts text/plain or a form to any address without asking the
// server first, and marks every cross-site request with Origin; the game
// sends JSON and no Origin. False (with the reply) for a request a page sent.
bool FromTheGame(const Request& request, Reply& reply) {
  if (!request.header("origin").empty()) {
    Error(reply, 403, "requests from web pages are refused");
    return false;
  }
  if (MediaType(request.header("content-type")) != "application/json") {
    Error(reply, 415, "the body must be application/json");
    return false;
  }
  return true;
}

// The request body as a JSON object, or an error reply.
std::optional<nlohmann::json> BodyObject(const Request& request, Reply& reply) {
  std::string why;
  auto parsed = jsonrec::ParseValue(request.body, &why);
  // Valid JSON of another kind, such as an array or a number, is refused too. When nullopt comes
  // back the reply is already filled in, so callers just return.
  if (!parsed || !parsed->is_object()) {
    Error(reply, 400, "the body is not a JSON object");
    return std::nullopt;
  }
  return parsed;
}

// Reads a JSON integer that fits in 32 bits. A missing key, a string or a float such as 1.0 gives
// false. On false, out may already hold an out-of-range value, so use it only after true.
bool ReadInt32(const nlohmann::json& body, const char* key, int64_t& out) {
  auto it = body.find(key);
  if (it == body.end() || !it->is_number_integer()) return false;
  if (it->is_number_unsigned()) {
    // Compared while still unsigned: a value above the int64_t range would turn negative in the
    // cast and could then pass as a small number. 2147483647 passes, 2147483648 does not.
    if (it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int64_t>(it->get<uint64_t>());
    return true;
  }
  out = it->get<int64_t>();
  return out >= std::numeric_limits<int32_t>::min() && out <= std::numeric_limits<int32_t>::max();
}

}  // namespace

// Members are initialized in the order the class declares them, so options_ must stay declared
// before registrations_, which reads it. The salt is drawn anew for each service, and construction
// throws when no random bytes can be had.
CloudService::CloudService(std::shared_ptr<CloudStore> store, CloudOptions options)
    : store_(std::move(store)),
      options_(std::move(options)),
      salt_(NewToken()),
      registrations_(options_.registrationsPerWindow, options_.registrationWindow) {}

// Hashes the token's text as sent, not the bytes its hex digits stand for. Stored records hold
// this digest, so a change to its form would lock owners out of their existing records.
std::string CloudService::TokenDigest(const std::string& token) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
  return Hex(digest, sizeof digest);
}

std::string CloudService::NewToken() {
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    // Never hand out a guessable token: fail the request instead.
    throw std::runtime_error("no random bytes");
  }
  return Hex(bytes, sizeof bytes);
}

// The allowed set leaves out '/', which separates the id from the operation in a POST path, and
// '~', which starts an opaque id, so an opaque id can never be used to address a record.
bool CloudService::IsValidId(std::string_view id) {
  if (id.empty() || id.size() > cloud::kMaxIdBytes) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' ||
          c == '.'))
      return false;
  return true;
}

// A row without a digest, as bots have, matches no token at all. An empty token is turned away
// before it is hashed.
bool CloudService::TokenMatches(const UserRow& row, const std::string& token) const {
  if (token.empty() || row.tokenHash.empty()) return false;
  return SameText(row.tokenHash, TokenDigest(token));
}

// The same player keeps one opaque id as long as this service lives, and gets another under a new
// salt. Without the salt, anyone could hash a known id and compare. The result is '~' and 24 hex
// digits.
std::string CloudService::OpaqueId(const std::string& id) const { return "~" + TokenDigest(salt_ + id).substr(0, 24); }

// Every path here returns a document, since a list that does not parse is kept as a JSON string.
// HandleGet and HandleQuery dereference the result unchecked and rely on that. The token digest is
// not copied, so it cannot reach a reply.
std::optional<nlohmann::json> CloudService::RowDocument(const UserRow& row) {
  nlohmann::json doc = nlohmann::json::object();
  if (row.userId) doc[std::string(cloud::kUserIdField)] = *row.userId;
  if (row.userNick) doc[std::string(cloud::kUserNickField)] = *row.userNick;
  for (int i = 0; i < cloud::kNumberFieldCount; ++i)
    if (const auto& n = row.numbers[static_cast<size_t>(i)]) doc[std::string(cloud::kNumberFields[i])] = *n;
  if (row.dinoList) {
    auto list = jsonrec::ParseValue(*row.dinoList);
    // An unreadable list goes out as its text: the reader then refuses it.
    doc[std::string(cloud::kDinoListField)] = list ? std::move(*list) : nlohmann::json(*row.dinoList);
  }
  return doc;
}

// The document must have passed the rules check, because get throws on a value of the wrong type.
// Fields it lacks stay null in the row, and tokenHash stays empty for the caller to fill.
UserRow CloudService::DocumentRow(const std::string& id, const nlohmann::json& doc, ColumnMask* mask) {
  UserRow row;
  row.id = id;
  ColumnMask m;
  if (auto it = doc.find(std::string(cloud::kUserIdField)); it != doc.end()) {
    row.userId = it->get<std::string>();
    m.set(0);
  }
  if (auto it = doc.find(std::string(cloud::kUserNickField)); it != doc.end()) {
    row.userNick = it->get<std::string>();
    m.set(1);
  }
  for (int i = 0; i < cloud::kNumberFieldCount; ++i)
    if (auto it = doc.find(std::string(cloud::kNumberFields[i])); it != doc.end()) {
      row.numbers[static_cast<size_t>(i)] = it->get<int64_t>();
      // Mask bits follow the column order: 0 and 1 are the id and nick, the eleven numbers take 2
      // to 12, and the dino list takes 13.
      m.set(static_cast<size_t>(kNumberColumn0 + i));
    }
  if (auto it = doc.find(std::string(cloud::kDinoListField)); it != doc.end()) {
    row.dinoList = it->dump();
    m.set(kDinoListColumn);
  }
  if (mask) *mask = m;
  return row;
}

// Pages through the window in (elo, id) order and stops at the first row that keeps the rules.
// True with an empty out means nothing usable was found; only a store error gives false.
bool CloudService::FindInRange(int eloIndex, int64_t min, int64_t max, std::optional<UserRow>& out) {
  out.reset();
  // A row found through the battle ELO must bring a full team; for the other ELO fields one dino
  // is enough.
  int minDinos = eloIndex == cloud::kBattleEloIndex ? cloud::kBattleTeamSize : 1;
  std::optional<RangeCursor> after;
  int skipped = 0;
  // Small batches answer the usual window (its first row is good) at once;
  // a window full of bad rows is read in growing ones.
  int batch = 8;
  std::vector<UserRow> rows;
  for (;;) {
    if (!store_->Range(eloIndex, min, max, after, batch, rows)) return false;
    for (auto& row : rows) {
      auto doc = RowDocument(row);
      if (doc && cloud::CheckDocument(*doc, options_.rules, false, minDinos).empty()) {
        out = std::move(row);
        return true;
      }
      // The cursor moves to each rejected row, so the next page starts right after the last one
      // and reads no row twice.
      after = RangeCursor{row.numbers[static_cast<size_t>(eloIndex)].value_or(0), row.id};
      if (++skipped >= options_.maxSkippedRecords) {
        engine::Log::Warning(fmt::format("Cloud search in {} passed over {} bad records and gave up",
                                         cloud::kNumberFields[static_cast<size_t>(eloIndex)], skipped));
        // Giving up looks the same to the caller as an empty window, so HandleQuery answers 404;
        // only the log tells them apart.
        return true;
      }
    }
    // A short page means the window is used up. Exactly 8 bad rows fill the first page, so one
    // more read is needed to learn that. Page sizes grow 8, 64, 512 and then stay at 512.
    if (rows.size() < static_cast<size_t>(batch)) return true;
    batch = std::min(batch * 8, 512);
  }
}

void CloudService::HandleGet(const Request&, const std::string& id, Reply& reply) {
  std::optional<UserRow> row;
  if (!store_->Get(id, row)) return Error(reply, 503, "store unavailable");
  if (!row) return Error(reply, 404, "not found");
  Json(reply, 200, {{"id", id}, {"document", *RowDocument(*row)}});
}

// Stores a whole document: fields it leaves out are cleared in an existing record. A bot id needs
// the maintenance token, an unknown id creates the record and answers its new token, and a known
// id needs the token it was created with.
void CloudService::HandleSet(const Request& request, const std::string& id, Reply& reply) {
  auto doc = BodyObject(request, reply);
  if (!doc) return;
  if (std::string why = cloud::CheckStoredDocument(*doc, options_.rules); !why.empty()) return Error(reply, 400, why);
  if (auto it = doc->find(std::string(cloud::kUserIdField)); it != doc->end() && it->get<std::string>() != id)
    return Error(reply, 400, "user_id differs from the record's id");
  std::string token = BearerToken(request);
  UserRow row = DocumentRow(id, *doc, nullptr);
  if (IsBot(id)) {
    // The test for an empty maintenance token matters: without it, a request with no token would
    // compare equal to the unset one.
    if (options_.maintenanceToken.empty() || !SameText(token, options_.maintenanceToken))
      return Error(reply, 403, "bot records need the maintenance token");
    if (store_->Upsert(row) != WriteResult::Ok) return Error(reply, 503, "store unavailable");
    return Json(reply, 200, nlohmann::json::object());
  }
  // Another request may create or remove the record between Get and the write. Say Get finds
  // nothing and Insert then reports Exists: the second pass finds the row and asks for its token.
  // A second lost race ends in 409.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::optional<UserRow> existing;
    if (!store_->Get(id, existing)) return Error(reply, 503, "store unavailable");
    if (!existing) {
      // Asked only when no record exists, so a player rewriting an existing record does not use up
      // the address's allowance.
      if (!registrations_.Take(request.peer)) {
        // The full window in seconds, 3600 by default, rather than the time left in it.
        reply.SetHeader("Retry-After", std::to_string(options_.registrationWindow.count()));
        return Error(reply, 429, "too many new records from this address");
      }
      std::string issued = NewToken();
      // Only the digest goes into the row. The token itself appears in this one reply, so the
      // client has to keep it.
      row.tokenHash = TokenDigest(issued);
      WriteResult w = store_->Insert(row);
      if (w == WriteResult::Ok) return Json(reply, 200, {{"token", issued}});
      if (w == WriteResult::Exists) continue;  // created meanwhile: its owner's token decides
      return Error(reply, 503, "store unavailable");
    }
    if (!TokenMatches(*existing, token)) return Error(reply, 403, "the record's token is missing or wrong");
    // After a lost insert the row still carries the digest of a token that was never handed out.
    // Replace writes field columns only, so the owner's digest stays in place.
    WriteResult w = store_->Replace(row);
    if (w == WriteResult::Ok) return Json(reply, 200, nlohmann::json::object());
    if (w != WriteResult::NotFound) return Error(reply, 503, "store unavailable");
  }
  Error(reply, 409, "the record changed during the write");
}

// Changes only the fields the request names, and never creates a record. The fields are checked
// alone first, then merged into the stored record and checked again.
void CloudService::HandleUpdate(const Request& request, const std::string& id, Reply& reply) {
  auto doc = BodyObject(request, reply);
  if (!doc) return;
  if (std::string why = cloud::CheckDocument(*doc, options_.rules, true); !why.empty()) return Error(reply, 400, why);
  if (auto it = doc->find(std::string(cloud::kUserIdField)); it != doc->end() && it->get<std::string>() != id)
    return Error(reply, 400, "user_id differs from the record's id");
  std::string token = BearerToken(request);
  std::optional<UserRow> existing;
  if (!store_->Get(id, existing)) return Error(reply, 503, "store unavailable");
  if (!existing) return Error(reply, 404, "not found");
  bool allowed = IsBot(id) ? !options_.maintenanceToken.empty() && SameText(token, options_.maintenanceToken)
                           : TokenMatches(*existing, token);
  if (!allowed) return Error(reply, 403, "the record's token is missing or wrong");
  // The fields must leave a record that keeps the rules as a whole (a battle
  // ELO beside a one-dino list is as unusable as a bad field).
  if (auto merged = RowDocument(*existing)) {
    // Each named field replaces the stored one whole, so a new dino list takes the place of the
    // old one instead of being added to it.
    for (const auto& [key, value] : doc->items()) (*merged)[key] = value;
    if (std::string why = cloud::CheckStoredDocument(*merged, options_.rules); !why.empty())
      return Error(reply, 400, why);
  }
  ColumnMask mask;
  // The merged copy serves the check only. The row written holds just the request's fields, and
  // the mask leaves the other columns as the store has them at that moment.
  UserRow row = DocumentRow(id, *doc, &mask);
  switch (store_->Update(id, mask, row)) {
    case WriteResult::Ok: return Json(reply, 200, nlohmann::json::object());
    // Still possible after the Get above, if the record was removed in between.
    case WriteResult::NotFound: return Error(reply, 404, "not found");
    default: return Error(reply, 503, "store unavailable");
  }
}

void CloudService::HandleQuery(const Request& request, Reply& reply) {
  auto body = BodyObject(request, reply);
  if (!body) return;
  auto field = body->find("field");
  // The field name only selects an index, so request text never becomes a column name. A missing
  // or non-string field gives -1 and ends in 400.
  int index = field != body->end() && field->is_string() ? cloud::EloFieldIndex(field->get<std::string>()) : -1;
  if (index < 0) return Error(reply, 400, "field is not an ELO field");
  int64_t min = 0, max = 0;
  if (!ReadInt32(*body, "min", min) || !ReadInt32(*body, "max", max))
    return Error(reply, 400, "min and max must be 32-bit integers");
  std::optional<UserRow> row;
  if (!FindInRange(index, min, max, row)) return Error(reply, 503, "store unavailable");
  if (!row) return Error(reply, 404, "no record in range");
  std::string shownId = row->id;
  if (!IsBot(row->id)) {
    auto requester = body->find("requester");
    // Naming the id is not enough: the token must match the found row as well, otherwise the
    // requester sees an opaque id even for its own record.
    bool own = requester != body->end() && requester->is_string() && requester->get<std::string>() == row->id &&
               TokenMatches(*row, BearerToken(request));
    if (!own) shownId = OpaqueId(row->id);
  }
  nlohmann::json doc = *RowDocument(*row);
  // The document carries the id a second time, so it has to be replaced here too or the real one
  // would show. A record without the field does not gain one.
  if (doc.contains(cloud::kUserIdField)) doc[std::string(cloud::kUserIdField)] = shownId;
  Json(reply, 200, {{"id", shownId}, {"document", std::move(doc)}});
}

void CloudService::AddRoutes(BackendServer& server) {
  std::shared_ptr<CloudService> self = shared_from_this();
  // Uses the default quick kind and touches no store, so it answers even while every worker is
  // waiting on the database.
  server.Route("GET", "/cloud/status", [](const Request&, Reply& reply) {
    Json(reply, 200, {{"status", "available"}});
  });
  server.Route(
      "GET", std::string(kPrefix) + "*",
      [self](const Request& request, Reply& reply) {
        // The path is already percent-decoded, so a "%2F" arrives as '/'. Everything after the
        // prefix counts as the id, and one with a slash gets 404.
        std::string id = request.path.substr(kPrefix.size());
        if (!IsValidId(id)) return Error(reply, 404, "not found");
        self->HandleGet(request, id, reply);
      },
      RouteKind::Blocking);
  server.Route(
      "POST", std::string(kPrefix) + "*",
      [self](const Request& request, Reply& reply) {
        if (!FromTheGame(request, reply)) return;
        std::string rest = request.path.substr(kPrefix.size());
    size_t slash = rest.find('/');
    std::string id = rest.substr(0, slash);
    // "ab/set" gives id "ab" and op "set". "ab" alone gives an empty op and "ab/set/x" gives
    // "set/x"; both end in 404.
    std::string op = slash == std::string::npos ? "" : rest.substr(slash + 1);
    if (!IsValidId(id)) return Error(reply, 404, "not found");
    if (op == "set") return self->HandleSet(request, id, reply);
    if (op == "update") return self->HandleUpdate(request, id, reply);
    Error(reply, 404, "not found");
      },
      RouteKind::Blocking);
  // This path also fits the POST wildcard above, which would read "query" as an id without an
  // operation and answer 404, so the exact route has to win.
  server.Route(
      "POST", std::string(kPrefix) + "query",
      [self](const Request& request, Reply& reply) {
        if (FromTheGame(request, reply)) self->HandleQuery(request, reply);
      },
      RouteKind::Blocking);
}

std::filesystem::path BotListPath(const std::filesystem::path& contentDir) {
  return contentDir / "Content" / "JSON" / "pet_1.0v1_minigame_bots.json";
}

int SeedBots(CloudStore& store, const std::string& botListJson, const cloud::RecordRules& rules, bool overwrite,
             std::string* error) {
  auto list = jsonrec::ParseValue(botListJson);
  if (!list || !list->is_array()) {
    if (error) *error = "the bot list is not a JSON array";
    return -1;
  }
  int written = 0;
  std::string skipped;
  for (const auto& bot : *list) {
    auto uid = bot.is_object() ? bot.find("user_id") : bot.end();
    if (!bot.is_object() || uid == bot.end() || !uid->is_string() || uid->get<std::string>().empty()) {
      skipped += "a bot without user_id; ";
      continue;
    }
    // The prefix is what makes IsBot true for the record. It goes into user_id as well, so the two
    // agree as HandleSet requires: "17" is stored as "_17" in both places.
    std::string id = "_" + uid->get<std::string>();
    nlohmann::json doc = nlohmann::json::object();
    doc[std::string(cloud::kUserIdField)] = id;
    if (auto n = bot.find(std::string(cloud::kUserNickField)); n != bot.end())
      doc[std::string(cloud::kUserNickField)] = *n;
    for (auto f : cloud::kNumberFields)
      if (auto v = bot.find(std::string(f)); v != bot.end()) doc[std::string(f)] = *v;
    if (auto d = bot.find(std::string(cloud::kDinoListField)); d != bot.end())
      doc[std::string(cloud::kDinoListField)] = *d;
    // Every bot must bring a full battle team, whichever ELO fields it has. The id is tested
    // first, and a bad one skips the rules check.
    std::string why = CloudService::IsValidId(id) ? cloud::CheckDocument(doc, rules, false, cloud::kBattleTeamSize)
                                                  : std::string("bad id");
    if (!why.empty()) {
      skipped += fmt::format("{}: {}; ", id, why);
      continue;
    }
    UserRow row = CloudService::DocumentRow(id, doc, nullptr);
    // Without overwrite, a bot already stored gives Exists, which is neither counted nor reported,
    // so a second run over the same list returns 0 with an empty error.
    WriteResult w = overwrite ? store.Upsert(row) : store.Insert(row);
    if (w == WriteResult::Ok)
      ++written;
    else if (w == WriteResult::Failed)
      skipped += fmt::format("{}: {}; ", id, store.lastError());
  }
  // Set on success too: empty when no bot was skipped or failed, so callers must look at it as
  // well as at the count.
  if (error) *error = skipped;
  return written;
}

std::shared_ptr<CloudService> AttachCloud(BackendServer& server, const std::filesystem::path& dataDir,
                                          const std::filesystem::path& contentDir) {
  CloudOptions options;
  std::string why;
  if (!cloud::RecordRules::FromContentTables(contentDir / "tables", options.rules, &why)) {
    engine::Log::Error("Cloud collection unavailable: " + why);
    return nullptr;
  }
  if (const char* t = std::getenv("PET_CLOUD_MAINTENANCE_TOKEN"); t && *t) options.maintenanceToken = t;
  if (const char* n = std::getenv("PET_CLOUD_REGISTRATIONS_PER_HOUR"); n && *n) {
    char* end = nullptr;
    long v = std::strtol(n, &end, 10);
    // strtol stops at the first character that is no digit, so "60x" leaves end on the 'x' and is
    // refused. A number too large for long comes back as its limit and fails the range test. 0 is
    // accepted and turns the limit off.
    if (*end == '\0' && v >= 0 && v <= 1000000) {
      options.registrationsPerWindow = static_cast<int>(v);
      options.registrationWindow = std::chrono::hours(1);
    } else {
      engine::Log::Warning("PET_CLOUD_REGISTRATIONS_PER_HOUR is not a count from 0 to 1000000; the default stays");
    }
  }
  std::shared_ptr<CloudStore> store = OpenStoreFromEnvironment(dataDir, &why);
  if (!store) {
    engine::Log::Error("Cloud collection unavailable: the store did not open: " + why);
    return nullptr;
  }
  if (auto bots = storage::ReadFile(BotListPath(contentDir))) {
    // Must come before the store and options are moved into the service below. A failed seeding is
    // logged, and the cloud routes are still served.
    int n = SeedBots(*store, *bots, options.rules, false, &why);
    if (n < 0 || !why.empty()) engine::Log::Warning("Bot seeding: " + why);
  }
  auto service = std::make_shared<CloudService>(std::move(store), std::move(options));
  service->AddRoutes(server);
  // The routes hold their own references, so the service lives on even if the caller drops this
  // pointer.
  return service;
}

}  // namespace backend
