#pragma once
// The key-binding library: each of 47 named actions is bound to a pair of keys or to one engine
// input axis. Once a frame every binding is turned into a value and a pressed / held / released
// state that the game reads by action. The bindings live in "keybinds.xml" (UTF-16 XML) in the
// persistent data folder and can be filled from presets. There is one live store (`instance`);
// every operation is static and works on it.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class KeelInputPreset;

class KeelInput {
 public:
  enum class KeyBinds : int {
    Horizontal, Vertical, Fire, Aim, Lean, Reload, Use, Crouch, Sprint, Jump,
    Weapon1, Weapon2, Weapon3, Weapon4, Weapon5, NextWeapon, OpenLoadout, Map, AimX, AimY,
    Kick, Slowmotion, CarSteer, CarThrottle, HeliPitch, HeliYaw, HeliRoll, HeliThrottle, PlanePitch, PlaneYaw,
    PlaneRoll, PlaneThrottle, PreviousWeapon, Call, SquadLeaderKit, Goggles, ThirdPersonToggle, Countermeasures,
    Scoreboard, Prone, FireMode, NextScope, PreviousScope, ScopeModifier, Console, ReloadScripts, AutoHover,
  };
  static constexpr int KEY_BINDS_COUNT = 47;

  // One binding, held by value. A default record is unbound.
  struct Axis {
    KeyCode posKeyCode = KeyCode::None;
    KeyCode negKeyCode = KeyCode::None;
    std::string engineAxis;  // empty when none
    bool useEngineAxis = false;
    bool invertEngineAxis = false;
    bool applyDeadzone = false;
    int engineAxisIndex = -1;  // into ENGINE_AXES; not saved
    bool isMouseAxis = false;  // saved, recomputed on reading
    bool isScrollWheel = false;
    bool pressed = false;
    bool held = false;
    bool released = false;

    float GetValue() const;
    void Update(bool scrollEnabled);
    bool HasBoundInput() const;
    bool GetButton() const { return held; }
    bool GetButtonDown() const { return pressed; }
    bool GetButtonUp() const { return released; }
    bool IsNumberRow() const;
    void BindPositiveKeyCode(KeyCode key);
    void BindNegativeKeyCode(KeyCode key);
    void BindEngineAxis(const std::string& name, bool invert);
    void UpdateBindFlags();
    void DeserializeAxisString();
    std::string PositiveLabel() const;
    std::string NegativeLabel() const;

    // The file's fields: an empty engine-axis name is left out of the file.
    template <class V>
    void Reflect(V& v) {
      v("posKeyCode", posKeyCode);
      v("negKeyCode", negKeyCode);
      std::optional<std::string> name;
      if (!engineAxis.empty()) name = engineAxis;
      v("engineAxis", name);
      engineAxis = name.value_or(std::string());
      v("useEngineAxis", useEngineAxis);
      v("invertEngineAxis", invertEngineAxis);
      v("applyDeadzone", applyDeadzone);
      v("isMouseAxis", isMouseAxis);
    }
  };

  // ---- Statics and constants ----
  static constexpr const char* FILE = "keybinds.xml";
  static inline float AXIS_BUTTON_DEADZONE = 0.3f;
  static constexpr int NUMBER_ROW_KEY_INDEX_START = 48;
  static constexpr int NUMBER_ROW_KEY_INDEX_END = 57;
  static const std::array<std::string, 30> ENGINE_AXES;
  static inline const std::string SCROLL_WHEEL_AXIS = "Mouse ScrollWheel";
  static const std::array<std::string, 2> MOUSE_AXIS_NAMES;
  static inline std::vector<std::string> engineAxesNoJoystick;
  // A plain store, not a component, so it keeps its own pointer; the run's reset drops it (with
  // the lists below) through Reset().
  static inline std::unique_ptr<KeelInput> instance;
  static inline std::vector<KeyCode> keyCodes;
  static inline std::vector<KeyBinds> allInputs;
  // While set, bindings whose positive key is a number-row digit read 0 (set by scripts; cleared
  // on every scene load).
  static inline bool ignoreNumberRowBinds = false;

  // ---- Instance fields ----
  // Every action -> its binding as read or preset; kept in action order.
  std::map<KeyBinds, Axis> inputAxis;
  // The bindings by action value (47 entries once built); the per-frame rule and all queries use it.
  std::vector<Axis> inputAxisArray;
  // The two parallel lists the file carries; set only while saving or loading (empty otherwise).
  std::vector<KeyBinds> dictionaryKeys;
  std::vector<Axis> dictionaryValues;
  bool allowJoystickBinding = false;
  bool scrollEnabled = false;

