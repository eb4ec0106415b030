// Contact and trigger callbacks, on the collider's and the body's objects; the layer matrix.
#include <algorithm>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace fp::test {
namespace {

using ContactsTest = PhysicsTest;

TEST_F(ContactsTest, TriggerReportsEnterOnceAndExitOnceForAPassingBody) {
  BoxCollider* zone = StaticBox(Vector3(0, 0, 0), Vector3(2, 2, 2), 9, "zone");
  zone->SetIsTrigger(true);
  auto* zoneRec = zone->gameObject()->AddComponent<ContactRecorder>();
  Rigidbody* rb = DynamicBox(Vector3(-5, 0, 0), Vector3(0.5f, 0.5f, 0.5f));
  rb->SetUseGravity(false);
  auto* bodyRec = rb->gameObject()->AddComponent<ContactRecorder>();
  rb->SetVelocity(Vector3(5, 0, 0));
  Step(100);  // 10 m in 2 s: through the zone and out
  EXPECT_GT(rb->transform()->position().x, 4.0f);
  EXPECT_EQ(zoneRec->triggerEnter, 1);
  EXPECT_EQ(zoneRec->triggerExit, 1);
  EXPECT_GT(zoneRec->triggerStay, 0);
  EXPECT_EQ(bodyRec->triggerEnter, 1);
  EXPECT_EQ(bodyRec->triggerExit, 1);
  EXPECT_EQ(zoneRec->lastTrigger, rb->GetComponent<BoxCollider>());
  EXPECT_EQ(zoneRec->collisionEnter, 0);
}

TEST_F(ContactsTest, CollisionGoesToTheColliderAndTheBodyObjects) {
  Ground();
  GameObject* root = GameObject::Create("vehicle");
  root->transform()->SetPosition(Vector3(0, 2, 0));
  auto* rb = root->AddComponent<Rigidbody>();
  auto* rootRec = root->AddComponent<ContactRecorder>();
  GameObject* part = GameObject::Create("hull");
  part->transform()->SetParent(root->transform(), false);
  part->AddComponent<BoxCollider>();
  auto* partRec = part->AddComponent<ContactRecorder>();
  Step(100);
  EXPECT_EQ(rootRec->collisionEnter, 1);
  EXPECT_EQ(partRec->collisionEnter, 1);
  const Collision& c = rootRec->lastCollision;
  EXPECT_EQ(c.gameObject->name(), "ground");
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_GT(c.contactCount(), 0);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
  EXPECT_GT(c.relativeVelocity.y, 4.0f);  // the ground rises towards the falling box
  EXPECT_GT(c.impulse.y, 0.0f);
  EXPECT_EQ(c.GetContact(0).thisCollider, part->GetComponent<BoxCollider>());
  EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.02f);
  // Lifted away: exit once.
  rb->SetIsKinematic(true);
  rb->MovePosition(Vector3(0, 5, 0));
  Step(3);
  EXPECT_EQ(rootRec->collisionExit, 1);
}

// The callbacks of a collider deep under its body go to the collider's object and the body's, and
// to none of the objects between them or above the body, whether or not those listen; a listener
// added to the collider's object while the contact goes on hears it from the next step.
TEST_F(ContactsTest, ADeepCollidersCallbacksReachOnlyItsOwnAndItsBodysObjects) {
  for (bool listenersBetween : {false, true}) {
    SCOPED_TRACE(listenersBetween ? "listeners between" : "no listeners between");
    Engine::Reset();
    Ground();
    GameObject* top = GameObject::Create("squad");
    auto* topRec = top->AddComponent<ContactRecorder>();
    GameObject* root = GameObject::Create("soldier");
    root->transform()->SetParent(top->transform(), false);
    root->transform()->SetPosition(Vector3(0, 2, 0));
    auto* rb = root->AddComponent<Rigidbody>();
    auto* rootRec = root->AddComponent<ContactRecorder>();
    Transform* parent = root->transform();
    std::vector<ContactRecorder*> between;
    for (int depth = 0; depth < 5; ++depth) {
      GameObject* bone = GameObject::Create("bone");
      bone->transform()->SetParent(parent, false);
      if (listenersBetween) between.push_back(bone->AddComponent<ContactRecorder>());
      parent = bone->transform();
    }
    GameObject* part = GameObject::Create("part");
    part->transform()->SetParent(parent, false);
    part->AddComponent<BoxCollider>();
    Step(100);
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.02f);
    EXPECT_EQ(rootRec->collisionEnter, 1);
    EXPECT_GT(rootRec->collisionStay, 0);
    ASSERT_NE(rootRec->lastCollision.gameObject, nullptr);
    EXPECT_EQ(rootRec->lastCollision.gameObject->name(), "ground");
    EXPECT_EQ(topRec->collisionEnter + topRec->collisionStay, 0);
    for (ContactRecorder* r : between) EXPECT_EQ(r->collisionEnter + r->collisionStay, 0);
    auto* partRec = part->AddComponent<ContactRecorder>();
    Step(2);
    EXPECT_GT(partRec->collisionStay, 0);
    EXPECT_EQ(partRec->collisionEnter, 0);
  }
}

