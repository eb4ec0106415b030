// The save and load dialogs in the editor scene: a typed name becomes one plain file in the level
// folder or is refused with its message; an existing file is overwritten only after Yes; quick
// save asks nothing and saves no pathfinding; the neighbour warning; failures leave the dialog
// open; the load dialog's list, its "Not found" message and its autosave toggle, stored on load.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/map_editor_assistant.h"
#include "editor/meo_capture_point.h"
#include "editor_scene_fixture.h"

namespace fp {
namespace {

namespace fs = std::filesystem;
using test::EditorSceneTest;

// Works the save dialog through its own field, toggle and buttons. The inherited saves list shows
// which path and settings reached the saver, and failSave makes the saver fail.
class SaveDialogTest : public EditorSceneTest {
 protected:
  void SetUp() override {
    EditorSceneTest::SetUp();
    save = ui->saveMapWindow;
    // Each test starts with no result callback, so results are observed only where a test sets its
    // own.
    save->SetCallback(nullptr);
  }
  // A failed ASSERT leaves only this helper. The calling test still runs on, with the failure
  // recorded.
  void Open() {
    ui->ShowOnlySaveDialog();
    ASSERT_TRUE(save->IsVisible());
  }
  // Replaces the whole name. A test that presses Save again without typing uses the name still in
  // the field.
  void Type(const std::string& name) { save->mapName->SetText(name); }
  // One frame runs after the press, so the checks that follow see the dialog after an update and
  // not in the middle of the press.
  void PressSave() {
    save->buttonSave->Press();
    Step(1);
  }
  // Reads the names of the row objects in list order, so a caller that compares the whole list
  // sorts it first.
  std::vector<std::string> ListNames() const {
    std::vector<std::string> out;
    for (Button* b : save->mapList->Items()) out.push_back(b->gameObject()->name());
    return out;
  }
  // The point starts without neighbour links, which is the state the pathfinding warning looks
  // for.
  MeoCapturePoint* Point(const std::string& name) {
    MeoCapturePoint* p = MeoCapturePoint::Create(nullptr);
    p->gameObject()->SetName(name);
    return p;
  }

