// The proxy families: reference proxies one per object through the cache and nil once their
// object is gone, value proxies as copies, static proxies without a value.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "scripting/proxies/object_cache.h"
#include "scripting/proxies/proxy_classes.h"
#include "scripting_fixture.h"

namespace fp::test {
namespace {

// Holds one object at a known position and offers it to the scripts as `crate`. SetGlobal takes
// the C++ pointer and converts it to a proxy.
class Proxies : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    crate = GameObject::Create("Crate");
    crate->transform()->SetPosition(Vector3(1, 2, 3));
    Engine().lua().SetGlobal("crate", crate);
  }
  GameObject* crate = nullptr;
};

TEST_F(Proxies, OneReferenceProxyPerObjectThroughTheCache) {
  // Both handles stay in scope on purpose: the cache holds proxies weakly, so the first must be
  // alive for the second call to find it.
  auto a = TransformProxy::New(crate->transform());
  auto b = TransformProxy::New(crate->transform());
  EXPECT_EQ(a.get(), b.get());
  EXPECT_TRUE(Run("return crate.transform == crate.transform").As<bool>());
  EXPECT_TRUE(Run("return crate.transform.gameObject == crate").As<bool>());
  EXPECT_EQ(Run("return crate.transform.name").As<std::string>(), "Crate");
  // The key holds the proxy class: the same object as another script type is another proxy.
  // ("Ladder" keeps the plain reference proxy, which wraps any object.)
  auto asGeneric = FP_PROXY("Ladder")::New(crate->transform());
  ASSERT_NE(asGeneric, nullptr);
  // The two proxies have different class types, so their addresses are compared as plain pointers.
  EXPECT_NE(static_cast<const void*>(asGeneric.get()), static_cast<const void*>(a.get()));
  EXPECT_EQ(FP_PROXY("Ladder")::New(crate->transform()).get(), asGeneric.get()) << "one proxy per (class, object)";
}

TEST_F(Proxies, CacheHoldsProxiesWeakly) {
  // Kept just to compare while the proxy is alive. Once it is freed its address may be used again,
  // so the last check asks the cache and does not compare addresses.
  const void* first = nullptr;
  {
    auto p = TransformProxy::New(crate->transform());
    first = p.get();
    ObjectCache::Clean();
    EXPECT_EQ(TransformProxy::New(crate->transform()).get(), first) << "a held proxy survives Clean";
  }
  ObjectCache::Clean();
  // Get looks up without creating, whereas New would build a fresh proxy and hide that the old one
  // is gone.
  EXPECT_EQ(ObjectCache::Get(typeid(TransformProxy), crate->transform()), nullptr) << "a reclaimed proxy is gone";
}

TEST_F(Proxies, DestroyedTargetsReadNilAndHeldProxiesRefuseCalls) {
  // Stored in a script global, so the proxy outlives the object it stands for.
  Run("held = crate.transform");
  Object::Destroy(crate);
  // The crate pointer is still used here after Destroy; every such use comes before the Step
  // further down.
  EXPECT_EQ(TransformProxy::New(crate->transform()), nullptr);
  Engine().lua().SetGlobal("fresh", crate);
  EXPECT_TRUE(Run("return fresh == nil").As<bool>()) << "a fresh conversion of a destroyed object is nil";
  EXPECT_FALSE(Run("return crate == nil").As<bool>()) << "a held proxy is not turned into nil";
  LuaCallResult r = Engine().lua().TryRun("return held.position", "t");
  ASSERT_FALSE(r.ok);
  EXPECT_NE(r.error.find("the Transform has been destroyed"), std::string::npos) << r.error;
  Step();
  ObjectCache::Clean();
  // The scripts still hold `held` and `crate`, yet the cache must be empty, so Clean drops entries
  // whose object is destroyed as well as those whose proxy is gone.
  EXPECT_EQ(ObjectCache::Size(), 0u);
  // The script goes on.
  EXPECT_EQ(Run("return 1 + 1").As<double>(), 2);
}

TEST_F(Proxies, ValueProxiesCopy) {
  // Reading the position hands out a copy, so changing p.x leaves the crate at x = 1. The next
  // check shows the way to move it: change the copy, then assign it back.
  EXPECT_EQ(Run("local p = crate.transform.position p.x = 9 return crate.transform.position.x").As<double>(), 1);
  EXPECT_EQ(Run("local t = crate.transform local p = t.position p.x = 9 t.position = p return t.position.x").As<double>(), 9);
  EXPECT_EQ(crate->transform()->position().x, 9.0f);
  EXPECT_EQ(Run("return tostring(Vector3(1, 2))").As<std::string>(), "(1.0, 2.0, 0.0)");
  EXPECT_EQ(Run("return tostring(Vector3())").As<std::string>(), "(0.0, 0.0, 0.0)");
  EXPECT_TRUE(Run("return Vector3(1, 2, 3) + Vector3(1, 1, 1) == Vector3(2, 3, 4)").As<bool>());
  EXPECT_TRUE(Run("return -Vector3(1, 2, 3) * 2 == Vector3(-2, -4, -6)").As<bool>());
  EXPECT_TRUE(Run("return 2 * Vector3(1, 0, 0) == Vector3(2, 0, 0)").As<bool>());
  EXPECT_FALSE(Run("local a = Vector3(1, 2, 3) return rawequal(a, crate.transform.position)").As<bool>());
}

TEST_F(Proxies, NilOperandsAndArgumentsAreNamed) {
  // Operands are named by side, a for the left and b for the right. With nil on the left Lua still
  // reaches the vector's operator, because it tries the second operand's metamethod when the first
  // has none.
  struct Case {
    const char* source;
    const char* message;
  };
  const Case cases[] = {
      {"return Vector3(1, 2, 3) + nil", "argument 'b' is nil"},
      {"return nil + Vector3(1, 2, 3)", "argument 'a' is nil"},
      {"return Vector3(1, 2, 3) - nil", "argument 'b' is nil"},
      {"crate.transform.position = nil", "argument 'value' is nil"},
  };
  for (const Case& c : cases) {
    LuaCallResult r = Engine().lua().TryRun(c.source, "t");
    ASSERT_FALSE(r.ok) << c.source;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.source << " -> " << r.error;
  }
}

TEST_F(Proxies, StaticProxiesHaveNoValue) {
  FP_PROXY("Player") player;
  // FAIL is reached only if GetValue returns. An exception of another type is not caught here and
  // fails the test through the framework.
  try {
    (void)player.GetValue();
    FAIL() << "a static proxy gave a value";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Proxied type is static.");
  }
  // Dummy-value proxies keep a placeholder; Random's is the number 0.
  EXPECT_EQ(std::any_cast<double>(FP_PROXY("Random")().GetValue()), 0.0);
}

}  // namespace
}  // namespace fp::test
