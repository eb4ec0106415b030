#pragma once
// Animator controllers as data: parameters, layers of states with clips, transitions on parameter
// conditions, events at normalised state times, and the humanoid bone map. Read from JSON
// documents (content/animators/*.json); the document format is described in FromJson.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/human_body_bones.h"

namespace fp {

// The stable name hash used for parameters and states: 32-bit FNV-1a over the UTF-8 bytes,
// read as a signed int. The same name gives the same value in every run and build.
int StringToHash(std::string_view name);

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  int nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  int parameterHash = 0;
  float threshold = 0.0f;
};

struct AnimatorStateEvent {
  float normalizedTime = 0.0f;  // 0..1 within one loop of the state
  std::string functionName;
};

struct AnimatorTransition {
  int destination = -1;  // state index in the layer
  std::vector<AnimatorCondition> conditions;
  float duration = 0.0f;  // seconds of cross-fade
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalised time of the source state
  float offset = 0.0f;    // normalised start time in the destination
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  int fullPathHash = 0;  // hash of "<layer>.<state>"
  std::string tag;
  std::shared_ptr<const AnimationClip> clip;  // may be null: a timed state without curves
  float length = 1.0f;                        // seconds (the clip's length when it has one)
  float speed = 1.0f;
  bool loop = false;
  std::vector<AnimatorStateEvent> events;  // clip events (converted) and the state's own
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1.0f;
  bool ikPass = false;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
  int FindState(int nameOrFullPathHash) const;
};

class RuntimeAnimatorController {
 public:
  std::string name;
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;
  std::unordered_map<std::string, std::shared_ptr<AnimationClip>> clips;
  // Humanoid bones as paths below the animated object.
  std::vector<std::pair<HumanBodyBones, std::string>> humanBones;

  // Document:
  // { "name": "...",
  //   "parameters": [{"name": "speed", "type": "float|int|bool|trigger", "default": 0}],
  //   "clips": {"Walk": {"length": 1, "loop": true,
  //              "curves": [{"path": "Hips", "property": "localPosition.y",
  //                          "keys": [[t, v] or [t, v, inTangent, outTangent], ...]}],
  //              "events": [{"time": 0.5, "function": "Step"}]}},
  //   "humanoid": {"Hips": "Root/Hips", "Head": "Root/Hips/Spine/Head"},
  //   "layers": [{"name": "Base Layer", "weight": 1, "ikPass": false, "defaultState": "Idle",
  //               "states": [{"name": "Idle", "clip": "Walk", "length": 1, "speed": 1,
  //                           "loop": true, "tag": "",
  //                           "events": [{"normalizedTime": 0.5, "function": "MotionDone"}]}],
  //               "anyState": [<transition without "from">],
  //               "transitions": [{"from": "Idle", "to": "Run", "duration": 0.1,
  //                                "hasExitTime": false, "exitTime": 1, "offset": 0,
  //                                "conditions": [{"parameter": "speed", "mode":
  //                                  "if|ifNot|greater|less|equals|notEqual", "threshold": 0}]}]}] }
  // Returns null and sets *error (naming the source and what failed) for a malformed document.
  static std::shared_ptr<RuntimeAnimatorController> FromJson(std::string_view text, std::string_view sourceName,
                                                             std::string* error = nullptr);
  // Reads a document file; errors are also logged.
  static std::shared_ptr<RuntimeAnimatorController> Load(const std::string& path, std::string* error = nullptr);
  // Reads content/animators/<name>.json from the data folder.
  static std::shared_ptr<RuntimeAnimatorController> LoadBuiltIn(std::string_view name, std::string* error = nullptr);
  // LoadBuiltIn read once: every caller gets the same immutable controller, so the animators of
  // many bodies share one copy of its states, transitions and clips.
  static std::shared_ptr<const RuntimeAnimatorController> SharedBuiltIn(std::string_view name,
                                                                        std::string* error = nullptr);

  const AnimatorControllerParameter* FindParameter(int hash) const;
  // Clip events become state events and state lengths follow their clips; call after building by hand.
  void Finalize();
};

}  // namespace fp
