/*
 * Subclasses of the game's own types take the calls that damage and explosions make and keep them
 * for the tests, either in public fields or as lines in one shared journal. The journal puts calls
 * from different objects into a single order, while the fields hold amounts, times and counts. Two
 * overrides still run the game's own handling first; the others replace it. RecordBot puts the bot
 * recorder on a soldier and has to run before the calls of interest.
 */
#pragma once
// Stand-ins that record what the soldiers' damage and the explosions tell the world: a bot
// controller, the registry, the game mode, the HUD, the blood drops and a vehicle.
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "engine/object/game_object.h"
#include "engine/runtime/time.h"
#include "frontend/ingame_ui.h"
#include "modes/game_mode_base.h"
#include "vehicles/vehicle.h"
#include "weapons/decal_manager.h"

namespace fp::test {

// Everything recorded, in the order it happened.
inline std::vector<std::string>& Journal() {
  // One vector for the whole program, shared by the source files that include this header. Nothing
  // here empties it, so lines from an earlier test remain until a caller clears them.
  static std::vector<std::string> journal;
  return journal;
}

class RecordingBot : public AiActorController {
 public:
  void ReceivedDamage(bool friendlyFire, float healthDamage, float balanceDamage, const Vector3&, const Vector3&,
                      const Vector3&) override {
    received.push_back({friendlyFire, healthDamage, balanceDamage});
  }
  void Die(Actor* killer) override {
    diedBy = killer;
    Journal().push_back("controller.Die");
  }
  void SetAlert() override {
    AiActorController::SetAlert();
    ++alerts;
  }
  void FleeAndDiveFrom(const Vector3&, float, float) override { ++flees; }
  void DisableInput() override { inputEnabled = false; }
  void EnableInput() override {
    // The time is taken only on the change from disabled to enabled, so repeated calls keep the
    // first stamp. Without a DisableInput before it the stamp stays at -1.
    if (!inputEnabled) inputEnabledAt = Time::time();
    inputEnabled = true;
  }
  void GettingUp() override { gettingUpAt = Time::time(); }
  void EndRagdoll() override { endRagdollAt = Time::time(); }
  struct Received {
    bool friendly;
    float health, balance;
  };
  std::vector<Received> received;
  Actor* diedBy = nullptr;
  bool inputEnabled = true;
  float inputEnabledAt = -1, gettingUpAt = -1, endRagdollAt = -1;
  int alerts = 0;
  int flees = 0;
};

class RecordingRegistry : public ActorManager {
 protected:
  void OnActorDead(Actor* a) override {
    // The base runs first, so the line is written only after the registry has handled the death.
    ActorManager::OnActorDead(a);
    Journal().push_back("registry.SetDead");
  }
};

class RecordingMode : public GameModeBase {
 public:
  void ActorDied(Actor* actor, const Vector3&, bool silent) override {
    Journal().push_back(std::string("mode.ActorDied") + (silent ? " silent" : ""));
    (void)actor;
  }
};

class RecordingHud : public IngameUi {
 public:
  void Hide() override { Journal().push_back("hud.Hide"); }
  void SetHealth(float value) override { shownHealth = value; }
  void ShowVignette(float intensity, float) override { vignette = intensity; }
  void UpdateContinuousKill(bool isExplosion) override {
    Journal().push_back(isExplosion ? "hud.ExplosiveKill" : "hud.Kill");
  }
  void AddKillNumber(int n) override { killNumber += n; }
  float shownHealth = -1.0f, vignette = -1.0f;
  int killNumber = 0;
};

class RecordingDecals : public DecalManager {
 public:
  struct Drop {
    Vector3 point, velocity;
    int team;
  };
  std::vector<Drop> drops;

 protected:
  void SpawnBloodDrop(const Vector3& point, const Vector3& velocity, int team) override {
    drops.push_back({point, velocity, team});
  }
};

class RecordingVehicle : public Vehicle {
 public:
  void Damage(Actor* source, float damage) override {
    // Thrown before the hit is stored, so a failing vehicle keeps an empty hits list.
    if (throwOnDamage) throw std::runtime_error("vehicle part failed");
    hits.push_back({source, damage});
  }
  struct Hit {
    Actor* source;
    float damage;
  };
  std::vector<Hit> hits;
  bool throwOnDamage = false;
};

// Replaces the soldier's own controller by a recording bot controller.
inline RecordingBot* RecordBot(Actor* actor) {
  // Looked up before the recorder is added: RecordingBot is an AiActorController too and could
  // otherwise be the one found and switched off.
  if (auto* own = actor->GetComponent<AiActorController>()) own->SetEnabled(false);
  auto* bot = actor->gameObject()->AddComponent<RecordingBot>();
  bot->actor = actor;
  actor->controller = bot;
  return bot;
}

}  // namespace fp::test