  SaveMapUI* save = nullptr;
};

TEST_F(SaveDialogTest, RefusedNamesShowTheirMessageAndWriteNothing) {
  struct Case {
    std::string typed;
    const char* text;
    const char* title;
  };
  // Names made only of blanks and dots count as empty: ". . ." has nothing left once both are
  // trimmed. The others do hold a name but are refused for a path separator, a drive, a character
  // such as '?', a reserved device name, even with an extension as in "nul.map", or the form of an
  // autosave name.
  const Case cases[] = {
      {"", SaveMapUI::EMPTY_NAME, "ENTER A FILE NAME"},
      {" \t ", SaveMapUI::EMPTY_NAME, "ENTER A FILE NAME"},
      {"..", SaveMapUI::EMPTY_NAME, "ENTER A FILE NAME"},
      {". . .", SaveMapUI::EMPTY_NAME, "ENTER A FILE NAME"},
      {"../outside", SaveMapUI::INVALID_NAME, "INVALID FILE NAME"},
      {"..\\outside", SaveMapUI::INVALID_NAME, "INVALID FILE NAME"},
      {"sub/level", SaveMapUI::INVALID_NAME, "INVALID FILE NAME"},
      {"/tmp/absolute", SaveMapUI::INVALID_NAME, "INVALID FILE NAME"},
      {"C:\\maps\\level", SaveMapUI::INVALID_NAME, "INVALID FILE NAME"},
      {"CON", SaveMapUI::INVALID_NAME, "INVALID FILE NAME"},
      {"nul.map", SaveMapUI::INVALID_NAME, "INVALID FILE NAME"},
      {"com1", SaveMapUI::INVALID_NAME, "INVALID FILE NAME"},
      {"Autosave #4", SaveMapUI::INVALID_NAME, "INVALID FILE NAME"},
      {"what?", SaveMapUI::INVALID_NAME, "INVALID FILE NAME"},
  };
  Open();
  for (const Case& c : cases) {
    Type(c.typed);
    PressSave();
    ASSERT_TRUE(MessageShown()) << "'" << c.typed << "'";
    EXPECT_EQ(MessageText(), c.text) << "'" << c.typed << "'";
    EXPECT_EQ(MessageTitle(), c.title) << "'" << c.typed << "'";
    // Closes the message before the next round. Otherwise a message left from this name could pass
    // for the answer to the next one.
    Answer(Message().buttonOk.get());
    EXPECT_TRUE(save->IsVisible()) << "the dialog stays open for another name";
  }
  EXPECT_TRUE(saves.empty());
  // Checks the whole folder and not one expected file, so a file written under an altered name
  // would show up too. The folder itself must exist, since is_empty throws for a path that does
  // not.
  EXPECT_TRUE(fs::is_empty(MapDescriptor::DATA_PATH()));
  // An absolute name would land outside the level folder, where the check above cannot see it.
  EXPECT_FALSE(fs::exists("/tmp/absolute.dmld"));
}

TEST_F(SaveDialogTest, ANameIsTrimmedSavedInTheLevelFolderAndReportedOnHide) {
  std::vector<std::pair<SaveMapUI::DialogResult, std::string>> results;
  // Results are appended, not overwritten, so a second call would show up in the size checks
  // below.
  save->SetCallback([&](SaveMapUI::DialogResult r, const std::string& p) { results.emplace_back(r, p); });
  Open();
  // The leading spaces and the trailing dots go, the inner space stays: "  Harbour Night.."
  // becomes "Harbour Night" and the file "Harbour Night.dmld".
  Type("  Harbour Night..");
  PressSave();
  const std::string path = LevelPath("Harbour Night.dmld");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].path, path);
  EXPECT_FALSE(saves[0].settings.generateNavMesh);
  EXPECT_FALSE(saves[0].settings.savePathfinding);
  EXPECT_FALSE(saves[0].settings.isAutosave);
  EXPECT_FALSE(save->IsVisible());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], std::make_pair(SaveMapUI::DialogResult::Saved, path));
  EXPECT_EQ(MapEditor::descriptorFilePath, path);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Saved"});

  // Shown again: the name of the open level and the level folder's maps, without autosaves.
  WriteLevel("Autosave #2.dmld");
  WriteLevel("Alpine.json");
  Open();
  EXPECT_EQ(save->mapName->GetText(), "Harbour Night");
  std::vector<std::string> names = ListNames();
  // The order of the rows is not part of this check.
  std::sort(names.begin(), names.end());
  // Both extensions are listed without their suffix: "Alpine.json" gives "Alpine", the level just
  // saved gives "Harbour Night", and "Autosave #2.dmld" is left out.
  EXPECT_EQ(names, (std::vector<std::string>{"Alpine", "Harbour Night"}));
  for (Button* b : save->mapList->Items())
    if (b->gameObject()->name() == "Alpine") b->Press();
  EXPECT_EQ(save->mapName->GetText(), "Alpine");
  // Closed by its frame without saving: the callback was used once and is gone.
  save->GetFrame()->closeButton->Press();
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(SaveDialogTest, AnExistingFileIsOverwrittenOnlyAfterYes) {
  WriteLevel("Harbour.dmld", "old");
  Open();
  Type("Harbour");
  PressSave();
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(MessageText(), "Overwrite existing file?");
  EXPECT_EQ(MessageTitle(), "OVERWRITE");
  Answer(Message().buttonNo.get());
  EXPECT_TRUE(saves.empty());
  // The old content shows that the file was not touched before the question was answered.
  EXPECT_EQ(Read(LevelPath("Harbour.dmld")), "old");
  EXPECT_TRUE(save->IsVisible());

  // No name is typed again: answering No left "Harbour" in the field, so the same question comes
  // up.
  PressSave();
  PressSave();  // pressed again while the question is open: still one save
  Answer(Message().buttonYes.get());
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(Read(LevelPath("Harbour.dmld")), "saved");
  EXPECT_FALSE(save->IsVisible());
}

