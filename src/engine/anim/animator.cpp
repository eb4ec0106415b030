/*
 * Runs the state machines of an animator controller for one object and writes the result onto its
 * transforms. Rebind turns the controller into parameter values, tables that map conditions to
 * parameter slots, and one LayerRun per layer. Update steps the layers, derives root motion from
 * the base layer, blends the layers into one pose, then applies bone overrides, IK and root
 * motion, and dispatches events last. Callbacks may replace the controller in the middle of this,
 * so Update holds a reference to the one it began with and compares against it after IK callbacks
 * and between events.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "engine/anim/anim_pose.h"
#include "engine/object/block_pool.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp {

namespace {
// Lets parameters() return a reference even when there is no controller.
const std::vector<AnimatorControllerParameter> kNoParameters;
// The bones a soldier's IK pass turns: the look's body and head, and both arms.
constexpr HumanBodyBones IK_PREFETCH_BONES[] = {
    HumanBodyBones::Spine,        HumanBodyBones::Chest,         HumanBodyBones::Head,
    HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm,  HumanBodyBones::LeftHand,
    HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand};
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller) {
  controller_ = std::move(controller);
  // Bones set by hand through SetBoneTransform are dropped here as well, so set them after the
  // controller.
  for (Ref<Transform>& b : bones_) b.reset();
  if (controller_ && transform()) {
    for (auto& [bone, path] : controller_->humanBones) {
      // An empty path means the animated object itself.
      Transform* t = path.empty() ? transform() : transform()->Find(path);
      if (!t) {
        Log::Warning("Animator on '" + gameObject()->name() + "': humanoid bone path '" + path + "' not found");
        continue;
      }
      SetBoneTransform(bone, t);
    }
  }
  // Also needed for a null controller, to clear the parameters and layers of the old one.
  Rebind();
}

namespace {

// Scrambles the hash before masking, because the mask keeps just the low bits. The cast to
// unsigned makes the shifts bring in zeros for negative hashes.
size_t ParamProbe(int hash, size_t mask) {
  uint32_t h = static_cast<uint32_t>(hash);
  h ^= h >> 16;
  h *= 0x45d9f3bu;
  h ^= h >> 16;
  return h & mask;
}

}  // namespace

int Animator::SlotIn(const std::vector<ParamEntry>& table, int hash) {
  if (table.empty()) return -1;
  const size_t mask = table.size() - 1;
  // The loop ends because Rebind sizes the table to at least twice the number of parameters, which
  // leaves free places. A free place holds slot -1, which doubles as the "not found" result.
  for (size_t i = ParamProbe(hash, mask);; i = (i + 1) & mask) {
    const ParamEntry& e = table[i];
    if (e.slot < 0 || e.hash == hash) return e.slot;
  }
}

int Animator::ParamSlot(int hash) const { return tables_ ? SlotIn(tables_->paramTable, hash) : -1; }

// A later parameter of the same name replaces the earlier one's value.
void Animator::AddParam(std::vector<ParamEntry>& table, int hash, const ParamValue& value) {
  const size_t mask = table.size() - 1;
  size_t i = ParamProbe(hash, mask);
  while (table[i].slot >= 0 && table[i].hash != hash) i = (i + 1) & mask;
  ParamEntry& e = table[i];
  if (e.slot >= 0) {
    params_[static_cast<size_t>(e.slot)] = value;
    return;
  }
  // The slot is the index the value is about to get, so it must be taken before the push_back.
  e = {hash, static_cast<int>(params_.size())};
  params_.push_back(value);
}

void Animator::Rebind() {
  static uint64_t lastBinding = 0;
  // The tables of the last binding: the next animator bound to an equal controller shares them.
  static std::weak_ptr<const BindingTables> lastTables;
  // The counter is shared by all animators, so a number belongs to one binding of one animator. An
  // AnimatorParameter that was resolved elsewhere or earlier sees a different number and looks its
  // slot up again.
  binding_ = ++lastBinding;
  params_.clear();
  tables_.reset();
  layers_.clear();
  animatedFloats_.clear();
  if (!controller_) return;
  auto tables = std::make_shared<BindingTables>();
  // The capacity must be a power of two for the probe mask, and at least twice the parameter
  // count: 5 parameters need 10 places and get 16.
  size_t capacity = 4;
  while (capacity < 2 * controller_->parameters.size()) capacity *= 2;
  tables->paramTable.assign(capacity, ParamEntry{});
  for (auto& p : controller_->parameters) {
    ParamValue v{p.type};
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // A trigger starts unset even if its default says otherwise.
    v.b = p.type == AnimatorControllerParameterType::Trigger ? false : p.defaultBool;
    AddParam(tables->paramTable, p.nameHash, v);
  }
  // Writes the slots of the conditions one after another into a single array. StepLayer walks the
  // transitions in the same order, so the two must change together. A condition on an unknown
  // parameter gets -1.
  const auto addConditions = [&tables](const std::vector<AnimatorTransition>& transitions) {
    for (const AnimatorTransition& t : transitions)
      for (const AnimatorCondition& c : t.conditions)
        tables->conditionSlots.push_back(SlotIn(tables->paramTable, c.parameterHash));
  };
  for (const AnimatorControllerLayer& layer : controller_->layers) {
    tables->anyConditions.push_back(static_cast<int>(tables->conditionSlots.size()));
    addConditions(layer.anyStateTransitions);
    // Index of the layer's first state in stateConditions. If layer 0 has 3 states, layer 1 has
    // base 3, and its state 2 is found at entry 5.
    tables->stateBase.push_back(static_cast<int>(tables->stateConditions.size()));
    for (const AnimatorState& state : layer.states) {
      tables->stateConditions.push_back(static_cast<int>(tables->conditionSlots.size()));
      addConditions(state.transitions);
    }
  }
  // The weak pointer does not keep the tables alive by itself; once the last animator using them
  // is gone, lock() gives null and the new tables are kept.
  std::shared_ptr<const BindingTables> last = lastTables.lock();
  if (last && *last == *tables) {
    tables_ = std::move(last);
  } else {
    tables_ = std::move(tables);
    lastTables = tables_;
  }
  for (size_t i = 0; i < controller_->layers.size(); ++i) {
    LayerRun run;
    // The base layer has full weight whatever its default says, and SetLayerWeight refuses to
    // change it.
    run.weight = i == 0 ? 1.0f : controller_->layers[i].defaultWeight;
    run.state = controller_->layers[i].defaultState;
    layers_.push_back(run);
  }
}

// ---- parameters ----

void Animator::Warn(int hash, std::string_view what) const {
  // Warns once per hash. With logging off the hash is not recorded, so the warning can still
  // appear after logging is turned on.
  if (!logWarnings || !warned_.insert(hash).second) return;
  std::string owner = gameObject() ? gameObject()->name() : std::string("?");
  Log::Warning("Animator on '" + owner + "': " + std::string(what));
}

Animator::ParamValue* Animator::Param(int hash, AnimatorControllerParameterType type, bool forWrite) const {
  (void)forWrite;
  return ParamAt(ParamSlot(hash), hash, type);
}

int Animator::Resolve(AnimatorParameter& p) const {
  // A missing parameter is cached too, as slot -1, until the next Rebind.
  if (p.binding_ != binding_) {
    p.slot_ = ParamSlot(p.hash_);
    p.binding_ = binding_;
  }
  return p.slot_;
}

Animator::ParamValue* Animator::ParamAt(int slot, int hash, AnimatorControllerParameterType type) const {
  if (slot < 0) {
    // Without a controller the access fails quietly: setters do nothing and getters return zero or
    // false.
    if (controller_) Warn(hash, "parameter with hash " + std::to_string(hash) + " does not exist");
    return nullptr;
  }
  ParamValue& v = params_[static_cast<size_t>(slot)];
  bool flag = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
  bool vflag = v.type == AnimatorControllerParameterType::Bool || v.type == AnimatorControllerParameterType::Trigger;
  // Bools and triggers may be read and written through each other; numbers must match.
  if (v.type != type && !(flag && vflag)) {
    Warn(hash, "parameter with hash " + std::to_string(hash) + " is of another type");
    return nullptr;
  }
  return &v;
}

void Animator::SetFloat(int hash, float value) {
  if (auto* p = Param(hash, AnimatorControllerParameterType::Float, true)) p->f = value;
}
void Animator::SetFloat(int hash, float value, float dampTime, float deltaTime) {
  auto* p = Param(hash, AnimatorControllerParameterType::Float, true);
  if (!p) return;
  if (dampTime <= 0.0f || deltaTime <= 0.0f) {
    // With damping asked for but no time passed, the value stays where it is. Without damping it
    // jumps to the target.
    p->f = deltaTime <= 0.0f && dampTime > 0.0f ? p->f : value;
    return;
  }
  // The velocity is stored with the parameter, so the smoothing carries on from one call to the
  // next.
  p->f = Mathf::SmoothDamp(p->f, value, p->dampVelocity, dampTime, Mathf::Infinity, deltaTime);
}
float Animator::GetFloat(int hash) const {
  auto* p = Param(hash, AnimatorControllerParameterType::Float, false);
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(int hash, int value) {
  if (auto* p = Param(hash, AnimatorControllerParameterType::Int, true)) p->i = value;
}
int Animator::GetInteger(int hash) const {
  auto* p = Param(hash, AnimatorControllerParameterType::Int, false);
  return p ? p->i : 0;
}
void Animator::SetBool(int hash, bool value) {
  if (auto* p = Param(hash, AnimatorControllerParameterType::Bool, true)) p->b = value;
}
bool Animator::GetBool(int hash) const {
  auto* p = Param(hash, AnimatorControllerParameterType::Bool, false);
  return p && p->b;
}
void Animator::SetTrigger(int hash) {
  if (auto* p = Param(hash, AnimatorControllerParameterType::Trigger, true)) p->b = true;
}
void Animator::ResetTrigger(int hash) {
  if (auto* p = Param(hash, AnimatorControllerParameterType::Trigger, true)) p->b = false;
}
// The overloads taking an AnimatorParameter search the hash table once per binding and after that
// index the value directly.
void Animator::SetFloat(AnimatorParameter& p, float value) {
  if (auto* v = ParamAt(Resolve(p), p.hash_, AnimatorControllerParameterType::Float)) v->f = value;
}
void Animator::SetInteger(AnimatorParameter& p, int value) {
  if (auto* v = ParamAt(Resolve(p), p.hash_, AnimatorControllerParameterType::Int)) v->i = value;
}
void Animator::SetBool(AnimatorParameter& p, bool value) {
  if (auto* v = ParamAt(Resolve(p), p.hash_, AnimatorControllerParameterType::Bool)) v->b = value;
}
float Animator::GetFloat(AnimatorParameter& p) {
  auto* v = ParamAt(Resolve(p), p.hash_, AnimatorControllerParameterType::Float);
  return v ? v->f : 0.0f;
}
bool Animator::GetBool(AnimatorParameter& p) {
  auto* v = ParamAt(Resolve(p), p.hash_, AnimatorControllerParameterType::Bool);
  return v && v->b;
}
const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
  return controller_ ? controller_->parameters : kNoParameters;
}
bool Animator::HasParameter(int hash) const { return ParamSlot(hash) >= 0; }

// ---- layers and states ----

std::string Animator::GetLayerName(int layer) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return {};
  return controller_->layers[static_cast<size_t>(layer)].name;
}
int Animator::GetLayerIndex(std::string_view name) const {
  for (int i = 0; i < layerCount(); ++i)
    if (controller_->layers[static_cast<size_t>(i)].name == name) return i;
  return -1;
}
float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  return layers_[static_cast<size_t>(layer)].weight;
}
void Animator::SetLayerWeight(int layer, float weight) {
  // Layer 0 is refused along with bad indices, since the other layers are blended over it at full
  // weight.
  if (layer <= 0 || layer >= layerCount()) return;
  layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

const AnimatorState* Animator::StateAt(int layer, int index) const {
  // A negative index, such as a `next` of -1 outside a transition, gives null, so callers can pass
  // it without a check of their own.
  if (!controller_ || layer < 0 || layer >= layerCount() || index < 0) return nullptr;
  auto& states = controller_->layers[static_cast<size_t>(layer)].states;
  return index < static_cast<int>(states.size()) ? &states[static_cast<size_t>(index)] : nullptr;
}

// The whole part counts the loops done: 5 seconds into a state of length 2 is 2.5, halfway through
// the third loop. The length must not be zero.
double Animator::Normalized(const AnimatorState& s, double time) const { return time / s.length; }

static AnimatorStateInfo MakeInfo(const AnimatorState* s, double time) {
  AnimatorStateInfo info;
  if (!s) return info;
  info.fullPathHash = s->fullPathHash;
  info.shortNameHash = s->nameHash;
  info.tagHash = StringToHash(s->tag);
  info.normalizedTime = static_cast<float>(time / s->length);
  info.length = s->length;
  info.speed = s->speed;
  info.loop = s->loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  auto& run = layers_[static_cast<size_t>(layer)];
  return MakeInfo(StateAt(layer, run.state), run.time);
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  auto& run = layers_[static_cast<size_t>(layer)];
  return MakeInfo(StateAt(layer, run.next), run.nextTime);
}
bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next >= 0;
}
bool Animator::HasState(int layer, int stateHash) const {
  return controller_ && layer >= 0 && layer < layerCount() &&
         controller_->layers[static_cast<size_t>(layer)].FindState(stateHash) >= 0;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  for (int l = 0; l < layerCount(); ++l) {
    // A negative layer searches the layers in order, and the first one that has the state plays
    // it.
    if (layer >= 0 && l != layer) continue;
    int idx = controller_->layers[static_cast<size_t>(l)].FindState(stateHash);
    if (idx < 0) continue;
    LayerRun& run = layers_[static_cast<size_t>(l)];
    const AnimatorState* s = StateAt(l, idx);
    // Asking for the state already playing, with a negative time, lets it run on instead of
    // restarting. During a transition this does not count as the same, because the transition is
    // cut off.
    bool same = run.state == idx && run.next < 0;
    run.next = -1;
    if (!(same && normalizedTime < 0.0f)) {
      run.time = std::max(0.0f, normalizedTime) * s->length;
      // Marks the start as not yet reported, so an event exactly at the start time fires in the
      // next step.
      run.fresh = true;
    }
    run.state = idx;
    return;
  }
  Warn(stateHash, "Play: state with hash " + std::to_string(stateHash) + " not found");
}

void Animator::PlayInFixedTime(std::string_view stateName, int layer, float fixedTime) {
  int hash = StringToHash(stateName);
  // Play takes a normalized time, so the state is started at 0 and its time in seconds is written
  // afterwards.
  Play(hash, layer, 0.0f);
  for (int l = 0; l < layerCount(); ++l) {
    if ((layer >= 0 && l != layer) || !StateAt(l, layers_[static_cast<size_t>(l)].state)) continue;
    if (StateAt(l, layers_[static_cast<size_t>(l)].state)->nameHash == hash) layers_[static_cast<size_t>(l)].time = fixedTime;
  }
}

void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float normalizedOffset) {
  for (int l = 0; l < layerCount(); ++l) {
    if (layer >= 0 && l != layer) continue;
    int idx = controller_->layers[static_cast<size_t>(l)].FindState(stateHash);
    if (idx < 0) continue;
    const AnimatorState* cur = StateAt(l, layers_[static_cast<size_t>(l)].state);
    // The duration is a share of the current state's length: 0.25 in a state of 2 seconds fades
    // over 0.5 seconds. With no current state the length counts as 1.
    StartTransition(l, idx, normalizedDuration * (cur ? cur->length : 1.0f), normalizedOffset);
    return;
  }
  Warn(stateHash, "CrossFade: state with hash " + std::to_string(stateHash) + " not found");
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float normalizedOffset) {
  CrossFadeInFixedTime(StringToHash(stateName), seconds, layer, normalizedOffset);
}
void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer, float normalizedOffset) {
  for (int l = 0; l < layerCount(); ++l) {
    if (layer >= 0 && l != layer) continue;
    int idx = controller_->layers[static_cast<size_t>(l)].FindState(stateHash);
    if (idx < 0) continue;
    StartTransition(l, idx, seconds, normalizedOffset);
    return;
  }
  Warn(stateHash, "CrossFade: state with hash " + std::to_string(stateHash) + " not found");
}

void Animator::StartTransition(int layer, int destination, float seconds, float normalizedOffset) {
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  const AnimatorState* dest = StateAt(layer, destination);
  double start = static_cast<double>(normalizedOffset) * dest->length;
  // Without a duration, or with no state to fade from, the switch is immediate and ends a running
  // transition.
  if (seconds <= 0.0f || run.state < 0) {
    run.state = destination;
    run.time = start;
    run.next = -1;
    run.fresh = true;
    return;
  }
  // A transition already running is replaced: the current state stays the source, and the old
  // destination is dropped.
  run.next = destination;
  run.nextTime = start;
  run.nextFresh = true;
  run.fadeDuration = seconds;
  run.fadeElapsed = 0.0f;
}

// ---- the step ----

bool Animator::ConditionsHold(const AnimatorTransition& t, const int* slots) const {
  // slots runs in step with the conditions, as laid out by Rebind. A transition without conditions
  // passes, which leaves the decision to its exit time.
  for (auto& c : t.conditions) {
    const int slot = *slots++;
    // A condition on a parameter the controller lacks does not hold, whatever its mode, even
    // IfNot.
    if (slot < 0) return false;
    const ParamValue& v = params_[static_cast<size_t>(slot)];
    // Integers are compared as floats, because the threshold is one.
    float num = v.type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v.b; break;
      case AnimatorConditionMode::IfNot: ok = !v.b; break;
      case AnimatorConditionMode::Greater: ok = num > c.threshold; break;
      case AnimatorConditionMode::Less: ok = num < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = num == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = num != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t, const int* slots) {
  for (size_t k = 0; k < t.conditions.size(); ++k) {
    const int slot = slots[k];
    // Just the triggers of the transition that was taken are reset; the others stay set until used
    // or reset. Bools keep their value.
    if (slot >= 0 && params_[static_cast<size_t>(slot)].type == AnimatorControllerParameterType::Trigger)
      params_[static_cast<size_t>(slot)].b = false;
  }
}

void Animator::CollectEvents(const AnimatorState& s, double from, double to, bool inclusive,
                             std::vector<const AnimatorStateEvent*>& out) const {
  // A state running backwards reports no events, and neither does a step that covers no time,
  // unless the state was just entered.
  if (s.events.empty() || to < from || (to == from && !inclusive)) return;
  // The start is left out, because the step before included it as its end. In a state's first step
  // nothing came before, so the start counts and an event at 0 fires.
  auto hit = [&](double t) { return (inclusive ? t >= from : t > from) && t <= to; };
  if (!s.loop) {
    for (auto& e : s.events)
      if (hit(e.normalizedTime)) out.push_back(&e);
    return;
  }
  // Each loop the update passed reports its events; an update passing more loops than
  // MAX_EVENT_LOOPS reports those of its last loops only. Counting with an integer keeps the
  // work bounded even where doubles no longer tell one loop from the next.
  constexpr double MAX_EVENT_LOOPS = 16.0;
  double last = std::floor(to);
  int loops = static_cast<int>(std::min(MAX_EVENT_LOOPS, last - std::floor(from)));
  // Goes from the oldest loop to the latest, so loops report in playing order. From 0.9 to 2.2
  // there are 2 loops to look back, so an event at 0.5 is tried at 0.5, 1.5 and 2.5, and 1.5 is
  // hit.
  for (int i = loops; i >= 0; --i)
    for (auto& e : s.events)
      if (hit(last - i + e.normalizedTime)) out.push_back(&e);
}

void Animator::Dispatch(const AnimatorStateEvent& e) {
  GameObject* go = gameObject();
  if (!go) return;
  // Collected as Refs before the first call, since a handler may destroy components, which are
  // then skipped below.
  std::vector<Ref<Component>> targets;
  for (Component* c : go->GetComponents<Component>())
    if (c->HasInvokable(e.functionName)) targets.emplace_back(c);
  if (targets.empty()) {
    Warn(StringToHash(e.functionName), "animation event '" + e.functionName + "' has no receiver");
    return;
  }
  for (auto& r : targets) {
    if (!r) continue;
    try {
      r->CallByName(e.functionName);
    } catch (...) {
      Log::CurrentException("animation event '" + e.functionName + "'");
    }
  }
}

static bool ExitTimeReached(const AnimatorTransition& t, const AnimatorState& s, double from, double to) {
  if (!t.hasExitTime) return true;
  // Here the total time counts, loops included, and the test stays true once passed. An exitTime
  // of 2.5 on a looping state means halfway through its third loop.
  if (!s.loop || t.exitTime >= 1.0f) return to >= t.exitTime;
  // A looping state leaves at the exit time of whichever loop it is in: the latest such time
  // not after `to` must lie after `from`.
  double at = std::floor(to - t.exitTime) + t.exitTime;
  // With exitTime 0.75, a step from 1.6 to 1.8 gives floor(1.05) + 0.75 = 1.75, so the state
  // leaves. A step from 1.8 to 2.1 gives 1.75 again, before `from`, so a condition that turns true
  // then waits for 2.75.
  return at > from && at <= to;
}

void Animator::StepLayer(int li, float dt) {
  const AnimatorControllerLayer& layer = controller_->layers[static_cast<size_t>(li)];
  LayerRun& run = layers_[static_cast<size_t>(li)];
  const AnimatorState* cur = StateAt(li, run.state);
  if (!cur) return;
  std::vector<const AnimatorStateEvent*> events;
  double from = Normalized(*cur, run.time);
  run.time += static_cast<double>(dt) * cur->speed;
  double to = Normalized(*cur, run.time);
  // Taken and cleared before transitions are looked at, because StartTransition may set the flag
  // again for a state entered now, and that has to last until the next step.
  bool curFresh = run.fresh;
  run.fresh = false;
  // While a transition runs, both states advance and report events, and no conditions are tested,
  // so parameters cannot interrupt it.
  if (run.next >= 0) {
    const AnimatorState* next = StateAt(li, run.next);
    CollectEvents(*cur, from, to, curFresh, events);
    double nf = Normalized(*next, run.nextTime);
    run.nextTime += static_cast<double>(dt) * next->speed;
    CollectEvents(*next, nf, Normalized(*next, run.nextTime), run.nextFresh, events);
    run.nextFresh = false;
    // Uses the size of dt, so the fade also finishes when the animator runs at negative speed.
    run.fadeElapsed += std::fabs(dt);
    if (run.fadeElapsed >= run.fadeDuration) {
      // The destination takes over with the time it has reached. `fresh` stays false, because the
      // events at its start were reported while it was fading in.
      run.state = run.next;
      run.time = run.nextTime;
      run.next = -1;
    }
  } else {
    CollectEvents(*cur, from, to, curFresh, events);
    const AnimatorTransition* fire = nullptr;
    const int* fireSlots = nullptr;
    const BindingTables& tables = *tables_;
    const int* slots = tables.conditionSlots.data() + tables.anyConditions[static_cast<size_t>(li)];
    for (auto& t : layer.anyStateTransitions) {
      const int* own = slots;
      // Must advance before the skip below, or later transitions would read the slots of other
      // conditions.
      slots += t.conditions.size();
      // A transition from any state does not re-enter the state already playing, which would
      // restart it for as long as its condition holds.
      if (t.destination == run.state) continue;
      if (ConditionsHold(t, own) && ExitTimeReached(t, *cur, from, to)) {
        fire = &t;
        fireSlots = own;
        break;
      }
    }
    // The state's own transitions get a turn only if none from any state fired. In both lists the
    // first match wins.
    if (!fire) {
      slots = tables.conditionSlots.data() +
              tables.stateConditions[static_cast<size_t>(tables.stateBase[static_cast<size_t>(li)] + run.state)];
      for (auto& t : cur->transitions) {
        const int* own = slots;
        slots += t.conditions.size();
        if (ConditionsHold(t, own) && ExitTimeReached(t, *cur, from, to)) {
          fire = &t;
          fireSlots = own;
          break;
        }
      }
    }
    if (fire) {
      ConsumeTriggers(*fire, fireSlots);
      StartTransition(li, fire->destination, fire->duration, fire->offset);
    }
  }
  // Kept until Update has written the pose. The pointers lead into the controller, which Update
  // holds on to for the whole step.
  for (auto* e : events) pendingEvents_.emplace_back(li, e);
}

void Animator::BuildPose(int li, anim_detail::Pose& pose) const {
  const LayerRun& run = layers_[static_cast<size_t>(li)];
  const AnimatorState* cur = StateAt(li, run.state);
  const AnimatorState* next = StateAt(li, run.next);
  // The share of the destination: 0.1 seconds into a fade of 0.4 gives 0.25 to the next state and
  // 0.75 to the current one.
  float w = next && run.fadeDuration > 0.0f ? Mathf::Clamp01(run.fadeElapsed / run.fadeDuration) : 0.0f;
  // The base layer's root position and yaw are applied as movement in Update, so writing them as a
  // pose too would move the object twice.
  bool skipRoot = applyRootMotion && li == 0;
  auto sampleTime = [](const AnimatorState& s, double t) {
    if (s.loop) {
      // fmod keeps the sign, so a negative time from playing backwards is lifted back into the
      // clip.
      double r = std::fmod(t, static_cast<double>(s.length));
      return static_cast<float>(r < 0 ? r + s.length : r);
    }
    return static_cast<float>(std::clamp(t, 0.0, static_cast<double>(s.length)));
  };
  // A state without a clip adds nothing, and Complete then fills its share from the current
  // transforms.
  if (cur && cur->clip) pose.Accumulate(*cur->clip, sampleTime(*cur, run.time), 1.0f - w, skipRoot);
  if (next && next->clip) pose.Accumulate(*next->clip, sampleTime(*next, run.nextTime), w, skipRoot);
}

Vector3 Animator::RootSample(const AnimatorState& s, double time, float& yaw) const {
  Vector3 p;
  yaw = 0.0f;
  if (!s.clip) return p;
  double len = s.length;
  double loops = 0.0, t = time;
  if (s.loop) {
    // Counts the loops done, so the root's travel adds up instead of jumping back at each loop. If
    // a clip of 1 second moves the root evenly from 0 to 2, time 2.5 gives 2 * 2 + 1 = 5, and the
    // step from 0.9 to 1.1 yields 0.4.
    loops = std::floor(time / len);
    t = time - loops * len;
  } else {
    t = std::clamp(time, 0.0, len);
  }
  for (auto& b : s.clip->curves()) {
    if (!b.path.empty()) continue;
    float* target = nullptr;
    if (b.channel <= AnimationChannel::PositionZ) target = &p[static_cast<int>(b.channel)];
    else if (b.channel == AnimationChannel::RotationY) target = &yaw;
    else continue;
    float v = b.curve.Evaluate(static_cast<float>(t));
    float span = b.curve.Evaluate(static_cast<float>(len)) - b.curve.Evaluate(0.0f);
    *target = v + static_cast<float>(loops) * span;
  }
  return p;
}

void Animator::Update(float deltaTime) {
  if (!controller_ || layers_.empty()) return;
  // The visibility is asked for before the step, because complete culling stops even the state
  // times, while CullUpdateTransforms stops just the writing.
  if (cullingMode != AnimatorCullingMode::AlwaysAnimate) visibleForCulling_ = SeenByCamera();
  if (cullingMode == AnimatorCullingMode::CullCompletely && !visibleForCulling_) return;
  auto keep = controller_;  // an event may swap the controller; keep this one alive for the step
  // The IK pass reaches its bones through their reference slots, each on a line of its own: ask
  // for them now, so the misses overlap the state machines' steps instead of following each other.
  if (lookAt_.weight > 0.0f || goals_[Index(AvatarIKGoal::LeftHand)].positionWeight > 0.0f ||
      goals_[Index(AvatarIKGoal::RightHand)].positionWeight > 0.0f)
    for (HumanBodyBones bone : IK_PREFETCH_BONES)
      if (const auto* slot = bones_[static_cast<size_t>(bone)].rawSlot().get()) detail::PrefetchLine(slot);
  float dt = deltaTime * speed;

  // Root motion: where the base layer's root curves were before the step.
  LayerRun before = layers_[0];
  pendingEvents_.clear();
  for (int i = 0; i < layerCount(); ++i) StepLayer(i, dt);
  const LayerRun& after = layers_[0];

  Vector3 localDelta;
  float yawDelta = 0.0f;
  auto accumulate = [&](int stateIdx, double t0, double t1, float weight) {
    const AnimatorState* s = StateAt(0, stateIdx);
    if (!s || weight <= 0.0f) return;
    float y0, y1;
    // The difference between two samples of the same state is its movement in this step. Comparing
    // samples of different states would turn their separate offsets into a jump.
    Vector3 p0 = RootSample(*s, t0, y0), p1 = RootSample(*s, t1, y1);
    localDelta += (p1 - p0) * weight;
    yawDelta += (y1 - y0) * weight;
  };
  float wNext = after.next >= 0 && after.fadeDuration > 0.0f ? Mathf::Clamp01(after.fadeElapsed / after.fadeDuration) : 0.0f;
  // A state that stayed current counts with what the fade leaves it. If the fade ended in this
  // step, the former destination is now current, and its time before the step is in nextTime.
  if (after.state == before.state) accumulate(after.state, before.time, after.time, 1.0f - wNext);
  else if (after.state == before.next) accumulate(after.state, before.nextTime, after.time, 1.0f);
  if (after.next >= 0 && after.next == before.next) accumulate(after.next, before.nextTime, after.nextTime, wNext);
  Transform* self = transform();
  // The curves are in the object's own frame, so the movement is turned by its rotation to become
  // a world offset.
  deltaPosition_ = self ? self->rotation() * localDelta : localDelta;
  deltaRotation_ = Quaternion::AngleAxis(yawDelta, Vector3::up());
  velocity_ = deltaTime > 0.0f ? deltaPosition_ / deltaTime : Vector3::zero();
  angularVelocity_ = deltaTime > 0.0f ? Vector3(0.0f, yawDelta * Mathf::Deg2Rad / deltaTime, 0.0f) : Vector3::zero();

  // When culled this way, state times, root motion and events still go on; the pose, the float
  // values and IK are skipped.
  bool writeTransforms = !(cullingMode == AnimatorCullingMode::CullUpdateTransforms && !visibleForCulling_);
  if (writeTransforms && self) {
    // The poses are kept for their storage; an update run from within this one (by a float
    // sink) builds its own.
    static anim_detail::Pose sharedPose, sharedOver;
    static bool sharedInUse = false;
    const bool shared = !sharedInUse;
    std::optional<anim_detail::Pose> ownPose, ownOver;
    if (!shared) {
      ownPose.emplace();
      ownOver.emplace();
    }
    anim_detail::Pose& pose = shared ? sharedPose : *ownPose;
    anim_detail::Pose& over = shared ? sharedOver : *ownOver;
    struct Release {
      bool active;
      // Runs on every way out of the block, including the early return after an IK callback and an
      // exception from a sink. A nested update has `active` false and leaves the flag to the outer
      // one.
      ~Release() {
        if (active) sharedInUse = false;
      }
    } release{shared};
    sharedInUse = true;
    pose.Clear();
    BuildPose(0, pose);
    // Override blends against completed values, so the base and each upper layer are completed
    // before they are combined.
    pose.Complete(self);
    for (int i = 1; i < layerCount(); ++i) {
      float w = layers_[static_cast<size_t>(i)].weight;
      if (w <= 0.0f) continue;
      over.Clear();
      BuildPose(i, over);
      over.Complete(self);
      // Layers are laid on in index order, so a later one at weight 1 hides the earlier ones on
      // the channels it animates.
      pose.Override(over, w, self);
    }
    animatedFloats_.clear();
    pose.Apply(self, [this](const std::string& path, const std::string& property, float v) {
      // GetAnimatedFloat builds the same key, path and property joined by a newline, so both must
      // change together.
      animatedFloats_[path + "\n" + property] = v;
      if (floatSink) floatSink(path, property, v);
    });
    posedLines_.clear();
    posedLines_.push_back(self->markLine());
    pose.ForEachWritten([this](const Transform* t) { posedLines_.push_back(t->markLine()); });
    // Comes after the pose, which would otherwise overwrite these rotations, and before IK, which
    // starts from them.
    for (auto& [bone, q] : boneLocalRotations_)
      if (Transform* t = GetBoneTransform(static_cast<HumanBodyBones>(bone))) t->SetLocalRotation(q);

    bool anyIk = false;
    for (int i = 0; i < layerCount(); ++i) {
      if (!controller_->layers[static_cast<size_t>(i)].ikPass) continue;
      anyIk = true;
      // A copy: a receiver may add or remove components of the object. A few fit in place.
      const std::vector<AnimatorIKReceiver*>& now = CurrentReceivers().ik;
      std::array<AnimatorIKReceiver*, 4> few{};
      std::vector<AnimatorIKReceiver*> many;
      std::span<AnimatorIKReceiver* const> receivers;
      if (now.size() <= few.size()) {
        std::copy(now.begin(), now.end(), few.begin());
        receivers = std::span(few.data(), now.size());
      } else {
        many = now;
        receivers = many;
      }
      for (auto* r : receivers) {
        try {
          r->OnAnimatorIK(i);
        } catch (...) {
          Log::CurrentException("OnAnimatorIK of '" + gameObject()->name() + "'");
        }
      }
      // The layers now belong to another controller, so the rest of the update, with its root
      // motion and events, is dropped.
      if (controller_ != keep) return;
    }
    // Runs once, after the receivers of all IK layers have had their chance to set goals and
    // weights.
    if (anyIk) ApplyIK();
  }

  if (applyRootMotion && self) {
    // A copy, because a receiver may add or remove components, which makes CurrentReceivers
    // rebuild its lists.
    const std::vector<AnimatorMoveReceiver*> movers = CurrentReceivers().movers;
    if (movers.empty()) {
      // This movement is the default. As soon as there is a move receiver, the object is not moved
      // here and the receivers decide.
      self->SetPositionAndRotation(self->position() + deltaPosition_, self->rotation() * deltaRotation_);
    } else {
      for (auto* m : movers) {
        try {
          m->OnAnimatorMove();
        } catch (...) {
          Log::CurrentException("OnAnimatorMove of '" + gameObject()->name() + "'");
        }
      }
    }
  }

  if (fireEvents) {
    // Moved out first, so an Update started by a handler fills its own list and does not disturb
    // this loop.
    auto pending = std::move(pendingEvents_);
    pendingEvents_.clear();
    for (auto& [layer, e] : pending) {
      if (controller_ != keep) break;  // the handler changed the controller: the rest are stale
      Dispatch(*e);
    }
  }
}

void Animator::Update() {
  // Exactly one of Update and FixedUpdate drives the animator, depending on the mode.
  if (updateMode == AnimatorUpdateMode::AnimatePhysics) return;
  Update(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::FixedUpdate() {
  if (updateMode == AnimatorUpdateMode::AnimatePhysics) Update(Time::fixedDeltaTime());
}

// ---- humanoid and IK ----

void Animator::RemapReferences(const ObjectRemap& remap) {
  Behaviour::RemapReferences(remap);
  for (Ref<Transform>& ref : bones_) remap.Apply(ref);
}

namespace {

// The largest factor by which a scale stretches a length.
float Stretch(const Vector3& scale) { return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}); }

// How far from the origin of `top` (whose world scale stretches lengths by `topStretch`) a
// renderer's bounds can reach while the transforms between keep their local positions and
// scales, whatever their rotations: each link adds its offset, stretched by the scales below it.
// A renderer below no such chain (or with bounds only in world space) is measured where it is
// now, from `centre`.
float ReachOf(const Renderer& r, const Transform* top, float topStretch, const Vector3& centre) {
  const Transform* anchor = nullptr;
  Bounds local;
  if (r.LocalBounds(anchor, local)) {
    // The distance to the far corner of the box at worst, which holds however the anchor is
    // turned.
    float reach = local.center.magnitude() + local.extents.magnitude();
    const Transform* t = anchor;
    // A reach of 1 below a link of scale 2 and offset 3 becomes 1 * 2 + 3 = 5. The scale comes
    // first because it also stretches what hangs below, but not the link's own offset.
    for (; t && t != top; t = t->parent()) reach = reach * Stretch(t->localScale()) + t->localPosition().magnitude();
    // Reaching `top` proves that the renderer hangs below it. If the chain ends elsewhere, the
    // world bounds below are used.
    if (t == top) return reach * topStretch;
  }
  const Bounds b = r.bounds();
  return Vector3::Distance(b.center, centre) + b.extents.magnitude();
}

}  // namespace

bool Animator::SeenByCamera() {
  // With no viewer to judge by, the object counts as seen, so it keeps animating.
  if (!RenderVisibility::anyViewer()) return true;
  const Transform* self = transform();
  if (!self) return true;
  const int frame = Time::frameCount();
  // The list is built again when the hierarchy has changed, when nobody asked for more than 2
  // frames, or when the frame count went back.
  if (!renderers_.found || renderers_.subtreeVersion != self->subtreeVersion() || frame - renderers_.frame > 2 ||
      frame < renderers_.frame) {
    // Inactive ones too: one activated later is asked about as it is, with nothing to find again.
    renderers_.renderers.clear();
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) renderers_.renderers.emplace_back(r);
    renderers_.found = true;
    renderers_.subtreeVersion = self->subtreeVersion();
    // A negative reach forces the measuring below.
    renderers_.reach = -1.0f;
  }
  renderers_.frame = frame;
  const Vector3 centre = self->position();
  // The reach holds while the parts only turn; it is measured again every few frames, so parts
  // moved along (a hip's bob, a raised weapon) are found at most that many frames late, and a
  // slack covers what they move in between. A hierarchy far outside every view waits longer:
  // its parts would have to move further than the margin to come into one.
  constexpr float REACH_SLACK = 1.0f;
  constexpr int REMEASURE_FRAMES = 8;
  constexpr float FAR_MARGIN = 10.0f;
  constexpr int FAR_REMEASURE_FRAMES = 32;
  if (renderers_.reach < 0.0f || frame >= renderers_.nextMeasureFrame || frame < renderers_.measuredFrame) {
    const float topStretch = Stretch(self->lossyScale());
    float reach = 0.0f;
    int layers = 0;
    bool any = false, casters = false;
    for (const Ref<Renderer>& ref : renderers_.renderers) {
      const Renderer* r = ref.get();
      if (!r || !r->isActiveAndEnabled()) continue;
      reach = std::max(reach, ReachOf(*r, self, topStretch, centre));
      any = true;
      if (r->castsShadows())
        casters = true;
      else
        layers |= 1 << r->gameObject()->layer();
    }
    renderers_.reach = reach;
    renderers_.layers = layers;
    renderers_.any = any;
    renderers_.casters = casters;
    renderers_.measuredFrame = frame;
    // A sphere widened by the margin and still unseen puts the next measurement 32 frames away
    // instead of 8.
    const bool far = RenderVisibility::SphereView(centre, reach + REACH_SLACK + FAR_MARGIN, layers, casters) ==
                     RenderVisibility::Sight::Unseen;
    renderers_.nextMeasureFrame = frame + (far ? FAR_REMEASURE_FRAMES : REMEASURE_FRAMES);
  }
  // Without an active renderer there is nothing to see, so the object counts as hidden.
  if (!renderers_.any) return false;
  switch (RenderVisibility::SphereView(centre, renderers_.reach + REACH_SLACK, renderers_.layers, renderers_.casters)) {
    case RenderVisibility::Sight::Unseen:
      return false;
    case RenderVisibility::Sight::Seen:
      return true;
    case RenderVisibility::Sight::Partly:
      break;
  }
  // The sphere alone could not decide, so the renderers are asked one by one, and one visible part
  // is enough.
  for (const Ref<Renderer>& ref : renderers_.renderers)
    if (const Renderer* r = ref.get(); r && r->isVisible()) return true;
  return false;
}

const Animator::Receivers& Animator::CurrentReceivers() {
  const GameObject* go = gameObject();
  // The raw pointers in the lists hold as long as the component version is unchanged, so the
  // version must be compared before each use.
  if (receivers_.componentsVersion == go->componentsVersion()) return receivers_;
  // A component destroyed since (and one made in its memory) changed the version too.
  receivers_.componentsVersion = go->componentsVersion();
  receivers_.ik.clear();
  receivers_.movers.clear();
  for (const auto& c : go->components()) {
    // One component may implement both interfaces and then stands in both lists.
    if (auto* r = dynamic_cast<AnimatorIKReceiver*>(c.get())) receivers_.ik.push_back(r);
    if (auto* m = dynamic_cast<AnimatorMoveReceiver*>(c.get())) receivers_.movers.push_back(m);
  }
  return receivers_;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  const auto i = static_cast<size_t>(bone);
  return i < bones_.size() ? bones_[i].get() : nullptr;
}

void Animator::SetBoneTransform(HumanBodyBones bone, Transform* t) {
  const auto i = static_cast<size_t>(bone);
  if (i >= bones_.size()) return;
  if (t) bones_[i] = Ref<Transform>(t);
  else bones_[i].reset();
}

void Animator::SetBoneLocalRotation(HumanBodyBones bone, const Quaternion& rotation) {
  // Stays in force: Update writes it over the pose each time it writes transforms, until another
  // rotation replaces it.
  boneLocalRotations_[static_cast<int>(bone)] = rotation;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
  lookAt_.weight = Mathf::Clamp01(weight);
  lookAt_.body = Mathf::Clamp01(bodyWeight);
  lookAt_.head = Mathf::Clamp01(headWeight);
  lookAt_.eyes = Mathf::Clamp01(eyesWeight);
  lookAt_.clamp = Mathf::Clamp01(clampWeight);
}

float Animator::GetAnimatedFloat(std::string_view path, std::string_view property, float fallback) const {
  std::string key(path);
  key += '\n';
  key += property;
  auto it = animatedFloats_.find(key);
  return it == animatedFloats_.end() ? fallback : it->second;
}

namespace {

// Sets t's world rotation to turn(its world rotation), walking up its parents once: the same
// arithmetic as rotation() followed by SetRotation, which would each walk them.
template <class F>
void TurnWorld(Transform* t, F&& turn) {
  if (Transform* p = t->parent()) {
    const Quaternion pr = p->rotation();
    // A world rotation is the parent's times the local one, so the parent's inverse brings the
    // turned rotation back to a local one.
    t->SetLocalRotation(Quaternion::Inverse(pr) * turn(pr * t->localRotation()));
  } else {
    t->SetLocalRotation(turn(t->localRotation()));
  }
}

}  // namespace

// Bends a limb of two bones so that its end reaches the goal. The law of cosines gives the angles
// at a and b that the triangle needs for the target's distance; r0 and r1 turn the joints from the
// present angles to those, and r2 swings the limb towards the target.
void Animator::SolveLimb(HumanBodyBones upper, HumanBodyBones lower, HumanBodyBones end, const IKGoal& goal,
                         const IKHint& hint) {
  // A goal of no weight leaves the limb as posed; its bones are not even looked at.
  if (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f) return;
  Transform* a = GetBoneTransform(upper);
  Transform* b = GetBoneTransform(lower);
  Transform* c = GetBoneTransform(end);
  if (!a || !b || !c) return;
  if (goal.positionWeight > 0.0f) {
    Vector3 pa = a->position(), pb = b->position(), pc = c->position();
    // The weight moves the target, not the angles: at 0.5 the end aims halfway between its posed
    // position and the goal.
    Vector3 target = Vector3::Lerp(pc, goal.position, goal.positionWeight);
    float lab = (pb - pa).magnitude(), lcb = (pc - pb).magnitude();
    // Bones without length would lead to a division by zero in the angles below.
    if (lab > 1e-5f && lcb > 1e-5f) {
      // Keeps the target within reach and the limb a little short of straight: bones of 0.3 and
      // 0.25 reach at most 0.5499. A target further away is pointed at.
      float lat = Mathf::Clamp((target - pa).magnitude(), 1e-4f, lab + lcb - 1e-4f);
      auto angle = [](const Vector3& u, const Vector3& v) {
        return std::acos(Mathf::Clamp(Vector3::Dot(u.normalized(), v.normalized()), -1.0f, 1.0f));
      };
      float acab0 = angle(pc - pa, pb - pa);
      float babc0 = angle(pa - pb, pc - pb);
      float acat0 = angle(pc - pa, target - pa);
      // Two bones of length 1 and a target at distance 1 give a cosine of (1 - 1 - 1) / -2 = 0.5
      // at both joints, so 60 degrees each. The clamp keeps rounding from pushing acos out of its
      // range.
      float acab1 = std::acos(Mathf::Clamp((lcb * lcb - lab * lab - lat * lat) / (-2.0f * lab * lat), -1.0f, 1.0f));
      float babc1 = std::acos(Mathf::Clamp((lat * lat - lab * lab - lcb * lcb) / (-2.0f * lab * lcb), -1.0f, 1.0f));
      // The hint chooses the plane in which the limb bends and does not change how far the end
      // reaches.
      Vector3 bendTowards = hint.weight > 0.0f ? Vector3::Lerp(pb, hint.position, hint.weight) : pb;
      Vector3 axis0 = Vector3::Cross(pc - pa, bendTowards - pa);
      // A straight limb spans no plane and its cross product vanishes, so a fixed direction stands
      // in; the second one covers a limb that lies along the first.
      if (axis0.sqrMagnitude() < 1e-10f) axis0 = Vector3::Cross(pc - pa, Vector3::forward());
      if (axis0.sqrMagnitude() < 1e-10f) axis0 = Vector3::Cross(pc - pa, Vector3::right());
      axis0 = axis0.normalized();
      Quaternion r0 = Quaternion::AngleAxis((acab1 - acab0) * Mathf::Rad2Deg, axis0);
      Quaternion r1 = Quaternion::AngleAxis((babc1 - babc0) * Mathf::Rad2Deg, axis0);
      Vector3 axis1 = Vector3::Cross(pc - pa, target - pa);
      Quaternion r2 = axis1.sqrMagnitude() > 1e-10f ? Quaternion::AngleAxis(acat0 * Mathf::Rad2Deg, axis1.normalized())
                                                    : Quaternion::identity();
      // The middle joint turns first, while axis0 is still its bending axis. Turning the upper
      // bone first would carry the joint round and leave r1 about the wrong axis.
      TurnWorld(b, [&](const Quaternion& q) { return r1 * q; });
      TurnWorld(a, [&](const Quaternion& q) { return r2 * r0 * q; });
    }
  }
  // Comes last, because turning the bones above also turns the end and would undo a world rotation
  // set earlier.
  if (goal.rotationWeight > 0.0f)
    TurnWorld(c, [&](const Quaternion& q) { return Quaternion::Slerp(q, goal.rotation, goal.rotationWeight); });
}

void Animator::ApplyIK() {
  if (lookAt_.weight > 0.0f) {
    auto turn = [&](HumanBodyBones bone, float w) {
      if (w <= 0.0f) return;
      Transform* t = GetBoneTransform(bone);
      if (!t) return;
      Vector3 to = lookAt_.position - t->position();
      // A target on the bone itself gives no direction to turn to.
      if (to.sqrMagnitude() < 1e-8f) return;
      TurnWorld(t, [&](const Quaternion& r) {
        // Assumes that a bone looks along its own forward axis.
        Quaternion full = Quaternion::FromToRotation(r * Vector3::forward(), to);
        // clampWeight 1 keeps the bone still, 0 lets it turn all the way.
        float maxAngle = 180.0f * (1.0f - lookAt_.clamp);
        // A clamp of 0.5 allows 90 degrees; a target 120 degrees away is then followed for 90,
        // before the weight is applied.
        Quaternion limited = Quaternion::RotateTowards(Quaternion::identity(), full, maxAngle);
        return Quaternion::Slerp(Quaternion::identity(), limited, w) * r;
      });
    };
    // Spine and chest share the body weight: weight 1 with body 0.4 gives each 0.2. Parents come
    // before children, so the head measures its direction after the body has turned.
    turn(HumanBodyBones::Spine, lookAt_.weight * lookAt_.body * 0.5f);
    turn(HumanBodyBones::Chest, lookAt_.weight * lookAt_.body * 0.5f);
    turn(HumanBodyBones::Head, lookAt_.weight * lookAt_.head);
    turn(HumanBodyBones::LeftEye, lookAt_.weight * lookAt_.eyes);
    turn(HumanBodyBones::RightEye, lookAt_.weight * lookAt_.eyes);
  }
  // Limbs follow the look, because turning the spine and chest moves the arms, and the hands must
  // reach their goals from the new shoulder positions.
  SolveLimb(HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot,
            goals_[Index(AvatarIKGoal::LeftFoot)], hints_[static_cast<int>(AvatarIKHint::LeftKnee)]);
  SolveLimb(HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot,
            goals_[Index(AvatarIKGoal::RightFoot)], hints_[static_cast<int>(AvatarIKHint::RightKnee)]);
  SolveLimb(HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand,
            goals_[Index(AvatarIKGoal::LeftHand)], hints_[static_cast<int>(AvatarIKHint::LeftElbow)]);
  SolveLimb(HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand,
            goals_[Index(AvatarIKGoal::RightHand)], hints_[static_cast<int>(AvatarIKHint::RightElbow)]);
}

}  // namespace fp
