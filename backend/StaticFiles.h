#pragma once
// Reads the files the backend serves. A file is opened once, walking from the
// root's directory one component at a time without following any link, and
// only a regular file is read: whatever the tree looks like while a request
// runs (entries swapped for links, links swapped for files), what is read was
// inside the root when it was opened.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

enum class FileStatus { Ok, NotFound, Forbidden };

struct FileRead {
  FileStatus status = FileStatus::NotFound;
  std::string content;
};

// root/components[0]/.../components[n-1]. Each component is a single name
// (no '/', not "." or ".."; the caller checks). A link anywhere below the
// root is Forbidden; a missing entry, or one that is not a regular file,
// NotFound. The root itself may be reached through links.
FileRead ReadBeneath(const std::filesystem::path& root, const std::vector<std::string_view>& components);

}  // namespace backend
