// The time of day: night and day matches in the scene settings, the night-vision look the
// reflection prober renders its second probe with and the normal look two frames later, the
// editor's fog rule, and a night without a sky material.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/reflection_probe.h"
#include "engine/runtime/log.h"
#include "support/engine_fixture.h"
#include "world/reflection_prober.h"
#include "world/time_of_day.h"

namespace fp {
namespace {

// Drives TimeOfDay and ReflectionProber and reads the outcome back from the global RenderSettings,
// the lights and the probes. The fixture builds a game manager and a TimeOfDay object with a day
// and a night child, each holding its lights. A test first puts its match mode and scene settings
// in place and then calls StartGame, which picks the child, records lights and atmosphere and,
// given a sky, shows a copy of it. The probe test goes on frame by frame, since the night-vision
// look lasts from one frame to the next. Skies made here carry a known tint and exposure, so a
// copied or altered sky can be told by its values.
std::shared_ptr<Material> Sky(const Color& tint, float exposure) {
  auto m = Material::Create(Shader::Find("Skybox/Procedural"));
  m->SetColor("_SkyTint", tint);
  m->SetFloat("_Exposure", exposure);
  return m;
}

// Compares channel by channel with a small tolerance, for colours that went through a Lerp or a
// scaling. Colours that are merely passed on are compared with EXPECT_EQ instead.
void ExpectNear(const Color& a, const Color& b) {
  EXPECT_NEAR(a.r, b.r, 1e-5f);
  EXPECT_NEAR(a.g, b.g, 1e-5f);
  EXPECT_NEAR(a.b, b.b, 1e-5f);
  EXPECT_NEAR(a.a, b.a, 1e-5f);
}

class TimeOfDayTest : public test::EngineTest {
 protected:
  // Neither child is assigned to tod, so the tests rely on TimeOfDay finding Day and Night by
  // itself.
  void SetUp() override {
    EngineTest::SetUp();
    gm = GameObject::Create("GM")->AddComponent<GameManager>();
    GameObject* root = GameObject::Create("Time Of Day");
    tod = root->AddComponent<TimeOfDay>();
    day = GameObject::Create("Day");
    day->transform()->SetParent(root->transform());
    night = GameObject::Create("Night");
    night->transform()->SetParent(root->transform());
    sun = AddLight(day, "Sun", LightType::Directional, 1.0f);
    moon = AddLight(night, "Moon", LightType::Directional, 0.2f);
    lamp = AddLight(night, "Lamp", LightType::Point, 1.0f);
    // Day starts on and Night off, so a night match has to flip both children.
    night->SetActive(false);
    tod->nightAtmosphere.sky = Color(0.05f, 0.06f, 0.1f, 1);
    tod->nightAtmosphere.equator = Color(0.03f, 0.04f, 0.05f, 1);
    tod->nightAtmosphere.ground = Color(0.02f, 0.02f, 0.03f, 1);
    tod->nightAtmosphere.fog = Color(0.04f, 0.05f, 0.08f, 1);
    tod->nightAtmosphere.fogDensity = 0.02f;
    // This tint differs from that of the skies the tests give the scene, so reading the tint shows
    // which sky a copy was made from.
    tod->nightAtmosphere.skyboxMaterial = Sky(Color(0.1f, 0.1f, 0.3f, 1), 0.5f);
  }
  // The parent matters: StartGame records the lights under the child it switches on, so a light's
  // place under Day or Night decides whether Recorded finds it.
  static Light* AddLight(GameObject* parent, const char* name, LightType type, float intensity) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform());
    Light* l = go->AddComponent<Light>();
    l->type = type;
    l->intensity = intensity;
    return l;
  }
  // A prober with its two probes, both out of use until the routine sets them.
  ReflectionProber* Prober() {
    GameObject* go = GameObject::Create("Reflections");
    auto* prober = go->AddComponent<ReflectionProber>();
    prober->normalProbe = Ref<ReflectionProbe>(GameObject::Create("Normal")->AddComponent<ReflectionProbe>());
    prober->nightVisionProbe = Ref<ReflectionProbe>(GameObject::Create("Night Vision")->AddComponent<ReflectionProbe>());
    return prober;
  }
  // Matches by identity, not by settings: Sun and Lamp have the same intensity, and only the
  // pointer tells for certain which light was recorded.
  static bool Recorded(const TimeOfDay* t, const Light* l) {
    return std::any_of(t->sceneLights.begin(), t->sceneLights.end(), [&](const Ref<Light>& r) { return r.get() == l; });
  }

