// Small point matches on the built-in maps as the program plays them, path searches on the frame
// thread so each run is the same match: a squad that attacks a capture point in a vehicle from
// which nobody aboard can take the point (an attack helicopter hovering far above the capture
// ceiling) gets out near the point and goes on on foot, instead of holding its order for the
// rest of the match while nobody captures and nobody dies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "ai/order.h"
#include "ai/squad.h"
#include "app/match_flow.h"
#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "modes/capture_point.h"
#include "modes/game_mode_base.h"
#include "support/engine_fixture.h"
#include "support/frame_thread_paths.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp {
namespace {

constexpr float STEP = 1.0f / 60.0f;
// The longest a squad may sit in its vehicle by the point it attacks with nobody able to take it.
constexpr float LONGEST_STALL_SECONDS = 20.0f;
// After an aircraft brought its squad over the target: the most time until a member stands in the
// capture zone on foot (out of the aircraft, down by parachute, a few steps).
constexpr float DISMOUNT_TO_ZONE_SECONDS = 60.0f;

struct MatchCase {
  const char* map;
  int soldiers;
  uint32_t seed;
  float seconds;              // match time played
  bool aircraftReachesTarget; // in this match an aircraft squad arrives over its attack target
};

std::ostream& operator<<(std::ostream& os, const MatchCase& c) {
  return os << c.map << " with " << c.soldiers << " soldiers, seed " << c.seed;
}

float GroundDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The attack's target when it is a capture point the squad's team does not hold.
CapturePoint* AttackedPoint(const Squad* s) {
  if (!s->order || s->order->type != Order::OrderType::Attack || s->order->hasTargetSquad ||
      s->order->hasOverrideTargetPosition)
    return nullptr;
  auto* cp = dynamic_cast<CapturePoint*>(s->order->target.get());
  return cp && cp->canCapture && cp->owner != s->team ? cp : nullptr;
}

// The hang's signature, read from where the soldiers are: the leader within the capture range
// (on the ground plane) of the point it attacks, every living member in a vehicle seat and none
// of them counted for the capture.
bool SitsStalledAtTarget(const Squad* s, const CapturePoint* cp) {
  if (!cp || !s->squadVehicle || GroundDistance(s->LeaderPosition(), cp->transform()->position()) >= cp->captureRange)
    return false;
  bool anyone = false;
  for (const Ref<ActorController>& m : s->members) {
    const Actor* a = m ? m->actor.get() : nullptr;
    if (!a || a->dead) continue;
    if (!a->IsSeated() || (a->CanCapturePoint() && cp->IsInsideCaptureRange(a->Position()))) return false;
    anyone = true;
  }
  return anyone;
}

// The leader has come near the point (twice its capture range on the ground plane) above its
// capture ceiling.
bool ArrivedOver(const Squad* s, const CapturePoint* cp) {
  const Vector3 at = s->LeaderPosition();
  const Vector3 flag = cp->transform()->position();
  return GroundDistance(at, flag) < 2.0f * cp->captureRange && at.y - flag.y >= cp->captureCeiling;
}

// Some member of the squad stands in the point's capture zone out of any vehicle.
bool MemberOnFootInZone(const Squad* s, const CapturePoint* cp) {
  for (const Ref<ActorController>& m : s->members) {
    const Actor* a = m ? m->actor.get() : nullptr;
    if (a && !a->dead && !a->IsSeated() && cp->IsInsideCaptureRange(a->Position())) return true;
  }
  return false;
}

class VehicleAttackMatch : public test::EngineTest, public ::testing::WithParamInterface<MatchCase> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Random::InitState(GetParam().seed);
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    app::MatchSettings settings;
    settings.actorCount = GetParam().soldiers;
    app::StartMatchOnFirstMenu(GetParam().map, false, {}, false, settings);
    SceneManager::LoadScene(0);
  }
  test::FrameThreadPaths paths;
};

TEST_P(VehicleAttackMatch, NoSquadHoldsAnAttackFromAVehicleThatCannotTakeThePoint) {
  const MatchCase c = GetParam();
  struct Arrival {
    Ref<Squad> squad;
    Ref<CapturePoint> point;
    float at = 0.0f;
    float reachedZoneAt = -1.0f;
  };
  std::map<int, float> stalledSince;  // squad number -> match time the stall began
  Arrival arrival;
  bool arrived = false;
  std::string longestStall;
  float longest = 0.0f;
  float nextSample = 0.0f;
  bool started = false;
  for (int frame = 0; frame < static_cast<int>((c.seconds + 180.0f) / STEP) && !(started && GameManager::gameOver); ++frame) {
    Engine::Frame(STEP);
    app::DeployPlayerWhenDead();
    GameModeBase* mode = GameModeBase::instance.get();
    if (!mode || !GameManager::IsIngame()) continue;
    started = true;
    const float now = mode->ElapsedTime();
    if (now > c.seconds) break;
    if (now < nextSample) continue;
    nextSample = now + 0.5f;
    for (int team = 0; team < 2; ++team)
      for (const Ref<Squad>& ref : ActorManager::GetSquadsOnTeam(team)) {
        const Squad* s = ref.get();
        if (!s || s->HasPlayerLeader()) continue;
        CapturePoint* cp = AttackedPoint(s);
        if (!arrived && cp && s->squadVehicle && s->squadVehicle->IsAircraft() && ArrivedOver(s, cp)) {
          arrived = true;
          arrival = {ref, cp, now};
        }
        if (!SitsStalledAtTarget(s, cp)) {
          stalledSince.erase(s->number);
          continue;
        }
        const float since = stalledSince.emplace(s->number, now).first->second;
        if (now - since > longest) {
          longest = now - since;
          std::ostringstream what;
          what << "squad " << s->number << " of team " << team << " (" << s->CurrentOrderString() << ") in "
               << s->squadVehicle->gameObject()->name() << ", "
               << s->LeaderPosition().y - cp->transform()->position().y << " m above the point";
          longestStall = what.str();
        }
      }
    if (arrived && arrival.reachedZoneAt < 0.0f)
      if (const Squad* s = arrival.squad.get(); s && arrival.point &&
                                                (MemberOnFootInZone(s, arrival.point.get()) || arrival.point->owner == s->team))
        arrival.reachedZoneAt = now;
  }
  ASSERT_TRUE(started) << "the match never began";
  EXPECT_LE(longest, LONGEST_STALL_SECONDS) << longestStall;
  if (!c.aircraftReachesTarget) return;
  ASSERT_TRUE(arrived) << "no aircraft squad came over the point it attacks: the match took another course";
  EXPECT_GE(arrival.reachedZoneAt, arrival.at)
      << "the squad that came over " << arrival.point->gameObject()->name() << " at " << arrival.at
      << " s never stood in its zone";
  if (arrival.reachedZoneAt >= 0.0f) {
    EXPECT_LE(arrival.reachedZoneAt - arrival.at, DISMOUNT_TO_ZONE_SECONDS);
  }
}

// Coastal: each side takes an attack helicopter, which flies to its target at its cruise height
// (40 m and more above the ground, far over the 20 m capture ceiling); with the order held there
// the four-soldier match played on without a capture for the rest of its hour. Island: cars and
// a tank, no aircraft; the match ends within the time.
INSTANTIATE_TEST_SUITE_P(SmallMatches, VehicleAttackMatch,
                         ::testing::Values(MatchCase{"coastal", 4, 1, 600.0f, true}, MatchCase{"coastal", 6, 2, 600.0f, true},
                                           MatchCase{"island", 6, 2, 600.0f, false}));

}  // namespace
}  // namespace fp
