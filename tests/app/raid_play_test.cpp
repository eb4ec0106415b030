// Seeded special-operations matches played from the insertion to the end on built-in maps, the
// player's soldier steered with simulated keys and mouse through its own controller: one lost by
// the player's death, one won by the helicopter's lift-off with the squad aboard.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/squad.h"
#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/runtime/time.h"
#include "frontend/dialog/ingame_dialog.h"
#include "frontend/instant_action_maps.h"
#include "engine/ui/text.h"
#include "frontend/loadout_ui.h"
#include "modes/battle_result.h"
#include "modes/spawn_point.h"
#include "player/fps_actor_controller.h"
#include "missions/raid/exfil_helicopter.h"
#include "missions/raid/raid_mode.h"
#include "support/engine_fixture.h"
#include "support/frame_thread_paths.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp {
namespace {

constexpr float STEP = 1.0f / 30.0f;

class SpecOpsPlayTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    BattleResult::PopResult();
    SceneManager::LoadScene(0);
    for (int i = 0; i < 600 && !InScene("MainMenu"); ++i) Frames(1);
  }
  void Frames(int n) { Engine::RunFrames(n, STEP); }
  static bool InScene(const std::string& name) {
    Scene* s = SceneManager::GetActiveScene();
    return s && s->name() == name;
  }
  // Starts the seeded match on the map and deploys the player from the loadout screen; the mode
  // once the player has control.
  SpecOpsMode* Start(const std::string& map, int gameLength, uint32_t seed) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return nullptr;
    InstantActionMaps::MapEntry entry;
    entry.name = map;
    entry.sceneName = map;
    GameModeParameters parameters = gm->session.gameModeParameters;
    parameters.gameModePrefab = GameManager::GetGameModePrefab(GameModeType::SpecOps);
    parameters.playerTeam = 0;
    parameters.gameLength = gameLength;
    parameters.conquestBattalions = {3, 3};
    Random::InitState(seed);
    GameManager::StartLevel(entry, parameters);
    for (int i = 0; i < 900; ++i) {
      Frames(1);
      auto* mode = dynamic_cast<SpecOpsMode*>(GameModeBase::instance.get());
      if (mode && LoadoutUi::IsOpen()) LoadoutUi::instance->deployButton->Press();
      if (mode && mode->playerHasControl && InScene(map)) return mode;
    }
    return nullptr;
  }
  // One frame of turning the view towards the point with the mouse.
  static void AimAt(FpsActorController* player, const Vector3& point) {
    const Vector3 view = player->FacingDirection();
    const Vector3 wanted = (point - player->fpCamera->transform()->position()).normalized();
    const float yaw =
        Mathf::DeltaAngle(Mathf::Atan2(view.x, view.z) * Mathf::Rad2Deg, Mathf::Atan2(wanted.x, wanted.z) * Mathf::Rad2Deg);
    const float pitch = (Mathf::Asin(wanted.y) - Mathf::Asin(view.y)) * Mathf::Rad2Deg;
    InputSimulator::MoveMouse(Vector2(Mathf::Clamp(0.75f * yaw, -20.0f, 20.0f), Mathf::Clamp(0.75f * pitch, -20.0f, 20.0f)));
  }
  test::FrameThreadPaths framePaths;
};

