// The scripted mode's named triggers, the triggered components and the actor spawner, the test
// mode's respawns and the game-mode tester.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/squad.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "frontend/loadout_ui.h"
#include "frontend/minimap_ui.h"
#include "modes/actor_spawner.h"
#include "modes/battle_result.h"
#include "modes/game_mode_tester.h"
#include "modes/scripted_mode.h"
#include "modes/spawn_point.h"
#include "modes/test_mode.h"
#include "modes/triggered_component.h"
#include "modes/vs_game_mode.h"
#include "scripting/scripted_game_mode.h"
#include "support/engine_fixture.h"
#include "support/registry_fixture.h"
#include "support/vehicle_fixture.h"
#include "engine/scene/find_objects.h"
#include "vehicles/vehicle.h"

namespace fp::test {
namespace {

// Counts its handled triggers by name.
struct Listener : TriggeredComponent {
  // Stores the component's own spelling at that index, not the caller's, so a trigger sent as
  // START is recorded by A as Start.
  void HandleTrigger(int index) override { handled.push_back(triggers[static_cast<size_t>(index)]); }
  std::vector<std::string> handled;
};

// The registry gets a bot template for each team, so spawners can create soldiers when no dead one
// is waiting. The order within a test matters: configure the triggered components, wake them,
// create the mode, then trigger.
class ScriptedModes : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    gm = GameObject::Create("GM")->AddComponent<GameManager>();
    registry = MakeRegistry();
    registry->actorPrefabBlue = LightBotTemplate();
    registry->actorPrefabRed = LightBotTemplate();
  }
  // Inactive while it is put together, and left so, since it serves only as a template to copy.
  // Actor and controller point at each other, so both links are set here by hand.
  static GameObject* LightBotTemplate() {
    GameObject* go = GameObject::Create("Bot");
    go->SetActive(false);
    Actor* a = go->AddComponent<Actor>();
    auto* c = go->AddComponent<AiActorController>();
    c->actor = a;
    a->controller = c;
    a->aiControlled = true;
    return go;
  }
  // The object is off before the component is added, so the caller can fill in fields such as the
  // trigger names before it wakes. The caller must then activate it.
  template <class T>
  T* Inactive(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go->AddComponent<T>();
  }
  // The scripted mode, created after the level's triggered components.
  ScriptedMode* Mode() { return GameObject::Create("Mode")->AddComponent<ScriptedMode>(); }
  // The player's actor, registered and dead.
  Actor* DeadPlayer() { return LightSoldier(0, Vector3(), false, false); }
  // The spawner is fully configured and awake on return, listening to "go". A test that changes
  // the names afterwards must call Awake again, and do so before creating the mode.
  ActorSpawner* Spawner(ActorSpawner::Type type, int count, const Vector3& at) {
    ActorSpawner* s = Inactive<ActorSpawner>("Spawner");
    s->triggers = {"go"};
    s->spawnType = type;
    s->count = count;
    s->transform()->SetPosition(at);
    s->gameObject()->SetActive(true);
    return s;
  }
  GameManager* gm = nullptr;
  ActorManager* registry = nullptr;
};

TEST_F(ScriptedModes, TriggerNamesMatchInAnyCaseAndTheResultIsTheSum) {
  Listener* a = Inactive<Listener>("A");
  a->triggers = {"Start", "door", "start"};
  Listener* b = Inactive<Listener>("B");
  b->triggers = {"START"};
  b->onlyTriggerOnce = true;
  Listener* c = Inactive<Listener>("C");
  c->triggers = {"door"};
  for (Listener* l : {a, b, c}) l->gameObject()->SetActive(true);
  EXPECT_EQ(ScriptedMode::Trigger("start"), 0) << "no scripted mode runs";
  Mode();
  // Created active, so it first wakes with no names; the second Awake takes in "start". Its
  // silence then comes only from being made after the mode.
  Listener* late = GameObject::Create("Late")->AddComponent<Listener>();
  late->triggers = {"start"};
  late->Awake();

  // A handles two matching names but adds one to the sum, and B adds the other.
  EXPECT_EQ(ScriptedMode::Trigger("START"), 2);
  EXPECT_EQ(a->handled, (std::vector<std::string>{"Start", "start"}));  // listened twice: runs twice
  EXPECT_EQ(b->handled, (std::vector<std::string>{"START"}));
  EXPECT_TRUE(late->handled.empty()) << "components made after the mode never hear triggers";
  EXPECT_EQ(ScriptedMode::Trigger("start"), 1) << "the only-once component is spent";
  EXPECT_EQ(b->handled.size(), 1u);
  // A and C both listen to the door; B does not.
  EXPECT_EQ(ScriptedMode::Trigger("Door"), 2);
  EXPECT_EQ(ScriptedMode::Trigger("window"), 0);
  EXPECT_EQ(TriggeredComponent::TriggerHash("StArT"), TriggeredComponent::TriggerHash("start"));
}

