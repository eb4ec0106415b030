/*
 * Builds animation controllers from JSON text and finds their parts by hashes of their names. On a
 * cache miss SharedBuiltIn calls LoadBuiltIn, which goes through Load to FromJson; there Parse
 * does the work, and an exception from it becomes a logged message and a null result. Parse reads
 * parameters and clips before layers, and within a layer the states before the transitions,
 * because states look up clips, and transitions look up states and parameters. Finalize runs last,
 * filling in the remaining hashes and merging clip events into the states that play them.
 */
#include "engine/anim/animator_controller.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/io/json_limits.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"

namespace fp {

// The result can be negative, since the upper half of the unsigned range maps to negative ints, so
// the sign of a hash says nothing about whether it is valid.
int StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  // Reading bytes as unsigned char keeps those above 127 from being sign-extended, which would
  // flip the upper bits of the hash for non-ASCII names.
  for (unsigned char c : name) {
    h ^= c;
    // Unsigned multiplication wraps modulo 2^32, which the hash relies on; the same step on a
    // signed int would be undefined on overflow.
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// Matches the exact, case-sensitive spelling by linear search. When nothing matches, out is left
// untouched, so callers must check the result before reading it.
bool ParseHumanBodyBone(std::string_view name, HumanBodyBones& out) {
  static const std::pair<std::string_view, HumanBodyBones> names[] = {
      {"Hips", HumanBodyBones::Hips}, {"LeftUpperLeg", HumanBodyBones::LeftUpperLeg},
      {"RightUpperLeg", HumanBodyBones::RightUpperLeg}, {"LeftLowerLeg", HumanBodyBones::LeftLowerLeg},
      {"RightLowerLeg", HumanBodyBones::RightLowerLeg}, {"LeftFoot", HumanBodyBones::LeftFoot},
      {"RightFoot", HumanBodyBones::RightFoot}, {"Spine", HumanBodyBones::Spine}, {"Chest", HumanBodyBones::Chest},
      {"Neck", HumanBodyBones::Neck}, {"Head", HumanBodyBones::Head}, {"LeftShoulder", HumanBodyBones::LeftShoulder},
      {"RightShoulder", HumanBodyBones::RightShoulder}, {"LeftUpperArm", HumanBodyBones::LeftUpperArm},
      {"RightUpperArm", HumanBodyBones::RightUpperArm}, {"LeftLowerArm", HumanBodyBones::LeftLowerArm},
      {"RightLowerArm", HumanBodyBones::RightLowerArm}, {"LeftHand", HumanBodyBones::LeftHand},
      {"RightHand", HumanBodyBones::RightHand}, {"LeftToes", HumanBodyBones::LeftToes},
      {"RightToes", HumanBodyBones::RightToes}, {"LeftEye", HumanBodyBones::LeftEye},
      {"RightEye", HumanBodyBones::RightEye}, {"Jaw", HumanBodyBones::Jaw}, {"UpperChest", HumanBodyBones::UpperChest}};
  for (auto& [n, b] : names)
    if (n == name) {
      out = b;
      return true;
    }
  return false;
}

// Accepts either hash of a state and returns the first match, or -1. While Parse is still reading,
// fullPathHash is 0 because only Finalize sets it, so "to", "from" and "defaultState" in a
// document have to be plain state names, not "<layer>.<state>".
int AnimatorControllerLayer::FindState(int hash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

// The pointer refers into the parameters vector, so adding or removing a parameter can invalidate
// it. Returns null for an unknown hash.
const AnimatorControllerParameter* RuntimeAnimatorController::FindParameter(int hash) const {
  for (auto& p : parameters)
    if (p.nameHash == hash) return &p;
  return nullptr;
}

// Derives what lookups and playback data need from the names and clips. Clip events are appended
// to whatever the state already holds, so this is meant to run once per controller: a second run
// would add them again.
void RuntimeAnimatorController::Finalize() {
  for (auto& p : parameters) p.nameHash = StringToHash(p.name);
  for (auto& layer : layers) {
    for (auto& s : layer.states) {
      s.nameHash = StringToHash(s.name);
      s.fullPathHash = StringToHash(layer.name + "." + s.name);
      // Event times in seconds are divided by the state's own length, not the clip's. An event at
      // 1 s gives 0.5 in a 2 s state, but 0.25 if the state sets its length to 4 s.
      if (s.clip && s.length > 0.0f)
        for (auto& e : s.clip->events())
          s.events.push_back({e.time / s.length, e.functionName});
      // A stable sort keeps events with equal times in insertion order: the state's own events
      // first, then those of the clip.
      std::stable_sort(s.events.begin(), s.events.end(),
                       [](auto& a, auto& b) { return a.normalizedTime < b.normalizedTime; });
      for (auto& t : s.transitions)
        for (auto& c : t.conditions) c.parameterHash = StringToHash(c.parameter);
    }
    for (auto& t : layer.anyStateTransitions)
      for (auto& c : t.conditions) c.parameterHash = StringToHash(c.parameter);
  }
}

namespace {

using nlohmann::json;

// Every refusal in the parser ends here and is caught in FromJson. The noreturn mark lets
// ParseMode end without a return value.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

// Ranges of the document's numbers. Beyond them a state would loop millions of times per update
// (a huge speed, a tiny length) or time would stop advancing, so such values are refused.
constexpr double MAX_SPEED = 1000.0;          // times real time, either direction
constexpr double MIN_LENGTH = 1e-3;           // seconds
constexpr double MAX_LENGTH = 1e5;            // seconds
constexpr double MAX_PLAIN = 1e6;             // any other number: times, thresholds, defaults

// The number under key (fallback when absent) as a float; refused unless within [lo, hi].
float Number(const json& obj, const char* key, float fallback, double lo, double hi, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_number()) Fail(where + ": \"" + key + "\" must be a number");
  double v = it->get<double>();
  if (!std::isfinite(v) || v < lo || v > hi)
    Fail(where + ": \"" + key + "\" is " + it->dump() + ", outside " + json(lo).dump() + " to " + json(hi).dump());
  return static_cast<float>(v);
}

// Each key is validated in full before it is converted to floats. An empty array is accepted and
// gives a curve without keys.
AnimationCurve ReadCurve(const json& keys, const std::string& where) {
  if (!keys.is_array()) Fail(where + ": \"keys\" must be an array");
  std::vector<Keyframe> out;
  for (const json& k : keys) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) Fail(where + ": a key must be [time, value] or [time, value, in, out]");
    for (const json& n : k)
      if (!n.is_number()) Fail(where + ": key entries must be numbers");
    for (const json& n : k)
      if (!std::isfinite(n.get<double>()) || std::fabs(n.get<double>()) > MAX_PLAIN)
        Fail(where + ": key entry " + n.dump() + " is out of range");
    if (k.size() == 2) out.emplace_back(k[0].get<float>(), k[1].get<float>());
    else out.emplace_back(k[0].get<float>(), k[1].get<float>(), k[2].get<float>(), k[3].get<float>());
  }
  // Keys given without tangents get straight-line tangents so curves read as written.
  bool anyTangent = false;
  // One key with four entries switches off the straight-line tangents for the whole curve; its
  // two-entry keys then keep what the Keyframe constructor gives them.
  for (const json& k : keys) anyTangent |= k.size() == 4;
  if (!anyTangent && out.size() > 1) {
    // Slopes are taken between neighbours, so the keys must be in time order first. For keys
    // (0,0), (1,2), (3,2) the middle one gets an in tangent of 2 and an out tangent of 0.
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.time < b.time; });
    for (size_t i = 0; i < out.size(); ++i) {
      // The floor of 1e-6 avoids a division by zero when two keys share a time. The first key has
      // no left neighbour and the last no right one, so those outer tangents are not computed.
      if (i > 0) out[i].inTangent = (out[i].value - out[i - 1].value) / std::max(1e-6f, out[i].time - out[i - 1].time);
      if (i + 1 < out.size())
        out[i].outTangent = (out[i + 1].value - out[i].value) / std::max(1e-6f, out[i + 1].time - out[i].time);
    }
  }
  return AnimationCurve(std::move(out));
}

