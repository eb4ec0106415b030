// Colour grading presets and their night versions, the night tweak of glowing materials, and the
// small lighting components: wind direction, flickering light, blinking emission, the first-person
// sun switch and the particles' ambient colour.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/ui/image.h"
#include "support/engine_fixture.h"
#include "world/change_emission_at_night.h"
#include "world/emission_blink.h"
#include "world/fp_light_intensity.h"
#include "world/level_color_grading.h"
#include "world/light_flicker.h"
#include "world/particles_ambient_color.h"
#include "world/wind_direction.h"

namespace fp {
namespace {

using Grading = LevelColorGrading::GradingData;
using Preset = LevelColorGrading::Preset;

class LightingTest : public test::EngineTest {};

// Each row holds the night values expected for one preset. Saturation falls by 30 times the day
// record's multiplier, and bloom intensity is multiplied by 4 with a ceiling of 5. Bright ends at
// 4.4, below the ceiling, so the factor itself shows there, while Trippy, Dark and Moody sit at
// the ceiling.
TEST_F(LightingTest, NightVersionsOfThePresetsFollowTheDerivationWithTheBloomCap) {
  struct Case {
    Preset preset;
    float temperature, saturation, brightness, contrast, bloomIntensity, bloomThreshold;
  };
  const Case cases[] = {
      {Preset::Default, -5, -30, -6, 0, 4, 0.8f},
      {Preset::Trippy, -5, 47, -3, 5, 5, 0.7f},        // saturation 50 - 30 x 0.1; bloom 2 x 4 capped
      {Preset::Dark, -10, -60, -43, 10, 5, 0.8f},      // bloom 2 gives the cap 5, not 8
      {Preset::Moody, -20, 7, -13, 0, 5, 0.7f},
      {Preset::Bright, -5, 0, -2, -2, 4.4f, 0.7f},
  };
  LevelColorGrading* grading = GameObject::Create("Grading")->AddComponent<LevelColorGrading>();
  // One component serves the whole table, because GetPresetData looks at preset on each call and
  // needs no frame to have run.
  for (const Case& c : cases) {
    grading->preset = c.preset;
    const std::optional<Grading> n = grading->GetPresetData(true);
    // The answer is an optional, empty for a preset outside the table. ASSERT_TRUE leaves the test
    // at once, where an EXPECT would go on and dereference an empty optional.
    ASSERT_TRUE(n);
    SCOPED_TRACE(static_cast<int>(c.preset));
    EXPECT_NEAR(n->temperature, c.temperature, 1e-4f);
    EXPECT_NEAR(n->saturation, c.saturation, 1e-4f);
    EXPECT_NEAR(n->brightness, c.brightness, 1e-4f);
    EXPECT_NEAR(n->contrast, c.contrast, 1e-4f);
    EXPECT_NEAR(n->bloomIntensity, c.bloomIntensity, 1e-4f);
    EXPECT_NEAR(n->bloomThreshold, c.bloomThreshold, 1e-4f);
    EXPECT_EQ(n->tint, 0.0f);
    EXPECT_EQ(n->hueShift, 0.0f) << "the night version loses the hue shift";
    // The derived record goes back to a multiplier of 1, also for Trippy, whose day record carries
    // 0.1.
    EXPECT_EQ(n->nightSaturationReductionMultiplier, 1.0f);
    // By day the answer is the table row itself, with the enum value as its index, so the order of
    // the enum and that of the table must change together. An empty optional compares unequal to a
    // row.
    EXPECT_EQ(grading->GetPresetData(false), LevelColorGrading::presetTable()[static_cast<size_t>(c.preset)]);
  }
  EXPECT_EQ(LevelColorGrading::presetTable()[9].hueShift, 80.0f);
  // Day brightness -3 becomes -6 at night, the same -6 that the Default row of the cases expects.
  EXPECT_EQ(LevelColorGrading::GetDefaultPreset(false).brightness, -3.0f);
  EXPECT_EQ(LevelColorGrading::GetDefaultPreset(true).brightness, -6.0f);
}

TEST_F(LightingTest, ACustomLevelAnswersItsOwnRecordsAndABadPresetIsLogged) {
  LevelColorGrading* grading = GameObject::Create("Grading")->AddComponent<LevelColorGrading>();
  grading->preset = Preset::Custom;
  // The two records get different saturations, 12 and 3, so an answer taken from the wrong one
  // would show.
  grading->day.saturation = 12;
  grading->night.saturation = 3;
  grading->night.bloomIntensity = 2;
  EXPECT_EQ(grading->GetPresetData(false), grading->day);
  EXPECT_EQ(grading->GetPresetData(true), grading->night) << "the level's own night record, not a derived one";
  // 12 lies outside the presets. The lookup must give an empty optional and log an error with the
  // number instead of indexing the table with it.
  grading->preset = static_cast<Preset>(12);
  LogCapture log;
  EXPECT_FALSE(grading->GetPresetData(true));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "preset 12"));
}

