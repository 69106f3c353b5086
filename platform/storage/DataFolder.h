#pragma once
// Where the game keeps its files: the folder given at start-up, else
// $XDG_DATA_HOME/dinopet, else ~/.local/share/dinopet. Created on first use.
#include <filesystem>

namespace storage {

class DataFolder {
 public:
  static void Set(std::filesystem::path folder);
  // The folder, created if missing. Its first use after Set (or in the
  // process) removes the temporary files of interrupted writes from it.
  static std::filesystem::path Path();
  // Forgets the folder given with Set (back to the default).
  static void Reset();
};

}  // namespace storage
