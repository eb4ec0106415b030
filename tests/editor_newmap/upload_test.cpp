// The level upload against the desktop workshop (a local folder, driven by its settings): the
// steps by the sanity rules and the connection, the staged items and their titles, the preview
// picture's checks, publishing into the item's staging folder (cleaned first, "level.dmld" for a
// level without a file), the upload's progress, and the failure texts with the time-out hint.
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "editor/editor_scene_constructor_v1.h"
#include "editor/map_descriptor.h"
#include "editor/map_editor.h"
#include "editor/meo_turret_spawner.h"
#include "editor/meo_vehicle_spawner.h"
#include "editor/ui/map_editor_ui.h"
#include "editor/ui/message_ui.h"
#include "editor/ui/progress_ui.h"
#include "editor/ui/upload_ui.h"
#include "editor/ui/window_frame.h"
#include "editor/validation_rule.h"
#include "engine/io/file.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/texture.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "mods/folder_mod_content.h"
#include "mods/steamworks_wrapper.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

namespace fs = std::filesystem;
// The fixture file is only a source: OpenValidLevel copies it into the level folder, so photos
// written beside the level never land among the fixtures.
const std::string LEVEL = std::string(FP_EDITOR_FIXTURES) + "/small_level.dmld";

// Encodes a picture of the given size without setting its pixels, because the checks below look at
// extension, dimensions and byte count, not at what the picture shows.
std::vector<uint8_t> Png(int w, int h) {
  Texture2D t(w, h);
  return t.EncodeToPNG();
}