  // A store with every action unbound and no action array yet.
  KeelInput();

  template <class V>
  void Reflect(V& v) {
    v("dictionaryKeys", dictionaryKeys);
    v("dictionaryValues", dictionaryValues);
  }

  // ---- Operations ----
  static void Initialize();
  static bool IsInitialized() { return instance != nullptr; }
  // Reads the user's file. A damaged one (unreadable, or with refused entries) is first kept
  // aside as "keybinds.xml.bad" (".bad.2" ... when earlier copies exist); the caller then fills
  // what is missing from a preset and saves. False when no binding could be read.
  static bool LoadUserKeybinds();
  // Reads the file at path entry by entry: an unknown action, an out-of-range key code, an action
  // without a binding (or a binding without an action) and a second binding of one action are
  // each refused with a warning, the other entries kept; `refused` (when given) counts them. On
  // failure (success false: no file, not XML, or no usable entry) a store with every action unbound.
  static KeelInput Deserialize(const std::string& path, bool& success, int* refused = nullptr);
  static void LoadPreset(const KeelInputPreset& preset);
  static void ReplaceMissingBindsWithPreset(const KeelInputPreset& preset);
  static void SaveConfiguration();
  // The persistent data folder + "/keybinds.xml".
  static std::string ConfigurationPath();

  // The per-frame refresh of every binding's pressed / held / released state.
  static void Update();
  static void SetScrollEnabled(bool enabled);
  static void SetJoystickBindingEnabled(bool enabled);

  static float GetAxis(KeyBinds action);
  static Axis GetInput(KeyBinds action);
  static bool GetButton(KeyBinds action);
  static bool GetButtonDown(KeyBinds action);
  static bool GetButtonUp(KeyBinds action);
  static bool HasInputBound(KeyBinds action);
  static std::vector<std::string> GetBindableEngineAxes();
  static int GetEngineAxisIndex(std::string_view name);
  static void BindPositiveKeyCode(KeyBinds action, KeyCode key);
  static void BindNegativeKeyCode(KeyBinds action, KeyCode key);
  static void BindEngineAxis(KeyBinds action, const std::string& name, bool invert);

  // Forgets the store and puts every static back to its start value (tests).
  static void Reset();

  // The writer behind SaveConfiguration; throws on a write failure.
  void Serialize(const std::string& path);

 private:
  void UnpackDictionary();
  void UnpackDictionaryOnlyReplaceUnbound();
  void SetupInputArray();
  void SyncDictionaryFromArray();
  void CopyPresetLists(const KeelInputPreset& preset);
  // The action's entry of the array, or null while the array is not built.
  static Axis* Entry(KeyBinds action);
};

FP_REFLECT_ENUM(KeelInput::KeyBinds, Horizontal, Vertical, Fire, Aim, Lean, Reload, Use, Crouch, Sprint, Jump, Weapon1,
                Weapon2, Weapon3, Weapon4, Weapon5, NextWeapon, OpenLoadout, Map, AimX, AimY, Kick, Slowmotion,
                CarSteer, CarThrottle, HeliPitch, HeliYaw, HeliRoll, HeliThrottle, PlanePitch, PlaneYaw, PlaneRoll,
                PlaneThrottle, PreviousWeapon, Call, SquadLeaderKit, Goggles, ThirdPersonToggle, Countermeasures,
                Scoreboard, Prone, FireMode, NextScope, PreviousScope, ScopeModifier, Console, ReloadScripts,
                AutoHover)

// A named set of bindings: the action at dictionaryKeys[i] gets dictionaryValues[i].
class KeelInputPreset : public MonoBehaviour {
 public:
  std::vector<KeelInput::KeyBinds> dictionaryKeys;
  std::vector<KeelInput::Axis> dictionaryValues;

  template <class V>
  void Reflect(V& v) {
    v("dictionaryKeys", dictionaryKeys);
    v("dictionaryValues", dictionaryValues);
  }

  // The game's default bindings for all 47 actions: WASD movement, mouse look and fire, the
  // number row for weapons, the wheel for weapon switching.
  void SetDefaultBindings();
  // Adds a preset holding the default bindings to host.
  static KeelInputPreset* AddDefault(GameObject* host);
  // The preset's object name (its game object's name when attached).
  std::string PresetName() const;
};

}  // namespace fp