  // Plain pointers into the scene, filled by SetUp for each test. They do not keep their objects
  // alive, so tod must not be used after its object is destroyed.
  GameManager* gm = nullptr;
  TimeOfDay* tod = nullptr;
  GameObject *day = nullptr, *night = nullptr;
  Light *sun = nullptr, *moon = nullptr, *lamp = nullptr;
};

TEST_F(TimeOfDayTest, ANightMatchShowsTheNightChildTrilightTheNightColoursAndACopyOfTheNightSky) {
  // StartGame reads the mode from the session, so it has to be set before the call.
  gm->session.gameModeParameters.nightMode = true;
  // Flat beforehand, so that Trilight afterwards can only come from the start of the match.
  RenderSettings::ambientMode = AmbientMode::Flat;
  tod->StartGame();

  EXPECT_TRUE(night->activeSelf());
  EXPECT_FALSE(day->activeSelf());
  EXPECT_FALSE(tod->IsDay());
  EXPECT_EQ(RenderSettings::ambientMode, AmbientMode::Trilight);
  // The recorded mode is Trilight too, so it is taken after the switch to night and not from the
  // Flat the scene had before.
  EXPECT_EQ(tod->recordedAmbientMode, AmbientMode::Trilight);
  EXPECT_EQ(RenderSettings::ambientSkyColor, tod->nightAtmosphere.sky);
  EXPECT_EQ(RenderSettings::ambientEquatorColor, tod->nightAtmosphere.equator);
  EXPECT_EQ(RenderSettings::ambientGroundColor, tod->nightAtmosphere.ground);
  EXPECT_EQ(RenderSettings::fogColor, tod->nightAtmosphere.fog);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.02f);
  ASSERT_TRUE(RenderSettings::skybox);
  EXPECT_NE(RenderSettings::skybox, tod->nightAtmosphere.skyboxMaterial) << "a copy, not the night sky itself";
  EXPECT_EQ(RenderSettings::skybox->GetColor("_SkyTint"), Color(0.1f, 0.1f, 0.3f, 1));
  // The lights of the active child only; both directional lights get the day/night shadow bias.
  EXPECT_TRUE(Recorded(tod, moon));
  EXPECT_TRUE(Recorded(tod, lamp));
  EXPECT_FALSE(Recorded(tod, sun));
  // Reading with at() also checks that the lamp has an entry; a missing one fails the test rather
  // than reading as zero.
  EXPECT_FLOAT_EQ(tod->recordedLightIntensity.at(lamp), 1.0f);
  EXPECT_FLOAT_EQ(sun->shadowBias, 0.35f);
  EXPECT_FLOAT_EQ(moon->shadowBias, 0.35f);
  EXPECT_EQ(tod->GetSunlight(), sun);
  EXPECT_EQ(tod->GetMoonlight(), moon);
}

TEST_F(TimeOfDayTest, ANightWithoutASkyStillAppliesItsColoursAndFog) {
  gm->session.gameModeParameters.nightMode = true;
  tod->nightAtmosphere.skyboxMaterial.reset();
  // The scene needs a sky of its own here, otherwise a sky left alone could not be told from one
  // that was cleared.
  auto daySky = Sky(Color(0.5f, 0.6f, 0.9f, 1), 1.0f);
  RenderSettings::skybox = daySky;
  // The capture has to exist before StartGame, which is where the warning is logged.
  LogCapture log;
  tod->StartGame();

  EXPECT_TRUE(night->activeSelf());
  EXPECT_FALSE(day->activeSelf());
  EXPECT_EQ(RenderSettings::ambientMode, AmbientMode::Trilight);
  EXPECT_EQ(RenderSettings::ambientSkyColor, tod->nightAtmosphere.sky);
  EXPECT_EQ(RenderSettings::fogColor, tod->nightAtmosphere.fog);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.02f);
  EXPECT_EQ(RenderSettings::skybox, daySky) << "only the sky stays as it was";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no skybox"));
  EXPECT_TRUE(Recorded(tod, lamp)) << "the rest of the match start still ran";
}