TEST_F(SaveDialogTest, QuickSaveOverwritesWithoutQuestionsOrPathfindingAndANewLevelWaitsForAName) {
  Point("Lonely");  // no neighbour link: a full save would warn
  // Switched on so that the settings checked below show quick save ignoring the toggle.
  save->togglePathfinding->SetIsOn(true);
  // A level never saved: the dialog stays open for a name.
  ui->ShowSaveDialogAndQuickSave();
  Step(1);
  EXPECT_TRUE(save->IsVisible());
  EXPECT_TRUE(saves.empty());
  // Closes the dialog left waiting for a name, so the second quick save starts from a hidden one.
  ui->HideAll();

  WriteLevel("Harbour.dmld", "old");
  // The path alone makes this count as a level that was saved before, and quick save then takes
  // its file name from it.
  MapEditor::descriptorFilePath = LevelPath("Harbour.dmld");
  ui->ShowSaveDialogAndQuickSave();
  Step(1);
  // Two messages could come up here, the overwrite question for the existing file and the warning
  // for the unlinked point. Neither does.
  EXPECT_FALSE(MessageShown());
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].path, LevelPath("Harbour.dmld"));
  EXPECT_FALSE(saves[0].settings.savePathfinding);
  EXPECT_EQ(Read(LevelPath("Harbour.dmld")), "saved");
  EXPECT_FALSE(save->IsVisible());
}

TEST_F(SaveDialogTest, CapturePointsWithoutLinksWarnBeforeAPathfindingSave) {
  // Linked or absent capture points pass.
  EXPECT_TRUE(SaveMapUI::AllCapturePointsLinked());
  MeoCapturePoint* a = Point("Alpha");
  MeoCapturePoint* b = Point("Bravo");
  EXPECT_FALSE(SaveMapUI::AllCapturePointsLinked());
  a->AddNeighbour(b, true, false, false);  // held by a only: both ends count
  EXPECT_TRUE(SaveMapUI::AllCapturePointsLinked());
  // One unlinked point is enough to fail the check, although Alpha and Bravo are still linked.
  MeoCapturePoint* c = Point("Charlie");
  EXPECT_FALSE(SaveMapUI::AllCapturePointsLinked());

  Open();
  save->togglePathfinding->SetIsOn(true);
  Type("Linked Level");
  PressSave();
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(MessageText(),
            "Neighbours are unassigned. Pathfinding will not work as expected.\r\n\r\n"
            "Use the NEIGHBOURS dialog to correct the problem.");
  EXPECT_EQ(MessageTitle(), "WARNING");
  EXPECT_TRUE(saves.empty());
  // OK on the warning goes on with the save; it does not cancel it.
  Answer(Message().buttonOk.get());
  // The navigation is generated first, then the level saved with it.
  for (int i = 0; i < 600 && saves.empty(); ++i) Step(1);
  // The wait ends at the first save or after 600 steps. The assertion stops the test in the second
  // case, before saves[0] is read.
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_TRUE(saves[0].settings.savePathfinding);
  EXPECT_FALSE(saves[0].settings.generateNavMesh);

  // All linked: no warning.
  b->AddNeighbour(c, true, false, false);
  // The pathfinding toggle is not set again; the settings of the second save show that it stayed
  // on while the dialog was closed.
  Open();
  Type("Linked Level 2");
  PressSave();
  for (int i = 0; i < 600 && saves.size() < 2; ++i) {
    // Only a message titled WARNING fails the wait, so any other message shown during the
    // generation is allowed.
    ASSERT_FALSE(MessageShown() && MessageTitle() == "WARNING");
    Step(1);
  }
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_TRUE(saves[1].settings.savePathfinding);
}

TEST_F(SaveDialogTest, AFailedSaveShowsTheErrorAndKeepsTheDialogAndThePath) {
  std::vector<SaveMapUI::DialogResult> results;
  // The callback must not run for the failed save. It runs once, on Cancel, and then gets an empty
  // path.
  save->SetCallback([&](SaveMapUI::DialogResult r, const std::string& p) {
    results.push_back(r);
    EXPECT_EQ(p, "");
  });
  // Stands for the level open before the attempt; a failed save must not replace it with the new
  // path.
  MapEditor::descriptorFilePath = LevelPath("Old.dmld");
  failSave = true;
  Open();
  Type("Harbour");
  PressSave();
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(MessageText(),
            "An error occurred while saving the map descriptor to disk. Please try another name and with pathfinding "
            "disabled.\r\n\r\nError:\r\nruntime_error: disk is full");
  EXPECT_EQ(MessageTitle(), "ERROR");
  EXPECT_TRUE(Logged("disk is full"));
  Answer(Message().buttonOk.get());
  EXPECT_TRUE(save->IsVisible());
  EXPECT_EQ(MapEditor::descriptorFilePath, LevelPath("Old.dmld"));
  // A failure is not reported as a result: the callback is kept, since the user can still save
  // under another name or cancel.
  EXPECT_TRUE(results.empty());
  save->buttonCancel->Press();
  EXPECT_EQ(results, std::vector<SaveMapUI::DialogResult>{SaveMapUI::DialogResult::Canceled});
}

