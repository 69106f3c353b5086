/*
 * Wraps one string in a fixed binary frame and unwraps it again. Writing appends header, string
 * record and end marker in order; reading walks the same layout with a cursor that checks the
 * remaining bytes before each step. The first mismatch ends the read with a reason, so a caller
 * gets the whole string or nothing.
 */
#include "foundation/save/NrbfString.h"

#include <cstdint>

namespace nrbf {
namespace {

constexpr uint8_t kSerializedStreamHeader = 0x00;
constexpr uint8_t kBinaryObjectString = 0x06;
constexpr uint8_t kMessageEnd = 0x0B;

void PutInt32(std::string& out, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  // Lowest byte first whatever the machine's byte order: 1 becomes 01 00 00 00, and -1 becomes
  // four FF bytes.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

class Reader {
 public:
  explicit Reader(std::string_view b) : b_(b) {}
  bool Byte(uint8_t& out) {
    if (pos_ >= b_.size()) return false;
    out = static_cast<uint8_t>(b_[pos_++]);
    return true;
  }
  bool Int32(int32_t& out) {
    // Subtracting cannot wrap, because the cursor never passes the end; that holds only while
    // callers of Take check left() first.
    if (b_.size() - pos_ < 4) return false;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(b_[pos_ + i])) << (8 * i);
    pos_ += 4;
    out = static_cast<int32_t>(u);
    return true;
  }
  // 7 bits a byte, low group first, at most 5 bytes, value at most INT32_MAX.
  bool Length(uint32_t& out) {
    uint32_t value = 0;
    for (int i = 0; i < 5; ++i) {
      uint8_t byte;
      if (!Byte(byte)) return false;
      // The fifth byte supplies bits 28 to 30, so only its low three bits may be set; this also
      // refuses a sixth byte.
      if (i == 4 && (byte & 0xF8) != 0) return false;
      value |= static_cast<uint32_t>(byte & 0x7F) << (7 * i);
      if ((byte & 0x80) == 0) {
        out = value;
        return true;
      }
    }
    return false;
  }
  size_t left() const { return b_.size() - pos_; }
  std::string_view Take(size_t n) {
    auto s = b_.substr(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  std::string_view b_;
  size_t pos_ = 0;
};

std::optional<std::string> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::string WriteString(std::string_view utf8) {
  std::string out;
  // The frame needs at most 28 bytes: 17 for the header, 5 for record type and id, up to 5 for the
  // length and 1 for the end, so the buffer does not grow while being filled.
  out.reserve(utf8.size() + 29);
  out.push_back(static_cast<char>(kSerializedStreamHeader));
  PutInt32(out, 1);   // root object id
  PutInt32(out, -1);  // header id: no headers
  PutInt32(out, 1);   // major version
  PutInt32(out, 0);   // minor version
  out.push_back(static_cast<char>(kBinaryObjectString));
  PutInt32(out, 1);  // object id
  auto n = static_cast<uint32_t>(utf8.size());
  // Runs at least once, so an empty string still gets its single zero length byte. A length of 300
  // gives AC 02: the low seven bits (2C) with the continuation bit, then 2.
  do {
    uint8_t byte = n & 0x7F;
    n >>= 7;
    if (n) byte |= 0x80;
    out.push_back(static_cast<char>(byte));
  } while (n);
  out.append(utf8);
  out.push_back(static_cast<char>(kMessageEnd));
  return out;
}

std::optional<std::string> ReadString(std::string_view bytes, std::string* error) {
  Reader r(bytes);
  uint8_t type;
  int32_t rootId, headerId, major, minor;
  if (!r.Byte(type) || type != kSerializedStreamHeader) return Fail(error, "no stream header");
  if (!r.Int32(rootId) || !r.Int32(headerId) || !r.Int32(major) || !r.Int32(minor))
    return Fail(error, "stream header cut short");
  if (major != 1 || minor != 0) return Fail(error, "unknown stream version");
  if (rootId <= 0) return Fail(error, "no root object");
  if (!r.Byte(type)) return Fail(error, "stream ends before the root object");
  if (type != kBinaryObjectString) return Fail(error, "root object is not a string");
  int32_t objectId;
  if (!r.Int32(objectId)) return Fail(error, "string record cut short");
  if (objectId != rootId) return Fail(error, "root object is not a string");
  uint32_t length;
  if (!r.Length(length)) return Fail(error, "bad string length");
  // Must come before Take: substr would quietly shorten the text while the cursor moved past the
  // end.
  if (length > r.left()) return Fail(error, "string longer than the stream");
  std::string text(r.Take(length));
  if (!r.Byte(type) || type != kMessageEnd) return Fail(error, "no end of message after the string");
  if (r.left() != 0) return Fail(error, "bytes after the end of message");
  return text;
}

}  // namespace nrbf
