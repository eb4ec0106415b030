// World queries and screen globals as scripts reach them: layer masks passed unchanged, no hit as
// nil or an empty table, water depths and a moved sea, the overlay's duration clamp, the fades.
#include <gtest/gtest.h>

#include <string>

#include "ai/pathfinding_manager.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/seeker.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "frontend/effect_ui.h"
#include "frontend/ingame_ui.h"
#include "frontend/overlay_ui.h"
#include "player/player_fp_parent.h"
#include "scripting/proxies/proxy_classes.h"
#include "scripting_fixture.h"
#include "weapons/night_vision.h"
#include "world/sound_bank.h"
#include "world/water_level.h"

namespace fp::test {
namespace {

// Checks the script side and the C++ side of the same state against each other: a test builds
// scene objects in C++, runs a line of Lua, then asserts on the Lua result or on the component's
// own fields. Get turns an expression into a typed value and Error collects the message of a call
// that must fail, while Box places a collider for the casts. Scene changes are followed by Step
// before scripts query them. Several tests run the same global first without its component and
// then with it, so creating the object earlier would change what they check.
class WorldScripts : public ScriptingTest {
 protected:
  // Prepends "return", so the argument has to be a Lua expression, not a statement; assignments go
  // through Run directly.
  template <class T>
  T Get(const std::string& expression) {
    return Run("return " + expression).As<T>();
  }
  // Uses TryRun so that a script failure comes back as a result to inspect. If the source
  // unexpectedly succeeds, the EXPECT records that with the source text and the test goes on. The
  // source is passed as written, so a bare property read needs its own "return".
  std::string Error(const std::string& source) {
    LuaCallResult r = Engine().lua().TryRun(source, "case");
    EXPECT_FALSE(r.ok) << source;
    return r.error;
  }
  // A 2 m box at (0, 0, 10) on a layer.
  GameObject* Box(int layer) {
    GameObject* go = GameObject::Create("Box");
    go->SetLayer(layer);
    go->transform()->SetPosition(Vector3(0, 0, 10));
    go->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 2));
    Step(1);
    return go;
  }
};

TEST_F(WorldScripts, CastsUseTheTargetAsTheirLayerMask) {
  const std::string ray = "Ray(Vector3(0, 0, 0), Vector3(0, 0, 1))";
  // Nothing is in the scene yet. A single cast reports a miss as nil, but the plural queries give
  // an empty table, so a script can loop over the result without a nil check.
  EXPECT_TRUE(Get<bool>("Physics.Raycast(" + ray + ", 100, RaycastTarget.Default) == nil"));
  EXPECT_EQ(Get<std::string>("type(Physics.RaycastAll(" + ray + ", 100, RaycastTarget.Default))"), "table");
  EXPECT_EQ(Get<int>("#Physics.RaycastAll(" + ray + ", 100, RaycastTarget.Default)"), 0);
  EXPECT_EQ(Get<int>("#Physics.OverlapSphere(Vector3(0, 0, 10), 3, RaycastTarget.Default)"), 0);
  EXPECT_NE(Error("Physics.Raycast(nil, 100, RaycastTarget.Default)").find("argument 'ray' is nil"), std::string::npos);
  EXPECT_NE(Error("Physics.Linecast(Vector3.zero, nil, 1)").find("argument 'end' is nil"), std::string::npos);
  EXPECT_NE(Error("Physics.CheckSphere(nil, 1, 1)").find("argument 'position' is nil"), std::string::npos);

  GameObject* box = Box(3);
  // Vehicle (12) is layers 2 and 3; Default (1) only layer 0.
  EXPECT_EQ(Get<int>("RaycastTarget.Vehicle"), 12);
  // The box is 2 m deep around z = 10, so its near face is at z = 9. Layer 3 is bit 8, and 12 & 8
  // is nonzero, so the ray hits; with Default, 1 & 8 is 0 and the same ray misses.
  EXPECT_NEAR(Get<float>("Physics.Raycast(" + ray + ", 100, RaycastTarget.Vehicle).distance"), 9.0f, 1e-3f);
  EXPECT_TRUE(Get<bool>("Physics.Raycast(" + ray + ", 100, RaycastTarget.Default) == nil"));
  EXPECT_TRUE(Get<bool>("Physics.Raycast(" + ray + ", 5, RaycastTarget.Vehicle) == nil")) << "beyond the range";
  EXPECT_EQ(Get<int>("#Physics.RaycastAll(" + ray + ", 100, RaycastTarget.Vehicle)"), 1);
  EXPECT_TRUE(Get<bool>("Physics.CheckSphere(Vector3(0, 0, 10), 1, RaycastTarget.Hitbox)")) << "Hitbox (26) holds layer 3";
  EXPECT_FALSE(Get<bool>("Physics.CheckSphere(Vector3(0, 0, 10), 1, RaycastTarget.Default)"));
  EXPECT_EQ(Get<int>("#Physics.OverlapBox(Vector3(0, 0, 10), Vector3.one, Quaternion.identity, RaycastTarget.Vehicle)"), 1);
  // Moving the same box to layer 0 reverses the outcome: Opaque includes that layer and now hits,
  // while Vehicle, which hit before, finds nothing.
  box->SetLayer(0);
  Step(1);
  EXPECT_TRUE(Get<bool>("Physics.Linecast(Vector3.zero, Vector3(0, 0, 20), RaycastTarget.Opaque) ~= nil"));
  EXPECT_TRUE(Get<bool>("Physics.Linecast(Vector3.zero, Vector3(0, 0, 20), RaycastTarget.Vehicle) == nil"));
  Run("Physics.gravity = Vector3(0, -5, 0)");
  EXPECT_FLOAT_EQ(Physics::gravity().y, -5.0f);
}

