#pragma once
// The save file's framing: a binary-serialisation stream (MS-NRBF) whose only
// object is one string. We write exactly one layout and read it back with
// every bound checked; any other root object is refused.
#include <optional>
#include <string>
#include <string_view>

namespace nrbf {

// Header (root id 1, no headers, version 1.0), one string object with id 1
// (7-bit length prefix, then the UTF-8 bytes), end of message.
std::string WriteString(std::string_view utf8);

// The string of a stream written as above. None, with the reason in *error,
// when the stream is short, carries another record, a length that does not
// fit, or bytes after the end record.
std::optional<std::string> ReadString(std::string_view bytes, std::string* error = nullptr);

}  // namespace nrbf
