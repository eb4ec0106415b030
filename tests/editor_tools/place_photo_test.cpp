// The place tool's press, drag and release rules and the photo tool's view, hint and picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "editor/meo_capture_point.h"
#include "editor/photo_tool.h"
#include "editor/place_tool.h"
#include "editor/terrain_tool.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tools_fixture.h"

namespace fp {
namespace {

using test::ToolsTest;

// Tests the place, terrain and photo tools by feeding pointer, key and wheel input through the
// shared tools fixture and reading the editor's state afterwards. Placing starts from a preview
// handed to the tool, and the results are read from the selection, the undo history and the
// objects due to be saved. A recording brush stands in for a real terrain brush, and this
// recording interface keeps what the photo tool reports. The photo tests also write to a temporary
// folder and steer the tool through the editor's static descriptor path, so each of them sets that
// path before it enters the tool.
struct MessagesUI : IEditorInterface {
  std::vector<std::string> messages, dialogs;
  void ShowMessage(const std::string& text, const std::string& title) override { dialogs.push_back(title + "|" + text); }
  bool IsSaveDialogVisible() const override { return false; }
  void ShowSaveDialogAndQuickSave() override {}
  void ShowSystemMessage(const std::string& t) override { messages.push_back(t); }
  void ShowProgress(const std::string&) override {}
  void SetProgress(const std::string&, float) override {}
  void HideProgress() override {}
};

class PlaceToolTest : public ToolsTest {
 protected:
  // The capture point made here becomes the tool's preview, not the placed object; a release puts
  // down a copy of it.
  MeoCapturePoint* StartPlacing() {
    MeoCapturePoint* p = MeoCapturePoint::Create(assistant->lateAwake->transform());
    tools->SwitchToPlaceTool(std::vector<MapEditorObject*>{p});
    return p;
  }
  PlaceTool::Placeholder* placeholder() { return tools->placeTool->placeholder(); }
};

TEST_F(PlaceToolTest, AMoveOfFiftyPixelsOrLessPlacesUnrotatedAtThePressPoint) {
  StartPlacing();
  PointAt(ScreenOf(Vector3(4, 0, 4)));
  // The position is kept before the press, because both the placeholder during the drag and the
  // placed object are compared with it.
  const Vector3 pressed = placeholder()->transform()->position();
  Press();
  Drag(Vector2(30, 30), 3);  // 42 pixels away
  EXPECT_EQ(placeholder()->transform()->position(), pressed) << "the placeholder stays during a drag";
  Release();
  ASSERT_EQ(editor->GetSelection().GetLength(), 1);
  Transform* placed = editor->GetSelection().GetObjects().front()->transform();
  EXPECT_NEAR(Vector3::Distance(placed->position(), pressed), 0.0f, 1e-4f);
  // A drag of 42 pixels is under the limit, so a shaky click does not leave the object slightly
  // turned.
  EXPECT_NEAR(Quaternion::Angle(placed->rotation(), Quaternion::identity()), 0.0f, 0.01f);
  EXPECT_EQ(tools->GetCurrentKind(), ToolKind::Noop);
}

TEST_F(PlaceToolTest, BeyondFiftyPixelsTheTurnStartsWithoutAJumpThenFollowsTheCursor) {
  StartPlacing();
  PointAt(ScreenOf(Vector3(0, 0, 0)));
  const Vector3 pressed = placeholder()->transform()->position();
  Press();
  Drag(Vector2(120, 0));
  EXPECT_NEAR(Quaternion::Angle(placeholder()->transform()->rotation(), Quaternion::identity()), 0.0f, 0.01f)
      << "the first frame past 50 pixels only takes the offset";
  Drag(Vector2(0, 120));  // round towards +z: a turn
  const float yaw = placeholder()->transform()->eulerAngles().y;
  // Euler angles may come back as 350 instead of -10, so the smaller of yaw and 360 - yaw measures
  // the turn in either direction.
  EXPECT_GT(std::min(yaw, 360.0f - yaw), 10.0f);
  // The turn is the cursor's bearing from the press point now less its bearing when the offset
  // was taken: atan2(press.z - q.z, q.x - press.x), in degrees.
  auto bearing = [&](Vector2 screen) {
    const Ray r = camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
    // The ray is followed to height zero: origin.y + t * direction.y = 0 gives t = -origin.y /
    // direction.y. From a height of 20 with a direction of -0.5 in y, t is 40.
    const Vector3 q = r.GetPoint(-r.origin.y / r.direction().y);
    // The factor 57.29578 is 180 / pi and turns radians into degrees, which AngleAxis takes.
    return std::atan2(pressed.z - q.z, q.x - pressed.x) * 57.29578f;
  };
  const Vector2 start = ScreenOf(Vector3(0, 0, 0));
  // The offset was taken at the end of the first drag, 120 pixels to the right, so that bearing is
  // subtracted and not the one at the press point.
  const float expected = bearing(start + Vector2(120, 120)) - bearing(start + Vector2(120, 0));
  EXPECT_NEAR(Quaternion::Angle(placeholder()->transform()->rotation(), Quaternion::AngleAxis(expected, Vector3::up())), 0.0f, 1.0f);
  // The turn is copied before the release, because placing leaves the tool and sets the
  // placeholder back to no rotation.
  const Quaternion turn = placeholder()->transform()->rotation();
  Release();
  Transform* placed = editor->GetSelection().GetObjects().front()->transform();
  EXPECT_NEAR(Quaternion::Angle(placed->rotation(), turn), 0.0f, 0.01f) << "placed with the turn of the drag";
  EXPECT_NEAR(Quaternion::Angle(placeholder()->transform()->rotation(), Quaternion::identity()), 0.0f, 0.01f)
      << "leaving the tool resets the placeholder";
}

TEST_F(PlaceToolTest, WithShiftTheToolStaysWithItsPreviewsAndTheSelectionEmpty) {
  // A Ref is kept instead of a plain pointer because the preview is destroyed at the end of the
  // test, and a Ref then tests as false.
  Ref<MeoCapturePoint> preview = StartPlacing();
  Hold(KeyCode::LeftShift);
  PointAt(ScreenOf(Vector3(-5, 0, 0)));
  Press();
  Release();
  PointAt(ScreenOf(Vector3(5, 0, 0)));
  Press();
  Release();
  // Shift is let go only after the second release, since it decides on each placement whether the
  // tool stays.
  Let(KeyCode::LeftShift);
  EXPECT_EQ(tools->GetCurrentKind(), ToolKind::Place);
  EXPECT_TRUE(editor->GetSelection().Empty());
  EXPECT_EQ(editor->GetActionHistory().UndoCount(), 2u);
  EXPECT_EQ(MapEditorObject::FindObjectsToSave<MeoCapturePoint>().size(), 2u) << "two placed, the preview not saved";
  EXPECT_TRUE(preview->IsPreview());
  tools->SwitchToNoopTool();
  // The frame lets the destruction of the previews take effect before the reference is tested.
  Step(1);
  EXPECT_FALSE(preview) << "leaving the tool destroys the previews";
}

TEST_F(PlaceToolTest, DuplicatingTheSelectionHandsItsCopiesToThePlaceToolAndEscapeDropsThem) {
  MeoCapturePoint* original = MeoCapturePoint::Create(assistant->lateAwake->transform());
  original->transform()->SetPosition(Vector3(-6, 0, 0));
  editor->SelectSingle(original->GetSelectableObject());
  Shortcut(KeyCode::B);
  ASSERT_EQ(tools->GetCurrentKind(), ToolKind::Place);
  EXPECT_TRUE(editor->GetSelection().Empty());
  ASSERT_EQ(placeholder()->previews().size(), 1u);
  // The preview must be a new object: if the original itself were handed over, it would follow the
  // cursor and leave its place.
  EXPECT_NE(placeholder()->previews().front(), original);
  PointAt(ScreenOf(Vector3(6, 0, 0)));
  Press();
  Release();
  EXPECT_EQ(MapEditorObject::FindObjectsToSave<MeoCapturePoint>().size(), 2u) << "the original and the placed copy";
  EXPECT_EQ(original->transform()->position(), Vector3(-6, 0, 0));

  // Placing the first copy changed the selection, so the original is selected again before the
  // second duplicate.
  editor->SelectSingle(original->GetSelectableObject());
  Shortcut(KeyCode::B);
  ASSERT_EQ(tools->GetCurrentKind(), ToolKind::Place);
  Ref<MapEditorObject> preview = placeholder()->previews().front();
  Tap(KeyCode::Escape);
  EXPECT_EQ(tools->GetCurrentKind(), ToolKind::Noop);
  Step(1);
  EXPECT_FALSE(preview);
  // Still the original and the first copy, so the dropped duplicate was neither placed nor left
  // behind as an object to save.
  EXPECT_EQ(MapEditorObject::FindObjectsToSave<MeoCapturePoint>().size(), 2u) << "nothing placed";
}

TEST_F(PlaceToolTest, NothingToPlaceLeavesTheToolAndTheSelectionAlone) {
  SelectableObject* box = MakeBox("Box", Vector3(0, 1, 0));
  editor->SelectSingle(box);
  tools->SwitchToTranslateTool();
  const int changes = toolChanges;
  tools->SwitchToPlaceTool(std::vector<MapEditorObject*>{});
  // A list holding only a null counts as empty too. It must be recognised before the switch, or
  // the translate tool and the selection would already be gone.
  tools->SwitchToPlaceTool(std::vector<MapEditorObject*>{nullptr});
  EXPECT_EQ(tools->GetCurrentKind(), ToolKind::Translate);
  EXPECT_EQ(toolChanges, changes);
  EXPECT_TRUE(editor->GetSelection().Contains(box));
}

TEST_F(ToolsTest, TheTerrainAndPhotoToolsClearTheSelectionAndTurnOffSceneSelection) {
  GameObject* photo = GameObject::Create("Photo Tool");
  photo->transform()->SetParent(tools->transform(), false);
  tools->photoTool = photo->AddComponent<PhotoTool>();
  struct Case {
    ToolKind kind;
    bool terrainSidebar;
  };
  for (const Case& c : {Case{ToolKind::TerrainHeight, true}, Case{ToolKind::TerrainAlpha, true}, Case{ToolKind::Photo, false}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // A new box is selected in each pass, so an empty selection afterwards can only come from the
    // switch.
    editor->SelectSingle(MakeBox("Box", Vector3(0, 1, 0)));
    tools->SwitchTo(c.kind);
    EXPECT_EQ(tools->GetCurrentKind(), c.kind);
    EXPECT_TRUE(editor->GetSelection().Empty());
    EXPECT_EQ(tools->IsCurrent<IShowTerrainSidebar>(), c.terrainSidebar);
    EXPECT_FALSE(tools->IsCurrent<IShowPropertiesSidebarUI>());
    // Changing the selection is refused while either terrain tool is current, but this query still
    // allows it for the photo tool.
    EXPECT_EQ(tools->IsSelectionChangeAllowed(), !c.terrainSidebar);
    tools->SwitchToNoopTool();
  }
}

// Counts the activation calls and keeps a copy of every frame it is handed, so a test can look at
// the latest one and also see when none arrived.
struct RecordingBrush : ITerrainBrush {
  int activated = 0, deactivated = 0;
  std::vector<TerrainToolFrame> frames;
  void OnToolActivated(TerrainTool&) override { ++activated; }
  void OnToolDeactivated(TerrainTool&) override { ++deactivated; }
  void Frame(TerrainTool&, const TerrainToolFrame& f) override { frames.push_back(f); }
};

TEST_F(ToolsTest, ATerrainToolHandsItsBrushTheCursorPointTheButtonAndCtrlAndFollowsThePoint) {
  RecordingBrush brush;
  tools->terrainHeightTool->SetBrush(&brush);
  tools->SwitchToTerrainHeightTool();
  EXPECT_EQ(brush.activated, 1);
  PointAt(ScreenOf(Vector3(3, 0, 2)));
  ASSERT_FALSE(brush.frames.empty());
  EXPECT_TRUE(brush.frames.back().onTerrain);
  EXPECT_FALSE(brush.frames.back().drag);
  EXPECT_NEAR(brush.frames.back().point.x, 3.0f, 0.08f);
  // The tool's own transform is moved to the same point the brush receives, so anything attached
  // to the tool follows the cursor.
  EXPECT_EQ(tools->terrainHeightTool->transform()->position(), brush.frames.back().point);
  // Ctrl goes down before the button, so the frame recorded for the press carries both the drag
  // and the modifier.
  Hold(KeyCode::LeftControl);
  Press();
  EXPECT_TRUE(brush.frames.back().drag);
  EXPECT_TRUE(brush.frames.back().modifier);
  Release();
  Let(KeyCode::LeftControl);
  PointAt(Vector2(640, 710));  // above the horizon: the ground's plane is not met
  // The count is taken after the pointer has moved, so frames run during the move itself do not
  // disturb the comparison.
  const size_t n = brush.frames.size();
  Step(1);
  EXPECT_EQ(brush.frames.size(), n) << "no point, no frame for the brush";
  Hold(KeyCode::Escape);
  EXPECT_EQ(tools->GetCurrentKind(), ToolKind::Noop);
  // Leaving through Escape must tell the brush once; a brush that is not told could keep a stroke
  // open.
  EXPECT_EQ(brush.deactivated, 1);
  Let(KeyCode::Escape);
}

class PhotoToolTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    // The editor holds a plain pointer to this fixture's member, so TearDown clears it before the
    // member goes away.
    editor->editorUI = &ui;
    GameObject* photo = GameObject::Create("Photo Tool");
    photo->transform()->SetParent(tools->transform(), false);
    GameObject* edge = GameObject::CreateWith<RectTransform>("Edge Canvas");
    edge->transform()->SetParent(photo->transform(), false);
    edge->AddComponent<Canvas>();
    GameObject* flash = GameObject::CreateWith<RectTransform>("Flash");
    flash->transform()->SetParent(edge->transform(), false);
    flash->AddComponent<Image>();
    GameObject* hint = GameObject::CreateWith<RectTransform>("Hint");
    hint->transform()->SetParent(edge->transform(), false);
    hint->AddComponent<Text>();
    // The overlay starts hidden, so finding it active later shows that the tool itself turned it
    // on.
    edge->SetActive(false);
    PhotoTool* p = photo->AddComponent<PhotoTool>();
    p->edgeCanvas = edge;
    tools->photoTool = p;
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    dir = std::filesystem::temp_directory_path() / ("fp_photo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    editor->editorUI = nullptr;
    std::error_code ec;
    // The overload with an error code does not throw, so a failed removal cannot stop the base
    // class from tearing down.
    std::filesystem::remove_all(dir, ec);
    ToolsTest::TearDown();
  }
  PhotoTool* photo() { return tools->photoTool.get(); }
  MessagesUI ui;
  std::filesystem::path dir;
};

TEST_F(PhotoToolTest, WithoutASavedLevelTheHintAsksToSaveAndSpaceWritesNothing) {
  // The path is static and outlives a single test, so it is cleared here instead of being taken as
  // empty.
  MapEditor::descriptorFilePath.clear();
  tools->SwitchToPhotoTool();
  EXPECT_TRUE(photo()->edgeCanvas->activeSelf());
  EXPECT_EQ(photo()->hintText()->text(), "PLEASE SAVE YOUR MAP BEFORE TAKING PHOTO");
  // Without a saved level the flash image serves as a half-transparent red tint; with one it
  // starts as fully transparent white.
  EXPECT_EQ(photo()->flashImage()->color(), Color(0.5f, 0, 0, 0.4f));
  Tap(KeyCode::Space);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(PhotoTool::DescriptorHasIconFile());
  EXPECT_EQ(photo()->flashImage()->color(), Color(0.5f, 0, 0, 0.4f)) << "no flash";
}

TEST_F(PhotoToolTest, WithASavedLevelSpaceWritesTheIconBesideItFlashesAndSaysSo) {
  MapEditor::descriptorFilePath = (dir / "Harbour.dmld").string();
  // The extension is added to the whole file name and does not replace .dmld, so the icon's name
  // still shows which level it belongs to.
  EXPECT_EQ(PhotoTool::DescriptorIconFilePath(), (dir / "Harbour.dmld.png").string());
  tools->SwitchToPhotoTool();
  EXPECT_EQ(photo()->hintText()->text(), "PRESS SPACE TO TAKE PHOTO");
  EXPECT_EQ(photo()->flashImage()->color(), Color(1, 1, 1, 0));
  // The key is held, not tapped, so the flash is checked on the frame of the shot before more
  // frames fade it.
  Hold(KeyCode::Space);
  EXPECT_TRUE(PhotoTool::DescriptorHasIconFile());
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Map icon was saved"});
  EXPECT_GT(photo()->flashImage()->color().a, 0.5f);
  Let(KeyCode::Space);
  Step(30);
  EXPECT_EQ(photo()->flashImage()->color().a, 0.0f) << "the flash fades within 0.2 s";
  ASSERT_TRUE(photo()->iconTexture());
  EXPECT_EQ(photo()->iconTexture()->width(), 485);
  EXPECT_EQ(photo()->iconTexture()->height(), 300);
}

TEST_F(PhotoToolTest, AnIconThatCannotBeWrittenShowsTheErrorAndTheEditorGoesOn) {
  // The parent folder does not exist, so opening the icon file fails while the level still counts
  // as saved and the shot is attempted.
  MapEditor::descriptorFilePath = (dir / "no such folder" / "Harbour.dmld").string();
  tools->SwitchToPhotoTool();
  Tap(KeyCode::Space);
  ASSERT_EQ(ui.dialogs.size(), 1u);
  const std::string prefix = "Error|An error occurred while trying to save the map icon.\r\n\r\nError:\r\n";
  // Only the fixed opening is compared, because the error text after it depends on the system.
  EXPECT_EQ(ui.dialogs[0].substr(0, prefix.size()), prefix);
  EXPECT_NE(ui.dialogs[0].find(": "), std::string::npos) << "the exception's type and message follow";
  EXPECT_TRUE(ui.messages.empty()) << "no success notice";
  EXPECT_EQ(photo()->flashImage()->color(), Color(1, 1, 1, 0)) << "no flash";
  EXPECT_EQ(tools->GetCurrentKind(), ToolKind::Photo);
}

TEST_F(PhotoToolTest, TheWheelZoomsWithinTwoToNinetyAndLeavingSetsSixtyAgain) {
  MapEditor::descriptorFilePath = (dir / "Harbour.dmld").string();
  tools->SwitchToPhotoTool();
  Camera* cam = photo()->camera();
  ASSERT_EQ(cam, camera.get()) << "without a camera of its own it frames the editor's view";
  cam->fieldOfView = 60;
  struct Case {
    float scroll, fov;
  };
  // The cases build on each other, with the scroll subtracted from the angle: 60 - 10 = 50, 50 -
  // 100 is held at 2, 2 + 30 = 32, and 32 + 500 is held at 90.
  for (const Case& c : {Case{10, 50}, Case{100, 2}, Case{-30, 32}, Case{-500, 90}}) {
    InputSimulator::Scroll(Vector2(0, c.scroll));
    Step(1);
    EXPECT_FLOAT_EQ(cam->fieldOfView, c.fov) << c.scroll;
  }
  tools->SwitchToNoopTool();
  // The last case left the angle at 90, so a value of 60 shows a real reset. It matters because
  // the camera is the editor's own and the zoom would otherwise stay in the normal view.
  EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);
  EXPECT_FALSE(photo()->edgeCanvas->activeSelf());
}

}  // namespace
}  // namespace fp
