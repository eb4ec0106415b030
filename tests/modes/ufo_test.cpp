// The UFO map event: the kick on the stranded saucer and the delayed attack, the hostile UFO's
// tractor beam, turret, death and removal, the anti-UFO projectile, the message switcher and the
// HQ transmission that ends in the cinematic scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/active_raggy.h"
#include "ai/pathfinding_box.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/anti_ufo_projectile.h"
#include "modes/hq_transmission.h"
#include "modes/stranded_ufo.h"
#include "modes/ufo_hq_message_switcher.h"
#include "modes/test_mode.h"
#include "modes/ufo.h"
#include "player/fps_actor_controller.h"
#include "player/player_fp_parent.h"
#include "support/physics_helpers.h"
#include "support/registry_fixture.h"
#include "support/soldier_fixture.h"
#include "vehicles/seat.h"
#include "weapons/weapon_manager.h"
#include "engine/render/camera.h"

namespace fp::test {
namespace {

// Runs the event against real templates and an actor registry, stepping frames of 0.02 s and
// reading the objects' public state just before and just after each delay is due. The tests reach
// the UFO along its own paths: a kick that schedules it, a spawn that starts its beam and turret,
// a projectile hit that kills it. Soldiers, ground and navigation boxes are placed before the UFO,
// because its first frame already reacts to them. Timers are therefore counted from the single
// step taken inside the spawn helper.
class UfoEvent : public SoldierTest {
 protected:
  // The manager gets its two prefabs by template name. A failed ASSERT here also skips the test
  // body, so no test runs with a null prefab.
  void SetUp() override {
    SoldierTest::SetUp();
    gm = GameObject::Create("GM")->AddComponent<GameManager>();
    gm->ufoPrefab = TemplateLibrary::Find("Ufo");
    gm->hqCallPrefab = TemplateLibrary::Find("Hq Transmission");
    ASSERT_TRUE(gm->ufoPrefab);
    ASSERT_TRUE(gm->hqCallPrefab);
    registry = MakeRegistry();
  }
  // The hostile UFO from its template at `at`, started.
  Ufo* SpawnUfo(const Vector3& at) {
    // The step lets the new UFO run its first frame, so callers see a burst already drawn and,
    // with a target in reach, the beam or the first shot already started.
    GameObject* go = Instantiate(gm->ufoPrefab.get(), at, Quaternion::identity());
    Ufo* ufo = go->GetComponent<Ufo>();
    Step(1);
    return ufo;
  }
  // Registers the soldier only when it has no index yet, so one that is already registered is not
  // entered twice. The result can be null if the template gives no actor.
  Actor* Soldier(const Vector3& at, int team = 0) {
    Actor* a = SpawnSoldier("Soldier Eagle", at);
    if (a && a->actorIndex < 0) ActorManager::Register(a);
    if (a) a->SetTeam(team);
    return a;
  }
  GameManager* gm = nullptr;
  ActorManager* registry = nullptr;
};

// The delay is bracketed: 745 frames are 14.9 s and show no UFO, 10 more make 15.1 s and show
// exactly one.
TEST_F(UfoEvent, AKickWithNoUfoBringsOne15sLaterAndAKickWhileOneExistsOnlySetsTheFlag) {
  GameObject* shown = GameObject::Create("Shown");
  shown->SetActive(false);
  GameObject* hidden = GameObject::Create("Hidden");
  GameObject* saucer = GameObject::Create("Stranded UFO");
  StrandedUfo* stranded = saucer->AddComponent<StrandedUfo>();
  stranded->objectsToActivate = {shown};
  stranded->objectsToDeactivate = {hidden};

  // The player's kick reaches it through a hull collider on the kick layer.
  GameObject* hull = GameObject::Create("Hull");
  // The collider sits on a child, not on the saucer itself, so the kick has to find its target
  // through the hull's parent.
  hull->transform()->SetParent(saucer->transform(), false);
  hull->SetLayer(LevelSystem::KickActivator::LAYER);
  BoxCollider* box = hull->AddComponent<BoxCollider>();
  Actor* you = LightSoldier(0, Vector3(0, 0, -3), false);
  auto* player = static_cast<FpsActorController*>(you->controller.get());
  player->fpCamera = GameObject::Create("View")->AddComponent<Camera>();
  RaycastHit hit;
  // No ray is cast: the hit is filled in by hand and carries nothing but the collider.
  hit.collider = box;
  EXPECT_TRUE(player->KickHit(hit));
  EXPECT_TRUE(GameManager::triggeredUfo);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());