// Each test drives the real MapEditor scene and reads the window's public members. The workshop is
// steered in two places: tests change WorkshopSettings::Current() before connecting, and
// upload->workshop->settings once a connection exists. Resetting upload->workshop is how they drop
// the connection again.
class UploadTest : public test::EngineTest {
 protected:
  // The order counts: components are registered before the content and scenes that use them, and
  // the log sink and workshop settings are in place before the MapEditor scene loads, so nothing
  // the scene does at start-up escapes them.
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    logId = Log::AddSink([this](const LogEntry& e) { logs.push_back(e.message); });
    WorkshopSettings& s = WorkshopSettings::Current();
    // Current() returns a reference to shared settings, so assigning a default object clears
    // whatever an earlier test set before the few values needed here are filled in.
    s = WorkshopSettings{};
    s.clientAvailable = true;
    s.userName = "Mapper";
    s.itemsFolder = dataDir() + "/Workshop";
    // The settings keep a plain pointer to this fixture's vector, so they must be reset before the
    // fixture is destroyed; TearDown does that.
    s.openedUrls = &opened;
    ASSERT_TRUE(SceneManager::LoadScene("MapEditor"));
    Frames(2);
    ui = MapEditorUI::Instance();
    ASSERT_NE(ui, nullptr);
    upload = FindObjectOfType<UploadUI>(true);
    ASSERT_NE(upload, nullptr);
  }
  // The sink captured this and the settings point at opened. Both are let go first, so nothing
  // logged while the engine shuts down reaches the fixture's vectors.
  void TearDown() override {
    Log::RemoveSink(logId);
    WorkshopSettings::Reset();
    EngineTest::TearDown();
  }
  // Time advances by a fixed 1/60 s a frame whatever the machine's speed: Frames(3) is 0.05 s of
  // engine time.
  static void Frames(int n = 1) { Engine::RunFrames(n, 1.0f / 60.0f); }
  // The small level as "Hill Fight" in the level folder, with its photo, opened in the editor.
  std::string OpenValidLevel() {
    fs::create_directories(MapDescriptor::DATA_PATH());
    const std::string path = MapDescriptor::DATA_PATH() + "/Hill Fight.dmld";
    // Without overwrite_existing, copy_file would throw if the level were already in the folder.
    fs::copy_file(LEVEL, path, fs::copy_options::overwrite_existing);
    // Both sides are above the 32-pixel limit, so the photo also passes the preview check. The
    // uneven 48 x 40 lets a test recognise this picture by its width.
    const std::vector<uint8_t> png = Png(48, 40);
    File::WriteAllBytes(path + ".png", png);
    // The builder below gets only the level's data, not its path, so the path is set by hand. The
    // photo is looked up beside it, and publishing takes the staged file's name from it.
    MapEditor::descriptorFilePath = path;
    EditorSceneConstructorV1 builder(std::make_shared<MapDescriptorDataV1>(*MapDescriptor::ReadFile(path)));
    builder.StartSceneConstruction();
    // Construction runs in slices: Step returns true while work remains, and EndSceneConstruction
    // may only follow once it has returned false.
    while (builder.Step()) {
    }
    builder.EndSceneConstruction();
    Frames(2);
    // The fixture's spawners stand outside the capture points' rings: without them the level passes.
    for (MeoVehicleSpawner* v : MapEditorObject::FindObjectsToSave<MeoVehicleSpawner>()) v->Delete();
    for (MeoTurretSpawner* t : MapEditorObject::FindObjectsToSave<MeoTurretSpawner>()) t->Delete();
    return path;
  }
  // A failed ASSERT in this helper leaves the helper alone; the calling test carries on with its
  // next line.
  void ShowUpload() {
    ui->ShowOnlyLevelDetails<UploadUI>();
    Frames(1);
    ASSERT_TRUE(upload->IsVisible());
  }
  static std::string MessageText() { return MessageUI::GetInstance()->messageLabel->text(); }
  static std::string MessageTitle() { return MessageUI::GetInstance()->GetFrame()->titleText->text(); }
  static bool MessageShown() { return MessageUI::GetInstance()->IsVisible(); }
  // Tests that wait for or assert a message need the previous one gone, or the old window would
  // satisfy the next MessageShown().
  static void CloseMessage() {
    MessageUI::GetInstance()->Hide();
    Frames(1);
  }
  std::vector<std::string> Options() const {
    std::vector<std::string> out;
    for (const auto& o : upload->dropdownItems->options()) out.push_back(o.text);
    return out;
  }
  // An unset reference counts as inactive, so a true result also shows that the panel is wired up.
  // Only the object's own flag is read, not its parents'.
  bool Active(const Ref<GameObject>& panel) const { return panel && panel->activeSelf(); }
  // Connected, with a freshly created item current.
  uint64_t ConnectAndCreate() {
    upload->buttonConnect->Press();
    Frames(1);
    upload->buttonCreateItem->Press();
    Frames(3);
    // Returns 0 when nothing was created. Callers compare with 1000, so a failed creation shows up
    // as a mismatch instead of reading through an empty currentItem.
    return upload->workshop->currentItem ? upload->workshop->currentItem->itemId : 0;
  }
  // Matches a whole line exactly and searches everything logged since SetUp, so a hit may come
  // from an earlier stage of the same test.
  bool Logged(const std::string& line) const { return std::find(logs.begin(), logs.end(), line) != logs.end(); }

  MapEditorUI* ui = nullptr;
  UploadUI* upload = nullptr;
  std::vector<std::string> opened, logs;
  int logId = 0;
};

