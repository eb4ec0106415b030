// A new map from start to play: generated in the generator scene, opened in the editor, given
// three capture points (blue, neutral, red) and spawn points for both teams with the place tool by
// pointer clicks, linked in the neighbour editor, saved through Ctrl+S and the save dialog; the
// program then plays it headless as a point match to a winner, and opens it with -editmap in an
// offscreen window showing the terrain and the points. (It runs the program twice, a whole match
// included, so it takes some 20 s.)
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "editor/map_descriptor.h"
#include "editor/map_editor.h"
#include "editor/map_editor_assistant.h"
#include "editor/map_editor_terrain.h"
#include "editor/meo_capture_point.h"
#include "editor/me_tools.h"
#include "editor/meo_spawn_point.h"
#include "editor/selectable_object.h"
#include "editor/ui/input_with_text.h"
#include "editor/ui/map_editor_ui.h"
#include "editor/ui/neighbours_ui.h"
#include "editor/ui/save_map_ui.h"
#include "engine/input/input.h"
#include "editor/ui/input_with_text.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/render/camera.h"
#include "editor/ui/generate_map_ui.h"
#include "editor/ui/generate_or_load_ui.h"
#include "engine/io/file.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/texture.h"
#include "engine/runtime/engine.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

namespace fs = std::filesystem;

// Runs the program with `args` (and the environment given before it), returning its exit code and
// everything it printed.
int RunProgram(const std::string& command, std::string& out) {
  std::array<char, 4096> buf{};
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

class NewMapEndToEndTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
  }
  static void Frames(int n) { Engine::RunFrames(n, 1.0f / 60.0f); }
  static std::string Active() { return SceneManager::GetActiveScene()->name(); }
  // A point on the generated ground.
  static Vector3 Ground(float x, float z) {
    MapEditorTerrain* t = MapEditor::instance->editorTerrain.get();
    const std::optional<float> y = t->TerrainElevation(Vector3(x, 0, z));
    return Vector3(x, y ? *y : 0.0f, z);
  }
};

