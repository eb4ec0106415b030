// The level settings' values: typed and slider ranges, the water level, the sky tab's fog density
// and light angles, the grading presets, the sky material inputs, the sanity report, the autosave
// interval and the minimap camera's moves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/biome_container.h"
#include "editor/controller/editor_fixture.h"
#include "editor/editor_object_components.h"
#include "editor/meo_capture_point.h"
#include "editor/ui/level_settings.h"
#include "engine/render/material.h"
#include "world/water_level.h"

namespace fp {
namespace {

using S = LevelSettings;

TEST(LevelSettings, TypedValuesGoBeyondTheSliderUpToTheirMaximum) {
  struct Case {
    S::Range range;
    float typed, value, slider;
  };
  const Case cases[] = {
      {S::WATER_LEVEL, 500, 500, 100},      // stays 500 though the slider stops at 100
      {S::WATER_LEVEL, 2000, 1000, 100},    // limited to 1000
      {S::WATER_LEVEL, -250, -100, -100},
      {S::WATER_LEVEL, 42.5f, 42.5f, 42.5f},
      {S::GRID_SIZE, 0, 0.01f, 0.01f},
      {S::AUTOSAVE_MINUTES, 45, 30, 30},
      {S::FIELD_OF_VIEW, 120, 90, 90},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.range.Clamp(c.typed), c.value) << c.typed;
    EXPECT_FLOAT_EQ(c.range.SliderPosition(c.range.Clamp(c.typed)), c.slider) << c.typed;
  }
}

TEST(LevelSettings, FogDensityIsEditedAsAFractionOfFiveHundredths) {
  EXPECT_FLOAT_EQ(S::FogDensityToInput(0.02f), 0.4f);
  EXPECT_FLOAT_EQ(S::InputToFogDensity(0.4f), 0.02f);
  // A scene density above 0.05 shows as 1 and is written back as 0.05.
  EXPECT_FLOAT_EQ(S::FogDensityToInput(0.2f), 1.0f);
  EXPECT_FLOAT_EQ(S::InputToFogDensity(S::FogDensityToInput(0.2f)), 0.05f);
}

TEST(LevelSettings, LightsAreWrittenAsPitchAndDirectionWithoutRoll) {
  const S::LightAngles a = S::ReadLightAngles(Quaternion::Euler(30, 120, 45));
  EXPECT_NEAR(a.pitch, 30.0f, 1e-3f);
  EXPECT_NEAR(a.direction, 120.0f, 1e-3f);
  const Vector3 back = S::LightRotation(a).eulerAngles();
  EXPECT_NEAR(back.x, 30.0f, 1e-3f);
  EXPECT_NEAR(back.y, 120.0f, 1e-3f);
  EXPECT_NEAR(back.z, 0.0f, 1e-3f);  // the roll about the light's own axis is dropped
  // A pitch read outside 0..90 is limited to it: -10 reads as 350, so 90.
  EXPECT_FLOAT_EQ(S::ReadLightAngles(Quaternion::Euler(-10, 0, 0)).pitch, 90.0f);
}

TEST(LevelSettings, TheGradingDropdownOffersTenPresetsWithoutCustom) {
  const std::vector<std::string> want = {"Default", "Bright", "Muted", "Dark", "HotSand",
                                         "ScorchingFire", "CoolIce", "FrozenSolid", "Moody", "Trippy"};
  EXPECT_EQ(S::GradingPresetOptions(), want);
  EXPECT_EQ(S::GradingPresetIndex(4), 4);
  EXPECT_EQ(S::GradingPresetIndex(-1), 0);
}

TEST(LevelSettings, SkyInputsReadAndWriteTheSkyMaterial) {
  auto m = Material::Create();
  m->SetFloat("_SunSize", 0.04f);
  m->SetFloat("_AtmosphereThickness", 7);  // beyond its slider: read as 5
  m->SetFloat("_Exposure", 1.3f);
  m->SetColor("_SkyTint", Color(0.1f, 0.2f, 0.3f, 1));
  m->SetColor("_GroundColor", Color(0.4f, 0.5f, 0.6f, 1));
  S::SkyInputs in;
  in.Read(m.get());
  EXPECT_FLOAT_EQ(in.sunSize, 0.04f);
  EXPECT_FLOAT_EQ(in.thickness, 5.0f);
  EXPECT_FLOAT_EQ(in.exposure, 1.3f);
  EXPECT_EQ(in.skyTint, Color(0.1f, 0.2f, 0.3f, 1));
  in.exposure = 2;
  in.groundColor = Color(1, 0, 0, 1);
  auto other = Material::Create();
  in.Apply(other.get());
  EXPECT_FLOAT_EQ(other->GetFloat("_Exposure"), 2.0f);
  EXPECT_FLOAT_EQ(other->GetFloat("_AtmosphereThickness"), 5.0f);
  EXPECT_EQ(other->GetColor("_GroundColor"), Color(1, 0, 0, 1));
  EXPECT_EQ(other->GetColor("_SkyTint"), Color(0.1f, 0.2f, 0.3f, 1));
}

TEST(LevelSettings, AutosaveMinutesAndMinimapMoves) {
  EXPECT_FLOAT_EQ(S::AutosaveSecondsToInput(600), 10.0f);
  EXPECT_FLOAT_EQ(S::InputToAutosaveSeconds(0), 0.0f);  // 0 minutes is accepted as 0 seconds
  EXPECT_FLOAT_EQ(S::InputToAutosaveSeconds(2.5f), 150.0f);
  EXPECT_EQ(S::MinimapMove(true, false, false, false, 0.5f), Vector3(0, 0, 15));
  EXPECT_EQ(S::MinimapMove(false, true, false, true, 0.5f), Vector3(0, 0, 0));
  EXPECT_EQ(S::MinimapMove(false, false, true, true, 0.1f), Vector3(-3, 0, -3));
}

class LevelSettingsSceneTest : public test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    RegisterEditorObjectComponents();
  }
};

