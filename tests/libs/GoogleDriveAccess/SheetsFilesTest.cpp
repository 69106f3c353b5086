// Sheet definitions, local and packed copies, and the TSV parser.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "libs/GoogleDriveAccess/Internal/AuthManager.h"
#include "libs/GoogleDriveAccess/TSVData.h"
#include "libs/GoogleDriveAccess/TSVManager.h"
#include "platform/engine/Log.h"
#include "tests/libs/GoogleDriveAccess/SheetsFixture.h"

using namespace ZNT::GoogleDriveAccess;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// One row of the parser table. An absent keys means the call must return nothing, while a present
// but empty vector means it returns a table without columns. The rows hold cells in the order of
// keys, so a dropped column leaves no gap.
struct ParseCase {
  const char* what;
  std::string text;
  int descriptorRow;
  // None: the text gives no table.
  std::optional<std::vector<std::string>> keys;
  Rows rows;
  std::string log;  // a line the parse must write, "" for none
};

class SheetsFiles : public SheetsFixture {};

TEST_F(SheetsFiles, ParsesTheTextIntoNamedColumns) {
  const std::vector<ParseCase> cases = {
      {"the descriptor row is the last line", "title\t\nid\tname\n", 2, std::vector<std::string>{}, {},
       "[TSVData] No data"},
      {"fewer lines than the descriptor row", "id\tname\n", 2, std::vector<std::string>{}, {},
       "[TSVData] No descriptor row"},
      {"names are trimmed and empty ones dropped", "t\t\t\n id \t \tname \nA\tB\tC\n", 2,
       std::vector<std::string>{"id", "name"}, {{"A", "C"}}, ""},
      {"a duplicate keeps the first column", "t\t\t\nid\tname\tid\n1\ta\t2\n", 2,
       std::vector<std::string>{"id", "name"}, {{"1", "a"}}, "[TSVData] Duplicate descriptor: id at 0 and 2"},
      {"#IGNORE rows anywhere after the names", "t\t\nid\tv\n#IGNORE\tx\n1\ta\n#IGNORE\ty\n2\tb\n#IGNORE\tz\n", 2,
       std::vector<std::string>{"id", "v"}, {{"1", "a"}, {"2", "b"}}, ""},
      {"nothing after #EOF is read, short lines included", "t\t\nid\tv\n1\ta\n#EOF\t\nshort\n3\tc\n", 2,
       std::vector<std::string>{"id", "v"}, {{"1", "a"}}, ""},
      {"a wider row is cut to the first line's width", "t\t\nid\tv\n1\ta\textra\tmore\n", 2,
       std::vector<std::string>{"id", "v"}, {{"1", "a"}}, ""},
      {"no line break at the end", "t\t\nid\tv\n1\ta", 2, std::vector<std::string>{"id", "v"}, {{"1", "a"}}, ""},
      {"CRLF line breaks", "t\t\r\nid\tv\r\n1\ta\r\n2\tb\r\n", 2, std::vector<std::string>{"id", "v"},
       {{"1", "a"}, {"2", "b"}}, ""},
      {"an empty cell is a value", "t\t\nid\tv\n1\t\n", 2, std::vector<std::string>{"id", "v"}, {{"1", ""}}, ""},
      {"-1 means the second line", "t\t\nid\tv\n1\ta\n", -1, std::vector<std::string>{"id", "v"}, {{"1", "a"}},
       ""},
      {"names on the first line", "id\tv\n1\ta\n", 1, std::vector<std::string>{"id", "v"}, {{"1", "a"}}, ""},
      {"a short line gives no table", "t\t\nid\tv\n1\ta\n2\n", 2, std::nullopt, {},
       "[TSVData] Line 4 has 1 cells, fewer than the 2 of the first line"},
      {"a short line above the names", "t\t\tx\nskip\nid\tv\tw\n1\t2\t3\n", 3, std::nullopt, {},
       "[TSVData] Line 2 has 1 cells, fewer than the 3 of the first line"},
      {"an empty line inside the table is short", "t\t\nid\tv\n\n1\ta\n", 2, std::nullopt, {},
       "[TSVData] Line 3 has 1 cells, fewer than the 2 of the first line"},
      {"a descriptor row that cannot exist", "t\t\nid\tv\n", 0, std::nullopt, {},
       "[TSVData] Invalid descriptor row: 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A capture per case keeps one case's lines from satisfying or spoiling the next one's log
    // check.
    engine::LogCapture log;
    auto data = TSVData::GetDataFromTSVText(c.text, c.descriptorRow);
    // This has to be an ASSERT: past it, a result with a value guarantees that c.keys can be
    // dereferenced too.
    ASSERT_EQ(data.has_value(), c.keys.has_value());
    // An empty log string demands silence; it does not mean that the log is ignored.
    if (c.log.empty()) {
      EXPECT_TRUE(log.Texts().empty()) << ::testing::PrintToString(log.Texts());
    } else {
      EXPECT_TRUE(log.Contains(c.log)) << ::testing::PrintToString(log.Texts());
    }
    // Cases that give no table are fully checked by now, and dereferencing the empty optional
    // below would be undefined.
    if (!data) continue;
    EXPECT_EQ(data->Keys(), *c.keys);
    Rows rows;
    for (const auto& row : *data) rows.push_back(row.values());
    EXPECT_EQ(rows, c.rows);
  }
}

TEST_F(SheetsFiles, RowsAndCellsOutsideTheTableGiveNoValue) {
  // Without a second argument the names come from the second line, here id and name, which leaves
  // two data rows.
  auto data = TSVData::GetDataFromTSVText("t\t\nid\tname\n1\tapple\n2\tpear\n");
  ASSERT_TRUE(data);
  engine::LogCapture log;

  // Indexes count data rows from zero, so 1 is the pear row and not the names line.
  auto second = (*data)[1];
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)["name"], "pear");
  EXPECT_EQ((*second)["colour"], std::nullopt);
  EXPECT_TRUE(log.Contains("[TSVData] No key: colour"));
  // The preset text shows that a failed TryGetValue leaves its output argument alone; an
  // implementation that cleared it first would fail here.
  std::string value = "kept";
  EXPECT_FALSE(second->TryGetValue("colour", value));
  EXPECT_EQ(value, "kept");

  // With two rows, 2 is the first index past the end. The -1 below must be refused as well and
  // logged with its sign, so the index may not be turned into an unsigned number before it is
  // reported.
  EXPECT_EQ((*data)[2], std::nullopt);
  EXPECT_TRUE(log.Contains("[TSVData] Trying to access over capacity: 2 vs 2"));
  EXPECT_EQ((*data)[-1], std::nullopt);
  EXPECT_TRUE(log.Contains("[TSVData] Trying to access over capacity: -1 vs 2"));

  // The predicate sees whole rows, and values()[0] is the id cell because id is the first key.
  // When no row matches, the result is empty, as the next search shows.
  auto pear = data->FindRow([](const TSVData::Row& r) { return r.values()[0] == "2"; });
  ASSERT_TRUE(pear);
  EXPECT_EQ(pear->ToDebugString(), "{\n\tid: 2\n\tname: pear\n}");
  EXPECT_EQ(data->FindRow([](const TSVData::Row&) { return false; }), std::nullopt);
  // The names are joined by tabs but the cells of a row by a comma and a space, so this text
  // cannot be fed back to the parser.
  EXPECT_EQ(data->GetDebugString(), "id\tname\n1, apple\n2, pear\n");

  // A table the text could not give answers like an empty one.
  auto empty = TSVData::GetDataFromTSVText("only\n");
  // One line is fewer than the default descriptor row of 2. That still yields a table, one without
  // rows, so index 0 is already out of range.
  ASSERT_TRUE(empty);
  EXPECT_EQ((*empty)[0], std::nullopt);
}

