// After every scene load the profile object closes a banner left showing and, in a gameplay
// scene (number 2 or more), tests the network: an unreachable pair of addresses sets the
// network error; menu scenes test nothing.
#include <gtest/gtest.h>

#include "ads/ad_mgr.h"
#include "ads/ad_mgr_listener.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene.h"
#include "support/mobile_fixture.h"

namespace fp {
namespace {

class AfterSceneLoad : public test::MobileTest {};

TEST_F(AfterSceneLoad, AGameplaySceneTestsTheNetworkAndAMenuSceneDoesNot) {
  const std::string missing = "file://" + dataDir() + "/no-such-portal";
  UseSettings(R"({"reachability": [")" + missing + R"(a", ")" + missing + R"(b"]})");
  SceneManager::SetBuildList({{"Start", [](Scene&) {}}, {"Menu", [](Scene&) {}}, {"Map", [](Scene&) {}}});
  GameObject* go = GameObject::Create("MobileServices");
  go->AddComponent<ADMgr>();
  go->AddComponent<ADMgrListener>();
  RunForever* r = go->AddComponent<RunForever>();
  ASSERT_TRUE(StepUntil([r] { return r->configReads >= 1; }));
  RunForever::NetError = false;

  SceneManager::LoadScene(1);
  Step(10);
  EXPECT_FALSE(RunForever::NetError) << "a menu scene tests nothing";
  ASSERT_TRUE(RunForever::ins) << "the profile object outlives the load";

  SceneManager::LoadScene(2);
  EXPECT_TRUE(StepUntil([] { return RunForever::NetError; })) << "neither address answers";
}

}  // namespace
}  // namespace fp