TEST_F(LightingTest, TheLevelGradesTheImageWithTheRecordOfTheMatchsTimeOfDayUntilItGoes) {
  auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  for (bool night : {false, true}) {
    // The time of day goes into the session before the level object wakes, since the choice
    // between day and night record depends on it.
    gm->session.gameModeParameters.nightMode = night;
    GameObject* go = GameObject::Create("Grading");
    // Built inactive, the component already has its preset when it wakes and starts.
    go->SetActive(false);
    go->AddComponent<LevelColorGrading>()->preset = Preset::Muted;
    go->SetActive(true);
    Engine::RunFrames(1, 0.02f);
    // Muted sits at index 2, so this expectation relies on the table's order as well. The
    // derivation itself is checked against fixed numbers in the first test; here the choice of
    // record and its way into RenderSettings are at stake.
    const Grading expected = night ? LevelColorGrading::GetNightVersionOfPreset(LevelColorGrading::presetTable()[2])
                                   : LevelColorGrading::presetTable()[2];
    EXPECT_FLOAT_EQ(RenderSettings::grading.saturation, expected.saturation) << night;
    EXPECT_FLOAT_EQ(RenderSettings::grading.brightness, expected.brightness);
    EXPECT_FLOAT_EQ(RenderSettings::grading.contrast, expected.contrast);
    EXPECT_FLOAT_EQ(RenderSettings::grading.temperature, expected.temperature);
    // RenderSettings is global, so the level must take its grading away when it goes. Immediate
    // destruction makes that visible on the next line without another frame.
    Object::DestroyImmediate(go);
    EXPECT_FLOAT_EQ(RenderSettings::grading.saturation, 0.0f) << "the grading goes with the level";
  }
}

// Fixture for the night tweak, which depends on two pieces of shared state: the match's night
// flag, reached through the GameManager made here, and the static map of night copies. Set the
// flag before enabling a tweak, as the tweak makes its choice when it starts.
class NightTweakTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gm = GameObject::Create("GM")->AddComponent<GameManager>();
    // The map is static and outlives a test. A fresh one keeps out copies from earlier tests,
    // which would upset the checks on its size.
    ChangeEmissionAtNight::tweakedMaterials = std::make_shared<ChangeEmissionAtNight::MaterialMap>();
  }
  // Puts a renderer on an object of its own with the given shared material. Null is allowed and
  // gives the renderer without a material that ends a tweak early.
  static MeshRenderer* RendererWith(std::shared_ptr<Material> m) {
    auto* r = GameObject::Create("lamp")->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(m));
    return r;
  }
  // A disabled tweak, so its start runs when the test enables it.
  static ChangeEmissionAtNight* Tweak(std::vector<MeshRenderer*> renderers) {
    GameObject* go = GameObject::Create("tweak");
    go->SetActive(false);
    auto* t = go->AddComponent<ChangeEmissionAtNight>();
    // Targets keep the order of the argument, which matters because the tweak handles them in turn
    // and stops at one without a material.
    for (MeshRenderer* r : renderers) t->targets.push_back(MaterialTarget{Ref<Renderer>(r), 0, nullptr});
    return t;
  }
  GameManager* gm = nullptr;
};