TEST_F(SheetsFiles, TheMatrixReaderCutsEveryLineToTheFirstLinesWidth) {
  // The matrix reader knows neither a names line nor markers: the #EOF line stays as an ordinary
  // row, and the 3 is cut because the first line has two cells. A line that is too short gives no
  // matrix at all, as in the table parser.
  auto matrix = TSVData::GetMatrixFromTSVText("a\tb\n1\t2\t3\n#EOF\tx\n");
  ASSERT_TRUE(matrix);
  EXPECT_EQ(*matrix, (Rows{{"a", "b"}, {"1", "2"}, {"#EOF", "x"}}));
  EXPECT_EQ(TSVData::GetMatrixFromTSVText("a\tb\n1\n"), std::nullopt);

  Write(data / "sheet.txt", "t\t\nid\tv\n1\ta\n");
  auto fromFile = TSVData::GetDataFromTSVFile(data / "sheet.txt");
  ASSERT_TRUE(fromFile);
  // Count covers data rows alone; the title line and the names line are left out.
  EXPECT_EQ(fromFile->Count(), 1u);
  engine::LogCapture log;
  EXPECT_EQ(TSVData::GetDataFromTSVFile(data / "missing.txt"), std::nullopt);
  // The exact count matters: a missing file is reported once, not by the file reader and the
  // parser in turn.
  EXPECT_EQ(log.Lines().size(), 1u);
}

