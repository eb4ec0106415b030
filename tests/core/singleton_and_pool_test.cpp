/*
 * Checks which instance a singleton class keeps under each rule, and how a pool of game objects
 * reuses, drops and destroys what it is given. Singletons register while they are being added, so
 * a test adds a second one and looks at Instance and at what became of the other object. The pool
 * tests recycle objects, let a step pass and then allocate. Destruction by Object::Destroy shows
 * after the next Step, which is why steps stand between an action and its check. Instances, the
 * blood pool and the camera lookup are static, so tests clear what they leave there.
 */
#include <gtest/gtest.h>

#include "core/game_ojbect_pool_lite.h"
#include "core/global_cache.h"
#include "core/singleton_behavior.h"
#include "core/singleton_component.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Uses the default rule: the first instance stays, and a duplicate's object is destroyed while the
// component is still being added.
class PanelManager : public SingletonComponent<PanelManager> {};
class SceneManagerLike : public SingletonComponent<SceneManagerLike, SingletonRule::LastWins> {};
class ConsoleLike : public SingletonComponent<ConsoleLike, SingletonRule::FirstKept> {};
class ProfileLike : public SingletonComponent<ProfileLike, SingletonRule::FirstWinsDeferred> {
 public:
  // The base has to run first, because it decides whether this component becomes the instance. A
  // duplicate fails the comparison and is not counted.
  void Awake() override {
    SingletonComponent::Awake();
    if (Instance() == this) ++registeredAwakes;
  }
  // Static, so it keeps its count between tests; the test that reads it sets it to 0 first.
  static inline int registeredAwakes = 0;
};
class DailyMgr : public SingletonBehavior<DailyMgr> {
 public:
  void Awake() override {
    SingletonBehavior<DailyMgr>::Awake();
    ++awakeCalls;
  }
  int awakeCalls = 0;
};

class SingletonTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // Two empty scenes: the first is loaded here by index, and the second gives a test somewhere
    // to go by name.
    SceneManager::SetBuildList({{"first", [](Scene&) {}}, {"second", [](Scene&) {}}});
    SceneManager::LoadScene(0);
    Step();
  }
};

TEST_F(SingletonTest, FirstSingletonComponentWinsAndDuplicatesDestroyTheirObject) {
  EXPECT_EQ(PanelManager::Instance(), nullptr);
  GameObject* first = GameObject::Create("first");
  PanelManager* a = first->AddComponent<PanelManager>();
  EXPECT_EQ(PanelManager::Instance(), a);

  GameObject* second = GameObject::Create("second");
  // Taken before the component is added, since that call destroys the object and leaves the raw
  // pointer unusable.
  Ref<GameObject> secondRef(second);
  PanelManager* b = second->AddComponent<PanelManager>();
  EXPECT_EQ(b, nullptr);  // the duplicate's object no longer exists
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(PanelManager::Instance(), a);

  Object::Destroy(first);
  Step();
  EXPECT_EQ(PanelManager::Instance(), nullptr);
  GameObject* third = GameObject::Create("third");
  PanelManager* c = third->AddComponent<PanelManager>();
  EXPECT_EQ(PanelManager::Instance(), c);
  // Leaves no registered instance behind for a later test, since the instance is static.
  Object::Destroy(third);
  Step();
}

TEST_F(SingletonTest, LastWinsSingletonTakesTheNewestAndLeavesTheOlderAlone) {
  GameObject* older = GameObject::Create("older");
  SceneManagerLike* a = older->AddComponent<SceneManagerLike>();
  GameObject* newer = GameObject::Create("newer");
  Ref<GameObject> olderRef(older);
  SceneManagerLike* b = newer->AddComponent<SceneManagerLike>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SceneManagerLike::Instance(), b);
  EXPECT_TRUE(olderRef);  // the older one is neither destroyed nor disabled
  EXPECT_TRUE(a->enabled());

  // The older one going away (a scene's deferred destroy) leaves the newer instance in place.
  Object::Destroy(older);
  Step();
  EXPECT_EQ(SceneManagerLike::Instance(), b);
  // With the newest gone the instance is null, since the older object was destroyed above and
  // nothing else is left to register.
  Object::Destroy(newer);
  Step();
  EXPECT_EQ(SceneManagerLike::Instance(), nullptr);
}