// One window is walked through Validate, Connect, SelectItem and EnterDetails. Each stage builds
// on the state the one before left, so the blocks can't be reordered.
TEST_F(UploadTest, TheStepsFollowTheSanityRulesAndTheConnection) {
  // An empty level fails rules: the Validate step, whatever the connection.
  ShowUpload();
  EXPECT_EQ(upload->step, UploadUI::Step::Validate);
  EXPECT_EQ(upload->textProblemCounter->text(), UploadUI::FIX_PROBLEMS);
  std::vector<std::string> messages;
  for (const ValidationResult& p : upload->problems) messages.push_back(p.message);
  // Comparing whole vectors fixes the order as well as the content: the problems come in
  // alphabetical order of their rules' names.
  EXPECT_EQ(messages, (std::vector<std::string>{AtleastTwoCapturePoints::MESSAGE, BlueCapturePoint::MESSAGE, HasName::MESSAGE,
                                                HasPhoto::MESSAGE, RedCapturePoint::MESSAGE}));
  EXPECT_EQ(upload->listViewProblems->children().size(), messages.size());
  EXPECT_TRUE(upload->listViewProblems->gameObject()->activeSelf());
  EXPECT_TRUE(Active(upload->panelValidate));
  EXPECT_FALSE(Active(upload->panelConnect));
  upload->Connect();
  upload->Hide();
  ShowUpload();
  EXPECT_EQ(upload->step, UploadUI::Step::Validate) << "connected, but the rules still fail";

  // A valid level: no problems, and on to the connection.
  upload->Hide();
  // Drops the connection made above. If it were kept, the valid level would pass straight over the
  // Connect step checked below.
  upload->workshop.reset();
  OpenValidLevel();
  ShowUpload();
  EXPECT_EQ(upload->textProblemCounter->text(), UploadUI::NO_PROBLEMS);
  EXPECT_FALSE(upload->listViewProblems->gameObject()->activeSelf());
  EXPECT_EQ(upload->step, UploadUI::Step::Connect);
  EXPECT_TRUE(Active(upload->panelConnect));
  EXPECT_FALSE(Active(upload->panelSelectItem));

  // No client on this machine: it stays at Connect.
  WorkshopSettings::Current().clientAvailable = false;
  // No frame is run between the press and the checks: connecting finishes within the press, and so
  // do the status text and the step.
  upload->buttonConnect->Press();
  EXPECT_TRUE(Logged("Steamworks started? False"));
  EXPECT_EQ(upload->textConnectionStatus->text(), "Unable to connect to Steam");
  EXPECT_EQ(upload->step, UploadUI::Step::Connect);

  // Connected: no staged item yet, so the list says "Loading..." until one is created.
  WorkshopSettings::Current().clientAvailable = true;
  upload->buttonConnect->Press();
  EXPECT_TRUE(Logged("Steamworks started? True"));
  EXPECT_EQ(upload->textConnectionStatus->text(), "Connected to Steam as Mapper");
  EXPECT_EQ(upload->step, UploadUI::Step::SelectItem);
  EXPECT_TRUE(Active(upload->panelSelectItem));
  EXPECT_FALSE(Active(upload->panelEnterDetails));
  Frames(3);
  EXPECT_EQ(Options(), (std::vector<std::string>{"Loading..."}));
  // Connecting is enough for the staging folder to exist; no item has been created yet.
  EXPECT_TRUE(fs::is_directory(UploadUI::StagingFolderPath()));

  upload->buttonCreateItem->Press();
  Frames(3);
  ASSERT_TRUE(upload->workshop->HasCurrentItem());
  const uint64_t id = upload->workshop->currentItem->itemId;
  // The first id in an empty workshop folder. Its decimal form is also the name of the item's
  // staging folder, which is how staged items are found again later.
  EXPECT_EQ(id, 1000u);
  EXPECT_TRUE(fs::is_directory(UploadUI::StagingFolderPath() + "/1000"));
  EXPECT_EQ(upload->CurrentItemStagingPath(), UploadUI::StagingFolderPath() + "/1000");
  EXPECT_EQ(Options(), (std::vector<std::string>{"1000"}));  // untitled: the id alone
  EXPECT_EQ(upload->step, UploadUI::Step::EnterDetails);
  EXPECT_TRUE(Active(upload->panelEnterDetails));
  EXPECT_TRUE(Active(upload->panelPublish));
  EXPECT_TRUE(upload->buttonOpenItemPage->gameObject()->activeSelf());
  // A new item is not made public unasked; its photo is the level's.
  EXPECT_FALSE(upload->togglePublic->isOn());
  ASSERT_NE(upload->previewTexture, nullptr);
  // 48 is the width of the photo OpenValidLevel wrote. Nothing here called LoadImage, so the
  // window fetched the picture itself.
  EXPECT_EQ(upload->previewTexture->width(), 48);
}

