/*
 * Reads and writes JSON documents in a cloud store over HTTP. Each public call builds a path and
 * body and hands them to Send, which makes the request, turns the HTTP outcome into a Reply and
 * passes on the parsed body. The calls then pick out the fields they need and answer through their
 * own callback. Results come only through these callbacks, never as return values.
 */
#include "platform/cloud/CloudDatabase.h"

#include <cstdlib>

#include <fmt/format.h>

#include "platform/json/JsonRecord.h"
#include "platform/net/Endpoints.h"
#include "platform/net/WebRequest.h"

namespace cloud {

const char* StatusName(Status status) {
  switch (status) {
    case Status::Ok: return "ok";
    case Status::NotFound: return "not found";
    case Status::Refused: return "refused";
    case Status::Invalid: return "invalid";
    case Status::Failed: return "failed";
  }
  // Reached only by a value outside the enum; without it such a value would run off the end.
  return "failed";
}

// Makes an id fit in one path segment: "a/b c" becomes "a%2Fb%20c", so a slash inside it cannot
// add a segment.
std::string EncodeSegment(std::string_view segment) {
  std::string out;
  // The bytes are taken as unsigned, so those above 0x7F print as two hex digits; ä in UTF-8
  // becomes %C3%A4.
  for (unsigned char c : segment) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' ||
        c == '.' || c == '~')
      out += static_cast<char>(c);
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

CloudDatabase& CloudDatabase::Default() {
  static CloudDatabase client;
  return client;
}

// The first source that is not empty wins: the client's own address, then the environment
// variable, then the storage endpoint. It is worked out anew for each request, so a change applies
// from the next one.
std::string CloudDatabase::baseUrl() const {
  if (!baseUrl_.empty()) return baseUrl_;
  if (const char* v = std::getenv("PET_CLOUD_URL"); v && *v) return v;
  std::string base = net::Endpoints::Current().storageUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  // Trailing slashes are gone by now, so the join has exactly one.
  return base + "/cloud";
}

// Calls done with the HTTP code, or 0 without an answer. The body pointer is non-null exactly when
// the reply is ok, so callers may use it after checking ok() alone. It points into a local value
// and must not be kept after done returns.
void CloudDatabase::Send(std::string method, std::string path, std::string body, const std::string& token,
                         std::function<void(long, Reply, const nlohmann::json*)> done) {
  std::string url = baseUrl() + path;
  // The body is used only for a POST; a GET drops it.
  auto req = method == "GET" ? net::WebRequest::Get(url) : net::WebRequest::Post(url, std::move(body));
  req->SetStallTimeout(connectSeconds);
  req->SetTimeout(totalSeconds);
  req->SetMaxBodyBytes(kMaxReplyBytes);
  if (!token.empty()) req->SetRequestHeader("Authorization", "Bearer " + token);
  // Takes over done but not this, so the handler does not need the client once the request is
  // under way.
  req->SetOnComplete([done = std::move(done)](net::WebRequest& r) {
    Reply reply;
    if (r.result() == net::WebResult::ConnectionError || r.result() == net::WebResult::DataProcessingError ||
        r.responseCode() == 0) {
      reply.error = r.error().empty() ? "no answer" : r.error();
      done(0, reply, nullptr);
      return;
    }
    long code = r.responseCode();
    std::optional<nlohmann::json> parsed = jsonrec::ParseValue(r.text());
    // Only a JSON object counts as a body; an array, a bare value or text that does not parse is
    // treated as none.
    const nlohmann::json* body = parsed && parsed->is_object() ? &*parsed : nullptr;
    // Prefers the server's own "error" text and falls back on the code, as in "HTTP 500".
    auto serverError = [&] {
      if (body)
        if (auto it = body->find("error"); it != body->end() && it->is_string()) return it->get<std::string>();
      return fmt::format("HTTP {}", code);
    };
    if (code >= 200 && code < 300) {
      // A success code alone is not enough: a 204 with an empty body also ends here, with an
      // error.
      if (!body) {
        reply.error = "unreadable answer";
      } else {
        reply.status = Status::Ok;
      }
    } else if (code == 404) {
      reply.status = Status::NotFound;
      reply.error = serverError();
    } else if (code == 401 || code == 403) {
      reply.status = Status::Refused;
      reply.error = serverError();
    } else if (code == 400 || code == 422) {
      reply.status = Status::Invalid;
      reply.error = serverError();
    } else {
      reply.error = serverError();
    }
    done(code, reply, reply.ok() ? body : nullptr);
  });
  req->Send();
}

namespace {
// Needs a string "id" and an object "document"; otherwise the result is empty. It copies both, so
// the result outlives the parsed reply.
std::optional<Found> ReadFound(const nlohmann::json* body) {
  if (!body) return std::nullopt;
  auto id = body->find("id");
  auto doc = body->find("document");
  if (id == body->end() || !id->is_string() || doc == body->end() || !doc->is_object()) return std::nullopt;
  return Found{id->get<std::string>(), *doc};
}
}  // namespace

// The flag is true only for the exact status "available". With any other answer the second
// argument is the status text, and after a failed request it is the error.
void CloudDatabase::CheckDependencies(std::function<void(bool, std::string)> done) {
  Send("GET", "/status", {}, {}, [done = std::move(done)](long, Reply reply, const nlohmann::json* body) {
    if (!reply.ok()) {
      done(false, reply.error);
      return;
    }
    auto it = body->find("status");
    std::string status = it != body->end() && it->is_string() ? it->get<std::string>() : "unknown";
    done(status == "available", status);
  });
}

void CloudDatabase::Get(std::string_view collection, const std::string& id,
                        std::function<void(Reply, std::optional<Found>)> done) {
  Send("GET", fmt::format("/{}/{}", EncodeSegment(collection), EncodeSegment(id)), {}, {},
       [done = std::move(done)](long, Reply reply, const nlohmann::json* body) {
         if (!reply.ok()) {
           done(reply, std::nullopt);
           return;
         }
         auto found = ReadFound(body);
         // A successful answer for one id must carry a document, so a missing one counts as a
         // failure, not as an empty result.
         if (!found) {
           reply.status = Status::Failed;
           reply.error = "unreadable answer";
         }
         done(reply, std::move(found));
       });
}

// The second value handed to done is the token from the server's answer, empty when the request
// failed or the answer has none.
void CloudDatabase::Set(std::string_view collection, const std::string& id, const Document& doc,
                        const std::string& token, std::function<void(Reply, std::string)> done) {
  Send("POST", fmt::format("/{}/{}/set", EncodeSegment(collection), EncodeSegment(id)), doc.dump(), token,
       [done = std::move(done)](long, Reply reply, const nlohmann::json* body) {
         std::string newToken;
         if (reply.ok())
           if (auto it = body->find("token"); it != body->end() && it->is_string()) newToken = it->get<std::string>();
         done(reply, std::move(newToken));
       });
}

// Sends the given fields to a separate update path and hands on just the outcome; the answer's
// body is ignored.
void CloudDatabase::Update(std::string_view collection, const std::string& id, const Document& fields,
                           const std::string& token, std::function<void(Reply)> done) {
  Send("POST", fmt::format("/{}/{}/update", EncodeSegment(collection), EncodeSegment(id)), fields.dump(), token,
       [done = std::move(done)](long, Reply reply, const nlohmann::json*) { done(reply); });
}

// Asks for at most one document whose field lies between min and max. The requester's id goes in
// the body when there is one, and the token goes in the header.
void CloudDatabase::RangeQuery(std::string_view collection, std::string_view field, int min, int max,
                               const std::string& requesterId, const std::string& requesterToken,
                               std::function<void(Reply, std::optional<Found>)> done) {
  nlohmann::json q = {{"field", field}, {"min", min}, {"max", max}, {"limit", 1}};
  if (!requesterId.empty()) q["requester"] = requesterId;
  Send("POST", fmt::format("/{}/query", EncodeSegment(collection)), q.dump(), requesterToken,
       [done = std::move(done)](long, Reply reply, const nlohmann::json* body) {
         if (!reply.ok()) {
           done(reply, std::nullopt);
           return;
         }
         auto found = ReadFound(body);
         // Unlike in Get, an answer without a usable document is read as no match, so only the
         // status changes and no error text is set.
         if (!found) reply.status = Status::NotFound;
         done(reply, std::move(found));
       });
}

}  // namespace cloud