// The configuration in the local folder wins over the packed one; names are
// the keys, whatever a definition says of itself.
TEST_F(SheetsFiles, TheConfigurationIsReadFromTheLocalFolderAndWrittenBackWhole) {
  // The packed configuration has another id and another key, so a merge of the two sources would
  // show up in the id or in the count of two below.
  Write(content / "tsvcfg.json", R"({"spreadsheetId": "packed", "tsvs": {"packed": {}}})");
  // Only items gets a packed copy. That difference is what sets the two statuses apart after
  // loading.
  Write(content / "TSV/items.txt", "t\t\nid\tv\n1\ta\n");
  // The text mixes good values with ones the reader must survive: an unknown member, internal
  // names that disagree with their keys, a string where a number belongs and a status number
  // outside the accepted range.
  Write(TSVManager::ExternalConfigPath(), R"({
    "spreadsheetId": "doc",
    "unknownMember": [1, 2],
    "tsvs": {
      "items": {"internalName": "stale", "displayName": "Items", "gid": "7", "descriptorRow": 3,
                "modifiedDate": "05/06/2024 10:11:12", "status": 3, "progress": 0.5, "category": "Shop",
                "isCached": true},
      "chests": {"internalName": "items", "descriptorRow": "two", "status": 99}
    }
  })");
  // Capture starts before the manager is first asked for, so that warnings written while the
  // definitions load are caught.
  engine::LogCapture log;
  TSVManager* manager = TSVManager::Instance();
  ASSERT_TRUE(manager);
  TSVFileList& files = manager->Files();
  EXPECT_EQ(files.spreadsheetId, "doc");
  ASSERT_EQ(files.Count(), 2u);
  // This pointer is used again after drops is added, so the list must keep the addresses of its
  // entries stable when it grows.
  const TSVFile* items = files["items"];
  ASSERT_TRUE(items);
  EXPECT_EQ(items->internalName, "items");
  EXPECT_EQ(items->displayName, "Items");
  EXPECT_EQ(items->gid, "7");
  EXPECT_EQ(items->descriptorRow, 3);
  ASSERT_TRUE(items->modifiedDate);
  // The month comes first in the stored text: 05/06/2024 is the sixth of May.
  EXPECT_EQ(*items->modifiedDate, DateTime::FromCivil(2024, 5, 6, 10, 11, 12));
  // Its packed copy exists: the status it had stays.
  EXPECT_EQ(items->status, FileUpdateStatus::Error);
  EXPECT_FLOAT_EQ(items->progress, 0.5f);
  EXPECT_TRUE(items->isCached);
  const TSVFile* chests = files["chests"];
  ASSERT_TRUE(chests);
  // Its definition claims the name items, yet the key wins, so the two entries cannot collide.
  EXPECT_EQ(chests->internalName, "chests");
  // Wrong types keep the defaults, each logged; no packed copy: Missing.
  EXPECT_EQ(chests->descriptorRow, 2);
  EXPECT_EQ(chests->status, FileUpdateStatus::Missing);
  EXPECT_TRUE(log.Contains("[TSVFileList] Ignoring tsvs.chests.descriptorRow: wrong type"));
  EXPECT_TRUE(log.Contains("[TSVFileList] Ignoring tsvs.chests.status: wrong type"));
  EXPECT_EQ(files["nothing"], nullptr);
  EXPECT_TRUE(log.Contains("[TSVFileList] No file by name: nothing"));

  // A new definition is saved with every member, in definition order, and
  // reads back the same.
  TSVFile drops("drops", "other-doc", "12");
  drops.category = "Shop";
  // Adding also saves: the file is read back on the next line with no save call in between.
  manager->AddTSVDefinition(drops);
  const std::string saved = Read(TSVManager::ExternalConfigPath());
  // The four spaces pin the indented layout of the saved file, with tsvs as a member of the top
  // object.
  EXPECT_NE(saved.find("\n    \"tsvs\": {"), std::string::npos) << saved;
  auto reread = TSVFileList::FromJson(saved);
  ASSERT_TRUE(reread);
  std::vector<std::string> names;
  for (const auto& [name, file] : *reread) names.push_back(name);
  // Sorting by name would put chests first, so this list proves that definition order survives the
  // round trip.
  EXPECT_EQ(names, (std::vector<std::string>{"items", "chests", "drops"}));
  EXPECT_EQ(reread->Find("items")->ToString(), items->ToString());
  EXPECT_EQ(reread->Find("items")->ToJsonValue(), items->ToJsonValue());
  EXPECT_EQ(reread->Find("drops")->ToJsonValue(), files.Find("drops")->ToJsonValue());
  // No display name was given, so it takes the internal name, and an unset date prints as nothing.
  EXPECT_EQ(files.Find("drops")->ToString(),
            "[TSVFile: displayName=drops, internalName=drops, id=other-doc, gid=12, modifiedDate=]");

  // Removal is saved at once as well. The second removal of the same name finds nothing and only
  // logs.
  manager->RemoveTSVDefinition("chests");
  EXPECT_FALSE(TSVFileList::FromJson(Read(TSVManager::ExternalConfigPath()))->Contains("chests"));
  manager->RemoveTSVDefinition("chests");
  EXPECT_TRUE(log.Contains("[TSVManager] Cant remove file chests: it doesnt exist"));
}

