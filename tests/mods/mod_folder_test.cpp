// Mod records and the folder scan: what counts as content, as disallowed and as the icon, the
// description, the stored enabled flag and the record's text; and the loading dialog's panels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/prefs/player_prefs.h"
#include "mods/load_content_dialog.h"
#include "mods/mod_information.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

namespace fs = std::filesystem;

// The folder tests lay out files below dataDir() with Touch and then point FolderModContent or
// ModInformation at them. Results there depend on names, places and nesting, since the files hold
// nothing but a single letter.
class ModFolderTest : public EngineTest {
 protected:
  // Creates the parent folders first, so a nested path works in one call. The stream is a
  // temporary that closes at the end of its statement, so the file is complete when the path is
  // returned.
  std::string Touch(const std::string& relative) {
    const fs::path p = fs::path(dataDir()) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
    return p.string();
  }
  // Keeps the order of the list and drops the folders, so a comparison with the result checks the
  // scan's order as well as its choice.
  static std::vector<std::string> Names(const std::vector<fs::path>& files) {
    std::vector<std::string> out;
    for (const auto& f : files) out.push_back(f.filename().string());
    return out;
  }
};

// The names differ in letter case on purpose: notes.TXT and notes.txt, icon.png and ICON.png. On a
// file system that ignores case each pair would be one file and the expected lists would not hold.
TEST_F(ModFolderTest, ScanSortsContentAndSortsOutDisallowedFilesAndTheLastIcon) {
  for (const char* f : {"mod/b.dmc", "mod/a.DMC", "mod/notes.TXT", "mod/notes.txt", "mod/pic.PNG", "mod/readme.json",
                        "mod/maps/beta.dmld", "mod/maps/alpha.dml", "mod/maps/Autosave #3.dmld", "mod/cfg/setup.dgc",
                        "mod/art/icon.png", "mod/art/deeper/icon.png", "mod/art/ICON.png"})
    Touch(f);
  FolderModContent scan(dataDir() + "/mod");
  // Order goes by the bytes of the bare file name, whatever the folder: 'A' comes before 'a', and
  // "a.DMC" before "alpha.dml" because '.' is less than 'l'. The .DMC ending counts as content in
  // either case.
  EXPECT_EQ(Names(scan.allContent),
            (std::vector<std::string>{"Autosave #3.dmld", "a.DMC", "alpha.dml", "b.dmc", "beta.dmld", "setup.dgc"}));
  // Sorted here because the test expects no particular order of the refused files. Unlike .dmc,
  // the endings .txt and .png are accepted in lower case only.
  std::vector<std::string> disallowed = Names(scan.disallowedFiles);
  std::sort(disallowed.begin(), disallowed.end());
  // ICON.png is not the icon (the name is case-sensitive) but an allowed picture.
  EXPECT_EQ(disallowed, (std::vector<std::string>{"notes.TXT", "pic.PNG"}));
  // The deeper folder is walked after its parent's files, so its icon is met last.
  EXPECT_EQ(scan.iconFile, fs::path(dataDir() + "/mod/art/deeper/icon.png"));
  EXPECT_EQ(Names(scan.GetGameContent()), (std::vector<std::string>{"a.DMC", "b.dmc"}));
  // The autosave is content but neither a map nor a level descriptor.
  EXPECT_EQ(Names(scan.GetMaps()), (std::vector<std::string>{"alpha.dml", "beta.dmld"}));
  // beta.dmld appears both here and among the maps, while alpha.dml is a map only.
  EXPECT_EQ(Names(scan.GetLevelDescriptor()), (std::vector<std::string>{"beta.dmld"}));
  EXPECT_EQ(Names(scan.GetGameConfiguration()), (std::vector<std::string>{"setup.dgc"}));
  EXPECT_TRUE(scan.ContainsFileOfName("a.DMC"));
  EXPECT_FALSE(scan.ContainsFileOfName("a.dmc"));
  // at() throws on a missing key, so this also proves that the scan made an entry for its first
  // content file.
  EXPECT_FALSE(scan.updated.at(scan.allContent[0]));
}

TEST_F(ModFolderTest, DescriptionNamesContentAndMaps) {
  Touch("both/x.dmc");
  Touch("both/alpha.dml");
  Touch("both/beta.dmld");
  Touch("one/hill.dmld");
  Touch("bundle/x.dmc");
  // Created directly, because Touch would leave a file in the folder.
  fs::create_directories(dataDir() + "/empty");
  EXPECT_EQ(ModInformation(dataDir() + "/both").description, "This mod contains custom game content and 2 maps: alpha, beta");
  EXPECT_EQ(ModInformation(dataDir() + "/one").description, "This mod contains 1 map: hill");
  EXPECT_EQ(ModInformation(dataDir() + "/bundle").description, "This mod contains custom game content");
  ModInformation empty(dataDir() + "/empty");
  // Only the fixed beginning is left, with its trailing space, as there is neither content nor a
  // map to add.
  EXPECT_EQ(empty.description, "This mod contains ");
  // An empty folder has a content object without entries; a failed scan has no content object at
  // all.
  EXPECT_TRUE(empty.content && empty.content->IsEmpty());
  EXPECT_EQ(empty.fileCreatedTime, fs::file_time_type::min());
  EXPECT_EQ(empty.title, "empty");
}

