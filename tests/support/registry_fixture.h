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
#include "weapons/weapon.h"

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

// A bot that thinks only when the test tells it to: taken off the registry's AI tick.
inline AiActorController* QuietBot(ActorManager* registry, const Vector3& at, int team = 0) {
  AiActorController* bot = BotOf(LightSoldier(team, at));
  std::erase(registry->aiActorControllers, Ref<AiActorController>(bot));
  return bot;
}

// A weapon in the actor's slot (drawn when it is the first), on its own object under the actor;
// a rifle by default: good against infantry within 600 m, a 30-round magazine.
inline Weapon* GiveWeapon(Actor* actor, int slot = 0, WeaponEffectiveness againstInfantry = WeaponEffectiveness::Preferred,
                          float effectiveRange = 600.0f) {
  GameObject* go = GameObject::Create("Weapon");
  go->transform()->SetParent(actor->transform(), false);
  Weapon* w = go->AddComponent<Weapon>();
  w->configuration.effInfantry = againstInfantry;
  w->configuration.effectiveRange = effectiveRange;
  w->configuration.ammo = 30;
  w->ammo = 30;
  w->Equip(actor);
  actor->weapons[static_cast<size_t>(slot)] = w;
  if (!actor->activeWeapon) {
    actor->activeWeapon = w;
    actor->activeSlot = slot;
    w->unholstered = true;
  }
  return w;
}

// A bot that has looked around for long enough to see as far as it can, facing `direction`.
inline void FocusAlong(Actor* bot, const Vector3& direction) {
  AiActorController* c = BotOf(bot);
  c->infantryFocusDistance.range = c->infantryFocusDistance.max;
  c->FaceAlong(direction);
}

}  // namespace fp::test