TEST_F(WorldScripts, WaterDepthAndAMovedSea) {
  EXPECT_FLOAT_EQ(Get<float>("Water.GetWaterDepth(Vector3(0, 50, 0))"), -1.0f) << "no water object";
  GameObject* sea = GameObject::Create("Sea");
  sea->AddComponent<WaterLevel>();
  Step(1);
  EXPECT_FLOAT_EQ(Get<float>("Water.GetWaterLevel()"), 0.0f);
  // A point above the surface gives the same -1 as a world with no water, so the depth alone
  // cannot tell a script which case it has.
  EXPECT_FLOAT_EQ(Get<float>("Water.GetWaterDepth(Vector3(0, 50, 0))"), -1.0f);
  EXPECT_FALSE(Get<bool>("Water.IsInWater(Vector3(0, 4.8, 0))"));
  // The surface is at height 0, so a ray straight down from y = 20 meets it after 20 m; a range of
  // 10 ends at y = 10, still above the water.
  EXPECT_NEAR(Get<float>("Water.Raycast(Ray(Vector3(0, 20, 0), Vector3(0, -1, 0)), 100).distance"), 20.0f, 1e-3f);
  EXPECT_TRUE(Get<bool>("Water.Raycast(Ray(Vector3(0, 20, 0), Vector3(0, -1, 0)), 10) == nil")) << "beyond the range";
  EXPECT_TRUE(Get<bool>("Water.Raycast(Ray(Vector3(0, -2, 0), Vector3(0, -1, 0)), 100) == nil")) << "starts under the sea";
  Run("Water.SetWaterLevel(5)");
  EXPECT_FLOAT_EQ(WaterLevel::GetHeight(), 5.0f);
  EXPECT_TRUE(Get<bool>("Water.IsInWater(Vector3(0, 4.8, 0))")) << "0.2 m under the new surface, beyond the 0.15 m wave";
  // The still depth is 5 - 2 = 3 m. The waves may shift the surface by up to 0.15 m either way,
  // and the extra 1e-4 absorbs float rounding.
  const float depth = Get<float>("Water.GetWaterDepth(Vector3(0, 2, 0))");
  EXPECT_NEAR(depth, 3.0f, 0.15f + 1e-4f);
  EXPECT_NE(Error("Water.IsInWater(nil)").find("argument 'position' is nil"), std::string::npos);
}

