// The same scene with the same seed, stepped the same fixed steps, ends in the same state: a
// hash of every transform and velocity after 600 fixed steps is equal across two runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "engine/physics/joints.h"
#include "physics_fixture.h"

namespace fp::test {
namespace {

class CountsFixedSteps : public MonoBehaviour {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

class DeterminismTest : public PhysicsTest {
 protected:
  // A pile of boxes, spheres and capsules of seeded sizes and starts falling onto the ground and
  // onto each other, and a hinged door pushed by one of them.
  std::vector<Rigidbody*> BuildScene(uint32_t seed) {
    RandomGenerator rng(seed);
    Ground();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 24; ++i) {
      Vector3 at(rng.Range(-3.0f, 3.0f), rng.Range(1.0f, 8.0f), rng.Range(-3.0f, 3.0f));
      GameObject* go = GameObject::Create("body");
      go->transform()->SetPosition(at);
      go->transform()->SetRotation(Quaternion::Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), 0.0f));
      switch (i % 3) {
        case 0: go->AddComponent<BoxCollider>()->SetSize(Vector3(rng.Range(0.3f, 1.2f), rng.Range(0.3f, 1.2f), rng.Range(0.3f, 1.2f))); break;
        case 1: go->AddComponent<SphereCollider>()->SetRadius(rng.Range(0.2f, 0.6f)); break;
        default: go->AddComponent<CapsuleCollider>()->SetHeight(rng.Range(1.0f, 2.0f)); break;
      }
      auto* rb = go->AddComponent<Rigidbody>();
      rb->SetMass(rng.Range(0.5f, 5.0f));
      rb->SetVelocity(rng.insideUnitSphere() * 3.0f);
      rb->SetAngularVelocity(rng.insideUnitSphere() * 2.0f);
      bodies.push_back(rb);
    }
    Rigidbody* door = DynamicBox(Vector3(5, 1, 0), Vector3(0.1f, 2, 1.5f));
    auto* hinge = door->gameObject()->AddComponent<HingeJoint>();
    hinge->SetAxis(Vector3::up());
    hinge->SetAnchor(Vector3(0, 0, -0.75f));
    bodies.push_back(door);
    Rigidbody* ram = DynamicBox(Vector3(8, 1, 0.5f), Vector3(0.5f, 0.5f, 0.5f), 3.0f);
    ram->SetVelocity(Vector3(-6, 0, 0));
    bodies.push_back(ram);
    return bodies;
  }

  static void Mix(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }

  // Bit for bit, so the smallest drift shows.
  static uint64_t Hash(const std::vector<Rigidbody*>& bodies) {
    uint64_t h = 1469598103934665603ull;
    for (Rigidbody* rb : bodies) {
      Vector3 p = rb->transform()->position(), v = rb->velocity(), w = rb->angularVelocity();
      Quaternion q = rb->transform()->rotation();
      for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, w.x, w.y, w.z}) Mix(h, &f, sizeof f);
    }
    return h;
  }

  // Builds the scene, steps it 600 fixed steps and hashes it, from a clean engine.
  uint64_t Run(uint32_t seed) {
    Engine::Reset();
    auto* counter = GameObject::Create("counter")->AddComponent<CountsFixedSteps>();
    std::vector<Rigidbody*> bodies = BuildScene(seed);
    start_ = Hash(bodies);
    Step(600, 0.02f);
    EXPECT_EQ(counter->steps, 600);
    return Hash(bodies);
  }

  uint64_t start_ = 0;
};

TEST_F(DeterminismTest, SameSeedSameStateAfter600FixedSteps) {
  uint64_t first = Run(1234);
  uint64_t firstStart = start_;
  uint64_t second = Run(1234);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, firstStart) << "nothing moved: the hash would not show a difference";
  EXPECT_NE(Run(4321), first) << "another seed is another scene";
}

}  // namespace
}  // namespace fp::test
