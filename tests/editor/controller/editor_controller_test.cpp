// The editor controller and its input as a user drives them through the window's input path:
// focus rules, drags that cross the interface, camera flight, click and band selection, the
// clipboard, deletion, undo, autosave, the editor settings and the navigation boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ai/pathfinding_box.h"
#include "editor/map_descriptor.h"
#include "editor/map_editor_assistant.h"
#include "editor/orthographic_camera.h"
#include "editor_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/math/animation_curve.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/ui/selectable.h"

namespace fp {
namespace {

using test::EditorTest;

// Stands in for the editor's windows and records what the editor asks of them. Opening the save
// dialog sets saveDialogVisible and nothing here clears it, so a second quick save in the same
// test meets an open dialog.
struct FakeUI : IEditorInterface {
  bool saveDialogVisible = false;
  int quickSaves = 0;
  // The progress list keeps the order of the calls, so a test can check that the display was
  // opened first and hidden last.
  std::vector<std::string> messages, progress;
  bool IsSaveDialogVisible() const override { return saveDialogVisible; }
  void ShowSaveDialogAndQuickSave() override {
    ++quickSaves;
    saveDialogVisible = true;
  }
  void ShowSystemMessage(const std::string& t) override { messages.push_back(t); }
  void ShowProgress(const std::string& t) override { progress.push_back("show " + t); }
  void SetProgress(const std::string& s, float) override { progress.push_back(s); }
  void HideProgress() override { progress.push_back("hide"); }
};

// The two flags are the answers a test wants the tools to give; the rest records calls. placed
// holds just the latest list, because each call replaces the one before.
struct FakeTools : IEditorTools {
  bool allowSelection = true, gizmoUnderCursor = false;
  int noop = 0;
  std::vector<SelectableObject*> placed;
  void SwitchToNoopTool() override { ++noop; }
  bool IsSelectionChangeAllowed() const override { return allowSelection; }
  void SwitchToPlaceTool(const std::vector<SelectableObject*>& o) override { placed = o; }
  bool TryActivateGizmo(const Ray&) override { return gizmoUnderCursor; }
};

class EditorControllerTest : public EditorTest {
 protected:
  // The base class creates the editor, so it runs before the interface and the listener are
  // attached. The listener captures this and counts every selection event, including those that
  // leave the selection as it was.
  void SetUp() override {
    EditorTest::SetUp();
    editor->editorUI = &ui;
    editor->onSelectionChanged.AddListener([this] { ++selectionEvents; });
  }
  void TearDown() override {
    // saveScene is static and would carry over to the next test, and some tests give it lambdas
    // that refer to their own locals. It is cleared before the base class tears the editor down.
    MapEditor::saveScene = nullptr;
    EditorTest::TearDown();
  }
  MeInput& in() { return *editor->GetInput(); }
  FakeUI ui;
  int selectionEvents = 0;
};

// ---- input

TEST_F(EditorControllerTest, TypingInAControlTurnsOffEverythingButQuickSaveAndCloseWindow) {
  // A selected Button is enough to count as focus on the interface; no real text field is needed.
  GameObject* field = GameObject::Create("Name Field");
  field->AddComponent<Button>();
  events->SetSelectedGameObject(field);
  const Vector3 start = flying->transform()->position();
  Hold(KeyCode::W);
  EXPECT_TRUE(in().IsFocusOnUI());
  EXPECT_FALSE(in().MoveCamera());
  Let(KeyCode::W);
  EXPECT_EQ(flying->transform()->position(), start) << "the camera stays while typing";
  Hold(KeyCode::Delete);
  EXPECT_FALSE(in().DeleteSelectedObjects());
  Let(KeyCode::Delete);
  // Escape has two meanings: while a control has the focus it may still close a window, but it no
  // longer puts the tool away.
  Hold(KeyCode::Escape);
  EXPECT_FALSE(in().DeactivateTool());
  EXPECT_TRUE(in().CloseWindow());
  Let(KeyCode::Escape);
  Hold(KeyCode::LeftControl);
  for (KeyCode k : {KeyCode::Z, KeyCode::Y, KeyCode::C, KeyCode::X, KeyCode::V, KeyCode::B}) {
    Hold(k);
    // The calls are joined with || so that one check proves none of the six answers to the key;
    // the key's number is printed on failure.
    EXPECT_FALSE(in().UndoAction() || in().RedoAction() || in().CopySelection() || in().CutSelection() || in().Paste() ||
                 in().DuplicateSelection())
        << static_cast<int>(k);
    Let(k);
  }
  EXPECT_EQ(in().speedMode(), MeInput::SpeedMode::Normal) << "Ctrl does not slow a camera that does not move";
  // Left Ctrl is still down from above, so this is Ctrl+S, which works in spite of the focus.
  Hold(KeyCode::S);
  EXPECT_TRUE(in().QuickSave());
  EXPECT_EQ(ui.quickSaves, 1);
  Let(KeyCode::S);
  Let(KeyCode::LeftControl);

  // Unfocused, the same keys answer.
  events->SetSelectedGameObject(nullptr);
  // The same key that had no effect on the speed under focus now selects the slow mode.
  Hold(KeyCode::LeftControl);
  EXPECT_EQ(in().speedMode(), MeInput::SpeedMode::Slow);
  Hold(KeyCode::Z);
  EXPECT_TRUE(in().UndoAction());
  Let(KeyCode::Z);
  Let(KeyCode::LeftControl);
  Hold(KeyCode::Escape);
  EXPECT_TRUE(in().DeactivateTool());
  Let(KeyCode::Escape);
}

TEST_F(EditorControllerTest, ADragThatStartsInTheSceneStaysADragOverTheInterface) {
  // In these tests (640, 360) lies over the scene and (100, 360) over the side panel.
  PointAt(Vector2(640, 360));
  Press();
  EXPECT_TRUE(in().DragObjectInScene());
  PointAt(Vector2(100, 360));  // over the side panel
  EXPECT_TRUE(in().IsMouseOverUI());
  EXPECT_TRUE(in().DragObjectInScene());
  EXPECT_TRUE(in().DragCursorOnUI());
  Release();
  EXPECT_FALSE(in().DragObjectInScene());

  // A press over the panel is no drag until the pointer reaches the scene, button held.
  Press();
  EXPECT_FALSE(in().DragObjectInScene());
  EXPECT_FALSE(in().ClickInScene());
  PointAt(Vector2(640, 360));
  EXPECT_TRUE(in().DragObjectInScene());
  // Click and drag are judged differently: the drag counts once the pointer is in the scene, but
  // the click does not, because the button went down over the panel.
  EXPECT_FALSE(in().ClickInScene());
  Release();

  // Right-button rotation stops over the interface.
  Press(1);
  EXPECT_TRUE(in().RotateCamera());
  PointAt(Vector2(100, 360));
  EXPECT_FALSE(in().RotateCamera());
  Release(1);
}

TEST_F(EditorControllerTest, KeysFlyTheCameraAtItsThreeSpeedsAndDiagonalsAreNoFaster) {
  // Flies with the given keys for a number of frames and returns the distance covered, then puts
  // the camera back so that each measurement starts from the same place.
  auto flown = [&](std::vector<KeyCode> keys, int frames) {
    const Vector3 start = flying->transform()->position();
    for (KeyCode k : keys) InputSimulator::PressKey(k);
    Step(1);  // the keys go down
    // Measured from after the frame in which the keys go down, so exactly the requested number of
    // frames counts.
    const Vector3 from = flying->transform()->position();
    Step(frames);
    const Vector3 moved = flying->transform()->position() - from;
    for (KeyCode k : keys) InputSimulator::ReleaseKey(k);
    // The frames after the release run before the position is reset, so any movement in them is
    // undone as well.
    Step(2);
    flying->transform()->SetPosition(start);
    return moved;
  };
  // Length of one frame in seconds. Ten frames at 40 units per second make 40 * 0.02 * 10 = 8
  // units.
  const float dt = 0.02f;
  const Vector3 w = flown({KeyCode::W}, 10);
  EXPECT_NEAR(w.magnitude(), 40.0f * dt * 10, 1e-3f);
  EXPECT_NEAR(Vector3::Dot(w.normalized(), flying->transform()->forward()), 1.0f, 1e-4f);
  EXPECT_NEAR(flown({KeyCode::W, KeyCode::D}, 10).magnitude(), w.magnitude(), 1e-3f) << "W+D as fast as W";
  // Opposite keys do not cancel out: A wins over D and, in the check after it, W wins over S.
  const Vector3 ad = flown({KeyCode::A, KeyCode::D}, 10);
  EXPECT_NEAR(Vector3::Dot(ad.normalized(), -flying->transform()->right()), 1.0f, 1e-4f) << "A and D together go left";
  EXPECT_NEAR(Vector3::Dot(flown({KeyCode::W, KeyCode::S}, 10).normalized(), flying->transform()->forward()), 1.0f, 1e-4f);
  EXPECT_NEAR(flown({KeyCode::LeftShift, KeyCode::W}, 10).magnitude(), 200.0f * dt * 10, 1e-2f);
  EXPECT_NEAR(flown({KeyCode::LeftControl, KeyCode::W}, 10).magnitude(), 10.0f * dt * 10, 1e-3f);
  // E moves along the camera's own up direction and not the world's. The camera is tilted, so just
  // the up.y share of the 4 units shows in y.
  EXPECT_NEAR(flown({KeyCode::E}, 5).y, 40.0f * dt * 5 * flying->transform()->up().y, 1e-3f);
}

TEST_F(EditorControllerTest, RightDragTurnsTheCameraAndPitchStopsStraightDown) {
  const Vector3 start = flying->eulerAngles;
  // 26.565 degrees is the arctangent of 0.5: the camera starts looking down one unit for every two
  // forward.
  EXPECT_NEAR(start.x, 26.565f, 0.01f);
  PointAt(Vector2(640, 360));
  Press(1);
  InputSimulator::MoveMouse(Vector2(100, 0));
  Step(1);
  // Read from the input instead of assuming what 100 pixels amount to, so the check depends only
  // on the 3 degrees per unit.
  const float dx = Input::GetAxisRaw("Mouse X");
  EXPECT_GT(dx, 0.0f);
  EXPECT_NEAR(flying->eulerAngles.y, start.y + 3.0f * dx, 1e-3f) << "3 degrees per unit of the raw axis";
  InputSimulator::MoveMouse(Vector2(0, -400));  // pulled down: the view tips past straight down
  Step(1);
  EXPECT_FLOAT_EQ(flying->eulerAngles.x, 90.0f);
  EXPECT_FLOAT_EQ(flying->eulerAngles.z, 0.0f);
  Release(1);

  struct Case {
    Vector3 in, out;
  };
  // Angles are wrapped to the range from -180 up to but not including 180 before pitch is limited
  // to 90 either way. A pitch of 180 becomes -180 and then -90; limiting first would give +90. A
  // yaw of 540 wraps to -180, and roll is always dropped.
  for (const Case& c : {Case{{-100, 370, 15}, {-90, 10, 0}}, Case{{180, -180, 0}, {-90, -180, 0}},
                        Case{{45, 540, 0}, {45, -180, 0}}, Case{{-135, 179.5f, 0}, {-90, 179.5f, 0}}}) {
    const Vector3 n = FlyingCamera::Normalise(c.in);
    EXPECT_NEAR(n.x, c.out.x, 1e-4f);
    EXPECT_NEAR(n.y, c.out.y, 1e-4f);
    EXPECT_EQ(n.z, 0.0f);
  }
}

TEST_F(EditorControllerTest, TheOrthographicSizeStaysWithinItsBoundsWhateverTheCurveGives) {
  GameObject* go = GameObject::Create("Top Camera");
  // Inactive until the curve and the starting size are set, because the zoom is worked out from
  // both once the camera becomes active.
  go->SetActive(false);
  Camera* cam = go->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 30.0f;
  auto* top = go->AddComponent<OrthographicCamera>();
  // The curve gives -1 + 4 * zoom, and the size is 100 times that, held between 0.1 and 100. Zoom
  // 0.3 gives 0.2 and so 20; zoom 0 gives -1, which is raised to 0.1; zoom 0.5 reaches 100
  // exactly.
  top->zoomToSizeCurve = AnimationCurve::Linear(0.0f, -1.0f, 1.0f, 3.0f);
  EXPECT_FLOAT_EQ(top->Size(0.0f), 0.1f);
  EXPECT_FLOAT_EQ(top->Size(1.0f), 100.0f);
  EXPECT_FLOAT_EQ(top->Size(2.0f), 100.0f);
  EXPECT_NEAR(top->Size(0.5f), 100.0f, 1e-4f);
  EXPECT_NEAR(top->Size(0.3f), 20.0f, 1e-3f);
  go->SetActive(true);
  Step(1);
  // 30 lies between size(33/99) = 33.3... and size(32/99) = 29.3...: the zoom is that interval's middle.
  EXPECT_NEAR(top->zoom, (32.0f + 33.0f) / 2.0f / 99.0f, 1e-5f);
  // Sizes never exceed 100, so no zoom produces 500 and the search falls back to the middle of the
  // range.
  EXPECT_FLOAT_EQ(top->ZoomForSize(500.0f), 0.5f) << "no interval holds it";
  PointAt(Vector2(640, 360));
  Press(1);
  // Far more than the full range of travel, to show that the zoom stops at its end; the move back
  // to the left does the same at the other end.
  InputSimulator::MoveMouse(Vector2(4000, 0));
  Step(1);
  EXPECT_FLOAT_EQ(top->zoom, 1.0f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 100.0f);
  InputSimulator::MoveMouse(Vector2(-9000, 0));
  Step(1);
  EXPECT_FLOAT_EQ(top->zoom, 0.0f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 0.1f);
  Release(1);
}

// ---- selection

TEST_F(EditorControllerTest, ClicksSelectTogglesWithCtrlAndEmptyGroundClears) {
  SelectableObject* a = MakeBox("A", Vector3(0, 1, 0));
  SelectableObject* b = MakeBox("B", Vector3(8, 1, 0));
  Step(1);
  ClickAt(ScreenOf(a->transform()->position()));
  EXPECT_TRUE(editor->GetSelection() == Selection({a}));
  EXPECT_TRUE(a->IsOutlineEnabled());
  // Held down across the next clicks, so each of them is a Ctrl-click.
  InputSimulator::PressKey(KeyCode::LeftControl);
  ClickAt(ScreenOf(b->transform()->position()));
  EXPECT_TRUE(editor->GetSelection() == Selection({a, b}));
  const int before = selectionEvents;
  ClickAt(ScreenOf(Vector3(-10, 0, 5)));  // Ctrl on empty ground
  EXPECT_TRUE(editor->GetSelection() == Selection({a, b})) << "a Ctrl-click on the ground keeps the selection";
  EXPECT_EQ(selectionEvents, before + 1) << "and still raises the event";
  ClickAt(ScreenOf(a->transform()->position()));
  EXPECT_TRUE(editor->GetSelection() == Selection({b})) << "Ctrl toggles";
  EXPECT_FALSE(a->IsOutlineEnabled());
  InputSimulator::ReleaseKey(KeyCode::LeftControl);
  // Lets the editor see the released key first, so the next click is a plain one.
  Step(1);
  ClickAt(ScreenOf(Vector3(-10, 0, 5)));
  EXPECT_TRUE(editor->GetSelection() == Selection::empty) << "a click on empty ground clears";
  EXPECT_FALSE(b->IsOutlineEnabled());
}

TEST_F(EditorControllerTest, APressOverTheInterfaceNeverSelectsAndAGizmoPressLeavesTheSelection) {
  SelectableObject* a = MakeBox("A", Vector3(0, 1, 0));
  Step(1);
  // The button goes down over the panel and comes up over the box. Where the press began decides,
  // so neither a click nor a band results.
  PointAt(Vector2(100, 360));
  Press();
  PointAt(ScreenOf(a->transform()->position()));
  Release();
  Step(1);
  EXPECT_TRUE(editor->GetSelection() == Selection::empty);
  EXPECT_FALSE(rectangle->gameObject()->activeSelf());

  FakeTools tools;
  tools.gizmoUnderCursor = true;
  // The editor is given the address of a local object, so the pointer is set back to null before
  // the test ends.
  editor->tools = &tools;
  PointAt(Vector2(640, 200));
  Press();
  // The pointer travels on and is released over the box, so this press would otherwise select it
  // by click or band.
  PointAt(Vector2(700, 260));
  PointAt(ScreenOf(a->transform()->position()));
  Release();
  EXPECT_TRUE(editor->GetSelection() == Selection::empty) << "the gizmo took the press";
  EXPECT_FALSE(rectangle->IsVisible());
  tools.gizmoUnderCursor = false;
  tools.allowSelection = false;
  ClickAt(ScreenOf(a->transform()->position()));
  EXPECT_TRUE(editor->GetSelection() == Selection::empty) << "the tool allows no selection change";
  tools.allowSelection = true;
  Hold(KeyCode::Escape);
  Let(KeyCode::Escape);
  EXPECT_EQ(tools.noop, 1) << "Escape returns to the neutral tool";
  editor->tools = nullptr;
}

TEST_F(EditorControllerTest, TheBandSelectsWhatItCoversAndCtrlAddsEachObjectOnce) {
  SelectableObject* a = MakeBox("A", Vector3(-3, 0, 0));
  SelectableObject* b = MakeBox("B", Vector3(3, 0, 0));
  SelectableObject* far = MakeBox("Far", Vector3(20, 0, 0));
  Step(1);
  const Vector2 pa = ScreenOf(a->transform()->position()), pb = ScreenOf(b->transform()->position());
  // Pulled up and to the left, from beyond B to beyond A.
  Band(Vector2(pb.x + 20, pb.y + 30), Vector2(pa.x - 20, pa.y - 30));
  EXPECT_TRUE(editor->GetSelection() == Selection({a, b}));
  EXPECT_TRUE(rectangle->IsVisible()) << "still shown in the frame of the release";
  Step(1);
  EXPECT_FALSE(rectangle->IsVisible()) << "the band vanishes on the frame after the release";
  InputSimulator::PressKey(KeyCode::LeftControl);
  // A band with Ctrl adds and does not toggle: A and B are covered a second time yet stay
  // selected, each listed once, unlike with a Ctrl-click.
  Band(Vector2(pa.x - 20, pa.y - 30), ScreenOf(far->transform()->position()) + Vector2(20, 30));
  EXPECT_TRUE(editor->GetSelection() == Selection({a, b, far}));
  InputSimulator::ReleaseKey(KeyCode::LeftControl);
  Step(1);
}

// ---- clipboard, delete, undo

TEST_F(EditorControllerTest, CutThenUndoRestoresAndTheClipboardStillPastes) {
  SelectableObject* a = MakeBox("A", Vector3(0, 1, 0));
  Step(1);
  editor->SelectSingle(a);
  Shortcut(KeyCode::X);
  EXPECT_TRUE(a->IsDeleted());
  EXPECT_TRUE(editor->GetSelection() == Selection::empty);
  ASSERT_EQ(editor->clipboardObjects().size(), 1u);
  EXPECT_FALSE(editor->clipboardObjects()[0]->gameObject()->activeInHierarchy()) << "the copy waits under the clipboard";
  // The whole cut is one step in the history, so a single undo brings back both the object and the
  // selection.
  EXPECT_EQ(editor->GetActionHistory().UndoCount(), 1u);
  Shortcut(KeyCode::Z);
  EXPECT_FALSE(a->IsDeleted());
  EXPECT_TRUE(editor->GetSelection() == Selection({a}));
  // The clipboard is not part of the history; undoing the cut leaves its copy in place.
  EXPECT_EQ(editor->clipboardObjects().size(), 1u);

  Shortcut(KeyCode::V);
  // Returns neither deleted objects nor the inactive copy under the clipboard, so the count is the
  // original plus what was pasted.
  std::vector<SelectableObject*> all = MapEditor::FindSelectablesToSave();
  ASSERT_EQ(all.size(), 2u) << "a fresh copy is placed";
  // The order of the list is not relied on; the copy is whichever of the two is not the original.
  SelectableObject* copy = all[0] == a ? all[1] : all[0];
  EXPECT_EQ(copy->transform()->position(), Vector3(0, 1, 0));
  EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
  Shortcut(KeyCode::V);
  EXPECT_EQ(MapEditor::FindSelectablesToSave().size(), 3u) << "one copy pastes many times";
  EXPECT_EQ(editor->clipboardObjects().size(), 1u);

  // With the tools present the copies go to the place tool.
  FakeTools tools;
  editor->tools = &tools;
  editor->SelectSingle(a);
  Shortcut(KeyCode::B);
  EXPECT_EQ(tools.placed.size(), 1u);
  a->DisableAction(MapEditorAction::Clone);
  // Emptied so that the list left by the first duplication cannot be mistaken for a new one.
  tools.placed.clear();
  Shortcut(KeyCode::B);
  EXPECT_TRUE(tools.placed.empty()) << "an object that refuses cloning is not duplicated";
  editor->tools = nullptr;
}

TEST_F(EditorControllerTest, DeleteWithNothingSelectedAddsNoHistoryButRaisesTheEvent) {
  const int before = selectionEvents;
  Tap(KeyCode::Delete);
  EXPECT_EQ(editor->GetActionHistory().UndoCount(), 0u);
  EXPECT_EQ(selectionEvents, before + 1);

  SelectableObject* a = MakeBox("A", Vector3(0, 1, 0));
  SelectableObject* pinned = MakeBox("Pinned", Vector3(4, 1, 0));
  pinned->DisableAction(MapEditorAction::Delete);
  Step(1);
  int destroyedEvents = 0;
  editor->onObjectDestroyed.AddListener([&] { ++destroyedEvents; });
  // The pinned object refuses deletion and is skipped: one object goes, with one history step and
  // one event. The selection is emptied all the same, so the pinned object is no longer selected
  // either.
  editor->SetSelection(Selection({a, pinned}));
  Tap(KeyCode::Delete);
  EXPECT_TRUE(a->IsDeleted());
  EXPECT_FALSE(pinned->IsDeleted());
  EXPECT_EQ(editor->GetActionHistory().UndoCount(), 1u);
  EXPECT_TRUE(editor->GetSelection() == Selection::empty);
  EXPECT_EQ(destroyedEvents, 1);
}

TEST_F(EditorControllerTest, OneFrameDeletesBeforeItUndoes) {
  SelectableObject* a = MakeBox("A", Vector3(0, 1, 0));
  Step(1);
  editor->SelectSingle(a);
  InputSimulator::PressKey(KeyCode::LeftControl);
  // Ctrl goes down a frame earlier, so that Delete and Z arrive together in the next one.
  Step(1);
  InputSimulator::PressKey(KeyCode::Delete);
  InputSimulator::PressKey(KeyCode::Z);
  Step(1);
  // The result depends on the order within the frame. If undo ran first it would find an empty
  // history, and the box would end up deleted.
  EXPECT_FALSE(a->IsDeleted()) << "the deletion of this frame was undone in it";
  EXPECT_TRUE(editor->GetSelection() == Selection({a}));
  EXPECT_FALSE(editor->GetActionHistory().CanUndo());
  EXPECT_TRUE(editor->GetActionHistory().CanRedo());
  InputSimulator::ReleaseKey(KeyCode::Delete);
  InputSimulator::ReleaseKey(KeyCode::Z);
  Step(1);
  // Left Ctrl is still held, so this is Ctrl+Y.
  Hold(KeyCode::Y);
  EXPECT_TRUE(a->IsDeleted()) << "redo";
  Let(KeyCode::Y);
  InputSimulator::ReleaseKey(KeyCode::LeftControl);
  Step(1);
}

TEST_F(EditorControllerTest, CtrlSWhileTheSaveDialogIsOpenDoesNothing) {
  Shortcut(KeyCode::S);
  EXPECT_EQ(ui.quickSaves, 1);
  // The first call has left the fake dialog open, so the count must not rise.
  Shortcut(KeyCode::S);
  EXPECT_EQ(ui.quickSaves, 1);
}

// ---- autosave, settings

TEST_F(EditorControllerTest, AutosaveTakesTheFirstMissingSlotElseTheOldest) {
  namespace fs = std::filesystem;
  fs::create_directories(MapDescriptor::DATA_PATH());
  auto slot = [](int n) { return MapDescriptor::GetFilePathToSave("Autosave #" + std::to_string(n)); };
  const auto now = fs::file_time_type::clock::now();
  // Fills slots 0 to 9 with file n dated 20 - n hours back: slot 0 is 20 hours old and slot 9 only
  // 11.
  for (int n = 0; n <= 9; ++n) {
    std::ofstream(slot(n)) << "{}";
    fs::last_write_time(slot(n), now - std::chrono::hours(20 - n));
  }
  EXPECT_EQ(MapEditor::AutosaveSlotPath(), slot(0)) << "all present: the oldest";
  // Slot 0 becomes the newest, while 6 and 7 share the oldest time. The lower number has to win
  // the tie.
  fs::last_write_time(slot(0), now);
  fs::last_write_time(slot(6), now - std::chrono::hours(100));
  fs::last_write_time(slot(7), now - std::chrono::hours(100));
  EXPECT_EQ(MapEditor::AutosaveSlotPath(), slot(6)) << "equal times: the lower number";
  fs::remove(slot(3));
  EXPECT_EQ(MapEditor::AutosaveSlotPath(), slot(3)) << "a missing slot even when others are older";

  std::vector<std::string> saved;
  // Takes the place of real saving and writes no file, so slot 3 stays missing and is the one
  // chosen. An autosave also has to leave out the navigation mesh and the pathfinding data.
  MapEditor::saveScene = [&](const std::string& path, const MapEditor::SaveSettings& s) {
    EXPECT_TRUE(s.isAutosave);
    EXPECT_FALSE(s.generateNavMesh);
    EXPECT_FALSE(s.savePathfinding);
    saved.push_back(path);
  };
  editor->autosaveInterval = 1.0f;
  // At 0.02 s a frame, 45 frames stay below the 1 s interval; the ten that follow bring the total
  // to 1.1 s, past it once.
  Step(45);  // 0.9 s
  EXPECT_TRUE(saved.empty());
  Step(10);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0], slot(3));
  EXPECT_EQ(ui.messages.back(), "Autosaved as 'Autosave #3'");