TEST_F(NewMapEndToEndTest, AGeneratedMapWithThreePointsIsSavedPlayedToAWinnerAndOpenedAgain) {
  // Generate: the start screen's New Map, then OK on the generator window (small grassland).
  ASSERT_TRUE(SceneManager::LoadScene("MapEditor/Scenes/MapEditor-generator"));
  Frames(2);
  GenerateOrLoadUI* start = FindObjectOfType<GenerateOrLoadUI>(true);
  GenerateMapUI* window = FindObjectOfType<GenerateMapUI>(true);
  ASSERT_TRUE(start && window);
  start->buttonGenerate->Press();
  Frames(1);
  window->buttonOK->Press();
  for (int i = 0; i < 120 && Active() != "MapEditor"; ++i) Frames(1);
  Frames(2);
  ASSERT_EQ(Active(), "MapEditor");
  ASSERT_TRUE(MapEditor::instance && MapEditorAssistant::instance);

  // Three capture points in a row, 45 m apart, in front of the editor's camera, and the spawn
  // points behind the two bases: each put down with the place tool by a click on the ground.
  Camera* camera = MapEditor::instance->GetCamera();
  MeTools* tools = MeTools::Instance();
  ASSERT_TRUE(camera && tools);
  auto place = [&](MapEditorObject* preview, float x, float z) -> SelectableObject* {
    tools->SwitchToPlaceTool(std::vector<MapEditorObject*>{preview});
    Frames(1);
    const Vector3 p = camera->WorldToScreenPoint(Ground(x, z));
    InputSimulator::SetMousePosition(Vector2(p.x, p.y));
    Frames(1);
    InputSimulator::PressMouseButton(0);
    Frames(1);
    InputSimulator::ReleaseMouseButton(0);
    Frames(2);
    const std::vector<SelectableObject*> selected = MapEditor::instance->GetSelection().GetObjects();
    return selected.size() == 1 ? selected.front() : nullptr;
  };
  Transform* late = MapEditorAssistant::instance->lateAwake->transform();
  constexpr float Z = -150.0f;
  std::vector<MeoCapturePoint*> points;
  for (float x : {-45.0f, 0.0f, 45.0f}) {
    SelectableObject* placed = place(MeoCapturePoint::Create(late), x, Z);
    ASSERT_NE(placed, nullptr) << "no capture point placed at x " << x;
    points.push_back(placed->GetComponent<MeoCapturePoint>());
    ASSERT_NE(points.back(), nullptr);
    EXPECT_NEAR(points.back()->transform()->position().x, x, 1.0f);
    EXPECT_NEAR(points.back()->transform()->position().z, Z, 1.0f);
  }
  for (float dz : {-6.0f, 0.0f, 6.0f})
    for (float x : {-52.0f, 52.0f}) ASSERT_NE(place(MeoSpawnPoint::Create(late), x, Z + dz), nullptr);
  EXPECT_EQ(MapEditorObject::FindObjectsToSave<MeoCapturePoint>().size(), 3u);
  EXPECT_EQ(MapEditorObject::FindObjectsToSave<MeoSpawnPoint>().size(), 6u);
  // The owners as the properties sidebar sets them.
  const char* names[] = {"A", "B", "C"};
  const SpawnPoint::Team owners[] = {SpawnPoint::Team::Blue, SpawnPoint::Team::Neutral, SpawnPoint::Team::Red};
  for (int i = 0; i < 3; ++i) {
    points[i]->shortName = names[i];
    points[i]->owner = owners[i];
    points[i]->OnPropertyChanged();
  }
  // The links in the neighbour editor (the level details' tab): A, then B, then C draws A-B and
  // B-C; its save button writes them into the points.
  MapEditorUI* ui = MapEditorUI::Instance();
  ASSERT_NE(ui, nullptr);
  ui->ShowOnlyLevelDetails<NeighboursUI>();
  Frames(2);
  NeighboursUI* neighbours = FindObjectOfType<NeighboursUI>(true);
  ASSERT_TRUE(neighbours && neighbours->IsVisible());
  for (MeoCapturePoint* p : points) {
    auto it = neighbours->buttons().find(p);
    ASSERT_NE(it, neighbours->buttons().end());
    it->second->Press();
    Frames(1);
  }
  neighbours->saveButton->Press();
  Frames(1);
  ui->HideAll();
  Frames(2);
  ASSERT_EQ(points[0]->GetNeighbours().size(), 1u);
  EXPECT_EQ(points[0]->GetNeighbours()[0].capturePointB, points[1]);
  ASSERT_EQ(points[1]->GetNeighbours().size(), 1u);
  EXPECT_EQ(points[1]->GetNeighbours()[0].capturePointB, points[2]);

  // Ctrl+S on a level without a file opens the save dialog; the name is typed and saved.
  InputSimulator::PressKey(KeyCode::LeftControl);
  Frames(1);
  InputSimulator::PressKey(KeyCode::S);
  Frames(1);
  InputSimulator::ReleaseKey(KeyCode::S);
  InputSimulator::ReleaseKey(KeyCode::LeftControl);
  Frames(2);
  SaveMapUI* dialog = FindObjectOfType<SaveMapUI>(true);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->IsVisible()) << "Ctrl+S opens the save dialog";
  dialog->mapName->SetText("Generated Hills");
  dialog->buttonSave->Press();
  for (int i = 0; i < 120 && !dialog->savedFilePath; ++i) Frames(1);
  ASSERT_TRUE(dialog->savedFilePath.has_value());
  const std::string file = *dialog->savedFilePath;
  EXPECT_EQ(file, MapDescriptor::DATA_PATH() + "/Generated Hills.dmld");
  const MapDescriptorDataV1 saved = *MapDescriptor::ReadFile(file);
  ASSERT_EQ(saved.capturePoints.size(), 3u);
  EXPECT_EQ(saved.capturePoints[0].spawnPoints.size(), 3u);
  EXPECT_EQ(saved.capturePoints[2].spawnPoints.size(), 3u);
  EXPECT_EQ(saved.neighbours.size(), 2u);
  EXPECT_EQ(saved.terrain.size, 512);

  // Played headless to a winner by the program itself.
  std::string out;
  const int rc = RunProgram("timeout " FP_PROGRAM_TIME_LIMIT " " + Quote(FP_FLAGPOINT) + " --headless -custommap " + Quote(file) + " --actors 10 --seed 2 --data-dir " +
                         Quote(dataDir() + "/play"),
                     out);
  EXPECT_EQ(rc, 0) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
  EXPECT_NE(out.find("winner: team"), std::string::npos) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);

  // Opened in the editor in an offscreen window: the terrain's colours and the points' flags.
  const std::string shot = dataDir() + "/editmap.png";
  out.clear();
  const int shotRc = RunProgram("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout " FP_PROGRAM_TIME_LIMIT " " + Quote(FP_FLAGPOINT) + " -editmap " + Quote(file) +
                             " --screenshot " + Quote(shot) + " --frames 240 --data-dir " + Quote(dataDir() + "/edit"),
                         out);
  ASSERT_EQ(shotRc, 0) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
  EXPECT_NE(out.find("Constructing editor scene with 0 objects"), std::string::npos);
  EXPECT_EQ(out.find("Starting game in scene"), std::string::npos);
  ASSERT_TRUE(fs::is_regular_file(shot)) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
  Texture2D picture(2, 2);
  ASSERT_TRUE(picture.LoadImage(File::ReadAllBytes(shot)));
  int ground = 0, blue = 0, red = 0;
  for (const Color32& p : picture.GetPixels32()) {
    ground += (p.g > p.b + 10 && p.r > p.b) ? 1 : 0;
    blue += (p.b > 150 && p.r < 80 && p.g < 120) ? 1 : 0;
    red += (p.r > 150 && p.g < 80 && p.b < 80) ? 1 : 0;
  }
  const int all = picture.width() * picture.height();
  EXPECT_GT(ground, all / 10) << "the generated terrain is drawn";
  EXPECT_GT(blue, 0) << "the blue point's flag is drawn";
  EXPECT_GT(red, 0) << "the red point's flag is drawn";
}

}  // namespace
}  // namespace fp