// A part with a body of its own under a listening object (a ragdoll's limb under its soldier),
// lying across two slabs: no callback of the part reaches the object above it, and each slab's
// callbacks name the part's body. The part comes first in each pair (made before the slabs), so
// its side of a contact is dispatched before the slab's.
TEST_F(ContactsTest, APartWithItsOwnBodyInTwoContactsIsNamedByBoth) {
  GameObject* root = GameObject::Create("soldier");
  auto* rootRec = root->AddComponent<ContactRecorder>();
  GameObject* part = GameObject::Create("limb");
  part->transform()->SetParent(root->transform(), false);
  part->transform()->SetPosition(Vector3(0, 0.6f, 0));
  part->AddComponent<BoxCollider>();
  auto* rb = part->AddComponent<Rigidbody>();
  std::vector<ContactRecorder*> slabRecs;
  for (float x : {-5.0f, 5.0f})
    slabRecs.push_back(StaticBox(Vector3(x, -0.5f, 0), Vector3(10, 1, 10))->gameObject()->AddComponent<ContactRecorder>());
  Step(50);
  EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.02f);
  EXPECT_EQ(rootRec->collisionEnter + rootRec->collisionStay, 0);
  for (ContactRecorder* rec : slabRecs) {
    EXPECT_EQ(rec->collisionEnter, 1);
    EXPECT_GT(rec->collisionStay, 0);
    EXPECT_EQ(rec->lastCollision.rigidbody, rb);
    EXPECT_EQ(rec->lastCollision.gameObject, part);
  }
}

// Hears the colliders it touches, in the order its stay callbacks come.
class StayOrder : public MonoBehaviour {
 public:
  std::vector<int> ids;
  void OnCollisionStay(const Collision& c) override { ids.push_back(c.collider->GetInstanceID()); }
};

// A step's callbacks come in the order of the pairs' instance ids, whatever order the pairs were
// found in: boxes made in a shuffled order across the ground, each dropped from lower than the
// one made before it (so the last made reaches the ground first), with many objects made between
// them so that their ids differ in more than their lowest byte.
TEST_F(ContactsTest, CallbacksComeInTheOrderOfThePairsIds) {
  auto* order = Ground()->gameObject()->AddComponent<StayOrder>();
  std::vector<int> cells(40);
  for (int i = 0; i < 40; ++i) cells[i] = (i * 17) % 40;
  float height = 0.6f + 0.2f * cells.size();
  for (int cell : cells) {
    for (int k = 0; k < 100; ++k) GameObject::Create("spacer");
    // Kept awake: a pair of objects asleep has no stay callbacks.
    DynamicBox(Vector3((cell % 8) * 2.0f, height, (cell / 8) * 2.0f), Vector3(1, 1, 1))->SetSleepThreshold(0.0f);
    height -= 0.2f;
  }
  Step(150);
  order->ids.clear();
  Step(1);
  ASSERT_EQ(order->ids.size(), cells.size());
  EXPECT_TRUE(std::is_sorted(order->ids.begin(), order->ids.end()));
}

// Redeclares nothing: its contact callbacks are the ones it inherits.
class InheritedRecorder : public ContactRecorder {};

TEST_F(ContactsTest, InheritedCallbacksAreCalledAndObjectsWithoutListenersAreSkipped) {
  Ground();
  Rigidbody* listening = DynamicBox(Vector3(0, 2, 0), Vector3::one());
  auto* rec = listening->gameObject()->AddComponent<InheritedRecorder>();
  Rigidbody* silent = DynamicBox(Vector3(3, 2, 0), Vector3::one());
  Step(100);
  EXPECT_EQ(rec->collisionEnter, 1);
  EXPECT_GT(rec->collisionStay, 0);
  EXPECT_NEAR(silent->transform()->position().y, 0.5f, 0.02f) << "an object nobody listens to still lands";
  // A listener added later hears the contact that goes on.
  auto* late = silent->gameObject()->AddComponent<ContactRecorder>();
  Step(2);
  EXPECT_GT(late->collisionStay, 0);
}