TEST_F(SingletonTest, FirstKeptSingletonKeepsTheFirstAndLeavesALaterOneAliveUnregistered) {
  GameObject* first = GameObject::Create("first");
  ConsoleLike* a = first->AddComponent<ConsoleLike>();
  GameObject* later = GameObject::Create("later");
  Ref<GameObject> laterRef(later);
  ConsoleLike* b = later->AddComponent<ConsoleLike>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(ConsoleLike::Instance(), a);
  EXPECT_TRUE(laterRef);
  EXPECT_TRUE(b->enabled());

  // The later one going away leaves the first; the first going away leaves none (the later one is
  // not promoted).
  Object::Destroy(later);
  Step();
  EXPECT_EQ(ConsoleLike::Instance(), a);
  // A further unregistered one, alive when the first goes. Without it, the null below would show
  // nothing about promotion, as the later object is already gone.
  GameObject* third = GameObject::Create("third");
  third->AddComponent<ConsoleLike>();
  Object::Destroy(first);
  Step();
  EXPECT_EQ(ConsoleLike::Instance(), nullptr);
  Object::Destroy(third);
  Step();
}

TEST_F(SingletonTest, FirstWinsDeferredSwitchesADuplicateOffAndDestroysItsObjectAtTheEndOfTheFrame) {
  ProfileLike::registeredAwakes = 0;
  GameObject* first = GameObject::Create("first");
  ProfileLike* a = first->AddComponent<ProfileLike>();
  EXPECT_EQ(ProfileLike::Instance(), a);

  GameObject* second = GameObject::Create("second");
  Ref<GameObject> secondRef(second);
  ProfileLike* b = second->AddComponent<ProfileLike>();
  // Still there within the frame (its maker may go on building it), but off and unregistered.
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(secondRef);
  // A duplicate is switched off at once although its object lives until the step, so within the
  // frame it can be reached but does not act as the singleton.
  EXPECT_FALSE(b->enabled());
  EXPECT_EQ(ProfileLike::Instance(), a);
  // Two Awakes have run by now, but in the second one Instance() was already a, so the count stays
  // at 1.
  EXPECT_EQ(ProfileLike::registeredAwakes, 1);
  Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(ProfileLike::Instance(), a);

  Object::Destroy(first);
  Step();
  EXPECT_EQ(ProfileLike::Instance(), nullptr);
}

TEST_F(SingletonTest, SelfCreatingSingletonIsNamedAfterItsClassAndSurvivesSceneLoads) {
  // The query itself makes the object and its component, so there is nothing to set up; awakeCalls
  // of 1 shows that it was made once.
  DailyMgr* made = DailyMgr::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "DailyMgr");
  EXPECT_EQ(made->awakeCalls, 1);
  EXPECT_EQ(DailyMgr::GetInstance(), made);

  // Tells after the scene load whether this very component is still alive, which a raw pointer
  // could not do.
  Ref<DailyMgr> ref(made);
  SceneManager::LoadScene("second");
  Step(2);
  ASSERT_TRUE(ref);
  EXPECT_EQ(DailyMgr::Instance(), ref.get());

  // A destroyed instance is replaced by the next query.
  Object::Destroy(ref->gameObject());
  Step();
  EXPECT_FALSE(ref);
  DailyMgr* again = DailyMgr::Instance();
  ASSERT_NE(again, nullptr);
  // Compared through Ref and not by raw pointer, because a new object may be given the address of
  // the destroyed one.
  EXPECT_NE(Ref<DailyMgr>(again), ref);
  // A scene load does not remove this object, so the test destroys it itself.
  Object::Destroy(again->gameObject());
  Step();
}

// Here both components are added by hand, so Instance finds a and has no need to make one. The
// second stays alive but is not the instance.
TEST_F(SingletonTest, SecondSingletonBehaviorKeepsTheFirstInstance) {
  DailyMgr* a = GameObject::Create("a")->AddComponent<DailyMgr>();
  DailyMgr* b = GameObject::Create("b")->AddComponent<DailyMgr>();
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(DailyMgr::Instance(), a);
  Object::Destroy(a->gameObject());
  Object::Destroy(b->gameObject());
  Step();
}

class PoolTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    prefab = GameObject::Create("drop");
  }
  GameObject* prefab = nullptr;
};

