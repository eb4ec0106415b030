// Scene objects and components as scripts reach them: destruction and its guard, the
// constructors with component kinds, lookups by type value, transforms, rigid bodies, colliders
// and animators, and proxies held past their object's end.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "scripting_fixture.h"
#include "support/physics_helpers.h"

namespace fp::test {
namespace {

// Drives scene objects from script snippets and checks the outcome on the engine side or as text.
// A test usually builds its objects in C++, publishes them as Lua globals and then runs snippets
// that share those globals, so later snippets see what earlier ones changed. Text is for snippets
// that should give a value and Error for those that should fail. Step advances the engine where
// destruction, physics or animation has to take effect before a check.
class SceneObjects : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    // The script type a value has, by its registered name.
    Engine().lua().SetFunction("kindOf", [](LuaStack& s) { return s.TypeNameAt(1); });
  }
  // Wrapping the snippet in a function allows local variables and several statements before the
  // return, and tostring brings the result to a form that can be compared as text.
  std::string Text(const std::string& source) { return Run("return tostring((function() " + source + " end)())").As<std::string>(); }
  std::string Error(const std::string& source) {
    LuaCallResult r = Engine().lua().TryRun(source, "case");
    // A snippet that unexpectedly succeeds marks the test as failed but does not end it, so the
    // remaining rows of a table still run.
    EXPECT_FALSE(r.ok) << source;
    return r.error;
  }
};

TEST_F(SceneObjects, DestroyGuardsTaggedObjectsOnlyAndRefusesNonObjects) {
  GameObject* guarded = GameObject::Create("Guarded");
  guarded->SetTag("No Destroy");
  guarded->AddComponent<BoxCollider>();
  GameObject* child = GameObject::Create("Child");
  // The child carries no tag of its own. Its later removal shows that the guard does not spread
  // down the hierarchy.
  child->transform()->SetParent(guarded->transform());
  Engine().lua().SetGlobal("guarded", guarded);
  Engine().lua().SetGlobal("child", child);
  // Destroying a guarded object is no script error: the call succeeds, a console message is
  // written and the object stays. Values that are not objects raise an error instead.
  EXPECT_TRUE(Engine().lua().TryRun("GameObject.Destroy(guarded)", "case").ok);
  EXPECT_TRUE(ConsoleHas("Object Guarded is tagged 'No Destroy' and cannot be destroyed."));
  // Its components and untagged children are not guarded.
  Run("GameObject.Destroy(guarded:GetComponent(BoxCollider)) GameObject.Destroy(child)");
  // The checks come after a step, so that a pending destruction has been carried out.
  Step();
  EXPECT_FALSE(guarded->IsPendingDestroy());
  EXPECT_EQ(guarded->GetComponent<BoxCollider>(), nullptr);
  EXPECT_EQ(guarded->transform()->childCount(), 0);
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
  // Nothing destroyable behind the value: nil, numbers, vectors, type values, plain tables and
  // objects destroyed before.
  const char* refused[][2] = {
      {"GameObject.Destroy(nil)", "can't destroy Lua value: nil"},
      {"GameObject.Destroy(5)", "can't destroy Lua value: 5"},
      {"GameObject.Destroy(Vector3(1, 2, 3))", "can't destroy Lua value: (1.0, 2.0, 3.0)"},
      {"GameObject.Destroy(Rigidbody)", "can't destroy Lua value: "},
      {"GameObject.Destroy({})", "can't destroy Lua value: table: "},
      {"GameObject.Destroy(child)", "can't destroy Lua value: "},
  };
  // The second call to Error belongs to the failure message, which GoogleTest evaluates when the
  // check fails. A passing row runs its snippet once.
  for (const auto& r : refused) EXPECT_NE(Error(r[0]).find(r[1]), std::string::npos) << r[0] << " -> " << Error(r[0]);
}

