// The program's match on "island" by day and with night mode, drawn offscreen: the night is much
// darker than the day, and its lamps show as bright spots.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/match_flow.h"
#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/render.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "modes/game_mode_base.h"
#include "support/engine_fixture.h"
#include "world/change_emission_at_night.h"
#include "world/emission_blink.h"
#include "world/light_flicker.h"
#include "world/reflection_prober.h"
#include "world/time_of_day.h"
#include "world/wind_direction.h"

namespace fp {
namespace {

struct Picture {
  float meanLuminance = 0;
  float brightShare = 0;  // pixels brighter than 0.5
};

class NightRenderTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (!GraphicsDevice::OpenOffscreen(320, 180)) FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
  }
  void TearDown() override {
    GraphicsDevice::Close();
    EngineTest::TearDown();
  }
  // Runs the program until a match on this scene has started, then lets it settle.
  static bool MatchStarted(const std::string& sceneName) {
    for (int i = 0; i < 1500; ++i) {
      Engine::RunFrames(1, 1.0f / 60.0f);
      Scene* scene = SceneManager::GetActiveScene();
      if (GameModeBase::instance && scene && scene->name() == sceneName && GameManager::IsIngame()) {
        Engine::RunFrames(10, 1.0f / 60.0f);  // past the probe routine's frames
        return true;
      }
    }
    return false;
  }
  // The view from 8 m south of the village's lamp post (there by day too, switched off), 2 m up, at the post's light, drawn into
  // a texture of its own (the match's interface is not in it).
  static Picture View(const char* file) {
    Vector3 lampAt;
    bool found = false;
    for (LightFlicker* light : FindObjectsOfType<LightFlicker>(true))
      if (Transform* post = light->transform()->parent(); post && post->gameObject()->name() == "Lamp Village") {
        lampAt = post->position();
        found = true;
      }
    EXPECT_TRUE(found) << "the village has a lamp post";
    GameObject* go = GameObject::Create("Test View");
    go->transform()->SetPosition(lampAt + Vector3(-3, 2, -8));
    go->transform()->LookAt(lampAt + Vector3(0, 3, 0));
    Camera* camera = go->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 400;
    auto target = std::make_shared<RenderTexture>(320, 180);
    camera->SetTargetTexture(target);
    camera->SetEnabled(false);
    camera->Render();
    const std::vector<Color32> px = target->ReadPixels();
    if (const char* keep = std::getenv("FP_KEEP_SHOTS")) {
      Texture2D shot(320, 180);
      shot.SetPixels32(px);
      const std::vector<uint8_t> png = shot.EncodeToPNG();
      if (FILE* f = std::fopen((std::string(keep) + "/" + file).c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
      }
    }
    Picture p;
    for (const Color32& c : px) {
      const float lum = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) / 255.0f;
      p.meanLuminance += lum;
      if (lum > 0.5f) p.brightShare += 1;
    }
    p.meanLuminance /= static_cast<float>(px.size());
    p.brightShare /= static_cast<float>(px.size());
    Object::Destroy(go);
    return p;
  }
};

TEST_F(NightRenderTest, TheNightIslandIsMuchDarkerThanTheDayAndItsLampsShine) {
  GameManager::localClockMinute = [] { return 0; };  // never the halloween minute
  app::StartMatchOnFirstMenu("island", false);
  SceneManager::LoadScene(0);
  ASSERT_TRUE(MatchStarted("island"));
  ASSERT_TRUE(TimeOfDay::instance);
  EXPECT_TRUE(TimeOfDay::instance->IsDay());
  const Picture day = View("island_day.png");

  // The same map again with night mode, as the play page's night switch starts it.
  GameManager* gm = GameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  GameModeParameters parameters = gm->session.gameModeParameters;
  parameters.nightMode = true;
  GameManager::StartLevel(gm->session.lastMapEntry, parameters);
  ASSERT_TRUE(MatchStarted("island night"));
  ASSERT_TRUE(TimeOfDay::instance);
  EXPECT_FALSE(TimeOfDay::instance->IsDay());
  EXPECT_EQ(RenderSettings::ambientSkyColor, TimeOfDay::instance->nightAtmosphere.sky);
  EXPECT_FLOAT_EQ(RenderSettings::grading.saturation, -30.0f) << "the night version of the island's grading";
  const Picture night = View("island_night.png");
  // The night's parts as the map places them: both probes rendered once with the normal one in
  // use, the lamps' glowing bulbs sharing one dimmed night copy, a blinking beacon and the wind.
  ReflectionProber* prober = ReflectionProber::instance.get();
  ASSERT_TRUE(prober && prober->normalProbe && prober->nightVisionProbe);
  EXPECT_EQ(prober->normalProbe->renderCount(), 1);
  EXPECT_EQ(prober->nightVisionProbe->renderCount(), 1);
  EXPECT_EQ(prober->normalProbe->size, prober->activeProbeSize);
  std::shared_ptr<Material> bulbs;
  int tweaked = 0;
  for (ChangeEmissionAtNight* tweak : FindObjectsOfType<ChangeEmissionAtNight>()) {
    std::shared_ptr<Material> m = tweak->targets.at(0).GetSharedMaterial();
    ASSERT_TRUE(m);
    EXPECT_NE(m->name().find("night tweak"), std::string::npos);
    if (bulbs) EXPECT_EQ(m, bulbs) << "one night copy for every bulb";
    bulbs = m;
    ++tweaked;
  }
  EXPECT_GE(tweaked, 5) << "a lamp beside every base and capture point";
  EXPECT_EQ(FindObjectsOfType<EmissionBlink>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<WindDirection>().size(), 1u);

  EXPECT_GT(day.meanLuminance, 0.25f) << "a sunlit day";
  EXPECT_LT(night.meanLuminance, day.meanLuminance * 0.4f) << "the night is dark";
  EXPECT_GT(night.brightShare, 0.001f) << "the lamp's bulb and its light show in the dark";
}

}  // namespace
}  // namespace fp