TEST_F(SheetsFiles, WithoutALocalConfigurationThePackedOneIsUsedAndWithNeitherANewOneIsSaved) {
  Write(content / "tsvcfg.json", R"({"tsvs": {"packed": {"gid": "3"}}})");
  {
    TSVManager* manager = TSVManager::Instance();
    ASSERT_TRUE(manager->Files().Find("packed"));
    EXPECT_EQ(manager->Files().Find("packed")->gid, "3");
    // Reading the packed configuration must not create a local one, since a local file would from
    // then on hide later changes to the packed one.
    EXPECT_FALSE(std::filesystem::exists(TSVManager::ExternalConfigPath()));
  }
  std::filesystem::remove(content / "tsvcfg.json");
  // The content file has changed on disk, so the resource cache is cleared before the manager
  // loads again; otherwise the old text could still be served.
  storage::Resources::ClearCache();
  engine::LogCapture log;
  TSVManager::Instance()->Load();
  EXPECT_TRUE(log.Contains("[TSVManager] Config not found, creating new"));
  EXPECT_TRUE(log.Contains("[TSVManager] Fatal error, new config couldnt be created"));
  auto saved = TSVFileList::FromJson(Read(TSVManager::ExternalConfigPath()));
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->Count(), 1u);
  const TSVFile* test = saved->Find("testfile");
  ASSERT_TRUE(test);
  EXPECT_EQ(test->id.size(), 44u);
  EXPECT_EQ(test->gid, "0");
  EXPECT_TRUE(TSVManager::Instance()->Files().Contains("testfile"));

  // A local configuration that does not parse falls back to the packed one.
  Write(content / "tsvcfg.json", R"({"tsvs": {"packed": {}}})");
  storage::Resources::ClearCache();
  // The local file exists but is no valid JSON. The manager has to log that and go on to the
  // packed configuration, which replaces the testfile definition from the step before.
  Write(TSVManager::ExternalConfigPath(), "{ not json");
  log.Clear();
  TSVManager::Instance()->Load();
  EXPECT_TRUE(TSVManager::Instance()->Files().Contains("packed"));
  EXPECT_TRUE(log.ContainsSubstring("[TSVManager] Couldnt read config "));
}