TEST_F(ScriptedModes, ThePlayerSpawnerSpawnsThePlayerAndItsBotsJoinHisSquad) {
  struct Case {
    int count;
    int bots;
  };
  // The count includes the player: 3 means him and two bots, 1 means him alone.
  for (const Case& c : {Case{1, 0}, Case{3, 2}}) {
    SCOPED_TRACE(c.count);
    // Both cases run in one test body, so the old world is torn down and a new one built, or the
    // first case's actors would be counted in the second.
    EngineTest::TearDown();
    SetUp();
    Actor* player = DeadPlayer();
    SpawnPoint* target = GameObject::Create("Target")->AddComponent<SpawnPoint>();
    ActorSpawner* s = Spawner(ActorSpawner::Type::Player, c.count, Vector3(5, 0, 7));
    s->order.target = target;  // ignored for a player spawner
    Mode();
    EXPECT_EQ(ScriptedMode::Trigger("go"), 1);
    EXPECT_FALSE(player->dead);
    EXPECT_EQ(player->Position(), Vector3(5, 0, 7));
    int bots = 0;
    // The registry's list also holds the player, so only living AI actors are counted.
    for (const Ref<Actor>& a : registry->actors)
      if (a && a->aiControlled && !a->dead) ++bots;
    EXPECT_EQ(bots, c.bots);
    Squad* squad = player->controller->GetSquad();
    if (c.bots == 0) {
      // The spawner makes no squad: the player is alone in his own.
      EXPECT_TRUE(!squad || squad->MemberCount() == 1);
    } else {
      ASSERT_NE(squad, nullptr);
      EXPECT_EQ(squad->MemberCount(), 3);
      // The spawner had an order target, yet the player's squad carries no order.
      EXPECT_EQ(squad->order, nullptr);
    }
  }
}

TEST_F(ScriptedModes, SpawnedActorsBoardTheSpawnersVehicleAtTheEndOfTheFrameUnlessOnlyThePlayerCame) {
  struct Case {
    int count;
    int passengers;
  };
  // A player who comes alone gets the vehicle but stays on foot; with two bots all three take
  // seats.
  for (const Case& c : {Case{1, 0}, Case{3, 3}}) {
    SCOPED_TRACE(c.count);
    EngineTest::TearDown();
    SetUp();
    Vehicle* jeep = MakeVehicle("Jeep", 4, true);
    jeep->gameObject()->SetActive(true);  // a template as content holds it; the store runs nothing
    Actor* player = DeadPlayer();
    ActorSpawner* s = Spawner(ActorSpawner::Type::Player, c.count, Vector3(0, 0, 0));
    s->spawnVehicle = true;
    s->vehiclePrefab = jeep->gameObject();
    Mode();
    ScriptedMode::Trigger("go");
    std::vector<Vehicle*> made;
    // The search also finds the active template, so it is skipped and only the spawned copy
    // remains.
    for (Vehicle* v : FindObjectsOfType<Vehicle>())
      if (v != jeep) made.push_back(v);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(player->seat, nullptr) << "boarding waits for the end of the frame";
    Step(1);
    int seated = 0;
    for (const Ref<Actor>& a : registry->actors)
      if (a && a->seat) ++seated;
    EXPECT_EQ(seated, c.passengers);
    EXPECT_EQ(player->seat != nullptr, c.passengers > 0);
  }
}