  Step(745);  // 14.9 s
  EXPECT_TRUE(FindObjectsOfType<Ufo>().empty());
  Step(10);
  ASSERT_EQ(FindObjectsOfType<Ufo>().size(), 1u);

  stranded->Trigger();  // a UFO exists: only the flag and the switches
  // 800 frames are 16 s, longer than the 15 s delay, so a second UFO wrongly scheduled by this
  // trigger would be there to count.
  Step(800);
  EXPECT_EQ(FindObjectsOfType<Ufo>().size(), 1u);
}

// The soldiers' distances on the ground pick the cases: 5 m starts the beam, 30 m is too far to
// start it but near enough to be knocked over, 40 m is out of reach. The dead and the seated one
// stand about 14 m away, so range does not decide their result. With the UFO 45 m up, even the
// nearest is over 45 m away in a straight line, so the limits cannot be measured that way.
TEST_F(UfoEvent, TheBeamStartsWithin20mAndKnocksOverAndPullsWithin35mExceptEnclosedSeats) {
  FlatGround();
  Actor* below = Soldier(Vector3(0, 0, 5));
  Actor* near = Soldier(Vector3(30, 0, 0), 1);
  Actor* far = Soldier(Vector3(0, 0, -40));
  Actor* dead = Soldier(Vector3(-10, 0, 10));
  Actor* seated = Soldier(Vector3(10, 0, 10));
  Step(2);
  dead->Damage(nullptr, 1000.0f, 0.0f, false, false, false, dead->Position(), Vector3::forward(), Vector3::zero(), false);
  ASSERT_TRUE(dead->dead);
  GameObject* cab = GameObject::Create("Cab");
  Seat* seat = cab->AddComponent<Seat>();
  seat->enclosed = true;
  // The seat is assigned directly instead of being entered, which is enough to make the actor
  // count as enclosed. It is cleared again before the long step.
  seated->seat = seat;

  Ufo* ufo = SpawnUfo(Vector3(0, 45, 0));
  // All timers read as done at the UFO's appearance: the soldier below starts the beam at once.
  EXPECT_TRUE(ufo->BeamRunning());
  // The tolerance of 0.05 s covers two and a half frames, room for the frame that has already run.
  EXPECT_NEAR(ufo->tractorBeamAction.Remaining(), 13.0f, 0.05f);
  EXPECT_NEAR(ufo->tractorBeamCooldownAction.Remaining(), 25.0f, 0.05f);
  EXPECT_EQ(ufo->shotsLeftInBurst >= 2 && ufo->shotsLeftInBurst <= 5, true);
  Step(5);
  EXPECT_TRUE(ufo->tractorBeamEffect->activeSelf());
  EXPECT_TRUE(below->fallenOver);
  EXPECT_TRUE(near->fallenOver);
  EXPECT_FALSE(far->fallenOver);
  EXPECT_FALSE(seated->fallenOver);
  seated->seat.reset();
  ASSERT_TRUE(dead->ragdoll);
  Rigidbody* body = dead->ragdoll->MainRigidbody();
  ASSERT_NE(body, nullptr);
  EXPECT_GT(body->velocity().y, 0.0f) << "the dead soldier is drawn up";
  // 650 frames are the beam's full 13 s; the six frames stepped before them carry the clock past
  // its end.
  Step(50 * 13);
  EXPECT_FALSE(ufo->BeamRunning());
  EXPECT_FALSE(ufo->tractorBeamEffect->activeSelf());
}

// After the hit, 150 frames reach 3 s without a shake and 2 more bring it. Another 148 make 300
// frames, exactly 6 s, with the UFO still there, and 3 more remove it.
TEST_F(UfoEvent, OneAntiUfoHitKillsTheScreenShakesAfter3sAndTheUfoGoesAfter6s) {
  Ufo* ufo = SpawnUfo(Vector3(0, 60, 0));
  // The shake is read from this rig, so it must exist before the UFO's 3 s are up.
  PlayerFpParent* rig = GameObject::Create("Rig")->AddComponent<PlayerFpParent>();
  GameObject* projectileObject = Instantiate(TemplateLibrary::Find("Anti Ufo Projectile"), Vector3(0, 40, 0), Quaternion::identity());
  ASSERT_NE(projectileObject, nullptr);
  AntiUfoProjectile* shot = projectileObject->GetComponent<AntiUfoProjectile>();
  ASSERT_NE(shot, nullptr);
  RaycastHit hit;
  hit.collider = ufo->GetComponentInChildren<Collider>();
  ASSERT_NE(hit.collider, nullptr);
  hit.point = Vector3(0, 51, 0);
  hit.normal = Vector3::down();
  bool countsAsHit = false;
  EXPECT_EQ(shot->HandleHit(Ray(Vector3(0, 40, 0), Vector3::up()), hit, countsAsHit), Projectile::HitResult::Stop);
  EXPECT_TRUE(ufo->dead);
  EXPECT_FALSE(ufo->turret->gameObject()->activeSelf());  // deactivated on death
  EXPECT_FALSE(ufo->GetComponent<Rigidbody>()->isKinematic());
  ufo->Damage();  // a dead UFO ignores hits
  // A second hit that still counted would take the health below 0.
  EXPECT_EQ(ufo->health, 0);
  // The reference turns false once the object is destroyed. The raw pointer must not be read after
  // the last step.
  Ref<Ufo> ref = ufo;
  Step(150);  // 3 s
  EXPECT_FALSE(ufo->shookScreen);
  Step(2);
  EXPECT_TRUE(ufo->shookScreen);
  EXPECT_TRUE(rig->screenshakeRunning);
  Step(148);
  EXPECT_TRUE(ref);
  Step(3);
  EXPECT_FALSE(ref) << "removed 6 s after the explosion";
}

// Health 3 goes to 2, 1 and 0 over three hits, and only the last one kills.
TEST_F(UfoEvent, ExtraHealthPlaysTheDamageParticlesAndWithoutLivingActorsTheUfoNeitherFiresNorBeams) {
  Ufo* ufo = SpawnUfo(Vector3(0, 60, 0));
  ufo->health = 3;
  ufo->Damage();
  EXPECT_TRUE(ufo->damageParticles->isPlaying());
  EXPECT_FALSE(ufo->dead);
  ufo->Damage();
  EXPECT_FALSE(ufo->dead);
  ufo->Damage();
  EXPECT_TRUE(ufo->dead);

  Ufo* lonely = SpawnUfo(Vector3(100, 60, 0));
  const Vector3 start = lonely->transform()->position();
  // The count is a baseline: projectiles already in the scene do not matter, only new ones would.
  const size_t objects = FindObjectsOfType<Projectile>().size();
  Step(100);
  EXPECT_FALSE(lonely->BeamRunning());
  EXPECT_EQ(FindObjectsOfType<Projectile>().size(), objects);
  EXPECT_NE(lonely->transform()->position(), start) << "it roams";
}

TEST_F(UfoEvent, TheTurretFiresBurstsAtTheNearestLivingSoldier) {
  FlatGround();
  // At 200 m the soldier is far outside the beam's reach but still a target for the turret.
  Soldier(Vector3(0, 0, 200));
  // The first frame draws a burst of 2 to 5, turns the turret (1000 degrees a second) and fires.
  Ufo* ufo = SpawnUfo(Vector3(0, 60, 0));
  // One shot has already left: a draw of 2 reads 1 here and a draw of 5 reads 4.
  const int left = ufo->shotsLeftInBurst;
  ASSERT_GE(left, 1);
  ASSERT_LE(left, 4);
  EXPECT_FALSE(ufo->shotCooldownAction.TrueDone());
  EXPECT_EQ(FindObjectsOfType<Projectile>().size(), 1u);
  EXPECT_GE(ufo->burstPauseAction.lifetime, 1.0f);
  EXPECT_LE(ufo->burstPauseAction.lifetime, 6.0f);
  Step(14);  // 0.28 s: the shot cooldown still runs
  EXPECT_EQ(ufo->shotsLeftInBurst, left);
  // Frame 16 is 0.32 s after the first shot, so the second one falls between 0.28 s and 0.32 s.
  Step(2);
  EXPECT_EQ(ufo->shotsLeftInBurst, left - 1);
}

// A box's scale is its full size. The first spans -5 to 5 on each axis; the second spans 90 to 110
// in x and -1 to 1 in y and z. Only its far x end widens the union, to 110.
TEST_F(UfoEvent, TheRoamBoxIsTheUnionOfThePathfindingBoxes) {
  for (const auto& [at, size] : {std::pair{Vector3(0, 0, 0), Vector3(10, 10, 10)}, {Vector3(100, 0, 0), Vector3(20, 2, 2)}}) {
    GameObject* go = GameObject::Create("Nav");
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale(size);
    go->AddComponent<PathfindingBox>();
  }
  Ufo* ufo = SpawnUfo(Vector3(0, 60, 0));
  EXPECT_EQ(ufo->roamBounds.min(), Vector3(-5, -5, -5));
  EXPECT_EQ(ufo->roamBounds.max(), Vector3(110, 5, 5));
}

TEST_F(UfoEvent, TheSwitcherShowsOneObjectByTheFlag) {
  for (bool triggered : {false, true}) {
    SCOPED_TRACE(triggered);
    GameManager::triggeredUfo = triggered;
    GameObject* pre = GameObject::Create("Pre");
    GameObject* post = GameObject::Create("Post");
    GameObject* go = GameObject::Create("Switcher");
    // The switcher is built inactive so that both references and the flag are set before it wakes
    // and starts.
    go->SetActive(false);
    auto* s = go->AddComponent<UfoHqMessageSwitcher>();
    s->preTrigger = pre;
    s->postTrigger = post;
    go->SetActive(true);
    Step(1);
    EXPECT_EQ(pre->activeSelf(), !triggered);
    EXPECT_EQ(post->activeSelf(), triggered);
  }
}

// The text comes on about once a second, from 1 s to 5 s, and stays on for roughly 0.7 s. The
// checks fall on both sides of these edges.
TEST_F(UfoEvent, TheTransmissionBlinksFiveTimesFadesOutAndLoadsTheCinematic) {
  bool loaded = false;
  // The build list is replaced by stand-alone scenes, so loading the cinematic only sets the flag.
  SceneManager::SetBuildList({{"Start", [](Scene&) {}},
                              {"Coastline UFO Cinematic", [&](Scene&) { loaded = true; }}});
  gm->CoastlineHqCall();
  HqTransmission* hq = FindObjectOfType<HqTransmission>();
  ASSERT_NE(hq, nullptr);
  Text* text = hq->text.get();
  ASSERT_NE(text, nullptr);
  Step(1);
  // The time of each frame's check, in 0.02 s frames after the first: text shown or not.
  struct Check {
    int frame;
    bool shown;
  };
  const Check checks[] = {{25, false}, {52, true}, {83, true}, {88, false}, {102, true},
                          {252, true}, {288, false}, {300, false}, {400, false}};
  int at = 0;
  std::vector<int> blinks;
  bool was = false;
  for (const Check& c : checks) {
    // The frame counter runs on across the checks, which must therefore be in ascending order.
    // Stepping one frame at a time lets each change from hidden to shown be counted, even between
    // two checks.
    for (; at < c.frame; ++at) {
      Step(1);
      if (text->enabled() && !was) blinks.push_back(at);
      was = text->enabled();
    }
    EXPECT_EQ(text->enabled(), c.shown) << "frame " << c.frame;
  }
  EXPECT_EQ(blinks.size(), 5u);
  EXPECT_NEAR(hq->backgroundPanel->tint().a, 0.5f, 1e-3f);
  EXPECT_FALSE(loaded);
  // 400 and 70 frames make 9.4 s, after the fade's end but before the load; 10 more pass 9.5 s.
  Step(70);  // 1 s after the last blink the 2 s fade, then 0.5 s more: 9.5 s in all
  EXPECT_GT(hq->fadeoutPanel->tint().a, 0.99f);
  EXPECT_FALSE(loaded);
  Step(10);
  EXPECT_TRUE(loaded);
}

TEST_F(UfoEvent, TheCoastalMapHoldsTheStrandedUfoOnTheKickLayerAndTheTestModeHasItsTemplate) {
  GameContent::BuildScene("maps", "coastal");
  StrandedUfo* stranded = FindObjectOfType<StrandedUfo>();
  ASSERT_NE(stranded, nullptr);
  Collider* hull = stranded->GetComponentInChildren<Collider>();
  ASSERT_NE(hull, nullptr);
  EXPECT_EQ(hull->gameObject()->layer(), LevelSystem::KickActivator::LAYER);
  // The lookup starts at the hull's object, as a kick would, and must arrive at the saucer's
  // component.
  EXPECT_EQ(LevelSystem::KickActivator::Find(hull->gameObject()), stranded);
  GameObject* testMode = TemplateLibrary::Find("Test Mode");
  ASSERT_NE(testMode, nullptr);
  EXPECT_NE(testMode->GetComponent<TestMode>(), nullptr);
}

}  // namespace
}  // namespace fp::test