TEST_F(UploadTest, StagedItemsAreListedByTitleAndIdAndFailuresAreShown) {
  OpenValidLevel();
  // Staged items 5 and 77 (and a folder that is no item); 77 was published as "Hill Fight".
  for (const char* f : {"5", "77", "notes", "18446744073709551616"}) fs::create_directories(UploadUI::StagingFolderPath() + "/" + f);
  fs::create_directories(dataDir() + "/Workshop/77");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the query reads it. Item 5 gets a folder but no item.json and is therefore listed by its id
  // alone.
  std::ofstream(dataDir() + "/Workshop/77/item.json") << R"({"title": "Hill Fight", "description": "Two hills", "visibility": 0})";
  fs::create_directories(dataDir() + "/Workshop/5");
  // The largest 64-bit value is accepted; one more overflows and gives no id. That is why the
  // folder with the larger name, like "notes", is missing from the list below.
  EXPECT_EQ(UploadUI::ParseItemId("18446744073709551615"), std::optional<uint64_t>(18446744073709551615ull));
  EXPECT_EQ(UploadUI::ParseItemId("18446744073709551616"), std::nullopt);
  EXPECT_EQ(UploadUI::ParseItemId("-5"), std::nullopt);
  EXPECT_EQ(UploadUI::ParseItemId("5a"), std::nullopt);
  ShowUpload();
  upload->buttonConnect->Press();
  Frames(3);
  EXPECT_EQ(Options(), (std::vector<std::string>{"5", "Hill Fight (77)"}));
  ASSERT_TRUE(upload->localItemIds.has_value());
  EXPECT_EQ(*upload->localItemIds, (std::vector<uint64_t>{5, 77}));
  // With no choice made yet, the first listed item becomes the current one.
  EXPECT_EQ(upload->workshop->currentItem->itemId, 5u);
  // The dropdown index is the position in localItemIds: index 1 is item 77. Selecting it fills the
  // fields from its stored details, where visibility 0 switches the public toggle on.
  upload->dropdownItems->SetValue(1);
  Frames(1);
  EXPECT_EQ(upload->workshop->currentItem->itemId, 77u);
  EXPECT_EQ(upload->inputName->text(), "Hill Fight");
  EXPECT_EQ(upload->inputDescription->text(), "Two hills");
  EXPECT_TRUE(upload->togglePublic->isOn());
  upload->buttonOpenItemPage->Press();
  EXPECT_EQ(opened.back(), std::string(SteamworksWrapper::COMMUNITY_FILE_PAGE_URL) + "77");

  // A failed query empties the list; a failed create reports the wrapper's error.
  WorkshopSettings failing = upload->workshop->settings;
  // The connection already exists, so the change goes to the wrapper's own settings.
  upload->workshop->settings.queryResult = WorkshopResult::Fail;
  upload->buttonRefreshItems->Press();
  Frames(2);
  EXPECT_TRUE(Options().empty());
  Frames(3);
  EXPECT_TRUE(Options().empty()) << "no second query by itself";
  ASSERT_TRUE(MessageShown());
  // A failure text is the window's headline, a blank line, then the wrapper's error. Most results
  // are named after "error: ", while an I/O failure has a wording of its own, as the create cases
  // below show.
  EXPECT_EQ(MessageText(), std::string(UploadUI::QUERY_FAILED) + "\r\n\r\nItem query failed, error: Fail");
  EXPECT_EQ(MessageTitle(), "ERROR");
  CloseMessage();
  upload->workshop->settings.createResult = WorkshopResult::IOFailure;
  upload->buttonCreateItem->Press();
  Frames(2);
  EXPECT_EQ(MessageText(), std::string(UploadUI::CREATE_FAILED) + "\r\n\r\nCreate Item failed, IO Failure!");
  CloseMessage();
  upload->workshop->settings.createResult = WorkshopResult::Timeout;
  upload->buttonCreateItem->Press();
  Frames(2);
  // The time-out hint is spelled out here, whereas the publish test uses TIMEOUT_SUFFIX, so this
  // check is the one that pins the words the user sees.
  EXPECT_EQ(MessageText(), std::string(UploadUI::CREATE_FAILED) + "\r\n\r\nCreate Item failed, error: Timeout" +
                               "\r\n\r\nSince a timeout occured it could be necessary to wait a few minutes before trying again.");
  CloseMessage();

  // Without a client the item operations raise their texts.
  upload->workshop.reset();
  // A local pointer for the lambdas to copy, since a class member can't be captured by name. It
  // hides the fixture's ui until the end of this test.
  UploadUI* ui = upload;
  const std::function<void()> ops[] = {[ui] { ui->CreateItem(); }, [ui] { ui->OpenItemPage(); }};
  for (const auto& op : ops) {
    try {
      op();
      ADD_FAILURE() << "no error raised";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), UploadUI::NOT_INITIALIZED);
    }
  }
  EXPECT_THROW(upload->SelectItem(0), std::runtime_error);
  EXPECT_THROW(upload->CurrentItemStagingPath(), std::runtime_error);
  upload->buttonCreateItem->Press();  // through the button: shown, not thrown
  EXPECT_EQ(MessageText(), UploadUI::NOT_INITIALIZED);
}