TEST_F(NightTweakTest, AtNightOnlyTheFirstPresentColourIsDimmedInOneCopyPerMaterial) {
  gm->session.gameModeParameters.nightMode = true;
  auto glow = Material::Lit(Color::white());
  glow->SetName("Glow");
  // This material has both colours, so the test can tell that the tint is taken first and the
  // emission is then left alone. The emissive material below shows the case where the emission
  // colour is the one dimmed.
  glow->SetColor("_TintColor", Color(0.8f, 0.6f, 0.4f, 1));
  glow->SetColor("_EmissionColor", Color(1, 1, 0.5f, 1));
  auto emissive = Material::Lit(Color::white());
  emissive->SetColor("_EmissionColor", Color(1, 0.8f, 0.2f, 1));
  MeshRenderer* a = RendererWith(glow);
  MeshRenderer* b = RendererWith(glow);
  MeshRenderer* c = RendererWith(emissive);
  // Three renderers share two materials: a and b both show glow, but through different tweaks, and
  // c shows the emissive one. Hence two map entries at the end, and the same copy on a and b.
  ChangeEmissionAtNight* first = Tweak({a, c});
  ChangeEmissionAtNight* second = Tweak({b});
  Image* label = GameObject::Create("label")->AddComponent<Image>();
  label->SetColor(Color(1, 1, 1, 0.8f));
  first->uiTargets.emplace_back(label);
  first->gameObject()->SetActive(true);
  second->gameObject()->SetActive(true);
  Engine::RunFrames(1, 0.02f);

  std::shared_ptr<Material> night = a->sharedMaterial();
  ASSERT_NE(night, glow);
  EXPECT_EQ(b->sharedMaterial(), night) << "two tweaks of one material share one night copy";
  EXPECT_EQ(ChangeEmissionAtNight::tweakedMaterials->size(), 2u);
  EXPECT_EQ(night->name(), "Glow night tweak");
  EXPECT_EQ(night->GetColor("_TintColor"), Color(0.4f, 0.3f, 0.2f, 1)) << "times grey (its alpha 1 included)";
  EXPECT_EQ(night->GetColor("_EmissionColor"), Color(1, 1, 0.5f, 1)) << "only the first present colour";
  EXPECT_EQ(glow->GetColor("_TintColor"), Color(0.8f, 0.6f, 0.4f, 1)) << "the shared material is untouched";
  // Grey is (0.5, 0.5, 0.5, 1): 1, 0.8 and 0.2 halve to 0.5, 0.4 and 0.1, and alpha stays 1.
  EXPECT_EQ(c->sharedMaterial()->GetColor("_EmissionColor"), Color(0.5f, 0.4f, 0.1f, 1));
  // The label's alpha of 0.8 is multiplied by grey's 1, so a dimmed graphic keeps its
  // transparency.
  EXPECT_EQ(label->color(), Color(0.5f, 0.5f, 0.5f, 0.8f));
}

TEST_F(NightTweakTest, ByDayNothingChangesAndATargetWithoutMaterialEndsTheTweak) {
  auto glow = Material::Lit(Color::white());
  glow->SetColor("_EmissionColor", Color(1, 1, 1, 1));
  MeshRenderer* lit = RendererWith(glow);
  // The night flag is not set yet, so this tweak starts by day: the renderer keeps the very same
  // material and no copy enters the map.
  ChangeEmissionAtNight* byDay = Tweak({lit});
  byDay->gameObject()->SetActive(true);
  Engine::RunFrames(1, 0.02f);
  EXPECT_EQ(lit->sharedMaterial(), glow);
  EXPECT_TRUE(ChangeEmissionAtNight::tweakedMaterials->empty());

  gm->session.gameModeParameters.nightMode = true;
  MeshRenderer* bare = RendererWith(nullptr);
  MeshRenderer* later = RendererWith(glow);
  // The renderer without a material has to come first. The tweak stops there, before it reaches
  // the second renderer or the interface graphics.
  ChangeEmissionAtNight* stops = Tweak({bare, later});
  Image* label = GameObject::Create("label")->AddComponent<Image>();
  stops->uiTargets.emplace_back(label);
  stops->gameObject()->SetActive(true);
  Engine::RunFrames(1, 0.02f);
  EXPECT_EQ(later->sharedMaterial(), glow) << "later targets stay as they are";
  EXPECT_EQ(label->color(), Color::white()) << "and so do the interface graphics";
}

