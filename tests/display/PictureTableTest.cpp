// The shipped pictures: content/pictures holds exactly one PNG per row of its
// table, and every sprite id the game's asset lists name has one, so no
// shipped screen falls back to a placeholder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/display/Png.h"

namespace fs = std::filesystem;

namespace {

fs::path Content() {
  const char* dir = std::getenv("PET_CONTENT_DIR");
  return dir ? fs::path(dir) : fs::path("content");
}

// Sprite ids of the table's rows; its own templates are not pictures.
std::set<std::string> TableIds() {
  std::set<std::string> ids;
  std::ifstream in(Content() / "pictures" / "sources.tsv");
  EXPECT_TRUE(in) << "no sources.tsv";
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::string id = line.substr(0, line.find('\t'));
    if (id == "template") continue;
    EXPECT_TRUE(ids.insert(id).second) << id << " has two rows";
    EXPECT_NE(line.find('\t'), std::string::npos) << id << " has no source";
  }
  return ids;
}

// Every string in the asset lists and single icons (room skins: their
// picture's id; their numbers are not sprites).
void CollectSprites(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_string()) out.insert(j.get<std::string>());
  if (j.is_array() || j.is_object())
    for (const auto& e : j) CollectSprites(e, out);
}

// Entries that name builders (templates), not pictures.
bool IsTemplate(const std::string& key) {
  return key.find("Template") != std::string::npos || key == "eggAvatar" || key == "selectableIcon";
}

}  // namespace

TEST(PictureTable, EveryRowHasItsPictureAndEveryPictureItsRow) {
  std::set<std::string> rows = TableIds();
  ASSERT_FALSE(rows.empty());
  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(Content() / "pictures"))
    if (e.path().extension() == ".png") files.insert(e.path().stem().string());
  for (const std::string& id : rows) {
    EXPECT_TRUE(files.count(id)) << id << " has a row but no picture: run scripts/pictures.sh";
    if (!files.count(id)) continue;
    auto px = display::ReadPng((Content() / "pictures" / (id + ".png")).string());
    ASSERT_TRUE(px.has_value()) << id << ".png is not a readable picture";
    // Sharp on a 1080 x 1920 screen, and small in the repository.
    EXPECT_GE(std::max(px->width, px->height), 64) << id;
    EXPECT_LE(std::max(px->width, px->height), 512) << id;
  }
  for (const std::string& id : files) EXPECT_TRUE(rows.count(id)) << id << ".png has no row in sources.tsv";
}

TEST(PictureTable, EverySpriteOfTheGameAssetsHasAPicture) {
  std::ifstream in(Content() / "assets" / "GameAssets.json");
  ASSERT_TRUE(in);
  nlohmann::json assets = nlohmann::json::parse(in);
  std::set<std::string> sprites;
  for (auto it = assets.begin(); it != assets.end(); ++it) {
    const std::string& key = it.key();
    if (IsTemplate(key)) continue;
    CollectSprites(it.value(), sprites);
  }
  ASSERT_GT(sprites.size(), 200u);
  std::set<std::string> rows = TableIds();
  for (const std::string& id : sprites) {
    EXPECT_TRUE(rows.count(id)) << id << " has no row in sources.tsv";
    EXPECT_TRUE(fs::is_regular_file(Content() / "pictures" / (id + ".png"))) << id << " has no picture";
  }
}