TEST_F(ModFolderTest, AFailedScanLeavesNoContentAndNoDescription) {
  ModInformation missing(dataDir() + "/not here");
  EXPECT_TRUE(missing.contentError);
  EXPECT_FALSE(missing.content);
  EXPECT_FALSE(missing.IsDownloadingContent());
  EXPECT_EQ(missing.description, "");
  // A folder nested deeper than the scan goes is refused rather than walked without end.
  std::string deep = "deep";
  // Together with "deep" itself this makes 19 nested folders, which must lie beyond the depth the
  // scan accepts.
  for (int i = 0; i < 18; ++i) deep += "/d";
  Touch(deep + "/x.dmc");
  EXPECT_TRUE(ModInformation(dataDir() + "/deep").contentError);
}

TEST_F(ModFolderTest, EnabledFlagIsStoredPerFolderTitleOrWorkshopItem) {
  fs::create_directories(dataDir() + "/a/Tanks");
  fs::create_directories(dataDir() + "/b/Tanks");
  ModInformation first(dataDir() + "/a/Tanks");
  EXPECT_EQ(first.EnabledFlagKey(), "EnableSMod_Tanks");
  EXPECT_TRUE(first.enabled);  // never toggled
  first.ToggleEnabled();
  EXPECT_FALSE(first.enabled);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("EnableSMod_Tanks", -1), 0);
  // Another folder of the same title shares the key.
  EXPECT_FALSE(ModInformation(dataDir() + "/b/Tanks").enabled);
  first.ToggleEnabled();
  EXPECT_EQ(PlayerPrefs::GetInt("EnableSMod_Tanks", -1), 1);

  auto item = ModInformation::ForWorkshopItem(4242);
  EXPECT_EQ(item->EnabledFlagKey(), "EnableWMod_4242");
  EXPECT_EQ(item->title, "Workshop Item #4242");
  EXPECT_EQ(item->description, "Fetching info...");
  // A workshop item starts without a folder to scan, so it counts as downloading and shows
  // placeholder texts until UpdateInfo supplies the real ones.
  EXPECT_TRUE(item->IsDownloadingContent());
  EXPECT_EQ(item->ToString(), "Workshop mod #4242");
  item->UpdateInfo("Desert Pack", "Sand");
  EXPECT_EQ(item->ToString(), "Workshop mod #4242: Desert Pack");
  EXPECT_EQ(first.ToString(), "Tanks");
  EXPECT_EQ(ModInformation::DirectoryNameOf("C:\\mods\\Jets"), "Jets");
  // The name is what follows the last separator, slash or backslash, so a path that ends in one
  // gives an empty name.
  EXPECT_EQ(ModInformation::DirectoryNameOf("mods/Jets/"), "");
}

TEST_F(ModFolderTest, DialogCollectsLinesAndGoesFromErrorsToTheVersionPanel) {
  LoadContentDialog::ShowBarPanel();
  EXPECT_TRUE(LoadContentDialog::visible);
  EXPECT_EQ(LoadContentDialog::panel, LoadContentDialog::Panel::Bar);
  LoadContentDialog::SetProgress(0.25f);
  EXPECT_EQ(LoadContentDialog::progress, 0.25f);
  LoadContentDialog::AppendError("- a: one");
  LoadContentDialog::AppendError("- b: two");
  EXPECT_EQ(LoadContentDialog::errorText, "- a: one\n- b: two\n");
  LoadContentDialog::ShowErrorPanel();
  LoadContentDialog::CloseErrorPanel();
  EXPECT_FALSE(LoadContentDialog::visible);
  // CloseErrorPanel chooses by this flag: without it the dialog hides, with it the version panel
  // comes next and has to be closed on its own.
  LoadContentDialog::showVersionWarning = true;
  LoadContentDialog::ShowErrorPanel();
  LoadContentDialog::CloseErrorPanel();
  EXPECT_EQ(LoadContentDialog::panel, LoadContentDialog::Panel::Version);
  LoadContentDialog::CloseVersionPanel();
  EXPECT_FALSE(LoadContentDialog::visible);
  LoadContentDialog::ClearErrorPanelText();
  EXPECT_EQ(LoadContentDialog::errorText, "");
}

}  // namespace
}  // namespace fp::test