TEST_F(SheetsFiles, TheLocalCopyIsReadBeforeThePackedOne) {
  // Empty objects are valid definitions that take the defaults. The name unpacked is defined but
  // gets no file in either folder.
  Write(content / "tsvcfg.json", R"({"tsvs": {"items": {}, "unpacked": {}}})");
  Write(content / "TSV/items.txt", "t\t\nid\tv\n1\tpacked\n");
  TSVManager* manager = TSVManager::Instance();
  // The lines that name the source, Resources or External, are written only with info logs on; the
  // end of the test checks the quiet case.
  manager->SetInfoLogsEnabled(true);
  engine::LogCapture log;

  auto packed = manager->LoadTSV("items");
  ASSERT_TRUE(packed);
  EXPECT_EQ((*(*packed)[0])["v"], "packed");
  EXPECT_TRUE(log.Contains("[TSVManager] Loading tsv: items via Resources"));

  Write(TSVManager::ExternalTSVPath() / "items.txt", "t\t\nid\tv\n1\tlocal\n");
  // Nothing is reloaded or cleared after the local file appears, so the choice between the two
  // copies is made on every load.
  auto local = manager->LoadTSV("items");
  ASSERT_TRUE(local);
  EXPECT_EQ((*(*local)[0])["v"], "local");
  EXPECT_TRUE(log.Contains("[TSVManager] Loading tsv: items via External"));

  // A defined name without a copy and an undefined name both give no value, but their messages
  // differ, which tells a missing file from a missing definition.
  EXPECT_EQ(manager->LoadTSVText("unpacked"), std::nullopt);
  EXPECT_TRUE(log.Contains("[TSVManager] Attempting to load inexistent file from resources: TSV/unpacked"));
  EXPECT_EQ(manager->LoadTSVText("undefined"), std::nullopt);
  EXPECT_TRUE(log.Contains("[TSVManager] File is not defined: undefined"));

  // Without info logs a load is quiet.
  manager->SetInfoLogsEnabled(false);
  log.Clear();
  EXPECT_TRUE(manager->LoadTSV("items"));
  EXPECT_TRUE(log.Texts().empty());
}

TEST_F(SheetsFiles, TheGameShipsTheTestSheetAndItsDefinition) {
  // The content root has to be switched before the manager is first used, because that first use
  // reads the configuration.
  UseGameContent();
  engine::LogCapture log;
  TSVManager* manager = TSVManager::Instance();
  const TSVFile* test = manager->Files().Find("testfile");
  ASSERT_TRUE(test);
  EXPECT_EQ(test->id, TSVFileList::TestFileDocumentId);
  EXPECT_EQ(test->status, FileUpdateStatus::Ready);
  auto sheet = manager->LoadTSV("testfile");
  ASSERT_TRUE(sheet);
  EXPECT_GT(sheet->Count(), 0u);
  // Reading the shipped definition and its sheet must not write a single line, so a wrong type in
  // the game's configuration fails here.
  EXPECT_TRUE(log.Texts().empty()) << ::testing::PrintToString(log.Texts());
  // The manager lives on one named object, the authorisation under it.
  engine::SceneObject* object = engine::Engine::Get().FindObject(".TSVManager");
  ASSERT_TRUE(object);
  EXPECT_TRUE(object->isPersistent());
  ASSERT_TRUE(object->Find(".AuthManager"));
  EXPECT_EQ(Internal::AuthManager::Instance()->logLevel, Internal::AuthManager::LogLevel::ErrorsOnly);
}

