/*
 * Maps game actions to keys or engine axes, and loads, saves and polls those bindings. Bindings
 * enter as two parallel lists, from the XML file or a preset, are unpacked into the inputAxis map,
 * and SetupInputArray turns the map into inputAxisArray, which the queries and Update read. Saving
 * runs the other way: array to map to lists to file. Initialize must come before LoadUserKeybinds,
 * and Update has to run once per frame for the button edges to be right.
 */
#include "player/keel_input.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/input/input.h"
#include "engine/io/file.h"
#include "engine/object/game_object.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"
#include "engine/serial/xml_serializer.h"
#include "scripting/script_console.h"

namespace fp {

// The position in this table is what engineAxisIndex refers to: wheel at 0, joystick axes at 1 to
// 7, joystick buttons at 8 to 27 and mouse axes at 28 and 29, so "Joy Button 5" is 13. The text
// "Joy" in a name matters too, as the dead zone and the joystick filter search for it.
const std::array<std::string, 30> KeelInput::ENGINE_AXES = [] {
  std::array<std::string, 30> a;
  a[0] = "Mouse ScrollWheel";
  a[1] = "Horizontal Joy";
  a[2] = "Vertical Joy";
  for (int i = 3; i <= 7; ++i) a[static_cast<size_t>(i)] = "Joy Axis " + std::to_string(i);
  for (int b = 0; b < 20; ++b) a[static_cast<size_t>(8 + b)] = "Joy Button " + std::to_string(b);
  a[28] = "Mouse X";
  a[29] = "Mouse Y";
  return a;
}();

const std::array<std::string, 2> KeelInput::MOUSE_AXIS_NAMES = {"Mouse X", "Mouse Y"};

// ---- Axis ----------------------------------------------------------------------------------

float KeelInput::Axis::GetValue() const {
  if (useEngineAxis) {
    // An index read from a file may lie outside the table; such a binding reads as 0.
    if (engineAxisIndex < 0 || engineAxisIndex >= static_cast<int>(ENGINE_AXES.size())) return 0.0f;
    float v = Input::GetAxisRaw(ENGINE_AXES[static_cast<size_t>(engineAxisIndex)]);
    if (invertEngineAxis) v = -v;
    // Cuts off small values without rescaling the rest: at the reset value of 0.3, an input of 0.2
    // gives 0 while 0.5 stays 0.5.
    if (applyDeadzone) return (v > AXIS_BUTTON_DEADZONE || v < -AXIS_BUTTON_DEADZONE) ? v : 0.0f;
    return v;
  }
  // Only the positive key is tested, but a match silences both keys of the binding.
  if (ignoreNumberRowBinds && IsNumberRow()) return 0.0f;
  float pos = posKeyCode != KeyCode::None && Input::GetKey(posKeyCode) ? 1.0f : 0.0f;
  float neg = negKeyCode != KeyCode::None && Input::GetKey(negKeyCode) ? 1.0f : 0.0f;
  // Opposite keys held together cancel out: 1 - 1 = 0.
  return pos - neg;
}

void KeelInput::Axis::Update(bool scrollEnabledNow) {
  bool old = held;
  // Only a positive value counts as a press: with W and S bound, S gives -1 and leaves held false.
  // Turning scrolling off forces a wheel binding to false, which raises released if it was held.
  bool now = (isScrollWheel && !scrollEnabledNow) ? false : GetValue() > 0.0f;
  held = now;
  // The edges compare with the previous call, so a second call in the same frame would see held
  // already true and lose the press.
  pressed = now && !old;
  released = old && !now;
}

bool KeelInput::Axis::HasBoundInput() const {
  return useEngineAxis || posKeyCode != KeyCode::None || negKeyCode != KeyCode::None;
}

bool KeelInput::Axis::IsNumberRow() const {
  int k = static_cast<int>(posKeyCode);
  return k >= NUMBER_ROW_KEY_INDEX_START && k <= NUMBER_ROW_KEY_INDEX_END;
}

void KeelInput::Axis::BindPositiveKeyCode(KeyCode key) {
  // The negative key is left alone, so a pair is built by binding both sides in turn, while an
  // engine axis is dropped because GetValue would prefer it over the keys.
  posKeyCode = key;
  useEngineAxis = false;
  invertEngineAxis = false;
  engineAxisIndex = -1;
  isScrollWheel = false;
  UpdateBindFlags();
}

void KeelInput::Axis::BindNegativeKeyCode(KeyCode key) {
  negKeyCode = key;
  useEngineAxis = false;
  invertEngineAxis = false;
  engineAxisIndex = -1;
  isScrollWheel = false;
  UpdateBindFlags();
}

void KeelInput::Axis::BindEngineAxis(const std::string& name, bool invert) {
  int index = GetEngineAxisIndex(name);
  invertEngineAxis = invert;
  engineAxisIndex = index;
  posKeyCode = KeyCode::None;
  negKeyCode = KeyCode::None;
  engineAxis = name;
  // An unknown name gives index -1 and, with both keys already cleared, leaves the action unbound.
  useEngineAxis = index >= 0;
  UpdateBindFlags();
}

// Derives the three flags from the axis name, so it has to run after each change of binding.
// "Horizontal Joy" gets a dead zone, "Mouse X" is marked as a mouse axis without one, and keys
// clear all three.
void KeelInput::Axis::UpdateBindFlags() {
  if (useEngineAxis && engineAxisIndex >= 0 && engineAxisIndex < static_cast<int>(ENGINE_AXES.size())) {
    const std::string& n = ENGINE_AXES[static_cast<size_t>(engineAxisIndex)];
    isScrollWheel = n == SCROLL_WHEEL_AXIS;
    applyDeadzone = n.find("Joy") != std::string::npos;
    isMouseAxis = n == MOUSE_AXIS_NAMES[0] || n == MOUSE_AXIS_NAMES[1];
  } else {
    isScrollWheel = false;
    applyDeadzone = false;
    isMouseAxis = false;
  }
}

void KeelInput::Axis::DeserializeAxisString() {
  if (!useEngineAxis) return;
  // The stored name wins over the stored index, so files stay valid if the table is reordered; the
  // index is used only when the name is empty.
  if (!engineAxis.empty()) engineAxisIndex = GetEngineAxisIndex(engineAxis);
  if (engineAxisIndex >= 0) return;
  useEngineAxis = false;
  try {
    ScriptConsole::LogError("KeelInput: the key bindings name an unknown engine axis \"" + engineAxis +
                            "\"; the action is left unbound.");
  } catch (...) {
    // A failing console must not break loading the bindings.
  }
}

std::string KeelInput::Axis::PositiveLabel() const {
  // The sign follows the inversion: an inverted wheel is labelled "Mouse ScrollWheel -" on its
  // positive side.
  if (useEngineAxis) return engineAxis + " " + (invertEngineAxis ? "-" : "+");
  if (posKeyCode == KeyCode::None) return {};
  return KeyCodeName(posKeyCode);
}

std::string KeelInput::Axis::NegativeLabel() const {
  if (useEngineAxis) return engineAxis + " " + (invertEngineAxis ? "+" : "-");
  if (negKeyCode == KeyCode::None) return {};
  return KeyCodeName(negKeyCode);
}

// ---- The store ----------------------------------------------------------------------------

KeelInput::KeelInput() {
  // Each action gets an entry, even if unbound, because the unpack methods only fill entries that
  // already exist.
  for (int i = 0; i < KEY_BINDS_COUNT; ++i) inputAxis.emplace(static_cast<KeyBinds>(i), Axis{});
}

void KeelInput::Initialize() {
  // Replaces the instance, so bindings held before are lost. The lists below are shared by all
  // instances, and SetupInputArray goes through allInputs, so an empty list there would leave each
  // array entry unbound.
  instance = std::make_unique<KeelInput>();
  keyCodes.clear();
  for (int v = 0; v < KEY_CODE_MAX; ++v)
    if (IsKeyCode(v)) keyCodes.push_back(static_cast<KeyCode>(v));
  allInputs.clear();
  for (int i = 0; i < KEY_BINDS_COUNT; ++i) allInputs.push_back(static_cast<KeyBinds>(i));
  engineAxesNoJoystick.clear();
  for (const std::string& a : ENGINE_AXES)
    if (a.find("Joy") == std::string::npos) engineAxesNoJoystick.push_back(a);
}

std::string KeelInput::ConfigurationPath() { return Application::persistentDataPath() + "/" + FILE; }

// Reads a file without touching the current instance. On failure it returns a fresh object with
// success false; refused, if given, gets the number of rejected entries either way.
KeelInput KeelInput::Deserialize(const std::string& path, bool& success, int* refused) {
  success = false;
  // Declared outside the try block so the count survives an exception.
  int refusedEntries = 0;
  try {
    KeelInput read;
    std::string bytes;
    SerialResult r = ReadFileBytes(path, bytes);
    // Entries are read one by one: a bad action or key refuses that entry, not the whole file.
    std::vector<std::pair<std::string, size_t>> badItems;
    auto onItemError = [&](const std::string& list, size_t index, const SerialError& error) {
      badItems.emplace_back(list, index);
      Log::Warning("KeelInput: " + path + ": entry " + std::to_string(index) + " is refused: " + error.ToString());
    };
    if (r) r = FromXmlItemByItem(bytes, read, path, onItemError);
    if (!r) throw std::runtime_error(r.message());
    // An entry is a key and a value at the same position, so a read error in either list rules out
    // the pair.
    auto isBad = [&](const char* list, size_t i) {
      return std::find(badItems.begin(), badItems.end(), std::make_pair(std::string(list), i)) != badItems.end();
    };
    auto refuse = [&](size_t i, const std::string& why) {
      ++refusedEntries;
      Log::Warning("KeelInput: " + path + ": entry " + std::to_string(i) + " is refused: " + why);
    };
    std::vector<bool> seen(KEY_BINDS_COUNT, false);
    std::vector<KeyBinds> keys;
    std::vector<Axis> values;
    // The longer list sets the count, so leftovers are reported: with five keys and four values,
    // entry 4 is refused as an action without a binding.
    size_t n = std::max(read.dictionaryKeys.size(), read.dictionaryValues.size());
    for (size_t i = 0; i < n; ++i) {
      if (isBad("dictionaryKeys", i) || isBad("dictionaryValues", i)) {
        // Already logged by onItemError, so it is only counted here, and once even when both
        // halves are bad.
        ++refusedEntries;
        continue;
      }
      if (i >= read.dictionaryKeys.size()) {
        refuse(i, "a binding without an action");
        continue;
      }
      if (i >= read.dictionaryValues.size()) {
        refuse(i, "an action without a binding");
        continue;
      }
      int action = static_cast<int>(read.dictionaryKeys[i]);
      const Axis& axis = read.dictionaryValues[i];
      // Checked before the action is used as an index into seen.
      if (action < 0 || action >= KEY_BINDS_COUNT) {
        refuse(i, "unknown action " + std::to_string(action));
      } else if (!IsKeyCode(static_cast<int>(axis.posKeyCode)) || !IsKeyCode(static_cast<int>(axis.negKeyCode))) {
        refuse(i, "a key code out of range (" + std::to_string(static_cast<int>(axis.posKeyCode)) + ", " +
                      std::to_string(static_cast<int>(axis.negKeyCode)) + ")");
      } else if (seen[static_cast<size_t>(action)]) {
        refuse(i, "the action is bound a second time; the first binding is kept");
      } else {
        seen[static_cast<size_t>(action)] = true;
        keys.push_back(read.dictionaryKeys[i]);
        values.push_back(axis);
      }
    }
    // A file whose entries were all refused counts as a failure, while one with no entries at all
    // still succeeds.
    if (keys.empty() && refusedEntries > 0) throw std::runtime_error("no entry of the file could be used");
    read.dictionaryKeys = std::move(keys);
    read.dictionaryValues = std::move(values);
    // Map first, then array, since SetupInputArray builds from the map.
    read.UnpackDictionary();
    read.SetupInputArray();
    success = true;
    if (refused) *refused = refusedEntries;
    return read;
  } catch (const std::exception& e) {
    Log::Warning("Could not deserialize KeelInput configuration file at " + path + "\n" + e.what());
  }
  if (refused) *refused = refusedEntries;
  return KeelInput();
}

bool KeelInput::LoadUserKeybinds() {
  try {
    // Deserialize ends in SetupInputArray, which needs allInputs, so loading before Initialize is
    // an error and returns false.
    if (!instance || allInputs.empty()) throw std::logic_error("KeelInput is not initialized");
    bool success = false;
    int refused = 0;
    std::string path = ConfigurationPath();
    // Saves cut short by a crash leave their temporary files beside the bindings.
    File::RemoveStaleTemporaries(path);
    KeelInput loaded = Deserialize(path, success, &refused);
    // A damaged file is kept for the player before the repaired bindings replace it.
    if ((!success || refused > 0) && File::Exists(path)) {
      try {
        Log::Warning("KeelInput: the damaged key bindings were kept as '" + File::MoveAside(path) + "'");
      } catch (const std::exception& e) {
        // Failing to keep the old file is logged only, and the bindings are still installed.
        Log::Error(std::string("KeelInput: the damaged key bindings could not be kept aside: ") + e.what());
      }
    }
    // The lists only carry data in and out; from here on the map and the array hold the bindings.
    loaded.dictionaryKeys.clear();
    loaded.dictionaryValues.clear();
    // Installed even when reading failed, so after a false result the old bindings may be gone and
    // a preset is needed to fill the gaps.
    instance = std::make_unique<KeelInput>(std::move(loaded));
    return success;
  } catch (const std::exception& e) {
    Log::Error(std::string("Could not load KeelInput user keybinds, exception follows:\n") + e.what());
    return false;
  }
}

void KeelInput::CopyPresetLists(const KeelInputPreset& preset) {
  dictionaryKeys = preset.dictionaryKeys;
  dictionaryValues = preset.dictionaryValues;
}

void KeelInput::LoadPreset(const KeelInputPreset& preset) {
  Log::Info("Loading KeelInput preset: " + preset.PresetName());
  if (!instance) Initialize();
  instance->CopyPresetLists(preset);
  // Overwrites each action the preset lists; an action it leaves out keeps its entry in the map.
  instance->UnpackDictionary();
  instance->dictionaryKeys.clear();
  instance->dictionaryValues.clear();
  instance->SetupInputArray();
}

void KeelInput::ReplaceMissingBindsWithPreset(const KeelInputPreset& preset) {
  if (!instance) Initialize();
  instance->CopyPresetLists(preset);
  // Fills only the gaps: if Fire already has a key it stays, while an unbound Jump takes the
  // preset's key.
  instance->UnpackDictionaryOnlyReplaceUnbound();
  instance->dictionaryKeys.clear();
  instance->dictionaryValues.clear();
  instance->SetupInputArray();
}

void KeelInput::SaveConfiguration() {
  if (!instance) {
    Log::Error("KeelInput: Tried to save configuration without first initializing KeelInput.");
    return;
  }
  try {
    // Serialize throws when the write fails; the error ends here as a log entry, so callers aren't
    // told.
    instance->Serialize(ConfigurationPath());
  } catch (const std::exception& e) {
    Log::Error(std::string("Could not serialize KeelInput configuration data. Exception follows:\n") + e.what());
  }
}

void KeelInput::Serialize(const std::string& path) {
  // Run-time rebinds change only the array, so they must be copied into the map before the lists
  // are built from it.
  SyncDictionaryFromArray();
  dictionaryKeys.clear();
  dictionaryValues.clear();
  for (const auto& [action, axis] : inputAxis) {
    dictionaryKeys.push_back(action);
    dictionaryValues.push_back(axis);
  }
  SerialResult r = WriteXmlFile(path, *this, XmlOptions{XmlEncoding::Utf16, false, true});
  if (!r) throw std::runtime_error(r.message());
}

void KeelInput::UnpackDictionary() {
  // Stops at the shorter list, so an unpaired tail is ignored.
  size_t n = std::min(dictionaryKeys.size(), dictionaryValues.size());
  for (size_t i = 0; i < n; ++i) {
    auto it = inputAxis.find(dictionaryKeys[i]);
    if (it != inputAxis.end()) it->second = dictionaryValues[i];
  }
}

void KeelInput::UnpackDictionaryOnlyReplaceUnbound() {
  size_t n = std::min(dictionaryKeys.size(), dictionaryValues.size());
  for (size_t i = 0; i < n; ++i) {
    auto it = inputAxis.find(dictionaryKeys[i]);
    if (it != inputAxis.end() && !it->second.HasBoundInput()) it->second = dictionaryValues[i];
  }
}

void KeelInput::SetupInputArray() {
  std::vector<Axis> array(static_cast<size_t>(KEY_BINDS_COUNT));
  for (KeyBinds action : allInputs) {
    auto it = inputAxis.find(action);
    if (it == inputAxis.end()) continue;
    // Worked on as a copy; the map keeps its own entry, apart from the unbinding below.
    Axis a = it->second;
    a.DeserializeAxisString();
    // A binding to an unknown engine axis is unbound in the map too, so that a preset's
    // "fill only the unbound actions" fills it.
    if (it->second.useEngineAxis && !a.useEngineAxis) it->second.useEngineAxis = false;
    // Runs after the name is resolved, because the flags depend on the final index.
    a.UpdateBindFlags();
    array[static_cast<size_t>(action)] = a;
  }
  // Replaces the whole array from the map: rebinds not yet copied back by SyncDictionaryFromArray
  // are dropped, and held states restart from those in the map.
  inputAxisArray = std::move(array);
}

void KeelInput::SyncDictionaryFromArray() {
  for (size_t i = 0; i < inputAxisArray.size(); ++i) {
    auto it = inputAxis.find(static_cast<KeyBinds>(i));
    if (it != inputAxis.end()) it->second = inputAxisArray[i];
  }
}

// ---- Per-frame state and queries ---------------------------------------------------------------

KeelInput::Axis* KeelInput::Entry(KeyBinds action) {
  if (!instance) return nullptr;
  size_t i = static_cast<size_t>(action);
  // A negative action would turn into a huge size_t, so this one test covers both ends of the
  // range. Callers get null and answer with 0, false or an empty Axis.
  if (i >= instance->inputAxisArray.size()) return nullptr;
  return &instance->inputAxisArray[i];
}

void KeelInput::Update() {
  if (!instance) return;
  for (Axis& entry : instance->inputAxisArray) {
    Axis a = entry;
    a.Update(instance->scrollEnabled);
    entry = a;
  }
}

void KeelInput::SetScrollEnabled(bool enabled) {
  if (instance) instance->scrollEnabled = enabled;
}

void KeelInput::SetJoystickBindingEnabled(bool enabled) {
  if (instance) instance->allowJoystickBinding = enabled;
}

float KeelInput::GetAxis(KeyBinds action) {
  // Reads the device at the time of the call, not the state stored by Update, and isn't affected
  // by scrollEnabled, which only gates the button state.
  const Axis* a = Entry(action);
  return a ? a->GetValue() : 0.0f;
}

KeelInput::Axis KeelInput::GetInput(KeyBinds action) {
  const Axis* a = Entry(action);
  // Returns a copy, so changing it doesn't rebind the action.
  return a ? *a : Axis{};
}

bool KeelInput::GetButton(KeyBinds action) {
  const Axis* a = Entry(action);
  return a && a->GetButton();
}

bool KeelInput::GetButtonDown(KeyBinds action) {
  const Axis* a = Entry(action);
  return a && a->GetButtonDown();
}

bool KeelInput::GetButtonUp(KeyBinds action) {
  const Axis* a = Entry(action);
  return a && a->GetButtonUp();
}

bool KeelInput::HasInputBound(KeyBinds action) {
  const Axis* a = Entry(action);
  return a && a->HasBoundInput();
}

std::vector<std::string> KeelInput::GetBindableEngineAxes() {
  if (instance && instance->allowJoystickBinding) return {ENGINE_AXES.begin(), ENGINE_AXES.end()};
  // Without joystick binding this leaves three names: the wheel and the two mouse axes.
  return engineAxesNoJoystick;
}

int KeelInput::GetEngineAxisIndex(std::string_view name) {
  // The match is exact and case-sensitive; -1 means unknown, which BindEngineAxis turns into an
  // unbound action.
  for (size_t i = 0; i < ENGINE_AXES.size(); ++i)
    if (ENGINE_AXES[i] == name) return static_cast<int>(i);
  return -1;
}

void KeelInput::BindPositiveKeyCode(KeyBinds action, KeyCode key) {
  if (Axis* a = Entry(action)) a->BindPositiveKeyCode(key);
}

void KeelInput::BindNegativeKeyCode(KeyBinds action, KeyCode key) {
  if (Axis* a = Entry(action)) a->BindNegativeKeyCode(key);
}

void KeelInput::BindEngineAxis(KeyBinds action, const std::string& name, bool invert) {
  if (Axis* a = Entry(action)) a->BindEngineAxis(name, invert);
}

void KeelInput::Reset() {
  // Queries answer 0 or false from here until a new instance has its array set up.
  instance.reset();
  keyCodes.clear();
  allInputs.clear();
  engineAxesNoJoystick.clear();
  AXIS_BUTTON_DEADZONE = 0.3f;
  ignoreNumberRowBinds = false;
}

// ---- Presets ------------------------------------------------------------------------------

void KeelInputPreset::SetDefaultBindings() {
  using K = KeelInput::KeyBinds;
  struct Row {
    K action;
    KeyCode pos;
    KeyCode neg;
    const char* axis;  // engine axis instead of keys
    bool invert;
  };
  static const Row rows[] = {
      {K::Horizontal, KeyCode::D, KeyCode::A, nullptr, false},
      {K::Vertical, KeyCode::W, KeyCode::S, nullptr, false},
      {K::Fire, KeyCode::Mouse0, KeyCode::None, nullptr, false},
      {K::Aim, KeyCode::Mouse1, KeyCode::None, nullptr, false},
      {K::Lean, KeyCode::X, KeyCode::Z, nullptr, false},
      {K::Reload, KeyCode::R, KeyCode::None, nullptr, false},
      {K::Use, KeyCode::E, KeyCode::None, nullptr, false},
      {K::Crouch, KeyCode::C, KeyCode::None, nullptr, false},
      {K::Sprint, KeyCode::LeftShift, KeyCode::None, nullptr, false},
      {K::Jump, KeyCode::Space, KeyCode::None, nullptr, false},
      {K::Weapon1, KeyCode::Alpha1, KeyCode::None, nullptr, false},
      {K::Weapon2, KeyCode::Alpha2, KeyCode::None, nullptr, false},
      {K::Weapon3, KeyCode::Alpha3, KeyCode::None, nullptr, false},
      {K::Weapon4, KeyCode::Alpha4, KeyCode::None, nullptr, false},
      {K::Weapon5, KeyCode::Alpha5, KeyCode::None, nullptr, false},
      {K::NextWeapon, KeyCode::None, KeyCode::None, "Mouse ScrollWheel", false},
      {K::OpenLoadout, KeyCode::L, KeyCode::None, nullptr, false},
      {K::Map, KeyCode::M, KeyCode::None, nullptr, false},
      {K::AimX, KeyCode::None, KeyCode::None, "Mouse X", false},
      {K::AimY, KeyCode::None, KeyCode::None, "Mouse Y", false},
      {K::Kick, KeyCode::F, KeyCode::None, nullptr, false},
      {K::Slowmotion, KeyCode::Backspace, KeyCode::None, nullptr, false},
      {K::CarSteer, KeyCode::D, KeyCode::A, nullptr, false},
      {K::CarThrottle, KeyCode::W, KeyCode::S, nullptr, false},
      {K::HeliPitch, KeyCode::None, KeyCode::None, "Mouse Y", false},
      {K::HeliYaw, KeyCode::D, KeyCode::A, nullptr, false},
      {K::HeliRoll, KeyCode::None, KeyCode::None, "Mouse X", false},
      {K::HeliThrottle, KeyCode::W, KeyCode::S, nullptr, false},
      {K::PlanePitch, KeyCode::None, KeyCode::None, "Mouse Y", false},
      {K::PlaneYaw, KeyCode::D, KeyCode::A, nullptr, false},
      {K::PlaneRoll, KeyCode::None, KeyCode::None, "Mouse X", false},
      {K::PlaneThrottle, KeyCode::W, KeyCode::S, nullptr, false},
      {K::PreviousWeapon, KeyCode::None, KeyCode::None, "Mouse ScrollWheel", true},
      {K::Call, KeyCode::T, KeyCode::None, nullptr, false},
      {K::SquadLeaderKit, KeyCode::Y, KeyCode::None, nullptr, false},
      {K::Goggles, KeyCode::N, KeyCode::None, nullptr, false},
      {K::ThirdPersonToggle, KeyCode::V, KeyCode::None, nullptr, false},
      {K::Countermeasures, KeyCode::G, KeyCode::None, nullptr, false},
      {K::Scoreboard, KeyCode::Tab, KeyCode::None, nullptr, false},
      {K::Prone, KeyCode::LeftControl, KeyCode::None, nullptr, false},
      {K::FireMode, KeyCode::B, KeyCode::None, nullptr, false},
      {K::NextScope, KeyCode::RightBracket, KeyCode::None, nullptr, false},
      {K::PreviousScope, KeyCode::LeftBracket, KeyCode::None, nullptr, false},
      {K::ScopeModifier, KeyCode::LeftAlt, KeyCode::None, nullptr, false},
      {K::Console, KeyCode::BackQuote, KeyCode::None, nullptr, false},
      {K::ReloadScripts, KeyCode::F5, KeyCode::None, nullptr, false},
      {K::AutoHover, KeyCode::H, KeyCode::None, nullptr, false},
  };
  // Catches an action added without a row, though not one listed twice, as only the number of rows
  // is compared.
  static_assert(std::size(rows) == KeelInput::KEY_BINDS_COUNT);
  dictionaryKeys.clear();
  dictionaryValues.clear();
  for (const Row& r : rows) {
    KeelInput::Axis a;
    if (r.axis) {
      // The two weapon-cycling rows share the wheel with opposite signs: a reading of 0.1 gives
      // 0.1 for NextWeapon, which counts as a press, and -0.1 for PreviousWeapon, which doesn't.
      a.BindEngineAxis(r.axis, r.invert);
    } else {
      a.BindPositiveKeyCode(r.pos);
      a.BindNegativeKeyCode(r.neg);
    }
    dictionaryKeys.push_back(r.action);
    dictionaryValues.push_back(a);
  }
}

KeelInputPreset* KeelInputPreset::AddDefault(GameObject* host) {
  // The host must not be null.
  KeelInputPreset* preset = host->AddComponent<KeelInputPreset>();
  preset->SetDefaultBindings();
  return preset;
}

std::string KeelInputPreset::PresetName() const {
  // The game object's name identifies the preset in the log; the component's own name is used only
  // when it has no object.
  if (const GameObject* go = gameObject()) return go->name();
  return name();
}

namespace {
// The run's reset drops the key bindings and their settings.
const bool kKeelInputReset = RunReset::Add("KeelInput", [] {
  KeelInput::Reset();
});
}  // namespace

}  // namespace fp