TEST_F(LightingTest, WindDirectionClampsItsOffsetButNotItsVelocity) {
  GameObject* go = GameObject::Create("wind");
  go->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
  auto* wind = go->AddComponent<WindDirection>();
  // Snapshot of the shared random stream, compared after the steps. If the wind drew from that
  // stream, it would shift the results of other code that relies on its seed.
  const Random::State shared = Random::GetState();
  wind->maxOffset = Vector2(1, 2);
  // Strong acceleration without drag drives the offset into its limits within the 4 s that the 200
  // steps cover.
  wind->acceleration = 1000;
  wind->drag = 0;
  float fastest = 0;
  for (int i = 0; i < 200; ++i) {
    wind->Step(i * 0.02f, 0.02f);
    EXPECT_LE(std::fabs(wind->offset.x), 1.0f);
    EXPECT_LE(std::fabs(wind->offset.y), 2.0f);
    fastest = std::max({fastest, std::fabs(wind->offsetVelocity.x), std::fabs(wind->offsetVelocity.y)});
  }
  EXPECT_GT(fastest, 50.0f) << "the velocity runs on past the offset's bounds";
  // Exact comparison works here because clamping stores the limit itself, not a value near it. One
  // axis at its limit is enough.
  EXPECT_TRUE(std::fabs(wind->offset.x) == 1.0f || std::fabs(wind->offset.y) == 2.0f) << "the offset rests on a bound";
  // The offset is multiplied on the right, so it acts in the frame of the 30 degree starting
  // heading. Swapping the factors would give another rotation as soon as x is not zero.
  const Quaternion expected = Quaternion::Euler(0, 30, 0) * Quaternion::Euler(wind->offset.x, wind->offset.y, 0);
  EXPECT_NEAR(Quaternion::Angle(go->transform()->rotation(), expected), 0.0f, 0.01f);
  // The last step ran at 199 x 0.02 = 3.98 s; an earlier change time would mean the wind had let a
  // change pass.
  EXPECT_GE(wind->nextChangeTime, 199 * 0.02f);
  EXPECT_EQ(Random::GetState(), shared) << "the wind draws from its own stream";
}

TEST_F(LightingTest, AFlickeringLightWandersInsideItsBandAtItsSpeed) {
  GameObject* go = GameObject::Create("lamp");
  go->SetActive(false);
  Light* light = go->AddComponent<Light>();
  // The band is taken from the light's own intensity when the flicker wakes, so intensity and
  // amount must be set before: 1.5 + 0.3 = 1.8 and 1.5 - 0.3 = 1.2.
  light->intensity = 1.5f;
  auto* flicker = go->AddComponent<LightFlicker>();
  flicker->flickerAmount = 0.3f;
  flicker->flickerSpeed = 2.0f;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(flicker->maxIntensity, 1.8f);
  EXPECT_FLOAT_EQ(flicker->minIntensity, 1.2f);
  bool moved = false;
  for (int i = 0; i < 100; ++i) {
    const float before = light->intensity;
    Engine::RunFrames(1, 0.05f);
    // At speed 2 a frame of 0.05 s may change the intensity by at most 0.1; the small extra allows
    // for float rounding.
    EXPECT_LE(std::fabs(light->intensity - before), 0.05f * 2.0f + 1e-5f);
    EXPECT_GE(light->intensity, 1.2f - 1e-5f);
    EXPECT_LE(light->intensity, 1.8f + 1e-5f);
    // A light that stood still would pass the band and speed checks, so one real change is
    // required too.
    moved = moved || light->intensity != before;
  }
  EXPECT_TRUE(moved);
}