TEST_F(UploadTest, ThePreviewPictureIsCheckedBeforeItIsShown) {
  const std::string dir = dataDir() + "/pictures";
  fs::create_directories(dir);
  // Padding only ever lengthens: zero bytes are added after the picture's end, so it still decodes
  // while the file reaches an exact size. The path is returned so the case table can write its
  // files as it is built.
  auto write = [&](const std::string& name, std::vector<uint8_t> bytes, size_t padTo = 0) {
    if (padTo > bytes.size()) bytes.resize(padTo, 0);
    File::WriteAllBytes(dir + "/" + name, bytes);
    return dir + "/" + name;
  };
  struct Case {
    std::string path;
    const char* error;  // none: accepted
  };
  // Both sides must exceed 32: 33 x 33 passes, while 33 x 32 and 32 x 33 fail on one side each.
  // The extension is compared without regard to case and decides before the content does:
  // photo.jpg holds valid PNG bytes and is still refused, and text.png gets past the name only to
  // fail decoding.
  const std::vector<Case> cases = {
      {write("ok.png", Png(33, 33)), nullptr},
      {write("upper.PNG", Png(40, 34)), nullptr},
      {write("square.png", Png(32, 32)), UploadUI::IMAGE_TOO_SMALL},
      {write("flat.png", Png(33, 32)), UploadUI::IMAGE_TOO_SMALL},
      {write("narrow.png", Png(32, 33)), UploadUI::IMAGE_TOO_SMALL},
      {write("photo.jpg", Png(40, 40)), UploadUI::IMAGE_NOT_PNG},
      {"", UploadUI::IMAGE_PATH_EMPTY},
      {write("text.png", {'h', 'e', 'l', 'l', 'o'}), UploadUI::IMAGE_NOT_VALID},
      // The size check: 999,999 bytes pass it (a picture padded after its end), 1,000,000 do not.
      {write("big.png", Png(40, 40), 999999), nullptr},
      {write("huge.png", Png(40, 40), 1000000), UploadUI::IMAGE_TOO_LARGE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (!c.error) {
      std::shared_ptr<Texture2D> t = UploadUI::LoadPreviewImage(c.path);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->name(), c.path);
      continue;
    }
    try {
      UploadUI::LoadPreviewImage(c.path);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
  // Through the window: the level's own photo, shown as the preview or refused in a message.
  const std::string level = OpenValidLevel();
  const std::vector<uint8_t> tiny = Png(20, 20);
  File::WriteAllBytes(level + ".png", tiny);
  // LoadPreviewImage throws, but LoadImage turns the error into a message under its own headline
  // and leaves no preview set.
  upload->LoadImage();
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(MessageText(), std::string("Unable to load image file.\r\n\r\n") + UploadUI::IMAGE_TOO_SMALL);
  EXPECT_EQ(MessageTitle(), "ERROR");
  EXPECT_EQ(upload->previewTexture, nullptr);
  CloseMessage();
  const std::vector<uint8_t> fine = Png(64, 40);
  File::WriteAllBytes(level + ".png", fine);
  upload->LoadImage();
  ASSERT_NE(upload->previewTexture, nullptr);
  EXPECT_EQ(upload->imagePreview->texture, upload->previewTexture);
}

TEST_F(UploadTest, PublishStagesTheLevelAloneAndFollowsTheUpload) {
  const std::string level = OpenValidLevel();
  // Set before ConnectAndCreate, because the wrapper comes into being when the window connects.
  WorkshopSettings::Current().uploadTotalBytes = 250000;
  WorkshopSettings::Current().uploadUpdates = 4;
  ShowUpload();
  const uint64_t id = ConnectAndCreate();
  ASSERT_EQ(id, 1000u);
  const std::string folder = upload->CurrentItemStagingPath();
  // Left by an earlier publish: another level file, removed before saving.
  File::WriteAllBytes(folder + "/Old Level.dmld", std::vector<uint8_t>{'{', '}'});
  upload->inputName->SetText("Hill Fight");
  upload->inputDescription->SetText("Two hills and a river");
  upload->inputChangelog->SetText("First version");
  upload->togglePublic->SetIsOn(true);
  upload->buttonPublish->Press();
  // Publishing runs over many frames, so the button is locked at once against a second start and
  // released when the work ends.
  EXPECT_FALSE(upload->buttonPublish->interactable());
  ProgressUI* progress = ui->progressWindow.get();
  std::vector<float> seen;
  bool uploadingShown = false;
  // Waiting for the message as well covers the gap between the end of the upload and the report.
  // The cap of 600 frames, 10 s of engine time, turns a hang into a failed check.
  for (int i = 0; i < 600 && (upload->isPublishing() || upload->workshop->uploadInProgress || !MessageShown()); ++i) {
    Frames(1);
    // Samples count only under the upload's own title and label, so progress shown for another
    // stage can't get into seen.
    if (upload->workshop->uploadInProgress && progress->IsVisible() &&
        progress->GetFrame()->titleText->text() == "UPLOADING" && progress->statusLabel->text() == "Uploading item to Steam Workshop") {
      uploadingShown = true;
      seen.push_back(progress->progress());
    }
  }
  EXPECT_TRUE(uploadingShown);
  // Four pumps of 62,500 bytes each: counted in whole thousands, 62/250, 125/250, 187/250.
  ASSERT_FALSE(seen.empty());
  // 62,500 bytes is 62.5 thousand, cut to 62, and 62 / 250 = 0.248; 187.5 is cut to 187, giving
  // 0.748, where rounding would give 188 and 0.752. The search compares floats exactly.
  EXPECT_NE(std::find(seen.begin(), seen.end(), 0.248f), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), 0.5f), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), 0.748f), seen.end());
  // Equal neighbours are allowed, since several frames may show the same progress; only a step
  // backwards fails.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // Joined through fs::path so that the separator matches the platform's in the logged line.
  EXPECT_TRUE(Logged("Staging descriptor path: " + (fs::path(folder) / "Hill Fight.dmld").string()));
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(MessageText(), UploadUI::PUBLISHED);
  EXPECT_EQ(MessageTitle(), "SUCCESS");
  EXPECT_FALSE(progress->IsVisible());
  EXPECT_TRUE(upload->buttonPublish->interactable());
  // Nobody pressed the page button here: a successful publish opens the item's page itself.
  EXPECT_EQ(opened.back(), std::string(SteamworksWrapper::COMMUNITY_FILE_PAGE_URL) + "1000");
  // The folder holds exactly the level and its icon.
  FolderModContent staged(folder);
  // The icon isn't counted in allContent, so a size of 1 means the level alone and shows that "Old
  // Level.dmld" was removed.
  ASSERT_EQ(staged.allContent.size(), 1u);
  EXPECT_EQ(staged.allContent[0].filename().string(), "Hill Fight.dmld");
  EXPECT_TRUE(staged.HasIconImage());
  EXPECT_FALSE(staged.HasDisallowedFiles());
  // If the editor's path followed the staged copy, the next ordinary save would go into the
  // staging folder instead of the user's level.
  EXPECT_EQ(MapEditor::descriptorFilePath, level) << "the open level keeps its own file";
  const MapDescriptorDataV1 saved = *MapDescriptor::ReadFile(folder + "/Hill Fight.dmld");
  EXPECT_FALSE(saved.capturePoints.empty());
  // What the service got.
  ASSERT_EQ(upload->workshop->submittedUpdates.size(), 1u);
  const SteamworksWrapper::ItemUpdate& u = upload->workshop->submittedUpdates[0];
  EXPECT_EQ(u.itemId, 1000u);
  EXPECT_EQ(u.title, std::optional<std::string>("Hill Fight"));
  EXPECT_EQ(u.description, std::optional<std::string>("Two hills and a river"));
  EXPECT_EQ(u.tags, std::optional<std::vector<std::string>>({"Level Descriptor", "Maps"}));
  EXPECT_EQ(u.visibility, std::optional<int>(0));  // public
  // The picture sent is the copy staged as icon.png, not the photo beside the level.
  EXPECT_EQ(u.previewImagePath, std::optional<std::string>(folder + "/icon.png"));
  EXPECT_EQ(u.contentFolder, folder);
  EXPECT_EQ(u.changeNote, "First version");
  // The desktop workshop now holds the published item.
  EXPECT_TRUE(fs::is_regular_file(dataDir() + "/Workshop/1000/Hill Fight.dmld"));
}