TEST_F(SceneObjects, ConstructorsWithComponentKinds) {
  EXPECT_EQ(Text("return GameObject().name"), "GameObject");
  EXPECT_EQ(Text("return GameObject('Named').name"), "Named");
  // The result is kept in a global, because the later snippets compare this very proxy with the
  // one reached through the transform.
  Run("made = GameObject('Crate', {Rigidbody, BoxCollider})");
  GameObject* crate = GameObject::Find("Crate");
  ASSERT_NE(crate, nullptr);
  std::vector<Component*> parts = crate->GetComponents<Component>();
  // The object's own transform takes index 0, so two requested kinds give three components. The
  // test stops on another count because indices 1 and 2 are used next.
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_NE(dynamic_cast<Rigidbody*>(parts[1]), nullptr) << "the rigid body comes first";
  EXPECT_NE(dynamic_cast<BoxCollider*>(parts[2]), nullptr);
  // A constructor's proxy is new; the same object reached later is the cached proxy.
  EXPECT_EQ(Text("return made == made.transform.gameObject"), "false");
  EXPECT_EQ(Text("return made.transform.gameObject == made.transform.gameObject"), "true");
  // Covers a number, an enum, a vector value and an empty table in place of a component kind. The
  // first list starts with a valid Rigidbody, so the whole list has to be checked before an object
  // is made.
  for (const char* bad : {"GameObject('Bad', {Rigidbody, 5})", "GameObject('Bad', {PrimitiveType})", "GameObject('Bad', {Vector3.zero})", "GameObject('Bad', {{}})"}) {
    EXPECT_NE(Error(bad).find("not a valid type"), std::string::npos) << bad;
  }
  EXPECT_EQ(GameObject::Find("Bad"), nullptr) << "nothing is created";
}

TEST_F(SceneObjects, LookupsByTypeValueGiveTheComponentsOwnScriptType) {
  GameObject* go = GameObject::Create("Parts");
  go->AddComponent<BoxCollider>();
  go->AddComponent<SphereCollider>();
  GameObject* inner = GameObject::Create("Inner");
  inner->transform()->SetParent(go->transform());
  inner->AddComponent<Rigidbody>()->SetUseGravity(false);
  Engine().lua().SetGlobal("parts", go);
  Engine().lua().SetGlobal("inner", inner);
  // The search is by the base kind Collider, but the result has the script type of the component
  // found. That is why the next line can read size, which belongs to the box.
  EXPECT_EQ(Text("return kindOf(parts:GetComponent(Collider))"), "BoxCollider");
  EXPECT_EQ(Text("return parts:GetComponent(Collider).size"), "(1.0, 1.0, 1.0)");
  EXPECT_EQ(Text("local c = parts:GetComponents(Collider) return #c .. kindOf(c[1]) .. kindOf(c[2])"), "2BoxColliderSphereCollider");
  // A proxy instance names no kind.
  EXPECT_EQ(Text("return parts:GetComponent(parts:GetComponent(Collider))"), "nil");
  // A value that names no kind gives an empty table from the plural lookup, where the singular one
  // gives nil.
  EXPECT_EQ(Text("return #parts:GetComponents(5)"), "0");
  // The rigid body sits on the child, so the lookup on the parent alone finds nothing and the one
  // that includes children finds it.
  EXPECT_EQ(Text("return parts:GetComponent(Rigidbody)"), "nil");
  EXPECT_EQ(Text("return kindOf(parts:GetComponentInChildren(Rigidbody))"), "Rigidbody");
  EXPECT_EQ(Text("return inner:GetComponentInParent(SphereCollider).radius"), "0.5");
  // The search goes up from the inner object, which has no collider itself, to its parent with the
  // box and the sphere.
  EXPECT_EQ(Text("return #inner:GetComponentsInParent(Collider)"), "2");
  EXPECT_EQ(Text("return kindOf(GameObject.FindObjectOfType(Rigidbody))"), "Rigidbody");
  EXPECT_EQ(Text("return #GameObject.FindObjectsOfType(SphereCollider)"), "1");
  EXPECT_EQ(Text("return kindOf(parts:GetComponent(Transform))"), "Transform");
  EXPECT_EQ(Text("return GameObject.GetTypeFromUserData(Rigidbody) == Rigidbody"), "true");
  EXPECT_EQ(Text("return GameObject.GetTypeFromUserData(parts)"), "nil");
  // A member declared to give a "Collider" gives one, and the same collider is then two proxies.
  EXPECT_EQ(Text("return kindOf(parts:GetComponent(SphereCollider).attachedRigidbody)"), "nil");
  EXPECT_EQ(Text("return kindOf(inner:GetComponent(Rigidbody).gameObject)"), "GameObject");
  // A collider of a shape without a script type fails the whole array.
  go->AddComponent<MeshCollider>();
  // The mesh collider is added this late because the lookups above count two colliders, and a
  // plural Collider lookup on this object fails from here on.
  EXPECT_NE(Error("return parts:GetComponents(Collider)").find("scripts have no type for"), std::string::npos);
  // Searches by name and tag.
  go->SetTag("Crates");
  EXPECT_EQ(Text("return GameObject.Find('Inner').name"), "Inner");
  EXPECT_EQ(Text("return GameObject.Find('Nobody')"), "nil");
  EXPECT_EQ(Text("return GameObject.FindGameObjectWithTag('Crates').name"), "Parts");
  EXPECT_EQ(Text("return #GameObject.FindGameObjectsWithTag('Crates')"), "1");
  // The calls that create objects come last, since extra objects could change the counts and
  // searches above.
  EXPECT_EQ(Text("return GameObject.Instantiate(parts).name ~= nil"), "true");
  EXPECT_EQ(Text("return GameObject.CreatePrimitive(PrimitiveType.Cube) ~= nil"), "true");
}

