// The level folder: names to paths, listing, and reading map files into records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/map_descriptor.h"
#include "editor/map_descriptor_exception.h"
#include "engine/runtime/log.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// Checks how map names become file paths, how the level folder is listed, and how level files are
// read and saved. A case puts raw bytes into the folder that MapDescriptor itself reports, calls
// the static functions of MapDescriptor and compares paths, records or exceptions. Write and
// InFolder join paths in the same way, so expected paths can be compared as plain strings. Where
// log messages matter, the capture is opened after the files are written and before the call under
// test. The save case also swaps the shared scene writer and puts it back afterwards.
class LevelFilesTest : public test::EngineTest {
 protected:
  // The folder is made on demand, so a test that has not called this yet still sees no level
  // folder. Binary mode keeps the byte order mark and line ends as given, and the temporary stream
  // closes at the end of its statement, so the file is complete on return.
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories(MapDescriptor::DATA_PATH());
    std::ofstream(fs::path(MapDescriptor::DATA_PATH()) / name, std::ios::binary) << text;
  }
  std::string InFolder(const std::string& name) { return (fs::path(MapDescriptor::DATA_PATH()) / name).string(); }
};

TEST_F(LevelFilesTest, NamesAreSanitisedIntoTheLevelFolder) {
  EXPECT_EQ(MapDescriptor::DATA_PATH(), (fs::path(dataDir()) / "MapDescriptors").string());
  struct Case {
    const char* name;
    const char* file;
  };
  // Blanks and dots are trimmed at both ends only, so the inner dot of "Hill.Fort" survives. In
  // "../up/../../x" the leading dots go first, leaving "/up/../../x", and then each separator
  // becomes a dash. With no separator left, a name cannot lead out of the level folder.
  for (const Case& c : {Case{"  Harbour. ", "Harbour.dmld"}, Case{"\tHill.Fort..", "Hill.Fort.dmld"},
                        Case{"../up/../../x", "-up-..-..-x.dmld"}, Case{"a\\b:c*d?", "a-b-c-d-.dmld"}})
    EXPECT_EQ(MapDescriptor::GetFilePathToSave(c.name), InFolder(c.file)) << c.name;
  // These names consist only of characters that get trimmed, so nothing is left to build a file
  // name from.
  for (const char* empty : {"", " . .\t", "..."}) {
    try {
      MapDescriptor::GetFilePathToSave(empty);
      FAIL() << empty;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("Map name is empty (or contains only spaces.)"), std::string::npos);
    }
  }
}

TEST_F(LevelFilesTest, ListingPrefersDmldAndHidesAutosaves) {
  EXPECT_TRUE(MapDescriptor::FindMapDescriptorsFast(true).empty());  // no folder yet
  Write("Twin.dmld", "{}");
  Write("Twin.json", "{}");
  Write("Solo.json", "{}");
  Write("Autosave #3.dmld", "{}");
  Write("notes.txt", "{}");
  // Deep.dmld has a valid extension but sits one folder down; neither listing below contains it,
  // because the search does not descend.
  fs::create_directories(InFolder("sub"));
  std::ofstream(InFolder("sub/Deep.dmld")) << "{}";
  // The order in which a directory is enumerated is unspecified, so both sides are sorted before
  // they are compared.
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  // Five files lie in the folder itself, yet two remain: Twin.json gives way to Twin.dmld, the
  // autosave is dropped for its name, and the .txt is no level.
  EXPECT_EQ(sorted(MapDescriptor::FindMapDescriptorsFast(false)), sorted({InFolder("Twin.dmld"), InFolder("Solo.json")}));
  EXPECT_EQ(sorted(MapDescriptor::FindMapDescriptorsFast(true)),
            sorted({InFolder("Twin.dmld"), InFolder("Solo.json"), InFolder("Autosave #3.dmld")}));
  EXPECT_EQ(MapDescriptor::GetFilePathToLoad("Twin"), InFolder("Twin.dmld"));
  EXPECT_EQ(MapDescriptor::GetFilePathToLoad("Solo"), InFolder("Solo.json"));
  // A name without any file still yields a .dmld path instead of an error, so callers must expect
  // that the returned path may not exist.
  EXPECT_EQ(MapDescriptor::GetFilePathToLoad("None"), InFolder("None.dmld"));
}

TEST_F(LevelFilesTest, ListingWithHeadersSkipsAutosavesAndBrokenFiles) {
  // The mark in front must not hide the header. File name and stored name differ on purpose, so
  // the checks below can tell which one fills which field.
  Write("Good.dmld", "\xEF\xBB\xBF{\"version\":3,\"name\":\"Good one\",\"isAutosave\":false}");
  // Nothing in this file name hints at an autosave; only the flag in the header can hide it.
  Write("Marked.dmld", "{\"version\":3,\"name\":\"m\",\"isAutosave\":true}");
  Write("Empty.dmld", "");
  LogCapture log;
  std::vector<MapDescriptorInfo> infos = MapDescriptor::FindMapDescriptors(false);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0].header.name, "Good one");
  EXPECT_EQ(infos[0].fileName, "Good");
  // A file without a header costs one log entry and is left out, while the rest of the listing
  // goes on.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to parse '" + InFolder("Empty.dmld") +
                                                "' while enumerating descriptor files. No header found in map descriptor."));
  // With autosaves allowed the marked file joins the good one; the empty file stays out, which
  // makes two.
  EXPECT_EQ(MapDescriptor::FindMapDescriptors(true).size(), 2u);
}

