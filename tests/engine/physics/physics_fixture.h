#pragma once
// A small world builder for physics tests: ground, boxes, spheres, a fixed 0.02 s step.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics.h"
#include "engine/runtime/log.h"
#include "support/engine_fixture.h"
#include "support/physics_helpers.h"

namespace fp::test {

class PhysicsTest : public EngineTest {
 protected:
  // A static box of the given size centred at `centre`.
  BoxCollider* StaticBox(const Vector3& centre, const Vector3& size, int layer = 0, const char* name = "box") {
    return StaticBoxCollider(centre, size, layer, name);
  }
  // A 100 x 1 x 100 ground slab whose top is at y = 0.
  BoxCollider* Ground() { return StaticBox(Vector3(0, -0.5f, 0), Vector3(100, 1, 100), 0, "ground"); }
  Rigidbody* DynamicBox(const Vector3& centre, const Vector3& size, float mass = 1.0f) {
    BoxCollider* box = StaticBox(centre, size, 0, "body");
    auto* rb = box->gameObject()->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
  }
};

// A terrain collider on layer 3 at `position`, turned `yaw` degrees about y, of width x depth random
// samples with flat plateaus (ties between neighbouring triangles) and spikes.
inline GameObject* RoughTerrain(RandomGenerator& rng, int width, int depth, const Vector3& size,
                                const Vector3& position, float yaw) {
  std::vector<float> heights(static_cast<size_t>(width) * depth);
  for (int z = 0; z < depth; ++z)
    for (int x = 0; x < width; ++x) {
      float h = rng.Range(0.0f, 1.0f);
      if ((x / 3 + z / 3) % 4 == 0) h = 0.5f;
      if ((x * 7 + z * 3) % 23 == 0) h = 1.0f;
      heights[static_cast<size_t>(z) * width + x] = h;
    }
  GameObject* go = GameObject::Create("terrain");
  go->SetLayer(3);
  go->transform()->SetPosition(position);
  go->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
  go->AddComponent<TerrainCollider>()->SetHeights(width, depth, heights, size);
  return go;
}
// One rough terrain of a table of cases.
struct RoughTerrainCase {
  int width, depth;
  Vector3 size, position;
  float yaw;
};
inline GameObject* RoughTerrain(RandomGenerator& rng, const RoughTerrainCase& c) {
  return RoughTerrain(rng, c.width, c.depth, c.size, c.position, c.yaw);
}

// A chain of capsules on bones, each bone 1 m above its parent, on the hit-zone layer: the colliders
// of an animated skeleton (no body: they move with their bones).
inline std::vector<CapsuleCollider*> CapsuleChain(Transform* parent, int bones, float radius, int layer = 8) {
  std::vector<CapsuleCollider*> chain;
  for (int b = 0; b < bones; ++b) {
    GameObject* bone = GameObject::Create("bone");
    bone->SetLayer(layer);
    bone->transform()->SetParent(parent, false);
    bone->transform()->SetLocalPosition(Vector3(0, 1, 0));
    auto* capsule = bone->AddComponent<CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(0.8f);
    chain.push_back(capsule);
    parent = bone->transform();
  }
  return chain;
}

// Records the callbacks a component receives.
class ContactRecorder : public MonoBehaviour {
 public:
  int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  Collision lastCollision;
  Collider* lastTrigger = nullptr;
  void OnCollisionEnter(const Collision& c) override {
    ++collisionEnter;
    lastCollision = c;
  }
  void OnCollisionStay(const Collision&) override { ++collisionStay; }
  void OnCollisionExit(const Collision&) override { ++collisionExit; }
  void OnTriggerEnter(Collider* c) override {
    ++triggerEnter;
    lastTrigger = c;
  }
  void OnTriggerStay(Collider*) override { ++triggerStay; }
  void OnTriggerExit(Collider*) override { ++triggerExit; }
};

}  // namespace fp::test