// The snippets form one sequence: positions, rotation and parent links carry over from one line to
// the next, so their order matters.
TEST_F(SceneObjects, TransformMembers) {
  GameObject* root = GameObject::Create("Root");
  GameObject* arm = GameObject::Create("Arm");
  arm->transform()->SetParent(root->transform());
  root->transform()->SetPosition(Vector3(1, 0, 0));
  Engine().lua().SetGlobal("root", root->transform());
  Engine().lua().SetGlobal("arm", arm->transform());
  // The root stands at (1, 0, 0) without rotation, so the local position (0, 2, 0) becomes (1, 2,
  // 0) in the world.
  EXPECT_EQ(Text("arm.localPosition = Vector3(0, 2, 0) return arm.position"), "(1.0, 2.0, 0.0)");
  EXPECT_EQ(Text("return root:Find('Arm') == arm"), "true");
  EXPECT_EQ(Text("return root:Find('Leg')"), "nil");
  EXPECT_EQ(Text("return root:GetChild(0).name .. root.childCount .. tostring(arm:IsChildOf(root))"), "Arm1true");
  // The vector form and the three-number form must agree: (0, 0, 1) moved by the root's position
  // (1, 0, 0) gives (1, 0, 1).
  EXPECT_EQ(Text("return root:TransformPoint(Vector3(0, 0, 1))"), "(1.0, 0.0, 1.0)");
  EXPECT_EQ(Text("return root:TransformPoint(0, 0, 1)"), "(1.0, 0.0, 1.0)");
  EXPECT_EQ(Text("root:Translate(Vector3(0, 0, 2)) return root.position"), "(1.0, 0.0, 2.0)");
  // A quarter turn about the y axis carries forward from (0, 0, 1) to (1, 0, 0). Rounding leaves a
  // tiny negative z, which prints as -0.0.
  EXPECT_EQ(Text("root:Rotate(0, 90, 0) return root.forward:ToString('F1')"), "(1.0, 0.0, -0.0)");
  // The identity rotation also undoes the turn made above.
  EXPECT_EQ(Text("root:SetPositionAndRotation(Vector3(5, 0, 0), Quaternion.identity) return root.position"), "(5.0, 0.0, 0.0)");
  EXPECT_EQ(Text("return arm.root == root and arm.parent == root"), "true");
  // nil moves the transform to the scene root.
  EXPECT_EQ(Text("arm.parent = nil return arm.parent"), "nil");
  EXPECT_EQ(arm->transform()->parent(), nullptr);
  EXPECT_EQ(Text("arm:SetParent(root) return arm.parent == root"), "true");
  EXPECT_EQ(Text("arm:SetParent(nil) return arm.parent"), "nil");
  EXPECT_EQ(Text("return arm.gameObject.transform == arm and arm.transform == arm"), "true");
  // Where two arguments are nil, the error names the first one. The GetChild row finds no child at
  // all, because the arm was moved to the scene root above.
  const char* nils[][2] = {
      {"root.position = nil", "argument 'value' is nil"},
      {"root:SetPositionAndRotation(nil, nil)", "argument 'position' is nil"},
      {"root:SetPositionAndRotation(Vector3.zero, nil)", "argument 'rotation' is nil"},
      {"root:TransformPoint(nil)", "argument 'position' is nil"},
      {"root:Translate(nil)", "argument 'translation' is nil"},
      {"root:Rotate(nil)", "argument 'eulerAngles' is nil"},
      {"root:LookAt(nil)", "argument 'worldPosition' is nil"},
      {"root:RotateAround(Vector3.zero, nil, 5)", "argument 'axis' is nil"},
      {"return root:GetChild(3)", "out of bounds"},
  };
  for (const auto& n : nils) EXPECT_NE(Error(n[0]).find(n[1]), std::string::npos) << n[0] << " -> " << Error(n[0]);
}