TEST_F(LightingTest, EmissionBlinksOffThenOnForItsTimesAndShowsItsColours) {
  auto* r = GameObject::Create("beacon")->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(Material::Lit(Color::white()));
  GameObject* go = GameObject::Create("blink");
  go->SetActive(false);
  auto* blink = go->AddComponent<EmissionBlink>();
  blink->target = MaterialTarget{Ref<Renderer>(r), 0, nullptr};
  blink->onColor = Color(1, 0, 0, 1);
  blink->offColor = Color(0.1f, 0, 0, 1);
  blink->onTime = 0.2f;
  blink->offTime = 0.5f;
  go->SetActive(true);
  Engine::RunFrames(1, 0.1f);
  EXPECT_FALSE(blink->isOn);
  EXPECT_EQ(r->sharedMaterial()->GetColor("_EmissionColor"), Color(0.1f, 0, 0, 1));
  Engine::RunFrames(5, 0.1f);  // 0.6 s: the 0.5 s off time is over
  EXPECT_TRUE(blink->isOn);
  EXPECT_EQ(r->sharedMaterial()->GetColor("_EmissionColor"), Color(1, 0, 0, 1));
  // Three frames are 0.3 s, longer than the on time but shorter than the off time, so the light
  // cannot have come on a second time yet.
  Engine::RunFrames(3, 0.1f);  // the 0.2 s on time is over
  EXPECT_FALSE(blink->isOn);
  // Forcing the state also gives the timer the time of the new state, 0.2 s for on, in place of
  // the 0.5 s off time.
  blink->SetState(true);
  EXPECT_TRUE(blink->isOn);
  EXPECT_FLOAT_EQ(blink->blinkTimer.lifetime, 0.2f);
}

TEST_F(LightingTest, TheFirstPersonCameraInShadowSeesNoSunWhileOtherCamerasDo) {
  auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  Light* sun = GameObject::Create("Sun")->AddComponent<Light>();
  sun->type = LightType::Directional;
  sun->color = Color(1, 0.9f, 0.8f, 1);
  gm->sceneSunlight = Ref<Light>(sun);
  GameObject* fp = GameObject::Create("FP Camera");
  Camera* fpCamera = fp->AddComponent<Camera>();
  auto* shadow = fp->AddComponent<FPLightIntensity>();
  Camera* other = GameObject::Create("Other")->AddComponent<Camera>();
  Color seen;
  // The listener reads the sun's colour during the render, because the colour is back by the time
  // Render returns.
  const int listener = Camera::onPreCull().AddListener([&](Camera*) { seen = sun->color; });
  shadow->isInShadow = true;
  fpCamera->Render();
  EXPECT_EQ(seen, Color::black());
  EXPECT_EQ(sun->color, Color(1, 0.9f, 0.8f, 1)) << "given back after the render";
  other->Render();
  EXPECT_EQ(seen, Color(1, 0.9f, 0.8f, 1));
  shadow->isInShadow = false;
  fpCamera->Render();
  EXPECT_EQ(seen, Color(1, 0.9f, 0.8f, 1));
  // The lambda holds references to locals of this test. If it stayed registered, a later render
  // would call it after they are gone.
  Camera::onPreCull().RemoveListener(listener);
}

TEST_F(LightingTest, ParticlesTakeTheSceneAmbientAndSunColours) {
  auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  // Red lies below the floor of 0.05. Without that floor it would end at (1 + 0.01 x 2 + 0.5) / 2
  // = 0.76, not 0.8.
  gm->sceneAmbientColor = Color(0.01f, 0.2f, 0.3f, 1);
  gm->sceneSunlightColor = Color(0.5f, 0.5f, 0.5f, 1);
  GameObject* go = GameObject::Create("smoke");
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->startColor = Color(1, 1, 1, 1);
  auto* pac = go->AddComponent<ParticlesAmbientColor>();
  pac->weight = 0.5f;
  pac->ambientIntensity = 2.0f;
  go->SetActive(true);
  Engine::RunFrames(1, 0.02f);
  // a = (max(0.01, 0.05), 0.2, 0.3, 1) x 2; k x (a + 1 x sun) = (0.6, 0.9, 1.1, 2.5); half way from white.
  EXPECT_NEAR(ps->startColor.r, 0.8f, 1e-5f);
  EXPECT_NEAR(ps->startColor.g, 0.95f, 1e-5f);
  // Blue ends above 1, (1 + 1.1) / 2 = 1.05, so the result must not be clamped to the 0 to 1
  // range.
  EXPECT_NEAR(ps->startColor.b, 1.05f, 1e-5f);
}

}  // namespace
}  // namespace fp