TEST_F(UploadTest, PublishFailuresAreReportedAndANewLevelIsStagedAsLevelDmld) {
  OpenValidLevel();
  ShowUpload();
  ASSERT_EQ(ConnectAndCreate(), 1000u);
  const std::string folder = upload->CurrentItemStagingPath();
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string message;
  };
  // The rows depend on their order. Each arrange runs in the loop, not when the table is built,
  // and its effect lasts: the second row has to delete the first row's file, and the third
  // replaces the second's result.
  const std::vector<Case> cases = {
      {"a file of a kind no mod may hold",
       [&] { File::WriteAllBytes(folder + "/tool.exe", std::vector<uint8_t>{1}); },
       std::string(UploadUI::PREPARE_FAILED) + UploadUI::DISALLOWED_STAGED},
      {"a time-out",
       [&] {
         // Publishing's own cleaning leaves this file where it is, as the first case relies on, so
         // it has to be removed by hand.
         fs::remove(folder + "/tool.exe");
         upload->workshop->settings.submitResult = WorkshopResult::Timeout;
       },
       std::string(UploadUI::SUBMIT_FAILED) + "\r\n\r\nSubmit Item failed, error: Timeout" + UploadUI::TIMEOUT_SUFFIX},
      {"an I/O failure", [&] { upload->workshop->settings.submitResult = WorkshopResult::IOFailure; },
       std::string(UploadUI::SUBMIT_FAILED) + "\r\n\r\nSubmit Item failed, IO Failure!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    upload->Publish();
    for (int i = 0; i < 600 && (upload->isPublishing() || upload->workshop->uploadInProgress); ++i) Frames(1);
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(MessageText(), c.message);
    EXPECT_EQ(MessageTitle(), "ERROR");
    EXPECT_TRUE(upload->buttonPublish->interactable());
    CloseMessage();
  }
  // A level never saved: staged as "level.dmld", without a picture; the old level file goes.
  upload->workshop->settings.submitResult = WorkshopResult::OK;
  // An empty path is what marks a level as never saved.
  MapEditor::descriptorFilePath.clear();
  upload->previewTexture.reset();
  // An icon left by the publishes above would make HasIconImage true below, whatever the last
  // publish did.
  fs::remove(folder + "/icon.png");
  upload->Publish();
  for (int i = 0; i < 600 && (upload->isPublishing() || upload->workshop->uploadInProgress); ++i) Frames(1);
  EXPECT_EQ(MessageText(), UploadUI::PUBLISHED);
  FolderModContent staged(folder);
  ASSERT_EQ(staged.allContent.size(), 1u);
  EXPECT_EQ(staged.allContent[0].filename().string(), "level.dmld");
  EXPECT_FALSE(staged.HasIconImage());
  EXPECT_EQ(upload->workshop->submittedUpdates.back().previewImagePath, std::nullopt);
  // The public toggle was never switched on in this test, so the update carries 2 where the public
  // one carried 0.
  EXPECT_EQ(upload->workshop->submittedUpdates.back().visibility, std::optional<int>(2));  // private
  // Without a current item the preparation stops at once.
  upload->workshop->currentItem.reset();
  upload->Publish();
  Frames(3);
  // The success message was not closed, so this text must have replaced it.
  EXPECT_EQ(MessageText(), std::string(UploadUI::PREPARE_FAILED) + UploadUI::NO_CURRENT_ITEM);
}

}  // namespace
}  // namespace fp
