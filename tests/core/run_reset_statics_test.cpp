// The run's reset puts the run-wide state of every folder back: each case moves one static off its
// start value, Engine::Reset runs, and the static reads its start value again. The singletons that
// keep their instance on the singleton base are made, checked, then forgotten by the reset.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/advert_panel.h"
#include "core/global_cache.h"
#include "editor/me_gizmos.h"
#include "editor/me_tools.h"
#include "editor/ui/asset_browser_ui.h"
#include "editor/ui/material_browser_ui.h"
#include "editor/ui/message_ui_assistant.h"
#include "editor/ui/scenery_camera_settings_ui.h"
#include "editor/ui/texture_browser_ui.h"
#include "editor/validation_rule.h"
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/mobile/analytics_device.h"
#include "engine/mobile/date_time.h"
#include "engine/mobile/system_browser.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "modes/config_flags_ui.h"
#include "mods/mod_manager.h"
#include "player/keel_input.h"
#include "scripting/vornscript_manager.h"
#include "services/scene_game_login.h"
#include "services/shop_panel.h"
#include "services/super_league.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

using RunResetStatics = test::EngineTest;

// Lets one loop drive statics of unrelated types: change and atStart hide the type behind plain
// calls. atStart runs three times for each case (before the change, after it and after the reset),
// so it has to be a pure read.
struct StaticCase {
  const char* name;
  std::function<void()> change;   // moves the static off its start value
  std::function<bool()> atStart;  // the static holds its start value
};

// The changes are all made before one single reset, so a case must not touch the static of
// another: that would let the other look moved when its own change did nothing, or hide which
// reset is missing.
TEST_F(RunResetStatics, EachStaticIsBackAtItsStartValueAfterTheReset) {
  // Taken before the clock case freezes time at 1000 seconds. Host time moves on during the test,
  // so there is no fixed start value to compare with. The probe asks for a reading of at least
  // hostNow instead: the frozen 1000 falls below it, and a clock that follows the host again
  // passes.
  const double hostNow = DateTime::Now().seconds();
  // Hooks such as ModPageHook count as reset when the std::function is empty, and listener lists
  // when their count is 0. Other probes spell out the start value: the blood pool's size goes from
  // 30 to 4 and must read 30 again with nothing queued, and the random stream seeded with 7 must
  // match a fresh generator seeded with 0. A changed start value in the engine has to be changed
  // here too.
  const std::vector<StaticCase> cases = {
      {"ads: the placeholder panel shows without a window", [] { AdvertPanel::presentHeadless = true; },
       [] { return !AdvertPanel::presentHeadless; }},
      {"core: the blood particle pool's size", [] { GlobalCache::bloodParticle.size = 4; },
       [] { return GlobalCache::bloodParticle.size == 30 && GlobalCache::bloodParticle.queue.empty(); }},
      {"modes: the flag settings are open", [] { ConfigFlagsUi::isOpen = true; }, [] { return !ConfigFlagsUi::isOpen; }},
      {"mods: the mods page's hook", [] { ModManager::ModPageHook = [](ModInformation*) {}; },
       [] { return !ModManager::ModPageHook; }},
      {"services: the shop's last tip", [] { ShopPanel::lastTip = "sold out"; }, [] { return ShopPanel::lastTip.empty(); }},
      {"services: the title waits for the player", [] { SceneGameLogin::waitForPlayer = true; },
       [] { return !SceneGameLogin::waitForPlayer; }},
      {"engine/mobile: the recorded analytics", [] { AnalyticsDevice::Event("ev_test"); },
       [] { return AnalyticsDevice::Calls().empty(); }},
      {"services: the league's listeners", [] { SuperLeague::onLeagueExpChange().AddListener([](int) {}); },
       [] { return SuperLeague::onLeagueExpChange().listenerCount() == 0; }},
      {"scripting: the debug server's port", [] { VornscriptManager::debugServerPort = 0; },
       [] { return VornscriptManager::debugServerPort == ScriptDebugServer::DEFAULT_PORT; }},
      {"editor: the details' save action", [] { ValidationRule::showSaveDialog = [] {}; },
       [] { return !ValidationRule::showSaveDialog; }},
      {"editor/ui: the scenery camera's tool switch", [] { SceneryCameraSettingsUI::switchToTranslateTool = [] {}; },
       [] { return !SceneryCameraSettingsUI::switchToTranslateTool; }},
      {"player: the number-row bindings are ignored", [] { KeelInput::ignoreNumberRowBinds = true; },
       [] { return !KeelInput::ignoreNumberRowBinds; }},
      {"engine/mobile: the frozen clock", [] { DateTime::FreezeAt(1000.0); },
       [hostNow] { return DateTime::Now().seconds() >= hostNow; }},
      {"engine/mobile: the opened addresses", [] { SystemBrowser::Open("https://example.invalid/"); },
       [] { return SystemBrowser::Opened().empty(); }},
      {"engine/audio: the listener's volume and pause", [] { AudioListener::SetVolume(0.25f); AudioListener::SetPause(true); },
       [] { return AudioListener::volume() == 1.0f && !AudioListener::pause(); }},
      {"engine/math: the shared random stream", [] { Random::InitState(7); },
       [] { return Random::GetState() == RandomGenerator(0).GetState(); }},
      {"engine/ui: the canvases' screen size", [] { Canvas::SetScreenSize({640, 480}); },
       [] { return Canvas::screenSize().x == 1920.0f && Canvas::screenSize().y == 1080.0f; }},
      {"engine/render: the cameras' pre-cull listeners", [] { Camera::onPreCull().AddListener([](Camera*) {}); },
       [] { return Camera::onPreCull().listenerCount() == 0; }},
  };
  // Runs over the whole table before the first change. A static that is already off its start
  // value would make the later checks meaningless, so this asserts and ends the test instead of
  // going on.
  for (const StaticCase& c : cases) ASSERT_TRUE(c.atStart()) << c.name << ": not at its start value before the case";
  for (const StaticCase& c : cases) {
    c.change();
    // Guards against an empty case: if change left the static as it was, the check after the reset
    // would pass even when the reset does not cover it.
    EXPECT_FALSE(c.atStart()) << c.name << ": the case did not move it";
  }
  Engine::Reset();
  // An expectation, not an assertion, so one run names all the statics that the reset left behind.
  for (const StaticCase& c : cases) EXPECT_TRUE(c.atStart()) << c.name;
}