TEST_F(SceneObjects, RigidBodySweepsAndForces) {
  GameObject* go = GameObject::Create("Body", {});
  go->transform()->SetPosition(Vector3(0, 1, 0));
  go->AddComponent<BoxCollider>();
  auto* body = go->AddComponent<Rigidbody>();
  // Without gravity the body stays at height 1 during the step, level with the middle of the wall.
  body->SetUseGravity(false);
  StaticBoxCollider(Vector3(0, 1, 5), Vector3(4, 4, 0.3f), 0, "Wall");
  Engine().lua().SetGlobal("body", body);
  // The step comes before the sweeps so that the physics has taken up the new body and wall.
  Step();
  // The hit is written into the very value passed in: another variable holding it sees it.
  LuaValue r = Run(
      "local hit = RaycastHit() local alias = hit local ok = body:SweepTest(Vector3.forward, hit, 20) "
      "return { ok, alias.distance, alias.collider and alias.collider.name, alias.point.z, alias.normal.z }");
  EXPECT_TRUE(r.Get(1).As<bool>());
  // The wall's centre is at 5 and its near face 0.15 closer. The box reaches 0.5 ahead of the
  // body's centre, so it travels 5 - 0.15 - 0.5 = 4.35.
  EXPECT_NEAR(r.Get(2).As<double>(), 5.0 - 0.15 - 0.5, 0.05);
  EXPECT_EQ(r.Get(3).As<std::string>(), "Wall");
  // The contact lies on the wall's near face, 5 - 0.15 = 4.85, and the normal below points back
  // towards the body.
  EXPECT_NEAR(r.Get(4).As<double>(), 4.85, 0.05);
  EXPECT_NEAR(r.Get(5).As<double>(), -1.0, 1e-3);
  // Nothing stands behind the body. The sweep reports false and the fresh hit value still reads a
  // distance of 0.
  EXPECT_EQ(Text("local hit = RaycastHit() return tostring(body:SweepTest(Vector3.back, hit, 20)) .. ' ' .. hit.distance"), "false 0");
  EXPECT_EQ(Text("local all = body:SweepTestAll(Vector3.forward) return #all .. all[1].collider.name"), "1Wall");
  // A collider's own ray cast, with the hit written in place; no rigid body behind the wall.
  EXPECT_EQ(Text("local wall = GameObject.Find('Wall'):GetComponent(BoxCollider) local hit = RaycastHit() "
                 "local ok = wall:Raycast(Ray(Vector3(0, 1, 0), Vector3.forward), hit, 20) "
                 "return tostring(ok) .. string.format(' %.2f ', hit.distance) .. tostring(wall.attachedRigidbody)"),
            "true 4.85 nil");
  // Forms that take further arguments must still name the nil one, and with several nils the first
  // in order is reported, such as force before position.
  const char* nils[][2] = {
      {"body:AddForce(nil)", "argument 'force' is nil"},
      {"body:AddForce(nil, ForceMode.Impulse)", "argument 'force' is nil"},
      {"body:AddTorque(nil)", "argument 'torque' is nil"},
      {"body:AddForceAtPosition(nil, nil)", "argument 'force' is nil"},
      {"body:AddExplosionForce(10, nil, 5)", "argument 'explosionPosition' is nil"},
      {"body:SweepTest(nil, nil)", "argument 'direction' is nil"},
      {"body:SweepTest(Vector3.forward, nil)", "argument 'hitInfo' is nil"},
      {"body:MoveRotation(nil)", "argument 'rot' is nil"},
      {"body:GetPointVelocity(nil)", "argument 'worldPoint' is nil"},
      {"local c = body.gameObject:GetComponent(BoxCollider) c:Raycast(nil, nil, 5)", "argument 'ray' is nil"},
      {"GameObject.Find('Wall'):GetComponent(Collider):Raycast(Ray(), nil, 5)", "argument 'hitInfo' is nil"},
      {"body.velocity = nil", "argument 'value' is nil"},
  };
  for (const auto& n : nils) EXPECT_NE(Error(n[0]).find(n[1]), std::string::npos) << n[0] << " -> " << Error(n[0]);
  EXPECT_EQ(Text("body.mass = 2 body.drag = 0.5 body.isKinematic = false return body.mass + body.drag"), "2.5");
  // freezeRotation follows from the constraints: setting FreezeRotation makes it read true, and
  // the constraints themselves read back as the number 112.
  EXPECT_EQ(Text("body.constraints = RigidbodyConstraints.FreezeRotation return tostring(body.freezeRotation) .. body.constraints"), "true112");
}