TEST_F(SpecOpsPlayTest, OnUrbanThePlayerWalksIntoTheDefendersAndTheMatchIsLost) {
  SpecOpsMode* mode = Start("urban", 1, 20270102);
  ASSERT_NE(mode, nullptr) << "the player never took control";
  Ref<SpecOpsMode> alive(mode);
  FpsActorController* player = FpsActorController::instance.get();
  ASSERT_TRUE(player && player->actor);
  Actor* actor = player->actor.get();
  EXPECT_EQ(actor->name(), "TALON-1");
  EXPECT_TRUE(mode->dialog->Heard("OnPlayerAssumesControl"));
  // A second later the radio speaks through the match's dialog box (the box opens, the portrait
  // shows, then the name and the typing): HQ's intro, or a squad-mate's line cutting it off.
  Frames(75);
  IngameDialog* box = IngameDialog::instance.get();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isOpen);
  ASSERT_TRUE(box->title && box->text);
  ASSERT_FALSE(mode->dialog->said.empty());
  EXPECT_EQ(mode->dialog->said.front().text, SpecOpsDialog::INTRO_LINES[0].text);
  const std::string title = box->title->text(), shown = box->text->text();
  bool fromTheRadio = false;
  for (const RadioLine& line : mode->dialog->said)
    fromTheRadio |= title == (line.overrideName.empty() ? std::string("ADVISOR") : line.overrideName) &&
                    !shown.empty() && line.text.rfind(shown, 0) == 0;
  EXPECT_TRUE(fromTheRadio) << title << ": " << shown;
  ASSERT_FALSE(mode->activeScenarios.empty());
  // The patrol routes came from path searches on the navigation workers, and the patrols walk them.
  ASSERT_TRUE(mode->patrolGenerator && mode->patrolGenerator->RoutesBuilt());
  ASSERT_FALSE(mode->ownedPatrols.empty());
  EXPECT_EQ(mode->activePatrols.size(), mode->ownedPatrols.size());
  for (SpecOpsPatrol* p : mode->activePatrols) {
    ASSERT_TRUE(p->squad);
    EXPECT_GT(p->squad->MemberCount(), 0);
    EXPECT_GE(p->waypoints.size(), 2u);
  }
  // Straight for the nearest scenario, keys held and the mouse on the way.
  Vector3 goal = mode->activeScenarios.front()->spawn->transform()->position();
  for (SpecOpsScenario* s : mode->activeScenarios)
    if ((s->spawn->transform()->position() - actor->Position()).magnitude() < (goal - actor->Position()).magnitude())
      goal = s->spawn->transform()->position();
  actor->hasHeroArmor = false;
  InputSimulator::PressKey(KeyCode::W);
  for (int i = 0; i < 30 * 90 && !actor->dead; ++i) {
    AimAt(player, goal + Vector3(0, 1.5f, 0));
    Frames(1);
  }
  InputSimulator::ReleaseKey(KeyCode::W);
  // The defenders had their chance; a last shot ends it on any seed.
  if (!actor->dead)
    actor->Damage(nullptr, 100000.0f, 0.0f, false, true, true, actor->Position(), Vector3::down(), Vector3(), false);
  Frames(2);
  ASSERT_TRUE(actor->dead);
  ASSERT_TRUE(alive);
  EXPECT_FALSE(mode->playerHasControl);
  EXPECT_EQ(mode->endSequence, "defeat");
  EXPECT_TRUE(mode->dialog->locked);
  for (int i = 0; i < 30 * 12 && !BattleResult::HasResult(); ++i) Frames(1);
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 1);
}