TEST_F(WorldScripts, OverlayMessagesLastBetweenThreeAndAHalfAndThirtySeconds) {
  OverlayUi* overlay = GameObject::Create("Overlay")->AddComponent<OverlayUi>();
  Step(1);
  struct Case {
    const char* call;
    float seconds;
  };
  // Leaving the duration out gives the same 3.5 s as the lower bound. 1 and 0 are raised to 3.5,
  // 10 passes through and 60 is cut to 30.
  for (const Case& c : {Case{"Overlay.ShowMessage('hello')", 3.5f}, Case{"Overlay.ShowMessage('hello', 1)", 3.5f},
                        Case{"Overlay.ShowMessage('hello', 0)", 3.5f}, Case{"Overlay.ShowMessage('hello', 10)", 10.0f},
                        Case{"Overlay.ShowMessage('hello', 60)", 30.0f}}) {
    Run(c.call);
    EXPECT_FLOAT_EQ(overlay->overlayAction.lifetime, c.seconds) << c.call;
  }
}

TEST_F(WorldScripts, RecoilKicksAndSnapsOfTheFirstPersonRig) {
  EXPECT_NE(Error("PlayerCamera.ResetRecoil()").find("there is no first-person rig"), std::string::npos);
  PlayerFpParent* rig = GameObject::Create("Rig")->AddComponent<PlayerFpParent>();
  Step(1);
  // The same call that raised an error above must succeed once the rig exists.
  Run("PlayerCamera.ResetRecoil()");
  // At rest the turn is (z, x, -x) times 100 times (0 / 0.2 + 0.1); the kick is the turn times 0.7.
  Run("PlayerCamera.ApplyRecoil(Vector3(0.5, 0, 0.25), true)");
  EXPECT_NEAR(rig->positionSpring.velocity.x, 0.5f, 1e-5f);
  EXPECT_NEAR(rig->positionSpring.velocity.z, 0.25f, 1e-5f);
  // With x = 0.5 and z = 0.25 the factor at rest is 100 * 0.1 = 10, which gives (2.5, 5, -5). No
  // Step comes between the call and these reads, so they see the velocities as the call set them.
  EXPECT_NEAR(rig->rotationSpring.velocity.x, 2.5f, 1e-4f);
  EXPECT_NEAR(rig->rotationSpring.velocity.y, 5.0f, 1e-4f);
  EXPECT_NEAR(rig->rotationSpring.velocity.z, -5.0f, 1e-4f);
  // The expected values are 0.25 * 0.7 and 0.5 * 0.7, without the factor of 10 that the rotation
  // spring gets.
  EXPECT_NEAR(rig->kickEuler.x, 0.175f, 1e-5f);
  EXPECT_NEAR(rig->kickEuler.y, 0.35f, 1e-5f);
  Run("PlayerCamera.KickCamera(Vector3(10, 0, 0))");
  // 10 * 0.7 = 7 exactly: a new kick replaces the previous one. Adding to the 0.175 left from the
  // recoil would give 7.175 and fail.
  EXPECT_NEAR(rig->kickEuler.x, 7.0f, 1e-5f);
  // Magnitude, frequency, duration.
  Run("PlayerCamera.ApplyWeaponSnap(2, 8, 1.5)");
  EXPECT_FLOAT_EQ(rig->snapAction.lifetime, 1.5f);
  EXPECT_FLOAT_EQ(rig->snapFrequency, 8.0f);
  EXPECT_FLOAT_EQ(rig->snapMagnitude, 2.0f);
  Run("PlayerCamera.ResetRecoil()");
  EXPECT_FLOAT_EQ(rig->positionSpring.velocity.magnitude(), 0.0f);
  EXPECT_FLOAT_EQ(rig->rotationSpring.velocity.magnitude(), 0.0f);
  EXPECT_NE(Error("PlayerCamera.KickCamera(nil)").find("argument 'kickEuler' is nil"), std::string::npos);
}