// With size 2 and four objects recycled, objects 0 to 2 stay queued and object 3 is destroyed.
// Size 0 still keeps one object, and size 10 keeps 11 of 12.
TEST_F(PoolTest, RecycleKeepsSizePlusOneAndAllocReturnsThemOldestFirst) {
  struct Case {
    int size;
    int recycled;
    int kept;
  };
  for (Case c : {Case{2, 4, 3}, Case{0, 2, 1}, Case{10, 12, 11}}) {
    SCOPED_TRACE(c.size);
    GameOjbectPoolLite pool(c.size);
    // Refs show which objects the pool destroyed; raw pointers to those could not be tested after
    // the step.
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < c.recycled; ++i) {
      objects.emplace_back(GameObject::Create(std::to_string(i)));
      pool.Recycle(objects.back().get());
    }
    Step();
    ASSERT_EQ(static_cast<int>(pool.queue.size()), c.kept);
    for (int i = 0; i < c.recycled; ++i) EXPECT_EQ(static_cast<bool>(objects[i]), i < c.kept) << i;
    for (int i = 0; i < c.kept; ++i) {
      // Objects wait in the queue switched off and come out switched on. Getting objects[i] for
      // rising i proves that the oldest leaves first.
      EXPECT_FALSE(objects[i]->activeSelf());
      GameObject* got = pool.Alloc(prefab);
      EXPECT_EQ(got, objects[i].get());
      EXPECT_TRUE(got->activeSelf());
    }
    // The queue has been drained by the loop above, so a null that was stored would show up as an
    // entry.
    pool.Recycle(nullptr);
    EXPECT_TRUE(pool.queue.empty());
    for (auto& o : objects)
      if (o) Object::Destroy(o.get());
    Step();
  }
}

TEST_F(PoolTest, AllocSkipsDestroyedObjectsAndCopiesTheTemplateWhenEmpty) {
  GameOjbectPoolLite pool;
  EXPECT_EQ(pool.size, 10);
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  pool.Recycle(a);
  pool.Recycle(b);
  // Destroyed while still queued: the pool is not told, so its two entries now refer to dead
  // objects.
  Object::Destroy(a);
  Object::Destroy(b);
  Step();
  EXPECT_EQ(pool.Alloc(nullptr), nullptr);
  EXPECT_EQ(pool.queue.size(), 2u);  // a null template changes nothing
  // With a template to copy, both dead entries are dropped on the way and the empty queue then
  // leads to a copy, whose name gets "(Clone)" added.
  GameObject* made = pool.Alloc(prefab);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "drop(Clone)");
  EXPECT_TRUE(made->activeInHierarchy());
  EXPECT_TRUE(pool.queue.empty());
}

TEST_F(PoolTest, CleanDestroysEveryQueuedObject) {
  GameOjbectPoolLite& pool = GlobalCache::bloodParticle;
  EXPECT_EQ(pool.size, 30);
  Ref<GameObject> a(GameObject::Create("a")), b(GameObject::Create("b"));
  pool.Recycle(a.get());
  pool.Recycle(b.get());
  // Already marked for destruction when the pool is cleaned, so the clean has to cope with an
  // object that is on its way out.
  Object::Destroy(b.get());
  GlobalCache::CleanWhenLevelChanged();
  Step();
  EXPECT_TRUE(pool.queue.empty());
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

class CameraStub : public Component {};

TEST_F(PoolTest, MainCameraIsLookedUpOncePerFrameAndAgainWhenDestroyed) {
  int lookups = 0;
  GameObject* cam = GameObject::Create("cam");
  CameraStub* stub = cam->AddComponent<CameraStub>();
  // Finds the camera by name at each call instead of capturing the pointer, since the test
  // destroys the object later. The counter shows when the cache was passed over.
  GlobalCache::SetMainCameraLookup([&]() -> Component* {
    ++lookups;
    GameObject* go = GameObject::Find("cam");
    return go ? go->GetComponent<CameraStub>() : nullptr;
  });
  Step();
  EXPECT_EQ(GlobalCache::MainCamera<CameraStub>(), stub);
  // Same frame as the call above, so this is answered from the cache and lookups stays at 1.
  EXPECT_EQ(GlobalCache::mainCameraCache(), stub);
  EXPECT_EQ(lookups, 1);
  Step();
  GlobalCache::mainCameraCache();
  EXPECT_EQ(lookups, 2);
  // No step follows, so the cached camera dies within its frame. The next query must notice that
  // and look again, which finds nothing and raises the count to 3.
  Object::DestroyImmediate(cam);
  EXPECT_EQ(GlobalCache::mainCameraCache(), nullptr);
  EXPECT_EQ(lookups, 3);
  // The lookup refers to a local of this test, so it has to be taken out before the function
  // returns.
  GlobalCache::SetMainCameraLookup(nullptr);
}

}  // namespace
}  // namespace fp