TEST_F(ScriptedModes, BotSpawnersFormASquadWithOrWithoutAnOrder) {
  SpawnPoint* target = GameObject::Create("Target")->AddComponent<SpawnPoint>();
  Spawner(ActorSpawner::Type::Bot, 2, Vector3(1, 0, 0));
  // The helper has already woken this spawner with the name "go", so the changes below need the
  // extra Awake before the mode is created.
  ActorSpawner* ordered = Spawner(ActorSpawner::Type::Bot, 3, Vector3(2, 0, 0));
  ordered->triggers = {"attack"};
  ordered->team = ActorSpawner::Team::Team1;
  ordered->order.type = Order::OrderType::Defend;
  ordered->order.target = target;
  ordered->order.allowRequestNewOrders = false;
  ordered->onlyTriggerOnce = true;
  ordered->Awake();  // the names are hashed on creation
  Mode();
  ScriptedMode::Trigger("go");
  // Only the plain spawner answered "go", so team 0 has one squad of two, and the renamed spawner
  // has not acted.
  ASSERT_EQ(ActorManager::GetSquadsOnTeam(0).size(), 1u);
  Squad* first = ActorManager::GetSquadsOnTeam(0)[0].get();
  EXPECT_EQ(first->MemberCount(), 2);
  EXPECT_EQ(first->order, nullptr);
  EXPECT_TRUE(first->allowRequestNewOrders) << "kept at its default without an order target";

  EXPECT_EQ(ScriptedMode::Trigger("attack"), 1);
  ASSERT_EQ(ActorManager::GetSquadsOnTeam(1).size(), 1u);
  Squad* second = ActorManager::GetSquadsOnTeam(1)[0].get();
  EXPECT_EQ(second->MemberCount(), 3);
  ASSERT_NE(second->order, nullptr);
  EXPECT_EQ(second->order->type, Order::OrderType::Defend);
  EXPECT_FALSE(second->allowRequestNewOrders);
  EXPECT_EQ(ScriptedMode::Trigger("attack"), 0) << "only once";
  // The refused trigger left no second squad behind.
  EXPECT_EQ(ActorManager::GetSquadsOnTeam(1).size(), 1u);

  // A second trigger of the plain spawner takes no living bot: every bot is up, so new ones come.
  const size_t before = registry->actors.size();
  // The squad from the first "go" is still alive, so the list must grow by the spawner's full
  // count of 2.
  ScriptedMode::Trigger("go");
  EXPECT_EQ(registry->actors.size(), before + 2);
}

TEST_F(ScriptedModes, SpawningTheLivingPlayerLogsAndSpawnsNothing) {
  Actor* player = LightSoldier(0, Vector3(9, 0, 9), false);
  ActorSpawner* s = Spawner(ActorSpawner::Type::Player, 1, Vector3(1, 0, 1));
  Mode();
  std::vector<std::string> errors;
  // The sink writes to a local vector by reference, so it is removed before that vector goes out
  // of scope.
  const int sink = Log::AddSink([&](const LogEntry& e) { errors.push_back(e.message); });
  // The living player is returned as he is, not null, and he keeps his place at (9, 0, 9).
  EXPECT_EQ(ScriptedMode::SpawnPlayer(Vector3(1, 0, 1), s), player);
  Log::RemoveSink(sink);
  EXPECT_EQ(player->Position(), Vector3(9, 0, 9));
  EXPECT_NE(std::find(errors.begin(), errors.end(), "Trying to spawn player while being alive"), errors.end());
}

TEST_F(ScriptedModes, TheScriptedModeHandsTheSpawnersLoadoutToEveryActor) {
  ActorSpawner* s = Spawner(ActorSpawner::Type::Bot, 1, Vector3());
  // An empty entry is enough, because the check below compares the shared pointers and not the
  // weapons.
  s->loadout.primary = std::make_shared<WeaponManager::WeaponEntry>();
  ScriptedMode* mode = Mode();
  // Called directly, without a trigger, so the spawner serves only as the source of the settings.
  Actor* bot = ScriptedMode::SpawnBot(Vector3(3, 0, 0), s);
  ASSERT_NE(bot, nullptr);
  EXPECT_FALSE(bot->dead);
  EXPECT_EQ(mode->GetLoadout(bot)->primary, s->loadout.primary);
  mode->OnSurrender();
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 1);
  // The result is static and would outlive this test, so it is taken out here.
  BattleResult::PopResult();
}