TEST_F(SheetsFiles, CategoriesGroupTheFilesAndNoneMeansUncategorized) {
  Write(content / "tsvcfg.json", R"({"tsvs": {
    "a": {"category": null}, "b": {"category": "Shop"}, "c": {"category": ""},
    "d": {"category": "uncategorized"}, "e": {"category": "Shop"}, "f": {"category": "Pets"}}})");
  TSVManager* manager = TSVManager::Instance();
  using Names = std::vector<std::string>;
  // A null category, an empty one and the literal word fall into the same group: a, c and d.
  // Within a group the names keep definition order.
  EXPECT_EQ(manager->FilesByCategory(),
            (std::map<std::string, Names>{{"uncategorized", {"a", "c", "d"}}, {"Shop", {"b", "e"}}, {"Pets", {"f"}}}));
  TSVFile g("g", "", "1");
  g.category = "Pets";
  manager->AddTSVDefinition(g);
  // The groups follow the current definitions: g joins Pets after f, and removing b leaves e alone
  // in Shop.
  EXPECT_EQ(manager->FilesByCategory().at("Pets"), (Names{"f", "g"}));
  manager->RemoveTSVDefinition("b");
  EXPECT_EQ(manager->FilesByCategory().at("Shop"), (Names{"e"}));
}

// Names become file names in the local folder.
TEST_F(SheetsFiles, NamesThatCouldLeaveTheLocalFolderAreRefusedWhereTheyEnter) {
  // The explicit length 5 keeps the zero byte inside the name. Built from the plain literal, the
  // string would end at "nul", which is an acceptable name.
  const std::vector<std::string> refused = {"", "../save", ".hidden", "..", "a/b", "a\\b", "a\nb", "tab\there",
                                            std::string("nul\0x", 5), "del\x7f"};
  // The J delimiter is needed because "ok name (v2)" contains a closing parenthesis followed by a
  // quote, which would end a plain raw string early.
  Write(content / "tsvcfg.json", R"J({"tsvs": {"../../game_data": {}, "ok name (v2)": {}, ".cfg": {}}})J");
  engine::LogCapture log;
  TSVManager* manager = TSVManager::Instance();
  EXPECT_EQ(manager->Files().Count(), 1u);
  EXPECT_TRUE(manager->Files().Contains("ok name (v2)"));
  EXPECT_TRUE(log.ContainsSubstring("[TSVFileList] Refusing file name \"../../game_data\""));
  EXPECT_TRUE(log.ContainsSubstring("[TSVFileList] Refusing file name \".cfg\""));
  for (const auto& name : refused) {
    SCOPED_TRACE(::testing::PrintToString(name));
    // Clearing here lets the check below demand exactly one line for each refused name.
    log.Clear();
    manager->AddTSVDefinition(TSVFile(name, "doc", "0"));
    EXPECT_FALSE(manager->Files().Contains(name));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    // The warning itself stays one line.
    EXPECT_EQ(log.Lines()[0].text.find_first_of("\n\t\x7f"), std::string::npos);
  }
  // A name that is already defined is not overwritten: gid stays empty as the packed definition
  // left it, instead of becoming 9.
  manager->AddTSVDefinition(TSVFile("ok name (v2)", "changed", "9"));
  EXPECT_EQ(manager->Files().Find("ok name (v2)")->gid, "");
}