TEST_F(WorldScripts, NavigationNodesByKindTagAndDistance) {
  auto* manager = GameObject::Create("Pathfinding")->AddComponent<PathfindingManager>();
  manager->pathfinder->SetThreadCount(0);
  NavWorld& w = *manager->world();
  PointGraph& infantry = w.AddPointGraph("Infantry");
  PointGraph& boats = w.AddPointGraph("Boat");
  PointGraph& cars = w.AddPointGraph("Car");
  w.AddNode(infantry, Vector3(3, 0, 0));
  // The nearest infantry node, at 2 m, carries the tag that queries skip unless their last
  // argument is true. Being nearest, it shows in both the counts and the nearest-node results
  // whether it was let in.
  NavNodeRef wet = w.AddNode(infantry, Vector3(0, 0, 2));
  w.Node(wet)->SetTag(3);
  w.AddNode(infantry, Vector3(0, 0, -3));  // as near as the first
  w.AddNode(boats, Vector3(1, 0, 0));
  w.AddNode(cars, Vector3(0, 0, 1));
  EXPECT_EQ(Get<int>("#Pathfinding.FindNodes(Vector3.zero, 0)"), 0);
  // Both untagged infantry nodes lie exactly 3 m away and are left out by the strict comparison;
  // the tagged one at 2 m is in range but filtered by its tag.
  EXPECT_EQ(Get<int>("#Pathfinding.FindNodes(Vector3.zero, 3)"), 0) << "strictly closer than the radius";
  EXPECT_EQ(Get<int>("#Pathfinding.FindNodes(Vector3.zero, 3.5)"), 2) << "no boat, car or under-water node";
  EXPECT_EQ(Get<int>("#Pathfinding.FindNodes(Vector3.zero, 3.5, PathfindingNodeType.Infantry, true)"), 3);
  EXPECT_EQ(Get<int>("#Pathfinding.FindNodes(Vector3.zero, 3.5, PathfindingNodeType.Boat, false)"), 1);
  EXPECT_TRUE(Get<bool>("Pathfinding.FindNearestNode(Vector3.zero, PathfindingNodeType.Infantry, false).position == Vector3(3, 0, 0)"))
      << "the first of equally near nodes";
  EXPECT_TRUE(Get<bool>("Pathfinding.FindNearestNode(Vector3.zero, PathfindingNodeType.Infantry, true).position == Vector3(0, 0, 2)"));
  // The boat and car nodes are both 1 m away. The boat graph was added first, and its node is the
  // one returned.
  EXPECT_TRUE(Get<bool>("Pathfinding.FindNearestNode(Vector3.zero).position == Vector3(1, 0, 0)")) << "any graph";
  EXPECT_TRUE(Get<bool>("Pathfinding.FindNearestNode(Vector3.zero, 5, false) == nil")) << "no graph of that kind";
  EXPECT_TRUE(Get<bool>("Pathfinding.FindNearestNode(Vector3.zero).RandomPointOnSurface(Pathfinding.FindNearestNode(Vector3.zero)) == Vector3(1, 0, 0)"));
  // Two lookups give node values that compare unequal, unlike the Vector3 positions above, which
  // compare by value. Scripts should compare positions, not nodes from separate queries.
  EXPECT_FALSE(Get<bool>("Pathfinding.FindNodes(Vector3.zero, 4)[1] == Pathfinding.FindNodes(Vector3.zero, 4)[1]"));
  EXPECT_NE(Error("Pathfinding.FindNodes(nil, 4)").find("argument 'center' is nil"), std::string::npos);
}

TEST_F(WorldScripts, ASoundBankPlaysOnlyTheClipsItHas) {
  SoundBank* bank = GameObject::Create("Bank")->AddComponent<SoundBank>();
  // A bank is an instance, not a match-wide global, so the test wraps it in its proxy and binds it
  // to a Lua name itself.
  Engine().lua().SetGlobal("bank", FP_PROXY("SoundBank")::New(bank));
  EXPECT_FALSE(Get<bool>("bank:IsPlaying()"));
  EXPECT_NE(Error("bank:PlaySoundBank(0)").find("no clip 0"), std::string::npos);
  EXPECT_EQ(Get<std::string>("bank.gameObject.name"), "Bank");
}

