#pragma once
// A match for the game-mode tests: a game manager with its parameters, the overlay text, the
// actor registry with light soldiers, spawn and capture points, and deaths on demand.
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/text.h"
#include "frontend/overlay_ui.h"
#include "modes/capture_point.h"
#include "modes/battle_result.h"
#include "modes/spawn_point.h"
#include "support/engine_fixture.h"
#include "support/registry_fixture.h"

namespace fp::test {

class ModeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BattleResult::PopResult();
    gm = GameObject::Create("Game Manager")->AddComponent<GameManager>();
    // The tests make their own soldiers.
    gm->session.gameModeParameters.actorCount = 0;
    overlay = GameObject::Create("Overlay")->AddComponent<OverlayUi>();
    overlay->overlayText = GameObject::Create("Overlay Text")->AddComponent<Text>();
  }
  void TearDown() override {
    BattleResult::PopResult();
    EngineTest::TearDown();
  }
  GameModeParameters& params() { return gm->session.gameModeParameters; }
  // The registry, started after the points of the level exist.
  ActorManager* Registry() {
    if (!registry) registry = MakeRegistry();
    return registry;
  }
  template <class Point = SpawnPoint>
  Point* AddPoint(const std::string& name, int owner, const Vector3& at = Vector3()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    Point* p = go->AddComponent<Point>();
    p->shortName = name;
    p->owner = owner;
    p->defaultOwner = static_cast<SpawnPoint::Team>(owner);
    if (registry) registry->spawnPoints.emplace_back(p);
    return p;
  }
  static void Link(SpawnPoint* a, SpawnPoint* b) {
    a->allNeighbors.emplace_back(b);
    a->outgoingNeighbors.emplace_back(b);
    b->allNeighbors.emplace_back(a);
    b->outgoingNeighbors.emplace_back(a);
  }
  // `count` bots of the team, `dead` of them killed silently at once (waiting to spawn).
  std::vector<Actor*> Bots(int team, int count, int dead = 0) {
    std::vector<Actor*> out;
    for (int i = 0; i < count; ++i) {
      Actor* a = LightSoldier(team, Vector3(static_cast<float>(i) * 2.0f, 0.0f, team * 20.0f));
      if (i < dead) a->KillSilently();
      out.push_back(a);
    }
    return out;
  }
  static void Kill(Actor* a) { a->HandleKilled(Vector3(), nullptr, false); }
  std::string OverlayText() const { return overlay->overlayText->text(); }

  GameManager* gm = nullptr;
  OverlayUi* overlay = nullptr;
  ActorManager* registry = nullptr;
};

}  // namespace fp::test
