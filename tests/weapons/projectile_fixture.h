#pragma once
// A scene for shots: the soldier templates and a few projectile templates loaded, a pool manager,
// an actor registry, and helpers for hit-zone targets, walls and launching shots.
#include <string>
#include <vector>

#include "actors/actor_manager.h"
#include "actors/hitbox.h"
#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/physics/physics.h"
#include "engine/serial/template_loader.h"
#include "actors/recording_hurtable.h"
#include "support/physics_helpers.h"
#include "support/soldier_fixture.h"
#include "weapons/decal_manager.h"
#include "weapons/projectile.h"
#include "weapons/projectile_pool_manager.h"

namespace fp::test {

// Counts the impact decals placed.
class RecordingDecals : public DecalManager {
 public:
  int decals = 0;

 protected:
  void PlaceDecal(const Vector3&, const Vector3&, float, DecalType) override { ++decals; }
};

class ProjectileTest : public SoldierTest {
 protected:
  static constexpr const char* BULLET = R"({ "name": "Test Bullet", "components": [ { "type": "Projectile", "fields": {
      "configuration": { "damage": 40, "balanceDamage": 10,
        "damageDropOff": { "keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 0.5 } ] } } } } ] })";
  static constexpr const char* SLUG = R"({ "name": "Test Slug", "components": [ { "type": "Projectile", "fields": {
      "ballistSimulation": true,
      "configuration": { "speed": 300, "damage": 40, "lifetime": 3, "gravityMultiplier": 0 } } } ] })";
  static constexpr const char* ROCKET = R"({ "name": "Test Rocket", "components": [ { "type": "ExplodingProjectile", "fields": {
      "ballistSimulation": true, "renderers": ["/Body"],
      "configuration": { "speed": 100, "lifetime": 5, "gravityMultiplier": 0 } } } ],
    "children": [ { "name": "Body", "components": [ { "type": "MeshRenderer" } ] } ] })";

  void SetUp() override {
    SoldierTest::SetUp();
    TemplateLoadResult r = TemplateLoader::LoadDocuments(
        {{"bullet.json", BULLET}, {"slug.json", SLUG}, {"rocket.json", ROCKET}});
    ASSERT_TRUE(r.ok()) << r.message();
    pools = GameObject::Create("Pools")->AddComponent<ProjectilePoolManager>();
    registry = GameObject::Create("Registry")->AddComponent<ActorManager>();
    decals = GameObject::Create("Decals")->AddComponent<RecordingDecals>();
  }

  // A hit-zone box (1 x 2 x 1) whose owner records every hit.
  RecordingHurtable* Target(const Vector3& at, int team) {
    BoxCollider* box = StaticBoxCollider(at, Vector3(1, 2, 1), Hitbox::LAYER, "target");
    auto* owner = box->gameObject()->AddComponent<RecordingHurtable>();
    owner->team = team;
    box->gameObject()->AddComponent<Hitbox>()->parent = owner;
    return owner;
  }
  // A level wall (layer 0) across the z axis at the given depth.
  BoxCollider* Wall(float z, float y = 0.0f) { return StaticBoxCollider(Vector3(0, y, z), Vector3(20, 20, 0.2f), 0, "wall"); }

  // A copy of the named template launched from `at` along `direction` by `shooter`.
  Projectile* Launch(const std::string& name, const Vector3& at, const Vector3& direction, Actor* shooter = nullptr) {
    Projectile* p = ProjectilePoolManager::InstantiateProjectile(TemplateLibrary::Find(name), at,
                                                                 Quaternion::LookRotation(direction));
    if (!p) {
      ADD_FAILURE() << "no projectile from " << name;
      return nullptr;
    }
    p->source = shooter;
    p->StartTravelling();
    return p;
  }
  int TemplateId(const std::string& name) { return TemplateLibrary::Find(name)->GetInstanceID(); }

  ProjectilePoolManager* pools = nullptr;
  ActorManager* registry = nullptr;
  RecordingDecals* decals = nullptr;
};

}  // namespace fp::test