TEST_F(LevelFilesTest, ReadingRaisesTheLevelFileErrors) {
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  // The header is read before the body. "bad body" has a readable version, so its message can name
  // version 2, while "bad header" is valid JSON whose version has the wrong type and therefore
  // ends like a text with no header at all.
  const Case cases[] = {
      {"empty", "", "No header found in map descriptor. Is it a valid JSON file?"},
      {"bom only", "\xEF\xBB\xBF", "No header found in map descriptor. Is it a valid JSON file?"},
      {"null", "null", "No header found in map descriptor. Is it a valid JSON file?"},
      {"not json", "map", "No header found in map descriptor. Is it a valid JSON file?"},
      {"bad body", "{\"version\":2,\"capturePoints\":[{\"name\":5}]}", "JSON does not represent a valid map descriptor of version 2."},
      {"bad header", "{\"version\":true}", "No header found in map descriptor. Is it a valid JSON file?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = InFolder(std::string(c.name) + ".dmld");
    Write(std::string(c.name) + ".dmld", c.text);
    // A fresh capture for each row keeps the messages of an earlier row from satisfying this one.
    LogCapture log;
    try {
      MapDescriptor::LoadFile(path);
      FAIL();
    } catch (const MapDescriptorException& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Loading map descriptor: " + path));
    // The failure is both logged with the path and thrown on to the caller, with the same message
    // in each.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to read map descriptor file: " + path + ". An exception occured: " + c.message));
  }
  // The body's failure is kept as the cause, naming the key.
  try {
    MapDescriptor::ParseText("{\"version\":2,\"capturePoints\":[{\"name\":5}]}");
    FAIL();
  } catch (const MapDescriptorException::InvalidFormat& e) {
    EXPECT_NE(e.causeMessage().find("capturePoints[0].name"), std::string::npos) << e.causeMessage();
  }
  EXPECT_THROW(MapDescriptor::LoadFile(InFolder("absent.dmld")), std::runtime_error);
}

TEST_F(LevelFilesTest, AnyVersionIsParsedWithTheOneLayout) {
  // The version number does not select a parser: 7 goes through the V1 record, keeps its number,
  // and the unknown key "future" is skipped.
  Write("Seven.dmld", "{\"version\":7,\"name\":\"Later\",\"timeOfDay\":{\"serializedVersion\":1},\"future\":[1]}");
  MapDescriptor::ParseResult r = MapDescriptor::LoadFile(InFolder("Seven.dmld"));
  ASSERT_TRUE(r.data);
  EXPECT_EQ(r.data->version, 7);
  EXPECT_EQ(r.data->name, "Later");
  EXPECT_EQ(r.data->timeOfDay.serializedVersion, 1);
  EXPECT_TRUE(r.data->AppliesTimeOfDayAndAtmosphere());
  for (int v : {-1, 0, 1, 2}) {
    MapDescriptorDataV1 d;
    d.version = v;
    EXPECT_FALSE(d.AppliesTimeOfDayAndAtmosphere()) << v;
  }
}

TEST_F(LevelFilesTest, SavingRecreatesADeletedFolderAndWritesTheRecordsWithABom) {
  MapDescriptorDataV1 level;
  level.version = MapDescriptorDataV1::WRITTEN_VERSION;
  level.name = "Harbour";
  fs::create_directories(MapDescriptor::DATA_PATH());
  // Creating the folder first and then removing it guarantees that it is gone, whatever the
  // fixture prepared.
  fs::remove_all(MapDescriptor::DATA_PATH());
  const std::string path = MapDescriptor::GetFilePathToSave("Harbour");
  // Without an open editor there is nothing to save, and nothing is written.
  MapDescriptor::SceneWriter writer = MapDescriptor::sceneWriter;
  // The writer is static and shared by the whole process, so the previous one is kept above and
  // restored after the save.
  MapDescriptor::sceneWriter = nullptr;
  EXPECT_THROW(MapDescriptor::SaveScene(path), std::logic_error);
  EXPECT_FALSE(fs::exists(path));
  MapDescriptorSettings asked;
  MapDescriptor::sceneWriter = [&](const MapDescriptorSettings& s) {
    asked = s;
    return level;
  };
  // Opened after the path lookup and the refused save, so the directory message has to come from
  // the second SaveScene call.
  LogCapture log;
  MapDescriptor::SaveScene(path, MapDescriptorSettings{false, true, true});
  MapDescriptor::sceneWriter = writer;
  EXPECT_TRUE(log.Contains("Creating directory: " + MapDescriptor::DATA_PATH()));
  EXPECT_TRUE(log.Contains("Saving map descriptor: " + path));
  EXPECT_TRUE(asked.savePathfinding);
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The writer returned a record whose flag was still false. The file holds true, so SaveScene
  // sets the flag from its settings after the writer has run, and the expected record is adjusted
  // to match.
  level.isAutosave = true;
  EXPECT_EQ(text, level.ToJsonText());
  // Searching backwards from position 0 can match only at the very start, so this is a prefix test
  // that includes the three mark bytes.
  EXPECT_EQ(text.rfind("\xEF\xBB\xBF{\"version\":3,\"name\":\"Harbour\",\"isAutosave\":true,", 0), 0u);
  EXPECT_TRUE(MapDescriptor::ReadFile(path)->isAutosave);
}

}  // namespace
}  // namespace fp