TEST_F(TimeOfDayTest, ADayWithoutAtmosphereReappliesTheScenesOwnSettings) {
  // Night mode is left at its default, which means a day match. All scene values are set before
  // StartGame, because that call records them into tod->atmosphere and then applies that
  // atmosphere.
  auto sceneSky = Sky(Color(0.4f, 0.5f, 0.7f, 1), 1.3f);
  RenderSettings::skybox = sceneSky;
  RenderSettings::ambientSkyColor = Color(0.6f, 0.7f, 0.8f, 1);
  RenderSettings::ambientEquatorColor = Color(0.4f, 0.4f, 0.45f, 1);
  RenderSettings::ambientGroundColor = Color(0.2f, 0.15f, 0.1f, 1);
  RenderSettings::fogColor = Color(0.7f, 0.75f, 0.8f, 1);
  RenderSettings::fogDensity = 0.004f;
  RenderSettings::fog = true;
  RenderSettings::ambientMode = AmbientMode::Flat;
  // Starts with the wrong child showing, so the day match has to switch both back.
  night->SetActive(true);
  day->SetActive(false);
  tod->StartGame();

  EXPECT_TRUE(day->activeSelf());
  EXPECT_FALSE(night->activeSelf());
  EXPECT_EQ(RenderSettings::ambientSkyColor, Color(0.6f, 0.7f, 0.8f, 1));
  EXPECT_EQ(RenderSettings::ambientEquatorColor, Color(0.4f, 0.4f, 0.45f, 1));
  EXPECT_EQ(RenderSettings::ambientGroundColor, Color(0.2f, 0.15f, 0.1f, 1));
  EXPECT_EQ(RenderSettings::fogColor, Color(0.7f, 0.75f, 0.8f, 1));
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.004f);
  EXPECT_TRUE(RenderSettings::fog) << "a game scene keeps its fog switch";
  EXPECT_EQ(RenderSettings::ambientMode, AmbientMode::Flat) << "a day keeps the scene's ambient mode";
  // The test never fills tod->atmosphere itself, so this value can only have been recorded from
  // the scene.
  EXPECT_EQ(tod->atmosphere.sky, Color(0.6f, 0.7f, 0.8f, 1));
  EXPECT_EQ(tod->atmosphere.skyboxMaterial, sceneSky) << "the recorded atmosphere holds the scene's sky";
  ASSERT_TRUE(RenderSettings::skybox);
  EXPECT_NE(RenderSettings::skybox, sceneSky) << "the sky becomes a copy of the scene's sky";
  EXPECT_EQ(RenderSettings::skybox->GetColor("_SkyTint"), Color(0.4f, 0.5f, 0.7f, 1));
  EXPECT_TRUE(Recorded(tod, sun));
  EXPECT_FALSE(Recorded(tod, moon));
}