  // A failing save is logged; the timer has moved on all the same.
  MapEditor::saveScene = [](const std::string&, const MapEditor::SaveSettings&) { throw std::runtime_error("disk full"); };
  LogCapture log;
  // One more second, enough for a single further attempt. That is why exactly two errors are
  // expected below.
  Step(50);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to autosave map descriptor. See next exception for details."));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "disk full"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << "the sentence, then the exception";
  // If a failure left the timer alone, the editor would try again and log errors on every frame.
  EXPECT_LT(Time::time() - editor->lastAutosaveTime(), 1.0f) << "the timer was reset by the failed attempt";

  saved.clear();
  MapEditor::saveScene = [&](const std::string& path, const MapEditor::SaveSettings&) { saved.push_back(path); };
  editor->autosaveInterval = 0.0f;
  Step(200);
  EXPECT_TRUE(saved.empty()) << "an interval of 0 never autosaves";
}

TEST_F(EditorControllerTest, SettingsAreClampedAndStoredWhenTheEditorGoes) {
  // The grid size is kept between 0.01 and 10; values beyond are moved to the nearest limit and
  // not refused.
  editor->SetGridSize(20.0f);
  EXPECT_FLOAT_EQ(editor->GetGridSize(), 10.0f);
  editor->SetGridSize(0.0f);
  EXPECT_FLOAT_EQ(editor->GetGridSize(), 0.01f);
  editor->SetGridSize(2.5f);
  editor->autosaveInterval = 0.0f;
  editor->MuteAudio(true);
  EXPECT_TRUE(editor->IsAudioMuted());
  LogCapture log;
  // The index is one past the only camera here, so the call logs an error and the current camera
  // stays.
  editor->SetCamera(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Camera index out of range"));
  EXPECT_EQ(editor->currentCameraIndex(), 0);

  // Destroying the editor is what stores the settings and lifts the mute, so everything below is
  // checked after it.
  Object::DestroyImmediate(editor->gameObject());
  EXPECT_FALSE(MapEditor::IsAvailable());
  EXPECT_FALSE(AudioListener::pause()) << "leaving the editor never leaves the game muted";
  // Reads the settings back from storage, so the checks see what was written and not what was
  // still in memory.
  PlayerPrefs::Reload();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MapEditor.gridSize"), 2.5f);
  // The stored value is 0, so a default of 600 is passed to tell a stored zero from a missing key.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MapEditor.autosaveInterval", 600.0f), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("MapEditor.muteAudio"), 1);

  // The next editor starts from what was stored.
  PlayerPrefs::SetFloat("MapEditor.gridSize", 50.0f);
  GameObject* next = GameObject::Create("Map Editor 2");
  // Inactive until its camera is set; activation then reads the settings and applies the stored
  // mute.
  next->SetActive(false);
  auto* again = next->AddComponent<MapEditor>();
  again->flyingCamera = flying.get();
  next->SetActive(true);
  EXPECT_TRUE(MapEditor::IsAvailable());
  EXPECT_FLOAT_EQ(again->GetGridSize(), 10.0f);
  EXPECT_FLOAT_EQ(again->autosaveInterval, 0.0f);
  EXPECT_TRUE(AudioListener::pause());
  Object::DestroyImmediate(next);
  EXPECT_FALSE(AudioListener::pause());
}

TEST(MapEditorPrefsTest, Defaults) {
  // Cleared before, so that stored values cannot hide the defaults, and again at the end, so that
  // the flag set here does not reach other tests.
  PlayerPrefs::DeleteAll();
  EXPECT_FLOAT_EQ(MapEditorPrefs::gridSize(), 0.5f);
  EXPECT_FLOAT_EQ(MapEditorPrefs::autosaveInterval(), 600.0f);
  EXPECT_FALSE(MapEditorPrefs::muteAudio());
  EXPECT_FALSE(MapEditorPrefs::showAutosaveFiles());
  MapEditorPrefs::SetShowAutosaveFiles(true);
  EXPECT_EQ(PlayerPrefs::GetInt("MapEditor.showAutosaveFiles"), 1);
  PlayerPrefs::DeleteAll();
}

// ---- navigation

TEST_F(EditorControllerTest, TheNavigationBoxesAreSizedByTheTerrain) {
  GameObject* landObject = GameObject::Create("Land Box");
  GameObject* waterObject = GameObject::Create("Water Box");
  auto* assistant = GameObject::Create("Assistant")->AddComponent<MapEditorAssistant>();
  // Each box has an object of its own, because its size and place are set through that object's
  // transform.
  assistant->pathfindingBoxLand = landObject->AddComponent<PathfindingBox>();
  assistant->pathfindingBoxWater = waterObject->AddComponent<PathfindingBox>();
  editor->terrainFigures = [] { return NavTerrainFigures{1024, 100.0f, 5.0f}; };
  SelectableObject* blocker = MakeBox("Blocker", Vector3(0, 0, 0));
  GameObject* blockerBox = GameObject::Create("Blocker Volume");
  blockerBox->transform()->SetParent(blocker->transform(), false);
  blockerBox->AddComponent<PathfindingBox>();
  editor->GenerateNavMesh();
  // With 1024, 100 and 5 as the figures, the sides are 1024 + 20 = 1044, the height is 100 + 30 =
  // 130 and the centre lies at 5 + 55 - 10 = 50. The water box has sides twice as long, 2088, and
  // sits at 5.
  EXPECT_EQ(landObject->transform()->localScale(), Vector3(1044, 130, 1044));
  EXPECT_EQ(landObject->transform()->position(), Vector3(0, 5 + 110.0f / 2 - 10, 0));
  EXPECT_EQ(waterObject->transform()->localScale(), Vector3(2088, 5, 2088));
  EXPECT_EQ(waterObject->transform()->position(), Vector3(0, 5, 0));
  // Only the volume below the selectable object counts as a blocker; the land and water boxes
  // carry the same component but are not listed, neither in themselves nor in each other.
  ASSERT_EQ(assistant->pathfindingBoxLand->blockers.size(), 1u);
  EXPECT_EQ(assistant->pathfindingBoxLand->blockers[0].get(), blockerBox->GetComponent<PathfindingBox>());
  EXPECT_EQ(assistant->pathfindingBoxWater->blockers.size(), 1u);
  EXPECT_EQ(ui.progress.front(), "show GENERATING NAV-MESH");
  EXPECT_EQ(ui.progress.back(), "hide");
}

}  // namespace
}  // namespace fp