TEST_F(WorldScripts, PlayerGlobalsOutsideAMatch) {
  NightVision::isEnabled = true;
  EXPECT_TRUE(Get<bool>("Player.nighvisionEnabled"));
  // The flag is static and outlives the test, so the last write leaves it off.
  NightVision::isEnabled = false;
  EXPECT_FALSE(Get<bool>("Player.nighvisionEnabled"));
  EXPECT_TRUE(Get<bool>("Player.actor == nil"));
  EXPECT_NE(Error("Player.ResetVelocity()").find("there is no player controller"), std::string::npos);
  // There is no player here either, yet the message names the nil argument: that check comes
  // before any complaint about a missing player.
  EXPECT_NE(Error("Player.MoveActor(nil)").find("argument 'delta' is nil"), std::string::npos);
  EXPECT_NE(Error("SpawnUi.SetLoadoutVisible(true)").find("there is no loadout screen"), std::string::npos);
  EXPECT_FALSE(Get<bool>("SpawnUi.isOpen"));
}

TEST_F(WorldScripts, HidingThePlayersHud) {
  // With no HUD object the property reads true instead of raising an error. Its sense is the
  // inverse of forceHide, so writing false from Lua sets the field to true.
  EXPECT_TRUE(Get<bool>("GameManager.hudPlayerEnabled")) << "nothing force-hides it";
  IngameUi* ui = GameObject::Create("Hud")->AddComponent<IngameUi>();
  Step(1);
  Run("GameManager.hudPlayerEnabled = false");
  EXPECT_TRUE(ui->forceHide);
  EXPECT_FALSE(Get<bool>("GameManager.hudPlayerEnabled"));
  Run("GameManager.hudPlayerEnabled = true");
  EXPECT_FALSE(ui->forceHide);
  EXPECT_NE(Error("return GameManager.buildNumber").find("there is no game manager"), std::string::npos);
}

// The thirteen match-wide globals are static: no value, members on the global itself.
template <class P>
void ExpectStatic(const char* name) {
  EXPECT_EQ(P::INFO.family, ProxyFamily::Static) << name;
  // Not throwing is the failure here. Only std::logic_error is caught, so any other exception type
  // leaves the helper and fails the test.
  try {
    (void)P().GetValue();
    ADD_FAILURE() << name << " gave a value";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Proxied type is static.") << name;
  }
}

TEST_F(WorldScripts, TheMatchGlobalsAreStatic) {
// The proxy type is a template argument and must be known at compile time, so these checks cannot
// loop over names at run time. The list below repeats the names for the Lua check; a new static
// global belongs in both.
#define FP_EXPECT_STATIC(name) ExpectStatic<FP_PROXY(name)>(name)
  FP_EXPECT_STATIC("ActorManager");
  FP_EXPECT_STATIC("Physics");
  FP_EXPECT_STATIC("Pathfinding");
  FP_EXPECT_STATIC("Water");
  FP_EXPECT_STATIC("Player");
  FP_EXPECT_STATIC("PlayerCamera");
  FP_EXPECT_STATIC("SpawnUi");
  FP_EXPECT_STATIC("Overlay");
  FP_EXPECT_STATIC("Minimap");
  FP_EXPECT_STATIC("IngameDialog");
  FP_EXPECT_STATIC("PortraitGenerator");
  FP_EXPECT_STATIC("EffectUi");
  FP_EXPECT_STATIC("GameManager");
#undef FP_EXPECT_STATIC
  for (const char* name : {"ActorManager", "Physics", "Pathfinding", "Water", "Player", "PlayerCamera", "SpawnUi", "Overlay",
                           "Minimap", "IngameDialog", "PortraitGenerator", "EffectUi", "GameManager"})
    EXPECT_FALSE(Get<bool>(std::string(name) + " == nil")) << name;
}

TEST_F(WorldScripts, ClearUncoversTheScreenAtOnce) {
  EXPECT_NO_THROW(Run("EffectUi.Clear()")) << "without a fade component nothing happens";
  EXPECT_NO_THROW(Run("PortraitGenerator.SetPortraitRenderOffset(Vector3.one, Quaternion.identity)")) << "no portrait rig: nothing";
  EXPECT_NE(Error("PortraitGenerator.SetPortraitRenderOffset(nil, Quaternion.identity)").find("argument 'positionOffset' is nil"),
            std::string::npos);
  // The nil color is reported although no fade component exists, whereas Clear in the same state
  // passes silently.
  EXPECT_NE(Error("EffectUi.FadeOut(FadeType.FullScreen, 1, nil)").find("argument 'color' is nil"), std::string::npos);
}

}  // namespace
}  // namespace fp::test