TEST_F(LevelSettingsSceneTest, TheWaterObjectMovesToTheTypedHeight) {
  BiomeContainer* biome = GameObject::Create("Biome")->AddComponent<BiomeContainer>();
  EXPECT_FLOAT_EQ(S::ReadWaterLevel(*biome), 0.0f);  // no water: nothing to move
  S::WriteWaterLevel(*biome, 5);
  GameObject* water = GameObject::Create("Water");
  water->transform()->SetPosition(Vector3(3, 12, 4));
  biome->waterLevel = water->AddComponent<WaterLevel>();
  EXPECT_FLOAT_EQ(S::ReadWaterLevel(*biome), 12.0f);
  S::WriteWaterLevel(*biome, S::WATER_LEVEL.Clamp(500));
  EXPECT_EQ(water->transform()->position(), Vector3(0, 500, 0));
}

TEST_F(LevelSettingsSceneTest, TheSanityReportListsFailedRulesInOrderOrNoProblems) {
  S::SanityReport report = S::RunSanityCheck(ValidationRule::FindAll());
  EXPECT_STREQ(report.Header(), "Please fix the following problems:");
  ASSERT_FALSE(report.problems.empty());
  EXPECT_EQ(report.problems[0].message, "The level must contain at-least two capture points");
  // Two linked capture points, one of each team, and a saved level with its photo.
  MeoCapturePoint* blue = MeoCapturePoint::Create(nullptr);
  MeoCapturePoint* red = MeoCapturePoint::Create(nullptr);
  blue->owner = SpawnPoint::Team::Blue;
  red->owner = SpawnPoint::Team::Red;
  red->transform()->SetPosition(Vector3(100, 0, 0));
  blue->AddNeighbour(red, true, true, false);
  const std::string path = dataDir() + "/Level.dmld";
  std::ofstream(path) << "{}";
  std::ofstream(path + ".png") << "png";
  MapEditor::descriptorFilePath = path;
  report = S::RunSanityCheck(ValidationRule::FindAll());
  EXPECT_TRUE(report.problems.empty());
  EXPECT_STREQ(report.Header(), "No problems found!");
}

}  // namespace
}  // namespace fp