AnimatorConditionMode ParseMode(const std::string& m, const std::string& where) {
  if (m == "if") return AnimatorConditionMode::If;
  if (m == "ifNot") return AnimatorConditionMode::IfNot;
  if (m == "greater") return AnimatorConditionMode::Greater;
  if (m == "less") return AnimatorConditionMode::Less;
  if (m == "equals") return AnimatorConditionMode::Equals;
  if (m == "notEqual") return AnimatorConditionMode::NotEqual;
  Fail(where + ": unknown condition mode '" + m + "'");
}

// Needs all states of the layer and all parameters to be read already. The destination is stored
// as an index into layer.states, so it stays valid when the layer is moved into the controller,
// but not if states are reordered. Condition hashes are left for Finalize.
AnimatorTransition ReadTransition(const json& j, const AnimatorControllerLayer& layer, const RuntimeAnimatorController& c,
                                  const std::string& where) {
  AnimatorTransition t;
  std::string to = j.value("to", "");
  t.destination = layer.FindState(StringToHash(to));
  if (t.destination < 0) Fail(where + ": transition to unknown state '" + to + "'");
  t.duration = Number(j, "duration", 0.0f, 0.0, MAX_LENGTH, where);
  t.hasExitTime = j.value("hasExitTime", false);
  t.exitTime = Number(j, "exitTime", 1.0f, 0.0, MAX_PLAIN, where);
  t.offset = Number(j, "offset", 0.0f, -MAX_PLAIN, MAX_PLAIN, where);
  for (const json& cj : j.value("conditions", json::array())) {
    AnimatorCondition cond;
    cond.parameter = cj.value("parameter", "");
    const AnimatorControllerParameter* p = c.FindParameter(StringToHash(cond.parameter));
    if (!p) Fail(where + ": condition on undeclared parameter '" + cond.parameter + "'");
    // The parameter's type picks the mode when none is written: a bool or trigger gets "if", a
    // number "greater". With the default threshold, {"parameter": "speed"} on a float means
    // greater than 0.
    bool flag = p->type == AnimatorControllerParameterType::Bool || p->type == AnimatorControllerParameterType::Trigger;
    cond.mode = ParseMode(cj.value("mode", flag ? "if" : "greater"), where);
    cond.threshold = Number(cj, "threshold", 0.0f, -MAX_PLAIN, MAX_PLAIN, where);
    t.conditions.push_back(std::move(cond));
  }
  // Without conditions or an exit time, nothing would say when the transition is to happen.
  if (t.conditions.empty() && !t.hasExitTime)
    Fail(where + ": a transition to '" + to + "' needs conditions or an exit time");
  return t;
}