TEST_F(ContactsTest, IgnoredLayerPairsPassThrough) {
  StaticBox(Vector3(0, -0.5f, 0), Vector3(20, 1, 20), 12, "floor");
  Rigidbody* rb = DynamicBox(Vector3(0, 1, 0), Vector3::one());
  rb->gameObject()->SetLayer(13);
  Physics::IgnoreLayerCollision(12, 13);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 12));
  Step(50);
  EXPECT_LT(rb->transform()->position().y, -1.0f);
  Physics::IgnoreLayerCollision(12, 13, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(12, 13));
}

// A kinematic box swept through a static box: nothing happens until the static box becomes a
// trigger, and from then on the sweep enters and leaves it.
TEST_F(ContactsTest, ATriggerSwitchedOnAtRunTimeMeetsAKinematicBody) {
  BoxCollider* zone = StaticBox(Vector3(0, 0, 0), Vector3(2, 2, 2), 0, "zone");
  auto* rec = zone->gameObject()->AddComponent<ContactRecorder>();
  BoxCollider* moverBox = StaticBox(Vector3(-5, 0, 0), Vector3(0.5f, 0.5f, 0.5f), 0, "mover");
  auto* mover = moverBox->gameObject()->AddComponent<Rigidbody>();
  mover->SetIsKinematic(true);
  auto sweep = [&](float from, float to) {
    for (int i = 1; i <= 50; ++i) {
      mover->MovePosition(Vector3(from + (to - from) * static_cast<float>(i) / 50.0f, 0, 0));
      Step(1);
    }
  };
  sweep(-5, 5);
  EXPECT_EQ(rec->triggerEnter + rec->collisionEnter, 0) << "a kinematic body and a static collider never touch";
  zone->SetIsTrigger(true);
  sweep(5, -5);
  EXPECT_EQ(rec->triggerEnter, 1);
  EXPECT_EQ(rec->triggerExit, 1);
  EXPECT_EQ(rec->lastTrigger, moverBox);
}

// A box resting on a floor falls through once its layer stops colliding with the floor's (the
// contact it had ends), and rays with a mask follow the new layer at once.
TEST_F(ContactsTest, ALayerChangedAtRunTimeIsHonouredByContactsAndRays) {
  StaticBox(Vector3(0, -0.5f, 0), Vector3(20, 1, 20), 12, "floor");
  Rigidbody* rb = DynamicBox(Vector3(0, 1, 0), Vector3::one());
  auto* rec = rb->gameObject()->AddComponent<ContactRecorder>();
  Physics::IgnoreLayerCollision(12, 13);
  Step(50);
  EXPECT_EQ(rec->collisionEnter, 1);
  EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.02f);
  const Vector3 above(0, 5, 0);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(above, Vector3::down(), hit, 10.0f, ~(1 << 13)));
  EXPECT_EQ(hit.rigidbody, rb);
  rb->gameObject()->SetLayer(13);
  ASSERT_TRUE(Physics::Raycast(above, Vector3::down(), hit, 10.0f, ~(1 << 13)));
  EXPECT_EQ(hit.collider->gameObject()->name(), "floor") << "the box's new layer is masked out";
  Step(50);
  EXPECT_EQ(rec->collisionExit, 1);
  EXPECT_LT(rb->transform()->position().y, -1.0f);
}

// A static collider the game moves is found at its new place by rays (after the next step, as
// transforms are not synced on their own) and by bodies, also after it rested for a while.
TEST_F(ContactsTest, AStaticColliderMovedByTheGameIsWhereBodiesAndRaysFindIt) {
  BoxCollider* shelf = StaticBox(Vector3(20, 0, 0), Vector3(4, 1, 4), 0, "shelf");
  Rigidbody* rb = DynamicBox(Vector3(0, 3, 0), Vector3::one());
  rb->SetUseGravity(false);
  Step(30);
  shelf->transform()->SetPosition(Vector3(0, 0, 0));
  Step(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, -5, 0), Vector3::up(), hit, 10.0f));
  EXPECT_EQ(hit.collider, shelf);
  EXPECT_NEAR(hit.point.y, -0.5f, 1e-3f);
  rb->SetUseGravity(true);
  Step(100);
  EXPECT_NEAR(rb->transform()->position().y, 1.0f, 0.02f) << "the box lands on the moved shelf";
  // Moved away again: the box falls.
  shelf->transform()->SetPosition(Vector3(20, 0, 0));
  Step(50);
  EXPECT_LT(rb->transform()->position().y, -1.0f);
}