// Erases the component class: both calls deal in Component*, so different singleton classes fit in
// one vector and share one test body.
struct SingletonCase {
  const char* name;
  std::function<Component*(GameObject*)> add;
  std::function<Component*()> instance;
};

// T is fixed by the template argument and the lambdas capture nothing. T::instance is read at the
// time of the call, so a case sees the current instance after each add, destroy or reset, not the
// one from when the table was built.
template <class T>
SingletonCase Case(const char* name) {
  return {name, [](GameObject* go) -> Component* { return go->AddComponent<T>(); }, [] { return T::instance.get(); }};
}

// The newest one is the instance and the older one lives on; the instance is forgotten when it
// goes (the older one does not take over) and by the run's reset.
TEST_F(RunResetStatics, TheNewestSingletonIsTheInstanceUntilItGoesOrTheRunIsReset) {
  const std::vector<SingletonCase> cases = {
      Case<MessageUIAssistant>("MessageUIAssistant"), Case<AssetBrowserUI>("AssetBrowserUI"),
      Case<MaterialBrowserUI>("MaterialBrowserUI"),   Case<TextureBrowserUI>("TextureBrowserUI"),
      Case<MeGizmos>("MeGizmos"),                     Case<MeTools>("MeTools"),
  };
  for (const SingletonCase& c : cases) {
    EXPECT_EQ(c.instance(), nullptr) << c.name;
    // Held through Ref because its truth value tells whether the object still exists, which the
    // check on the older object relies on.
    Ref<GameObject> first(GameObject::Create("first"));
    Component* a = c.add(first.get());
    EXPECT_EQ(c.instance(), a) << c.name;
    Ref<GameObject> second(GameObject::Create("second"));
    Component* b = c.add(second.get());
    EXPECT_EQ(c.instance(), b) << c.name << ": the newest is the instance";
    EXPECT_TRUE(first) << c.name << ": the older one stays";
    // Destroys at once instead of at a later step, so the next line can already see the instance
    // gone. The first object is still there at this point, which makes the null a real proof that
    // it is not promoted.
    Object::DestroyImmediate(second.get());
    EXPECT_EQ(c.instance(), nullptr) << c.name << ": the older one does not take over";
    // The destroy above has left the instance null. Without a new one registered here, the check
    // after the reset would pass without the reset doing anything.
    Ref<GameObject> third(GameObject::Create("third"));
    Component* t = c.add(third.get());
    EXPECT_EQ(c.instance(), t) << c.name;
    Engine::Reset();
    EXPECT_EQ(c.instance(), nullptr) << c.name << ": forgotten by the run's reset";
  }
  // The key bindings are not a component on a GameObject, so they don't fit the table and are
  // checked by hand: set up, seen as set up, then dropped by the reset.
  KeelInput::Initialize();
  EXPECT_TRUE(KeelInput::IsInitialized());
  Engine::Reset();
  EXPECT_FALSE(KeelInput::IsInitialized()) << "the key-binding store is dropped by the run's reset";
}

}  // namespace
}  // namespace fp