// Each form is called once from script and once from C++ on matching bodies, and the resulting
// velocities must agree. This shows that the optional arguments reach the engine with the same
// meaning.
TEST_F(SceneObjects, ExplosionForceInItsThreeForms) {
  // Three bodies the same distance from their own blast; each form reaches the engine's.
  struct Form {
    const char* call;
    Vector3 (*expect)(Rigidbody*);
  };
  // Gravity is off so that the velocity measured later comes from the blast alone.
  auto makeBody = [](const char* name, float x) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(Vector3(x, 0, 0));
    go->AddComponent<SphereCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    return rb;
  };
  const char* calls[] = {
      "b:AddExplosionForce(200, b.position - Vector3(2, 0, 0), 10)",
      "b:AddExplosionForce(200, b.position - Vector3(2, 0, 0), 10, 1)",
      "b:AddExplosionForce(200, b.position - Vector3(2, 0, 0), 10, 1, ForceMode.VelocityChange)",
  };
  const char* hostCalls[] = {"3", "4", "5"};
  (void)hostCalls;
  Vector3 scripted[3], host[3];
  for (int i = 0; i < 3; ++i) {
    Rigidbody* viaScript = makeBody("Scripted", 100.0f * i);
    // Bodies stand 50 units apart, at 0 and 50, then 100 and 150, then 200 and 250. That is well
    // beyond the blast radius of 10, so earlier bodies do not disturb later ones.
    Rigidbody* viaHost = makeBody("Host", 100.0f * i + 50.0f);
    Step();
    Engine().lua().SetGlobal("b", viaScript);
    Run(calls[i]);
    // The blast centre is 2 units behind the body on the x axis, as in the script call, so the
    // push goes towards positive x.
    Vector3 at = viaHost->position() - Vector3(2, 0, 0);
    if (i == 0) viaHost->AddExplosionForce(200, at, 10);
    if (i == 1) viaHost->AddExplosionForce(200, at, 10, 1);
    if (i == 2) viaHost->AddExplosionForce(200, at, 10, 1, ForceMode::VelocityChange);
    // A force changes the velocity when the physics advances, so the velocities are read after
    // this step.
    Step();
    scripted[i] = viaScript->velocity();
    host[i] = viaHost->velocity();
    EXPECT_NEAR((scripted[i] - host[i]).magnitude(), 0.0f, 1e-4f) << calls[i];
    EXPECT_GT(scripted[i].x, 0.0f) << calls[i];
  }
  // The centre is level with the body, so without an upward modifier the push has no vertical
  // part.
  EXPECT_NEAR(scripted[0].y, 0.0f, 1e-4f) << "no upward modifier";
  EXPECT_GT(scripted[1].y, 1e-3f) << "the upward modifier lifts";
  // The two calls differ in their mode alone. A plain force acts over one physics step, while
  // VelocityChange adds its full amount to the velocity at once.
  EXPECT_GT(scripted[2].magnitude(), scripted[1].magnitude()) << "a velocity change ignores the mass";
}

