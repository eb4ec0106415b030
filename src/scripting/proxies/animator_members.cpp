/*
 * Exposes the animator component and its controller asset to scripts. Animator members fetch the
 * host component through target() at each call and forward to it, so no animation state is kept on
 * the script side. Parameters and states can be addressed by name or by integer hash, which is why
 * many methods are registered twice or more under one name, told apart by their arguments. The
 * controller proxy differs in that it may wrap nothing, and its members decide one by one whether
 * that is an error.
 */
#include "scripting/proxies/animator_members.h"

#include <algorithm>
#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/run_reset.h"
#include "engine/scene/find_objects.h"
#include "engine/ui/rect_transform.h"
#include "scripting/proxies/component_common_members.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/proxy_classes.h"
#include "scripting/proxies/value_type_proxies.h"
#include "scripting/script_console.h"
#include "scripting/scripted_behaviour.h"

namespace fp {

namespace {

using lua_detail::MemberKind;
using V = Vector3Proxy;
using Q = QuaternionProxy;

}  // namespace

// ---- Animator ----

void AddMembers(LuaTypeBuilder<AnimatorProxy>& t, const LuaState& lua) {
  // Constructor and common component members come from shared helpers, so a change there reaches
  // this type too; only what is particular to animators is added below.
  AddComponentConstructor(t);
  using A = AnimatorProxy;
  using RC = RuntimeAnimatorControllerProxy;
  AddComponentCommon(t);
  // Plain public fields are read and assigned directly. Members that need the component's own
  // handling, such as enabled and runtimeAnimatorController, go through its setter functions
  // instead.
  t.Property("speed", [](const A& a) { return a.target().speed; }, [](A& a, float v) { a.target().speed = v; });
  t.Property("applyRootMotion", [](const A& a) { return a.target().applyRootMotion; }, [](A& a, bool v) { a.target().applyRootMotion = v; });
  t.Property("fireEvents", [](const A& a) { return a.target().fireEvents; }, [](A& a, bool v) { a.target().fireEvents = v; });
  t.Property("logWarnings", [](const A& a) { return a.target().logWarnings; }, [](A& a, bool v) { a.target().logWarnings = v; });
  // The switch of this component alone; isActiveAndEnabled below is a separate question to the
  // component and cannot be written.
  t.Property("enabled", [](const A& a) { return a.target().enabled(); }, [](A& a, bool v) { a.target().SetEnabled(v); });
  t.Property("isActiveAndEnabled", [](const A& a) { return a.target().isActiveAndEnabled(); });
  // Enums cross into the script as integers. On the way back decltype names the field's own enum
  // type, so the cast keeps matching if that type is renamed or moved; updateMode does the same.
  t.Property("cullingMode", [](const A& a) { return static_cast<int>(a.target().cullingMode); },
             [](A& a, int v) { a.target().cullingMode = static_cast<decltype(a.target().cullingMode)>(v); });
  t.Property("updateMode", [](const A& a) { return static_cast<int>(a.target().updateMode); },
             [](A& a, int v) { a.target().updateMode = static_cast<decltype(a.target().updateMode)>(v); });
  t.Property("isInitialized", [](const A& a) { return a.target().isInitialized(); });
  t.Property("isHuman", [](const A& a) { return a.target().isHuman(); });
  // A constant that does not consult the component, hence the unnamed parameter.
  t.Property("hasTransformHierarchy", [](const A&) { return true; });
  t.Property("layerCount", [](const A& a) { return a.target().layerCount(); });
  t.Property("parameterCount", [](const A& a) { return a.target().parameterCount(); });
  // Vectors and rotations are wrapped in value proxies, built anew at each read. The four motion
  // properties are read-only.
  t.Property("velocity", [](const A& a) { return V(a.target().velocity()); });
  t.Property("angularVelocity", [](const A& a) { return V(a.target().angularVelocity()); });
  t.Property("deltaPosition", [](const A& a) { return V(a.target().deltaPosition()); });
  t.Property("deltaRotation", [](const A& a) { return Q(a.target().deltaRotation()); });
  // nil, or a proxy that wraps no controller, leaves the animator without one.
  t.Property("runtimeAnimatorController", [](const A& a) { return RC::New(a.target().runtimeAnimatorController()); },
             [](A& a, RC* c) { a.target().SetRuntimeAnimatorController(c ? c->controller() : nullptr); });
  // A static: called on the type, without an animator. Its result fits the integer overloads
  // below, so a script can hash a name once and reuse the number instead of passing the string at
  // every call.
  t.Static("StringToHash", [](const std::string& name) { return StringToHash(name); }, {"name"});
  // Parameters by name or by hash.
  t.Method("GetBool", [](const A& a, const std::string& n) { return a.target().GetBool(n); }, {"name"});
  // The integer is the hash of the parameter's name, not its position in the parameter list; with
  // three parameters, 0 to 2 are not valid shorthand for them.
  t.Method("GetBool", [](const A& a, int id) { return a.target().GetBool(id); }, {"id"});
  t.Method("GetFloat", [](const A& a, const std::string& n) { return a.target().GetFloat(n); }, {"name"});
  t.Method("GetFloat", [](const A& a, int id) { return a.target().GetFloat(id); }, {"id"});
  t.Method("GetInteger", [](const A& a, const std::string& n) { return a.target().GetInteger(n); }, {"name"});
  t.Method("GetInteger", [](const A& a, int id) { return a.target().GetInteger(id); }, {"id"});
  // The setters mirror the getters: one overload per way of naming the parameter, each with the
  // value last.
  t.Method("SetBool", [](A& a, const std::string& n, bool v) { a.target().SetBool(n, v); }, {"name", "value"});
  t.Method("SetBool", [](A& a, int id, bool v) { a.target().SetBool(id, v); }, {"id", "value"});
  t.Method("SetInteger", [](A& a, const std::string& n, int v) { a.target().SetInteger(n, v); }, {"name", "value"});
  t.Method("SetInteger", [](A& a, int id, int v) { a.target().SetInteger(id, v); }, {"id", "value"});
  t.Method("SetFloat", [](A& a, const std::string& n, float v) { a.target().SetFloat(n, v); }, {"name", "value"});
  t.Method("SetFloat", [](A& a, int id, float v) { a.target().SetFloat(id, v); }, {"id", "value"});
  // The longer form also takes a damping time and the time step, both supplied by the script;
  // nothing is filled in from the frame clock here. The damp and step values are passed in that
  // order, and both are floats, so swapping them would compile unnoticed.
  t.Method("SetFloat", [](A& a, const std::string& n, float v, float damp, float dt) { a.target().SetFloat(n, v, damp, dt); },
           {"name", "value", "dampTime", "deltaTime"});
  t.Method("SetFloat", [](A& a, int id, float v, float damp, float dt) { a.target().SetFloat(id, v, damp, dt); },
           {"id", "value", "dampTime", "deltaTime"});
  // Triggers have no value argument: one call sets, the other clears, and there is no getter for
  // them here.
  t.Method("SetTrigger", [](A& a, const std::string& n) { a.target().SetTrigger(n); }, {"name"});
  t.Method("SetTrigger", [](A& a, int id) { a.target().SetTrigger(id); }, {"id"});
  t.Method("ResetTrigger", [](A& a, const std::string& n) { a.target().ResetTrigger(n); }, {"name"});
  t.Method("ResetTrigger", [](A& a, int id) { a.target().ResetTrigger(id); }, {"id"});
  // The name is hashed here so that both overloads end in the same host call by hash.
  t.Method("IsParameterControlledByCurve", [](const A& a, const std::string& n) { return a.target().IsParameterControlledByCurve(StringToHash(n)); },
           {"name"});
  t.Method("IsParameterControlledByCurve", [](const A& a, int id) { return a.target().IsParameterControlledByCurve(id); }, {"id"});
  // States by name or by hash, with the layer and time optional.
  t.Method("Play", [](A& a, const std::string& n) { a.target().Play(n); }, {"stateName"});
  // Each argument count has its own overload and calls the host with just the arguments given, so
  // an omitted layer or time takes the host function's own default. Folding the forms into one
  // would mean repeating those defaults here.
  t.Method("Play", [](A& a, const std::string& n, int layer) { a.target().Play(n, layer); }, {"stateName", "layer"});
  t.Method("Play", [](A& a, const std::string& n, int layer, float time) { a.target().Play(n, layer, time); },
           {"stateName", "layer", "normalizedTime"});
  // The hash forms repeat the three name forms. A lone integer is thus read as a state hash, never
  // as a layer.
  t.Method("Play", [](A& a, int h) { a.target().Play(h); }, {"stateNameHash"});
  t.Method("Play", [](A& a, int h, int layer) { a.target().Play(h, layer); }, {"stateNameHash", "layer"});
  t.Method("Play", [](A& a, int h, int layer, float time) { a.target().Play(h, layer, time); }, {"stateNameHash", "layer", "normalizedTime"});
  // Here the transition duration is required, and the optional arguments follow it in the order
  // layer, then offset. To give an offset, a script must give a layer too.
  t.Method("CrossFade", [](A& a, const std::string& n, float d) { a.target().CrossFade(n, d); }, {"stateName", "normalizedTransitionDuration"});
  t.Method("CrossFade", [](A& a, const std::string& n, float d, int layer) { a.target().CrossFade(n, d, layer); },
           {"stateName", "normalizedTransitionDuration", "layer"});
  t.Method("CrossFade", [](A& a, const std::string& n, float d, int layer, float o) { a.target().CrossFade(n, d, layer, o); },
           {"stateName", "normalizedTransitionDuration", "layer", "normalizedTimeOffset"});
  // Same ladder of overloads for hashes: two, three or four arguments, with the state first in
  // each.
  t.Method("CrossFade", [](A& a, int h, float d) { a.target().CrossFade(h, d); }, {"stateHashName", "normalizedTransitionDuration"});
  t.Method("CrossFade", [](A& a, int h, float d, int layer) { a.target().CrossFade(h, d, layer); },
           {"stateHashName", "normalizedTransitionDuration", "layer"});
  t.Method("CrossFade", [](A& a, int h, float d, int layer, float o) { a.target().CrossFade(h, d, layer, o); },
           {"stateHashName", "normalizedTransitionDuration", "layer", "normalizedTimeOffset"});
  // Differs from CrossFade in the unit of the duration, fixed time instead of normalized time.
  // Only state and duration can be given; layer and offset are left to the host.
  t.Method("CrossFadeInFixedTime", [](A& a, const std::string& n, float d) { a.target().CrossFadeInFixedTime(n, d); },
           {"stateName", "fixedTransitionDuration"});
  t.Method("CrossFadeInFixedTime", [](A& a, int h, float d) { a.target().CrossFadeInFixedTime(h, d); },
           {"stateHashName", "fixedTransitionDuration"});
  // The layer comes first and the state hash second, the reverse of Play. Both are integers, so
  // swapped arguments are not caught by their types.
  t.Method("HasState", [](const A& a, int layer, int id) { return a.target().HasState(layer, id); }, {"layerIndex", "stateID"});
  t.Method("IsInTransition", [](const A& a, int layer) { return a.target().IsInTransition(layer); }, {"layerIndex"});
  // Layer numbers are the host's own, passed through without the shift to a count from 1 that
  // actor indices get. An index obtained here can be handed straight to the other layer methods.
  t.Method("GetLayerIndex", [](const A& a, const std::string& n) { return a.target().GetLayerIndex(n); }, {"layerName"});
  t.Method("GetLayerName", [](const A& a, int layer) { return a.target().GetLayerName(layer); }, {"layerIndex"});
  t.Method("GetLayerWeight", [](const A& a, int layer) { return a.target().GetLayerWeight(layer); }, {"layerIndex"});
  t.Method("SetLayerWeight", [](A& a, int layer, float w) { a.target().SetLayerWeight(layer, w); }, {"layerIndex", "weight"});
  // The bone arrives already converted to its enum, so the lambda does no cast. The host transform
  // is wrapped by New, as for any scene object.
  t.Method("GetBoneTransform", [](const A& a, HumanBodyBones bone) { return TransformProxy::New(a.target().GetBoneTransform(bone)); },
           {"humanBoneId"});
  // The rotation is relative to the bone's parent, and the proxy is unwrapped to the host
  // quaternion before the call.
  t.Method("SetBoneLocalRotation", [](A& a, HumanBodyBones bone, const Q& q) { a.target().SetBoneLocalRotation(bone, q.value()); },
           {"humanBoneId", "rotation"});
  // For a goal, position and rotation are separate settings, each with a weight of its own. No
  // setter touches another's value: moving a goal with SetIKPosition leaves its weight as it was,
  // so a script sets both.
  t.Method("GetIKPosition", [](const A& a, AvatarIKGoal g) { return V(a.target().GetIKPosition(g)); }, {"goal"});
  t.Method("GetIKRotation", [](const A& a, AvatarIKGoal g) { return Q(a.target().GetIKRotation(g)); }, {"goal"});
  t.Method("GetIKPositionWeight", [](const A& a, AvatarIKGoal g) { return a.target().GetIKPositionWeight(g); }, {"goal"});
  t.Method("GetIKRotationWeight", [](const A& a, AvatarIKGoal g) { return a.target().GetIKRotationWeight(g); }, {"goal"});
  t.Method("SetIKPosition", [](A& a, AvatarIKGoal g, const V& p) { a.target().SetIKPosition(g, p.value()); }, {"goal", "goalPosition"});
  t.Method("SetIKRotation", [](A& a, AvatarIKGoal g, const Q& q) { a.target().SetIKRotation(g, q.value()); }, {"goal", "goalRotation"});
  t.Method("SetIKPositionWeight", [](A& a, AvatarIKGoal g, float w) { a.target().SetIKPositionWeight(g, w); }, {"goal", "value"});
  t.Method("SetIKRotationWeight", [](A& a, AvatarIKGoal g, float w) { a.target().SetIKRotationWeight(g, w); }, {"goal", "value"});
  // Hints have a position and one weight but no rotation, and use an enum different from that of
  // the goals.
  t.Method("GetIKHintPosition", [](const A& a, AvatarIKHint h) { return V(a.target().GetIKHintPosition(h)); }, {"hint"});
  t.Method("GetIKHintPositionWeight", [](const A& a, AvatarIKHint h) { return a.target().GetIKHintPositionWeight(h); }, {"hint"});
  t.Method("SetIKHintPosition", [](A& a, AvatarIKHint h, const V& p) { a.target().SetIKHintPosition(h, p.value()); }, {"hint", "hintPosition"});
  t.Method("SetIKHintPositionWeight", [](A& a, AvatarIKHint h, float w) { a.target().SetIKHintPositionWeight(h, w); }, {"hint", "value"});
  t.Method("SetLookAtPosition", [](A& a, const V& p) { a.target().SetLookAtPosition(p.value()); }, {"lookAtPosition"});
  // Four overloads, from the overall weight alone up to all of body, head and eyes. They fill from
  // the left, so SetLookAtWeight(1, 0.3) sets the overall and body weights and leaves the other
  // two to the host's defaults. The point to look at is set separately, above.
  t.Method("SetLookAtWeight", [](A& a, float w) { a.target().SetLookAtWeight(w); }, {"weight"});
  t.Method("SetLookAtWeight", [](A& a, float w, float b) { a.target().SetLookAtWeight(w, b); }, {"weight", "bodyWeight"});
  t.Method("SetLookAtWeight", [](A& a, float w, float b, float h) { a.target().SetLookAtWeight(w, b, h); }, {"weight", "bodyWeight", "headWeight"});
  t.Method("SetLookAtWeight", [](A& a, float w, float b, float h, float e) { a.target().SetLookAtWeight(w, b, h, e); },
           {"weight", "bodyWeight", "headWeight", "eyesWeight"});
  t.Method("Rebind", [](A& a) { a.target().Rebind(); });
  // Advances by the step the script gives, in addition to whatever updates the engine runs itself.
  t.Method("Update", [](A& a, float dt) { a.target().Update(dt); }, {"deltaTime"});
  (void)lua;
}

// The proxy holds a pointer to a controller asset and can hold none. Reading or writing the name
// and taking the hash need a controller; ToString does not ask for one.
void AddMembers(LuaTypeBuilder<RuntimeAnimatorControllerProxy>& t, const LuaState&) {
  using RC = RuntimeAnimatorControllerProxy;
  // Makes an empty wrapper. Assigned to an animator's runtimeAnimatorController, it clears the
  // controller just as nil does.
  t.Constructor([] { return RC(); });
  // Shared by the lambdas below, which capture it by value; it has no state, so the copies cost
  // nothing and outlive this function. The explicit return type matters: without it the deduced
  // type would be a copy of the controller, so a name would be written to a temporary and the hash
  // would be that of a temporary's address.
  auto live = [](const RC& c) -> const RuntimeAnimatorController& {
    // Turns an empty wrapper into a script error with a readable message instead of a null
    // dereference.
    if (!c.controller()) throw std::runtime_error("the RuntimeAnimatorController wraps no controller");
    return *c.controller();
  };
  // The write goes to the wrapped controller, not to the proxy, so every holder of that same
  // controller sees the new name. The const_cast is needed because live hands out a const
  // reference.
  t.Property("name", [live](const RC& c) { return live(c).name; },
             [live](RC& c, const std::string& name) { const_cast<RuntimeAnimatorController&>(live(c)).name = name; });
  // Hashes the address of the controller and not of the proxy, so two proxies over one controller
  // give the same number.
  t.Method("GetHashCode", [live](const RC& c) { return PointerHash(&live(c)); });
  // Does not go through live, so an empty wrapper can still be printed while debugging a script.
  t.Method("ToString", [](const RC& c) { return c.ToString(); });
  AddIdentityMembers(t);
}

}  // namespace fp