TEST_F(ScriptedModes, InTheTestModeBotsRespawnOnlyWithThePlayerAtHisPointAndInHisSquad) {
  SpawnPoint* point = GameObject::Create("Base")->AddComponent<SpawnPoint>();
  point->transform()->SetPosition(Vector3(40, 0, 0));
  // The registry was started in SetUp, before this point existed, so the point is added by hand.
  registry->spawnPoints.push_back(point);
  TestMode* mode = GameObject::Create("Mode")->AddComponent<TestMode>();
  Step(1);
  EXPECT_EQ(point->owner, 0) << "every point is the player's team's";
  Actor* player = LightSoldier(0, Vector3(), false, false);
  Actor* bot = LightSoldier(0, Vector3(0, 0, 3), true, false);
  // Without the player's chosen point nothing spawns, the bot included.
  mode->SpawnActorList({bot, player}, 0);
  EXPECT_TRUE(player->dead);
  EXPECT_TRUE(bot->dead);
  // The player saw the loadout screen, chose the base on the minimap and asked to spawn.
  GameObject::Create("Loadout")->AddComponent<LoadoutUi>()->hasBeenOpened = true;
  GameObject::Create("Minimap")->AddComponent<MinimapUi>()->chosenSpawnPoint = point;
  // The cast is unchecked and relies on the player having been made with a player's controller,
  // not an AI one.
  static_cast<FpsActorController*>(player->controller.get())->readyToSpawn = true;
  // Confirms the three preparations above took effect; otherwise a failed spawn below could have
  // another cause.
  ASSERT_EQ(player->controller->SelectedSpawnPoint(), point);
  // The same list as before, with the bot still ahead of the player: what changed is the player's
  // choice, not the order.
  mode->SpawnActorList({bot, player}, 0);
  EXPECT_FALSE(player->dead);
  EXPECT_FALSE(bot->dead);
  // The bot lands around the point, not exactly on it. From its old place at (0, 0, 3) it would be
  // about 40 away, so a tolerance of 20 still proves that it moved.
  EXPECT_NEAR((bot->Position() - Vector3(40, 0, 0)).magnitude(), 0.0f, 20.0f);
  Squad* squad = player->controller->GetSquad();
  ASSERT_NE(squad, nullptr);
  EXPECT_EQ(bot->controller->GetSquad(), squad);
  // Nothing is checked afterwards; the call only has to return when the team holds no point.
  mode->SpawnActorList({bot}, 1);  // a team without spawn points
}

TEST_F(ScriptedModes, TheTesterBringsUpTheManagerForTheMarkedMode) {
  // The manager made in SetUp is forgotten and switched off, so the tester has to bring up one of
  // its own.
  GameManager::instance.reset();
  gm->gameObject()->SetActive(false);
  GameObject* modeObject = GameObject::Create("Vs Mode");
  modeObject->AddComponent<VsGameMode>();
  // The tester does its work as it is added; no frame is stepped before the checks.
  GameObject::Create("Tester")->AddComponent<GameModeTester>();
  GameManager* manager = GameManager::instance.get();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager, gm);
  EXPECT_EQ(manager->session.gameModeParameters.gameModePrefab.get(), modeObject);
  EXPECT_EQ(manager->session.gameModeParameters.balance, 0.5f);
  EXPECT_EQ(manager->session.gameModeParameters.actorCount, 10);
  EXPECT_EQ(manager->editorTestGameModePrefab.get(), modeObject);
  EXPECT_TRUE(manager->session.hasNonDefaultGameModeParameters);
  // The tester also gives the mode object a scripted game mode, which the test itself never added.
  EXPECT_NE(modeObject->GetComponent<ScriptedGameMode>(), nullptr);
  // The mode object now sits under the tester's own object and is inactive in the hierarchy, so it
  // serves as a prefab and does not run in the scene.
  EXPECT_FALSE(modeObject->activeInHierarchy());
  EXPECT_EQ(modeObject->transform()->parent()->gameObject()->name(), "GameModeTester");
}

}  // namespace
}  // namespace fp::test