// Two float parameters that start at 0, one layer and one state. The name Pair and the counts of
// layers and parameters are read back in the test below.
constexpr const char* TWO_FLOATS = R"({"name": "Pair", "parameters": [{"name": "Speed", "type": "float", "default": 0},
  {"name": "Aim", "type": "float", "default": 0}], "clips": {},
  "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Idle", "states": [{"name": "Idle", "length": 1}]}]})";

TEST_F(SceneObjects, AnimatorParametersByNameAndHashAndControllers) {
  auto controller = RuntimeAnimatorController::FromJson(TWO_FLOATS, "pair.json");
  ASSERT_NE(controller, nullptr);
  GameObject* a = GameObject::Create("A");
  auto* first = a->AddComponent<Animator>();
  first->SetRuntimeAnimatorController(controller);
  // The second animator starts without a controller, so that the one it has later must have come
  // through the script assignment.
  auto* second = GameObject::Create("B")->AddComponent<Animator>();
  Engine().lua().SetGlobal("first", first);
  Engine().lua().SetGlobal("second", second);
  Step();
  EXPECT_EQ(Text("first:SetFloat('Speed', 2) return first:GetFloat('Speed') .. ' ' .. first:GetFloat('Aim')"), "2 0");
  // Setting one parameter by its hash must leave the other alone: Aim becomes 3 while Speed keeps
  // the 2 set by name above.
  EXPECT_EQ(Text("first:SetFloat(Animator.StringToHash('Aim'), 3) return first:GetFloat('Aim') .. ' ' .. first:GetFloat('Speed')"), "3 2");
  EXPECT_EQ(Text("return first:GetFloat(Animator.StringToHash('Speed'))"), "2");
  EXPECT_EQ(first->GetFloat("Aim"), 3.0f);
  EXPECT_EQ(Text("return Animator.StringToHash('Speed') == Animator.StringToHash('Speed')"), "true");
  // One controller for both; read back from either it is the same cached proxy.
  Run("second.runtimeAnimatorController = first.runtimeAnimatorController");
  // Compares the controllers themselves, so a copy with the same content would not pass.
  EXPECT_EQ(second->runtimeAnimatorController(), controller);
  EXPECT_EQ(Text("return first.runtimeAnimatorController == second.runtimeAnimatorController"), "true");
  EXPECT_EQ(Text("return first.runtimeAnimatorController.name"), "Pair");
  Run("second.runtimeAnimatorController = nil");
  EXPECT_EQ(second->runtimeAnimatorController(), nullptr);
  // The controller is put back first, since the line above cleared it. Otherwise the next
  // assignment could not be seen to have an effect.
  Run("second.runtimeAnimatorController = first.runtimeAnimatorController");
  // A proxy that wraps no controller is accepted here and clears the animator just as nil does.
  // Reading a member of such a proxy is an error, as the last row below shows.
  Run("second.runtimeAnimatorController = RuntimeAnimatorController()");
  EXPECT_EQ(second->runtimeAnimatorController(), nullptr);
  EXPECT_EQ(Text("return second.runtimeAnimatorController"), "nil");
  const char* nils[][2] = {
      {"first:SetIKPosition(AvatarIKGoal.LeftHand, nil)", "argument 'goalPosition' is nil"},
      {"first:SetIKRotation(AvatarIKGoal.LeftHand, nil)", "argument 'goalRotation' is nil"},
      {"first:SetIKHintPosition(AvatarIKHint.LeftKnee, nil)", "argument 'hintPosition' is nil"},
      {"first:SetLookAtPosition(nil)", "argument 'lookAtPosition' is nil"},
      {"first:SetBoneLocalRotation(HumanBodyBones.Head, nil)", "argument 'rotation' is nil"},
      {"return RuntimeAnimatorController().name", "wraps no controller"},
  };
  for (const auto& n : nils) EXPECT_NE(Error(n[0]).find(n[1]), std::string::npos) << n[0] << " -> " << Error(n[0]);
  EXPECT_EQ(Text("first:SetIKPosition(AvatarIKGoal.LeftHand, Vector3(1, 2, 3)) return first:GetIKPosition(AvatarIKGoal.LeftHand)"),
            "(1.0, 2.0, 3.0)");
  // The three values are joined without separators: speed 0.5, one layer and two parameters give
  // 0.512.
  EXPECT_EQ(Text("first.speed = 0.5 return first.speed .. first.layerCount .. first.parameterCount"), "0.512");
}