// Throws on the first problem, so a partly built controller never leaves this function.
std::shared_ptr<RuntimeAnimatorController> Parse(std::string_view text) {
  json doc = json::parse(text.begin(), text.end(), JsonDepthGuard<json>());
  if (!doc.is_object()) Fail("the document must be a JSON object");
  auto c = std::make_shared<RuntimeAnimatorController>();
  c->name = doc.value("name", "");
  for (const json& pj : doc.value("parameters", json::array())) {
    AnimatorControllerParameter p;
    p.name = pj.at("name").get<std::string>();
    std::string type = pj.value("type", "float");
    if (type == "float") p.type = AnimatorControllerParameterType::Float;
    else if (type == "int") p.type = AnimatorControllerParameterType::Int;
    else if (type == "bool") p.type = AnimatorControllerParameterType::Bool;
    else if (type == "trigger") p.type = AnimatorControllerParameterType::Trigger;
    else Fail("parameter '" + p.name + "': unknown type '" + type + "'");
    // A boolean sets only defaultBool, while a number sets all three defaults: 2.5 gives float
    // 2.5, int 2 and bool true. Values of other kinds leave the defaults as they are.
    if (pj.contains("default")) {
      const json& d = pj["default"];
      if (d.is_boolean()) p.defaultBool = d.get<bool>();
      else if (d.is_number()) {
        // Called only for its range check, with the result dropped. It must come before the cast
        // below, since converting a double that does not fit an int is undefined.
        Number(pj, "default", 0.0f, -MAX_PLAIN, MAX_PLAIN, "parameter '" + p.name + "'");
        p.defaultFloat = d.get<float>();
        p.defaultInt = static_cast<int>(d.get<double>());
        p.defaultBool = p.defaultFloat != 0.0f;
      }
    }
    p.nameHash = StringToHash(p.name);
    // Compares hashes, so two different names that hash alike are refused too; later lookups could
    // not tell them apart.
    if (c->FindParameter(p.nameHash)) Fail("parameter '" + p.name + "' is declared twice");
    c->parameters.push_back(std::move(p));
  }
  if (doc.contains("clips")) {
    for (auto& [name, cj] : doc["clips"].items()) {
      auto clip = std::make_shared<AnimationClip>();
      clip->name = name;
      std::string clipWhere = "clip '" + name + "'";
      clip->length = Number(cj, "length", 0.0f, 0.0, MAX_LENGTH, clipWhere);
      // Exactly zero passes, as it stands for a length not given; 0.0005 is refused.
      if (clip->length > 0.0f && clip->length < MIN_LENGTH) Fail(clipWhere + ": \"length\" is too short");
      clip->wrapMode = cj.value("loop", false) ? WrapMode::Loop : WrapMode::Once;
      for (const json& cur : cj.value("curves", json::array())) {
        std::string where = "clip '" + name + "'";
        clip->SetCurve(cur.value("path", ""), cur.at("property").get<std::string>(), ReadCurve(cur.at("keys"), where));
      }
      for (const json& ej : cj.value("events", json::array()))
        clip->AddEvent({Number(ej, "time", 0.0f, 0.0, MAX_LENGTH, clipWhere), ej.at("function").get<std::string>()});
      // Applied after curves and events are added: a length that is still not positive becomes one
      // second, so states using the clip do not inherit zero.
      if (clip->length <= 0.0f) clip->length = 1.0f;
      c->clips[name] = std::move(clip);
    }
  }
  if (doc.contains("humanoid")) {
    for (auto& [bone, path] : doc["humanoid"].items()) {
      HumanBodyBones b;
      if (!ParseHumanBodyBone(bone, b)) Fail("humanoid: unknown bone '" + bone + "'");
      c->humanBones.emplace_back(b, path.get<std::string>());
    }
  }
  // The reference is bound to a temporary returned by value(), whose lifetime it extends to the
  // end of the function.
  const json& layers = doc.value("layers", json::array());
  if (!layers.is_array() || layers.empty()) Fail("the document declares no layers");
  for (const json& lj : layers) {
    AnimatorControllerLayer layer;
    layer.name = lj.value("name", "Layer " + std::to_string(c->layers.size()));
    // The first layer has full weight whatever the document says; later ones default to 0, so they
    // need an explicit "weight" to start with one.
    layer.defaultWeight = c->layers.empty() ? 1.0f : lj.value("weight", 0.0f);
    layer.ikPass = lj.value("ikPass", false);
    std::string where = "layer '" + layer.name + "'";
    for (const json& sj : lj.value("states", json::array())) {
      AnimatorState s;
      s.name = sj.at("name").get<std::string>();
      s.tag = sj.value("tag", "");
      std::string stateWhere = where + ", state '" + s.name + "'";
      s.speed = Number(sj, "speed", 1.0f, -MAX_SPEED, MAX_SPEED, stateWhere);
      // The clip supplies the defaults for length and loop, and the state's own entries below may
      // override them. Without a clip the state starts from one second and no looping.
      if (sj.contains("clip")) {
        std::string clipName = sj["clip"].get<std::string>();
        auto it = c->clips.find(clipName);
        if (it == c->clips.end()) Fail(where + ", state '" + s.name + "': unknown clip '" + clipName + "'");
        s.clip = it->second;
        s.length = it->second->length;
        s.loop = it->second->isLooping();
      }
      // Negative lengths are let through here so that the next check can report them with a
      // clearer message.
      s.length = Number(sj, "length", s.length, -MAX_LENGTH, MAX_LENGTH, stateWhere);
      s.loop = sj.value("loop", s.loop);
      if (s.length <= 0.0f) Fail(stateWhere + ": length must be positive");
      if (s.length < MIN_LENGTH) Fail(stateWhere + ": length " + json(s.length).dump() + " is too short");
      for (const json& ej : sj.value("events", json::array()))
        s.events.push_back(
            {Number(ej, "normalizedTime", 0.0f, -MAX_PLAIN, MAX_PLAIN, stateWhere), ej.at("function").get<std::string>()});
      // Set now rather than in Finalize, because the duplicate check and the transitions of this
      // layer already search by it.
      s.nameHash = StringToHash(s.name);
      if (layer.FindState(s.nameHash) >= 0) Fail(where + ": state '" + s.name + "' is declared twice");
      layer.states.push_back(std::move(s));
    }
    if (layer.states.empty()) Fail(where + " has no states");
    // The first state in document order is the default when none is named.
    std::string def = lj.value("defaultState", layer.states[0].name);
    layer.defaultState = layer.FindState(StringToHash(def));
    if (layer.defaultState < 0) Fail(where + ": unknown default state '" + def + "'");
    // Transitions come after the loop over states, so they may point to a state declared later in
    // the list, or back to their own.
    for (const json& tj : lj.value("anyState", json::array()))
      layer.anyStateTransitions.push_back(ReadTransition(tj, layer, *c, where));
    for (const json& tj : lj.value("transitions", json::array())) {
      std::string from = tj.value("from", "");
      int src = layer.FindState(StringToHash(from));
      if (src < 0) Fail(where + ": transition from unknown state '" + from + "'");
      AnimatorTransition t = ReadTransition(tj, layer, *c, where);
      layer.states[static_cast<size_t>(src)].transitions.push_back(std::move(t));
    }
    c->layers.push_back(std::move(layer));
  }
  c->Finalize();
  return c;
}

}  // namespace