class LoadDialogTest : public EditorSceneTest {
 protected:
  // Both files are written before a test shows the dialog, so its first listing already finds a
  // level and an autosave.
  void SetUp() override {
    EditorSceneTest::SetUp();
    load = ui->loadMapWindow;
    WriteLevel("Beta.dmld");
    WriteLevel("Autosave #1.dmld");
  }
  std::vector<std::string> ListNames() const {
    std::vector<std::string> out;
    for (Button* b : load->mapList->Items()) out.push_back(b->gameObject()->name());
    std::sort(out.begin(), out.end());
    return out;
  }
  LoadMapUI* load = nullptr;
};

TEST_F(LoadDialogTest, TheAutosaveToggleListsAutosavesAndIsStoredOnlyOnLoad) {
  // The stored setting is written before the dialog is shown, because the toggle takes its state
  // from it on showing.
  MapEditorPrefs::SetShowAutosaveFiles(true);
  ui->ShowOnlyLoadDialog();
  ASSERT_TRUE(load->IsVisible());
  EXPECT_TRUE(load->showAutosaveFiles->isOn());
  EXPECT_EQ(ListNames(), (std::vector<std::string>{"Autosave #1", "Beta"}));
  load->showAutosaveFiles->SetIsOn(false);
  // The list follows the toggle at once, without the dialog being shown again.
  EXPECT_EQ(ListNames(), std::vector<std::string>{"Beta"});
  EXPECT_TRUE(MapEditorPrefs::showAutosaveFiles()) << "not stored by the toggle itself";
  ui->HideAll();
  ui->ShowOnlyLoadDialog();
  EXPECT_TRUE(load->showAutosaveFiles->isOn()) << "shown again from the stored setting";

  load->showAutosaveFiles->SetIsOn(false);
  load->mapName->SetText("Missing Level");
  load->buttonLoad->Press();
  // Pressing Load stores the toggle even though no level is found under the typed name.
  EXPECT_FALSE(MapEditorPrefs::showAutosaveFiles());
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(MessageText(),
            "No map descriptor was found with that name. Please try another name, or select a map from the list."
            "\r\n\r\nEntered name: 'Missing Level'");
  EXPECT_EQ(MessageTitle(), "NOT FOUND");
  Answer(Message().buttonOk.get());

  // A name that names no file at all is an error of the level files, shown with its type.
  load->mapName->SetText(" . ");
  load->buttonLoad->Press();
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(MessageText(),
            "An error occurred while trying to load the map descriptor.\r\n\r\nError:\r\ninvalid_argument: Map name is "
            "empty (or contains only spaces.) (Parameter 'mapName')");
  EXPECT_EQ(MessageTitle(), "ERROR");
  EXPECT_TRUE(load->IsVisible());
}

TEST_F(LoadDialogTest, AListedLevelOpensThroughTheLoadingScreenInTheDialogsMode) {
  ui->ShowOnlyLoadDialog();
  EXPECT_EQ(load->buttonLoad->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text(), "LOAD");
  // The mode is changed while the dialog is open, and the caption of its button follows at once.
  load->SetMode(SceneConstructor::Mode::Play);
  EXPECT_EQ(load->buttonLoad->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text(), "PLAY");
  for (Button* b : load->mapList->Items())
    if (b->gameObject()->name() == "Beta") b->Press();
  // Pressing a row only fills in the name; the level starts with the Load button.
  EXPECT_EQ(load->mapName->GetText(), "Beta");
  load->buttonLoad->Press();
  EXPECT_FALSE(MessageShown());
  // The game manager is not part of this scene: the start is what reached it.
  EXPECT_TRUE(Logged("StartLevel"));
  // The dialog was last in Play mode, so finding Edit afterwards shows that opening it through the
  // root resets the mode.
  ui->ShowOnlyLoadDialog();  // the root always opens it for editing
  EXPECT_EQ(load->mode, SceneConstructor::Mode::Edit);
}

}  // namespace
}  // namespace fp