// Clearing empties the local folder: never the data folder itself, nor a
// folder above or beside it.
TEST_F(SheetsFiles, ClearingTheCacheTouchesOnlyAStrictSubFolderOfTheDataFolder) {
  Write(content / "tsvcfg.json", R"({"tsvs": {"packed": {}}})");
  Write(data / "game_data.pso", "save");
  // The path of data2 begins with the same characters as that of data, so comparing the paths as
  // plain text would wrongly take it for a folder inside.
  Write(root / "data2/TSV/keep.txt", "beside");
  struct Case {
    const char* what;
    std::filesystem::path folder;
    bool cleared;
  };
  // The climbing path goes down into ZNT and up twice, so it ends at root, above the data folder.
  // The dotted one ends at data/sheets and must count as inside, which means paths are compared
  // after their dots are resolved.
  const std::vector<Case> cases = {
      {"the data folder itself", data, false},
      {"the data folder with a trailing separator", data.string() + "/", false},
      {"a path that climbs out", data / "ZNT" / ".." / "..", false},
      {"a sibling sharing the data folder's prefix", root / "data2/TSV", false},
      {"a strict sub-folder", data / "ZNT/GoogleDriveAccess/TSV/", true},
      {"a strict sub-folder spelled with dots", data / "x" / ".." / "sheets", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TSVManager::SetExternalTSVPath(c.folder);
    Write(TSVManager::ExternalTSVPath() / "items.txt", "copy");
    // The nested file shows that clearing goes through sub-folders too, and that a refusal leaves
    // them whole.
    Write(TSVManager::ExternalTSVPath() / "nested/deeper/old.txt", "copy");
    TSVManager* manager = TSVManager::Instance();
    engine::LogCapture log;
    manager->ClearCache();
    EXPECT_EQ(std::filesystem::exists(TSVManager::ExternalTSVPath() / "items.txt"), !c.cleared);
    EXPECT_EQ(std::filesystem::exists(TSVManager::ExternalTSVPath() / "nested"), !c.cleared);
    // The message and the deletion exclude each other: a refused folder keeps both copies and
    // logs, a cleared one loses both without this line.
    EXPECT_EQ(log.Contains("[TSVManager] External tsv path doesnt contain persistent data path!"), !c.cleared);
    EXPECT_TRUE(std::filesystem::exists(data / "game_data.pso"));
    EXPECT_TRUE(std::filesystem::exists(root / "data2/TSV/keep.txt"));
    if (c.cleared) {
      // Clearing leaves the folder itself in place, empty, so it can be written to again.
      EXPECT_TRUE(std::filesystem::exists(TSVManager::ExternalTSVPath()));
    }
    // The first two cases leave their copies directly in the data folder. Removing them, and the
    // sub-folders of the later cases, gives the next case a clean start.
    std::filesystem::remove_all(data / "ZNT");
    std::filesystem::remove_all(data / "sheets");
    std::filesystem::remove(data / "items.txt");
    std::filesystem::remove_all(data / "nested");
  }
}

TEST_F(SheetsFiles, ClearingTheCacheLoadsThePackedConfigurationAgain) {
  Write(content / "tsvcfg.json", R"({"tsvs": {"packed": {}}})");
  TSVManager* manager = TSVManager::Instance();
  manager->AddTSVDefinition(TSVFile("added", "doc", "1"));
  Write(TSVManager::ExternalTSVPath() / "added.txt", "t\t\nid\tv\n1\ta\n");
  manager->ClearCache();
  // The added definition had been saved locally, and a local configuration wins over the packed
  // one. It can vanish here only if clearing also drops that saved configuration before loading
  // again.
  EXPECT_FALSE(manager->Files().Contains("added"));
  EXPECT_TRUE(manager->Files().Contains("packed"));
  // Loading again must not write anything back into the folder just emptied.
  EXPECT_TRUE(std::filesystem::is_empty(TSVManager::ExternalTSVPath()));
}

}  // namespace