// Catching std::exception covers both Fail and the JSON library's own errors, such as bad syntax
// or a wrong type. On success *error is not touched, so callers should test the returned pointer
// rather than the string.
std::shared_ptr<RuntimeAnimatorController> RuntimeAnimatorController::FromJson(std::string_view text,
                                                                               std::string_view sourceName,
                                                                               std::string* error) {
  try {
    auto c = Parse(text);
    if (c->name.empty()) c->name = std::string(sourceName);
    return c;
  } catch (const std::exception& e) {
    std::string msg = "Animator controller '" + std::string(sourceName) + "' is invalid: " + e.what();
    Log::Error(msg);
    if (error) *error = msg;
    return nullptr;
  }
}

// The path is passed on as the source name, so it appears in error messages and becomes the
// controller's name when the document gives none.
std::shared_ptr<RuntimeAnimatorController> RuntimeAnimatorController::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::string msg = "Animator controller '" + path + "' cannot be read";
    Log::Error(msg);
    if (error) *error = msg;
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return FromJson(ss.str(), path, error);
}

// The name is given without its extension. Since ".." is refused anywhere in it, a name such as
// "a..b" fails as well.
std::shared_ptr<RuntimeAnimatorController> RuntimeAnimatorController::LoadBuiltIn(std::string_view name,
                                                                                  std::string* error) {
  // Only plain names: the built-in folder is the only place read from.
  if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name.find("..") != std::string_view::npos) {
    std::string msg = "Animator controller name '" + std::string(name) + "' is not a plain name";
    Log::Error(msg);
    if (error) *error = msg;
    return nullptr;
  }
  return Load(Application::dataPath() + "/animators/" + std::string(name) + ".json", error);
}

std::shared_ptr<const RuntimeAnimatorController> RuntimeAnimatorController::SharedBuiltIn(std::string_view name,
                                                                                         std::string* error) {
  // By data folder and name; a document that failed to load is tried (and reported) again.
  static std::unordered_map<std::string, std::shared_ptr<const RuntimeAnimatorController>> loaded;
  // The newline keeps folder and name apart, so that folder "a" with name "bc" and folder "ab"
  // with name "c" get different keys. If the data folder changes, the same name is loaded afresh.
  std::string key = Application::dataPath();
  key += '\n';
  key += name;
  if (auto it = loaded.find(key); it != loaded.end()) return it->second;
  std::shared_ptr<const RuntimeAnimatorController> c = LoadBuiltIn(name, error);
  // The map keeps its own reference and nothing here removes entries, so a loaded controller lives
  // on after its last user drops it.
  if (c) loaded.emplace(std::move(key), c);
  return c;
}

}  // namespace fp