TEST_F(SceneObjects, AProxyHeldPastItsObjectsEndFailsSafely) {
  GameObject* crate = GameObject::Create("Crate");
  crate->AddComponent<BoxCollider>();
  // One script keeps the crate and its collider; another script destroys the crate.
  LuaValue holder = Engine().GetOrCreateEnvironment(1);
  LuaValue other = Engine().GetOrCreateEnvironment(2);
  // The two names are stored in the first script's environment, so the proxies stay held there
  // while the second script looks the crate up by name.
  Engine().lua().Run("held = GameObject.Find('Crate') heldCollider = held:GetComponent(BoxCollider)", "holder", holder);
  Engine().lua().Run("GameObject.Destroy(GameObject.Find('Crate'))", "other", other);
  Step();
  EXPECT_EQ(GameObject::Find("Crate"), nullptr);
  // pcall catches both errors inside the script, so the run itself succeeds. The error text comes
  // last because its full wording is not compared.
  LuaCallResult r = Engine().lua().TryRun(
      "local ok, err = pcall(function() return held.name end) "
      "local ok2 = pcall(function() return heldCollider.size end) "
      "return tostring(ok) .. ' ' .. tostring(ok2) .. ' ' .. tostring(GameObject.Find('Crate')) .. ' ' .. err",
      "holder", holder);
  ASSERT_TRUE(r.ok) << r.error;
  // The first 16 characters cover the fixed part: two failed reads and a search that finds no
  // crate. The message after them is searched separately.
  EXPECT_EQ(r.First().As<std::string>().substr(0, 16), "false false nil ");
  EXPECT_NE(r.First().As<std::string>().find("the GameObject has been destroyed"), std::string::npos);
  // Destroying it again is refused with the script error, and the scripts go on.
  EXPECT_FALSE(Engine().lua().TryRun("GameObject.Destroy(held)", "holder", holder).ok);
  // The interpreter and the first script's environment must still work after the refused call.
  EXPECT_EQ(Engine().lua().Run("return 1 + 1", "holder", holder)[0].As<double>(), 2);
  // Cleaning runs while the first script still holds proxies of ended objects, so it has to cope
  // with them.
  ObjectCache::Clean();
}

}  // namespace
}  // namespace fp::test