// The probe routine renders the normal probe, then the night-vision probe in the night-vision
// look (lights at 2 x i + 0.2, fog density x 0.8, colours pulled towards green and brightened), and
// the scene is back to its normal look with the normal probe in use two frames later.
TEST_F(TimeOfDayTest, TheNightVisionProbeRendersInTheGreenLookAndTheNormalLookReturnsTwoFramesLater) {
  // The prober has to exist before StartGame: the test does not call SetupProbes, and the normal
  // probe has rendered by the time StartGame returns.
  ReflectionProber* prober = Prober();
  auto sceneSky = Sky(Color(0.4f, 0.5f, 0.7f, 1), 1.3f);
  RenderSettings::skybox = sceneSky;
  RenderSettings::fogDensity = 0.01f;
  RenderSettings::ambientMode = AmbientMode::Flat;
  // Saved before StartGame, as both the expected green look and the return to normal are measured
  // against the scene's own colours.
  const Color sky = RenderSettings::ambientSkyColor, equator = RenderSettings::ambientEquatorColor,
              ground = RenderSettings::ambientGroundColor, fog = RenderSettings::fogColor;
  tod->StartGame();
  ReflectionProbe* normal = prober->normalProbe.get();
  ReflectionProbe* vision = prober->nightVisionProbe.get();
  EXPECT_EQ(normal->renderCount(), 1) << "the normal probe renders at once";
  EXPECT_EQ(vision->renderCount(), 0);
  EXPECT_FLOAT_EQ(sun->intensity, 1.0f);

  Engine::RunFrames(1, 0.02f);  // the end of the first frame: the night-vision look
  EXPECT_EQ(vision->renderCount(), 1);
  // The sun starts at 1.0, so 2 x 1.0 + 0.2 = 2.2.
  EXPECT_FLOAT_EQ(sun->intensity, 2.2f);
  // 0.01 x 0.8 = 0.008.
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.008f);
  EXPECT_EQ(RenderSettings::ambientMode, AmbientMode::Trilight);
  const Color green(0, 1, 0, 1);
  // Each channel moves a tenth of the way to pure green and is then multiplied by 2.1. A green
  // channel of 0.5 would give 2.1 x 0.55 = 1.155.
  ExpectNear(RenderSettings::ambientSkyColor, 2.1f * Color::Lerp(sky, green, 0.1f));
  ExpectNear(RenderSettings::ambientEquatorColor, 2.1f * Color::Lerp(equator, green, 0.1f));
  ExpectNear(RenderSettings::ambientGroundColor, 2.1f * Color::Lerp(ground, green, 0.1f));
  // Fog gets the pull towards green without the factor of 2.1.
  ExpectNear(RenderSettings::fogColor, Color::Lerp(fog, green, 0.1f));
  // (0.4, 0.5, 0.7) becomes (0.36, 0.55, 0.63): red and blue lose a tenth, green gains a tenth of
  // what it lacks to 1.
  ExpectNear(RenderSettings::skybox->GetColor("_SkyTint"), Color::Lerp(Color(0.4f, 0.5f, 0.7f, 1), green, 0.1f));
  // Exposure is raised by adding 1.1, not by a factor: 1.3 becomes 2.4.
  EXPECT_NEAR(RenderSettings::skybox->GetFloat("_Exposure"), 1.3f + 1.1f, 1e-5f);
  EXPECT_EQ(sceneSky->GetColor("_SkyTint"), Color(0.4f, 0.5f, 0.7f, 1)) << "the recorded sky is untouched";
  // The probe sizes show which probe is in use: the night-vision probe has the active size during
  // this look, and the two swap back a frame later.
  EXPECT_EQ(normal->size, prober->inactiveProbeSize);
  EXPECT_EQ(vision->size, prober->activeProbeSize);

  Engine::RunFrames(1, 0.02f);  // two frames on: the normal look again
  EXPECT_FLOAT_EQ(sun->intensity, 1.0f);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.01f);
  EXPECT_EQ(RenderSettings::ambientMode, AmbientMode::Flat);
  // Exact equality holds because the recorded values are put back; undoing the Lerp by arithmetic
  // could leave rounding errors.
  EXPECT_EQ(RenderSettings::ambientSkyColor, sky);
  EXPECT_EQ(RenderSettings::fogColor, fog);
  EXPECT_EQ(RenderSettings::skybox->GetColor("_SkyTint"), Color(0.4f, 0.5f, 0.7f, 1));
  EXPECT_EQ(normal->size, prober->activeProbeSize);
  EXPECT_EQ(vision->size, prober->inactiveProbeSize);
  // Three more frames show that the routine has ended and does not start another round.
  Engine::RunFrames(3, 0.02f);
  EXPECT_EQ(vision->renderCount(), 1) << "both probes render once";
  EXPECT_EQ(normal->renderCount(), 1);
}