// Many static capsules on chains of moving bones, as on animated soldiers: after each step every
// one is found where its bone put it (also with colliders switched off among them), and a body
// driven into a walking chain touches its capsules.
TEST_F(ContactsTest, CollidersOnMovingBonesAreWhereRaysAndBodiesFindThem) {
  constexpr int CHAINS = 30, BONES = 4;
  constexpr float RADIUS = 0.2f;
  std::vector<Transform*> roots;
  std::vector<CapsuleCollider*> zones;
  for (int i = 0; i < CHAINS; ++i) {
    GameObject* root = GameObject::Create("chain");
    root->transform()->SetPosition(Vector3(10.0f * i, 0, 0));
    roots.push_back(root->transform());
    const std::vector<CapsuleCollider*> chain = CapsuleChain(root->transform(), BONES, RADIUS);
    zones.insert(zones.end(), chain.begin(), chain.end());
  }
  Step(1);
  // Holes among the registered colliders.
  for (size_t i = 3; i < zones.size(); i += 7) zones[i]->SetEnabled(false);
  const Vector3 toward = Vector3::back();
  for (int frame = 1; frame <= 3; ++frame) {
    for (int i = 0; i < CHAINS; ++i) {
      roots[i]->SetPosition(Vector3(10.0f * i, 0, 0.5f * frame));
      roots[i]->SetRotation(Quaternion::Euler(0, 20.0f * frame, 0));
      for (int b = 0; b < BONES; ++b)
        zones[i * BONES + b]->transform()->SetLocalRotation(Quaternion::Euler(15.0f * frame * (b % 2 ? 1 : -1), 0, 0));
    }
    Step(1);
    for (size_t i = 0; i < zones.size(); ++i) {
      const Vector3 centre = zones[i]->transform()->position();
      RaycastHit hit;
      const bool any = Physics::Raycast(centre - toward * 5.0f, toward, hit, 5.0f, 1 << 8);
      if (!zones[i]->enabled()) {
        EXPECT_TRUE(!any || hit.collider != zones[i]) << "frame " << frame << " zone " << i << " is switched off";
        continue;
      }
      ASSERT_TRUE(any) << "frame " << frame << " zone " << i;
      EXPECT_EQ(hit.collider, zones[i]) << "frame " << frame << " zone " << i;
      EXPECT_LT((hit.point - centre).magnitude(), RADIUS * 1.2f) << "frame " << frame << " zone " << i;
    }
  }
  // A small box driven at the second capsule of the first chain, which walks on meanwhile.
  const Vector3 target = zones[1]->transform()->position();
  Rigidbody* rb = DynamicBox(target - Vector3(3, 0, 0), Vector3(0.3f, 0.3f, 0.3f));
  rb->SetUseGravity(false);
  auto* rec = rb->gameObject()->AddComponent<ContactRecorder>();
  auto* zoneRec = zones[1]->gameObject()->AddComponent<ContactRecorder>();
  rb->SetVelocity(Vector3(8, 0, 0));
  for (int frame = 0; frame < 40 && rec->collisionEnter == 0; ++frame) {
    roots[0]->SetPosition(roots[0]->position() + Vector3(0, 0, 0.005f));
    Step(1);
  }
  ASSERT_EQ(rec->collisionEnter, 1);
  EXPECT_EQ(rec->lastCollision.collider, zones[1]);
  EXPECT_EQ(zoneRec->collisionEnter, 1);
  EXPECT_EQ(zoneRec->lastCollision.collider, rb->GetComponent<BoxCollider>());
}

