#pragma once
// A match's actor registry with light soldiers: each is an actor and a bots' (or the player's)
// controller on one object, without a body, so tests and benchmarks can register hundreds.
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "player/fps_actor_controller.h"

namespace fp::test {

// A registry on its own object, started as a match starts it.
inline ActorManager* MakeRegistry() {
  ActorManager* m = GameObject::Create("Actor Manager")->AddComponent<ActorManager>();
  m->StartGame();
  return m;
}

// A soldier without a body at `at`, on `team`, registered and (unless `spawn` is false) spawned.
template <class ActorType = Actor>
ActorType* LightSoldier(int team, const Vector3& at, bool bot = true, bool spawn = true) {
  GameObject* go = GameObject::Create(bot ? "Bot" : "Player");
  go->SetActive(false);
  ActorType* actor = go->AddComponent<ActorType>();
  ActorController* c = bot ? static_cast<ActorController*>(go->AddComponent<AiActorController>())
                           : static_cast<ActorController*>(go->AddComponent<FpsActorController>());
  c->actor = actor;
  actor->controller = c;
  actor->team = team;
  go->transform()->SetPosition(at);
  go->SetActive(true);
  ActorManager::Register(actor);
  if (spawn) actor->SpawnAt(at, Quaternion::identity());
  return actor;
}

inline AiActorController* BotOf(Actor* a) { return static_cast<AiActorController*>(a->controller.get()); }

}  // namespace fp::test