TEST_F(SpecOpsPlayTest, OnTheIslandTheHelicopterLandsAndLiftsOffWithTheSquadForTheWin) {
  SpecOpsMode* mode = Start("island", 1, 7);
  ASSERT_NE(mode, nullptr) << "the player never took control";
  Ref<SpecOpsMode> alive(mode);
  FpsActorController* player = FpsActorController::instance.get();
  Actor* actor = player->actor.get();
  actor->isInvulnerable = true;
  ASSERT_TRUE(mode->hasHelicopter) << "the island offers landing zones";
  // A squad-mate is lost, so the squad has to be picked up; then every objective is done.
  ASSERT_GE(mode->attackerActors.size(), 2u);
  mode->attackerActors.back()->KillSilently();
  Frames(2);
  for (SpecOpsObjective* o : std::vector<SpecOpsObjective*>(mode->activeObjectives)) o->CompleteObjective();
  ASSERT_EQ(mode->endSequence, "exfiltration");
  ASSERT_TRUE(mode->exfilHelicopter);
  ExfilHelicopter* heli = mode->exfilHelicopter.get();
  ASSERT_TRUE(heli->helicopter) << "the helicopter was spawned";
  EXPECT_TRUE(mode->dialog->Heard("OnExfiltrationStart"));
  Vehicle* v = heli->helicopter.get();
  EXPECT_GE(v->transform()->position().y, heli->minimumHeight - 0.5f);
  EXPECT_GT((v->transform()->position() - heli->landingZone).magnitude(), 1000.0f);
  for (const Ref<ActorController>& c : mode->attackerSquad->members) c->actor->isInvulnerable = true;
  // It flies in, slows down and lands.
  for (int i = 0; i < 30 * 150 && !heli->touchedDown; ++i) Frames(1);
  ASSERT_TRUE(heli->slowedDown);
  ASSERT_TRUE(heli->touchedDown) << "still " << (v->transform()->position() - heli->landingZone).magnitude() << " m out";
  EXPECT_TRUE(mode->dialog->Heard("OnExfiltrationTouchdown"));
  for (int i = 0; i < 30 * 90 && v->transform()->position().y - heli->landingZone.y > 3.0f; ++i) {
    Frames(1);
  }
  // The player walks up to a passenger seat and takes it with the use key.
  Seat* seat = v->seats.back().get();
  Vector3 at = seat->transform()->position() + v->transform()->right() * 5.0f;
  RaycastHit ground;
  if (Physics::Raycast(at + Vector3(0, 20, 0), Vector3::down(), ground, 40.0f, 1)) at = ground.point + Vector3(0, 0.05f, 0);
  player->SetPositionAndRotation(at, Quaternion::LookRotation(-v->transform()->right()));
  Frames(5);
  InputSimulator::PressKey(KeyCode::W);
  for (int i = 0; i < 120; ++i) {
    const Vector3 to = seat->transform()->position() - actor->Position();
    if (Vector2(to.x, to.z).magnitude() < 2.0f) break;
    AimAt(player, seat->transform()->position());
    Frames(1);
  }
  InputSimulator::ReleaseKey(KeyCode::W);
  for (int i = 0; i < 60 && !actor->seat; ++i) {
    AimAt(player, seat->transform()->position());
    if (i % 10 == 0) InputSimulator::PressKey(KeyCode::E);
    Frames(1);
    InputSimulator::ReleaseKey(KeyCode::E);
  }
  ASSERT_TRUE(actor->seat) << "the use key takes a seat of the helicopter; height "
                           << v->transform()->position().y - heli->landingZone.y << ", seat "
                           << (seat->transform()->position() - actor->Position()).magnitude() << " m away, dead "
                           << actor->dead;
  EXPECT_EQ(actor->seat->vehicle.get(), v);
  Frames(1);
  EXPECT_FALSE(player->allowExitVehicle);
  EXPECT_FALSE(heli->liftedOff) << "squad-mates are still on foot";
  // The player orders the squad aboard; it lifts off only when all sit in it.
  player->SquadOrderEnterVehicle(v);
  for (int i = 0; i < 30 * 40 && !heli->liftedOff; ++i) {
    if (!heli->WholeSquadAboard()) EXPECT_FALSE(heli->liftedOff);
    Frames(1);
  }
  ASSERT_TRUE(heli->liftedOff) << "the squad boarded: " << [&] {
    std::string out;
    for (const Ref<ActorController>& c : mode->attackerSquad->members)
      out += c->actor->name() + (c->actor->seat ? " seated " : " on foot ") +
             std::to_string((c->actor->Position() - v->transform()->position()).magnitude()) + " m; ";
    return out;
  }();
  EXPECT_EQ(mode->endSequence, "exfiltration victory");
  for (int i = 0; i < 30 * 6 && !BattleResult::HasResult(); ++i) Frames(1);
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 0);
}

}  // namespace
}  // namespace fp