// Boxes on two bones of one moving skeleton, each with a box falling on it: each bone's box keeps
// its own contacts and callbacks (the falling box names the bone's collider), a collision ignored
// between one falling box and its bone lets that box through while the other rests, and a bone
// switched off lets its box fall.
TEST_F(ContactsTest, BonesOfAMovingSkeletonTouchEachAsItself) {
  GameObject* root = GameObject::Create("skeleton");
  std::vector<BoxCollider*> bones;
  for (int i = 0; i < 2; ++i) {
    GameObject* bone = GameObject::Create("bone");
    bone->SetLayer(8);
    bone->transform()->SetParent(root->transform(), false);
    bone->transform()->SetLocalPosition(Vector3(4.0f * i, 0, 0));
    auto* box = bone->AddComponent<BoxCollider>();
    box->SetSize(Vector3(2, 1, 2));
    bones.push_back(box);
  }
  std::vector<Rigidbody*> falling;
  std::vector<ContactRecorder*> recorders;
  for (int i = 0; i < 2; ++i) {
    falling.push_back(DynamicBox(Vector3(4.0f * i, 2, 0), Vector3(0.5f, 0.5f, 0.5f)));
    recorders.push_back(falling.back()->gameObject()->AddComponent<ContactRecorder>());
  }
  auto* boneRec = bones[1]->gameObject()->AddComponent<ContactRecorder>();
  Physics::IgnoreCollision(falling[0]->GetComponent<BoxCollider>(), bones[0]);
  // The skeleton sways by a hair every step, as an idle animation does.
  for (int frame = 0; frame < 90; ++frame) {
    root->transform()->SetPosition(Vector3(0, frame % 2 ? 1e-4f : 0.0f, 0));
    Step(1);
  }
  EXPECT_LT(falling[0]->transform()->position().y, -1.0f);
  EXPECT_EQ(recorders[0]->collisionEnter, 0);
  EXPECT_NEAR(falling[1]->transform()->position().y, 0.75f, 0.03f);
  ASSERT_EQ(recorders[1]->collisionEnter, 1);
  EXPECT_EQ(recorders[1]->collisionExit, 0);
  EXPECT_GT(recorders[1]->collisionStay, 30);
  EXPECT_EQ(recorders[1]->lastCollision.collider, bones[1]);
  ASSERT_GT(recorders[1]->lastCollision.contactCount(), 0);
  EXPECT_EQ(recorders[1]->lastCollision.GetContact(0).otherCollider, bones[1]);
  EXPECT_EQ(boneRec->collisionEnter, 1);
  EXPECT_EQ(boneRec->lastCollision.collider, falling[1]->GetComponent<BoxCollider>());
  // Switched off, the bone lets its box fall.
  bones[1]->SetEnabled(false);
  Step(30);
  EXPECT_LT(falling[1]->transform()->position().y, 0.0f);
}

TEST_F(ContactsTest, ResetClearsSettings) {
  Physics::SetGravity(Vector3(0, -1, 0));
  Physics::IgnoreLayerCollision(1, 2);
  Engine::Reset();
  EXPECT_NEAR(Physics::gravity().y, -9.81f, 1e-5f);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 2));
  EXPECT_EQ(PhysicsWorld::Instance().objectCount(), 0);
}

// A contact that goes on step after step names its colliders in every callback: each stay and
// the exit name the other collider, through the ground being switched off and on again in between
// (a collider that left and came back within the contact starts it anew).
TEST_F(ContactsTest, ALastingContactNamesItsCollidersInEveryStayAndInItsExit) {
  struct Names : MonoBehaviour {
    std::vector<std::string> log;  // phase and the other collider's name, call by call
    void Note(const char* phase, const Collision& c) {
      log.push_back(std::string(phase) + (c.collider ? c.collider->gameObject()->name() : "null"));
    }
    void OnCollisionEnter(const Collision& c) override { Note("enter ", c); }
    void OnCollisionStay(const Collision& c) override { Note("stay ", c); }
    void OnCollisionExit(const Collision& c) override { Note("exit ", c); }
  };
  BoxCollider* ground = Ground();
  Rigidbody* rb = DynamicBox(Vector3(0, 0.5f, 0), Vector3::one());
  auto* names = rb->gameObject()->AddComponent<Names>();
  Step(20);
  ground->SetEnabled(false);
  ground->SetEnabled(true);
  Step(20);
  rb->SetIsKinematic(true);
  rb->MovePosition(Vector3(0, 5, 0));
  Step(3);
  ASSERT_FALSE(names->log.empty());
  int enters = 0;
  for (size_t i = 0; i < names->log.size(); ++i) {
    const std::string& line = names->log[i];
    if (line == "enter ground") ++enters;
    else EXPECT_TRUE(line == "stay ground" || (line == "exit ground" && i + 1 == names->log.size())) << i << ": " << line;
  }
  EXPECT_EQ(names->log.front(), "enter ground");
  EXPECT_EQ(names->log.back(), "exit ground");
  EXPECT_EQ(enters, 2);
}

TEST_F(ContactsTest, ExceptionInACallbackIsLoggedAndTheStepGoesOn) {
  struct Thrower : MonoBehaviour {
    void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom in contact"); }
  };
  Ground();
  Rigidbody* rb = DynamicBox(Vector3(0, 1, 0), Vector3::one());
  rb->gameObject()->AddComponent<Thrower>();
  auto* rec = rb->gameObject()->AddComponent<ContactRecorder>();
  LogCapture log;
  Step(60);
  EXPECT_TRUE(log.Contains("boom in contact"));
  EXPECT_EQ(rec->collisionEnter, 1);
}

}  // namespace
}  // namespace fp::test