TEST_F(TimeOfDayTest, ASkyWithoutTintKeepsItsLookInNightVisionWhileTheColoursChange) {
  // The tint is left unset on purpose, so HasProperty is false for it while the exposure is there.
  auto plain = Material::Create(Shader::Find("Skybox/Procedural"));
  plain->SetFloat("_Exposure", 0.7f);
  RenderSettings::skybox = plain;
  const Color sky = RenderSettings::ambientSkyColor;
  tod->StartGame();
  tod->ApplyNightvision();
  EXPECT_FALSE(RenderSettings::skybox->HasProperty("_SkyTint"));
  // The exposure stays at 0.7 instead of rising by 1.1 to 1.8: without a tint the whole sky step
  // is skipped, not just the colour.
  EXPECT_FLOAT_EQ(RenderSettings::skybox->GetFloat("_Exposure"), 0.7f);
  ExpectNear(RenderSettings::ambientSkyColor, 2.1f * Color::Lerp(sky, Color(0, 1, 0, 1), 0.1f));
}

TEST_F(TimeOfDayTest, WithoutATimeOfDayTheProberResetsAfterTheNormalProbe) {
  ReflectionProber* prober = Prober();
  Object::DestroyImmediate(tod->gameObject());
  // The rest means something only once the instance is gone, since the prober would otherwise go
  // through the night-vision look.
  ASSERT_FALSE(TimeOfDay::instance);
  // Called directly, because there is no TimeOfDay left whose StartGame could set the routine off.
  prober->SetupProbes();
  Engine::RunFrames(2, 0.02f);
  EXPECT_EQ(prober->normalProbe->renderCount(), 1);
  EXPECT_EQ(prober->nightVisionProbe->renderCount(), 0);
  EXPECT_EQ(prober->normalProbe->size, prober->activeProbeSize);
  EXPECT_EQ(prober->nightVisionProbe->size, prober->inactiveProbeSize);
}

// In a map-editor scene an atmosphere's fog density switches fog on or off; a game scene keeps
// the fog switch it has.
TEST_F(TimeOfDayTest, OnlyTheEditorSwitchesFogByTheAtmospheresDensity) {
  struct Case {
    bool editor;
    bool fogBefore;
    float density;
    bool fogAfter;
  };
  // Each case starts with the fog switch opposite to what its density would choose. The editor
  // must therefore flip it (0.03 turns fog on, 0 turns it off), while a game scene must leave it
  // alone.
  for (const Case& c : {Case{true, true, 0.0f, false}, Case{true, false, 0.03f, true}, Case{false, true, 0.0f, true},
                        Case{false, false, 0.03f, false}}) {
    tod->isMapEditorScene = c.editor;
    RenderSettings::fog = c.fogBefore;
    TimeOfDay::Atmosphere a;
    a.fogDensity = c.density;
    tod->SetAtmosphere(a);
    EXPECT_EQ(RenderSettings::fog, c.fogAfter) << "editor " << c.editor << ", density " << c.density;
    // The density itself is written in both kinds of scene; the editor flag affects the switch
    // alone.
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, c.density);
  }
  // The editor's day uses its own atmosphere.
  tod->editorDayAtmosphere.sky = Color(0.9f, 0.8f, 0.7f, 1);
  // The last case left isMapEditorScene false, so this call picks the editor's atmosphere without
  // consulting that flag or needing StartGame first.
  tod->ApplyMapEditorDay();
  EXPECT_TRUE(tod->IsDay());
  EXPECT_EQ(RenderSettings::ambientSkyColor, Color(0.9f, 0.8f, 0.7f, 1));
}

TEST_F(TimeOfDayTest, InstantiatingTheSkiesGivesEachAtmosphereItsOwnCopyOnce) {
  // Holding the original keeps it alive, so the comparison below cannot be fooled by a new
  // material at the same address.
  const auto shared = tod->nightAtmosphere.skyboxMaterial;
  tod->InstantiateSkyboxes();
  const auto copy = tod->nightAtmosphere.skyboxMaterial;
  EXPECT_NE(copy, shared);
  EXPECT_EQ(copy->GetColor("_SkyTint"), shared->GetColor("_SkyTint"));
  // A second call must leave the copy in place; copying again would cut off anyone already holding
  // the first copy.
  tod->InstantiateSkyboxes();
  EXPECT_EQ(tod->nightAtmosphere.skyboxMaterial, copy) << "once per object";
}

}  // namespace
}  // namespace fp
