/*
 * Checks the key binding store from three sides: how bindings turn into axis values and button
 * states, how presets and single rebindings change them, and how they survive a trip through the
 * XML file. Button states are worked out at a refresh, so tests feed simulated input, advance a
 * frame and then update the store. Live bindings sit in an array beside a map that a rebinding
 * does not touch until a save. Presets and the file carry the same data as two parallel lists.
 * Reset followed by Initialize plays the part of a program restart.
 */
#include "player/keel_input.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/input.h"
#include "engine/io/file.h"
#include "engine/runtime/log.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

using KB = KeelInput::KeyBinds;
using Axis = KeelInput::Axis;

// The UTF-16 LE bytes of an ASCII text.
std::string Utf16Le(const std::string& ascii, bool bom) {
  // FF FE is the little-endian byte order mark. Each ASCII character then becomes itself and a
  // zero high byte, so A gives 41 00.
  std::string out = bom ? std::string("\xFF\xFE", 2) : std::string();
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

// The bytes are not decoded, so the byte order mark and the zero bytes of UTF-16 stay visible to
// the comparisons.
std::string ReadBytes(const std::string& path) {
  std::vector<uint8_t> b = File::ReadAllBytes(path);
  return std::string(b.begin(), b.end());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::vector<uint8_t> b(bytes.begin(), bytes.end());
  File::WriteAllBytes(path, b);
}

// With None as the negative key the binding works one way only: it reads 0 or 1, never -1.
Axis Keys(KeyCode pos, KeyCode neg = KeyCode::None) {
  Axis a;
  a.BindPositiveKeyCode(pos);
  a.BindNegativeKeyCode(neg);
  return a;
}

// Goes through the bind method rather than setting fields, so the flags that depend on the name
// are set as well, such as the dead zone for a joystick axis.
Axis EngineAxis(const std::string& name, bool invert = false) {
  Axis a;
  a.BindEngineAxis(name, invert);
  return a;
}

// Fixture with an initialised store and one preset that tests fill as they need. No bindings are
// loaded here, so what a test finds bound it has bound or loaded itself.
class KeelInputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    InputSimulator::Clear();
    KeelInput::Initialize();
    preset_ = GameObject::Create("test preset")->AddComponent<KeelInputPreset>();
  }
  void TearDown() override {
    InputSimulator::Clear();
    EngineTest::TearDown();
  }
  // Loads a preset of the given bindings.
  void Bind(std::vector<std::pair<KB, Axis>> binds) {
    // The two lists are matched by position and must be filled in step. Loading a preset keeps the
    // actions it does not list, so a second Bind adds to the first instead of clearing it.
    preset_->dictionaryKeys.clear();
    preset_->dictionaryValues.clear();
    for (auto& [k, a] : binds) {
      preset_->dictionaryKeys.push_back(k);
      preset_->dictionaryValues.push_back(a);
    }
    KeelInput::LoadPreset(*preset_);
  }
  // One frame of input, then the library's refresh (the game manager's first step).
  void Frame() {
    // Step has to come first: it brings in the new input, which Update then turns into pressed,
    // held and released. The other way round, a press would show up a frame late.
    Step();
    KeelInput::Update();
  }
  // Shares its name with the File class. File::Exists and the like still mean the class inside the
  // tests, because name lookup before :: ignores functions.
  std::string File() const { return KeelInput::ConfigurationPath(); }

  KeelInputPreset* preset_ = nullptr;
};

// GetAxis reads the input directly: the cases call Step and Bind but not Update, and still get the
// current value.
TEST_F(KeelInputTest, ValueOfKeyPairsNumberRowAndEngineAxes) {
  struct Case {
    const char* what;
    Axis axis;
    std::vector<KeyCode> held;
    int joyAxis;  // joystick axis set to joyValue (0: none)
    float joyValue;
    bool ignoreNumberRow;
    float expected;
  };
  // The dead zone is 0.3 and its edge counts as inside: 0.3 reads 0, while 0.31 reads the full
  // 0.31, not rescaled. Ignoring the number row affects the positive key only, so Alpha2 as a
  // negative key still gives -1.
  const Case cases[] = {
      {"positive key", Keys(KeyCode::D, KeyCode::A), {KeyCode::D}, 0, 0, false, 1.0f},
      {"negative key", Keys(KeyCode::D, KeyCode::A), {KeyCode::A}, 0, 0, false, -1.0f},
      {"both keys", Keys(KeyCode::D, KeyCode::A), {KeyCode::D, KeyCode::A}, 0, 0, false, 0.0f},
      {"digit with number row on", Keys(KeyCode::Alpha1), {KeyCode::Alpha1}, 0, 0, false, 1.0f},
      {"digit positive ignored", Keys(KeyCode::Alpha1), {KeyCode::Alpha1}, 0, 0, true, 0.0f},
      {"digit negative still reads", Keys(KeyCode::W, KeyCode::Alpha2), {KeyCode::Alpha2}, 0, 0, true, -1.0f},
      {"joy at the dead zone", EngineAxis("Joy Axis 3"), {}, 3, 0.3f, false, 0.0f},
      {"joy past the dead zone", EngineAxis("Joy Axis 3"), {}, 3, 0.31f, false, 0.31f},
      {"joy negative past", EngineAxis("Horizontal Joy"), {}, 1, -0.5f, false, -0.5f},
      {"joy inverted", EngineAxis("Joy Axis 3", true), {}, 3, 0.5f, false, -0.5f},
      {"no dead zone without Joy", EngineAxis("Mouse ScrollWheel"), {}, 0, 0, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputSimulator::Clear();
    KeelInput::ignoreNumberRowBinds = c.ignoreNumberRow;
    for (KeyCode k : c.held) InputSimulator::PressKey(k);
    if (c.joyAxis) InputSimulator::SetJoystickAxis(1, c.joyAxis, c.joyValue);
    Step();
    Bind({{KB::Lean, c.axis}});
    EXPECT_NEAR(KeelInput::GetAxis(KB::Lean), c.expected, 1e-5f);
  }
  KeelInput::ignoreNumberRowBinds = false;
  // A mouse axis is never dead-zoned: the smallest movement reads through.
  KeelInput::AXIS_BUTTON_DEADZONE = 0.99f;
  Bind({{KB::AimX, EngineAxis("Mouse X")}});
  // One unit of movement reads through even with the dead zone raised to 0.99, because a Mouse X
  // binding does not apply it.
  InputSimulator::MoveMouse({1.0f, 0.0f});
  Step();
  EXPECT_GT(KeelInput::GetAxis(KB::AimX), 0.0f);
  EXPECT_FALSE(KeelInput::GetInput(KB::AimX).applyDeadzone);
  EXPECT_TRUE(KeelInput::GetInput(KB::AimX).isMouseAxis);
}

// Pressed and released each last for one refresh, with held in between: Space gives pressed and
// held, then held alone, then released, then nothing.
TEST_F(KeelInputTest, PressedHeldReleasedAcrossRefreshes) {
  Bind({{KB::Jump, Keys(KeyCode::Space)}, {KB::Weapon1, Keys(KeyCode::Alpha1)}});
  InputSimulator::PressKey(KeyCode::Space);
  InputSimulator::PressKey(KeyCode::Alpha1);
  Frame();
  EXPECT_TRUE(KeelInput::GetButtonDown(KB::Jump));
  EXPECT_TRUE(KeelInput::GetButton(KB::Jump));
  Frame();
  EXPECT_FALSE(KeelInput::GetButtonDown(KB::Jump));
  EXPECT_TRUE(KeelInput::GetButton(KB::Jump));
  EXPECT_FALSE(KeelInput::GetButtonUp(KB::Jump));
  // A digit binding stops being held at the next refresh once the number row is ignored.
  KeelInput::ignoreNumberRowBinds = true;
  // Only Space is let go. Alpha1 stays down, and Weapon1 still reports a release, because ignoring
  // the number row ends its hold at the next refresh.
  InputSimulator::ReleaseKey(KeyCode::Space);
  Frame();
  EXPECT_FALSE(KeelInput::GetButton(KB::Jump));
  EXPECT_TRUE(KeelInput::GetButtonUp(KB::Jump));
  EXPECT_TRUE(KeelInput::GetButtonUp(KB::Weapon1));
  Frame();
  EXPECT_FALSE(KeelInput::GetButtonUp(KB::Jump));
}

// Switching scroll off mutes the wheel as a button only; code that reads the axis still sees it
// turn.
TEST_F(KeelInputTest, ScrollBindingsNeverFireWhileScrollIsDisabled) {
  Bind({{KB::NextWeapon, EngineAxis("Mouse ScrollWheel")}});
  KeelInput::SetScrollEnabled(false);
  InputSimulator::Scroll({0.0f, 1.0f});
  Frame();
  EXPECT_GT(KeelInput::GetAxis(KB::NextWeapon), 0.0f);  // the wheel turns ...
  EXPECT_FALSE(KeelInput::GetButton(KB::NextWeapon));    // ... but the button does not
  EXPECT_FALSE(KeelInput::GetButtonDown(KB::NextWeapon));
  KeelInput::SetScrollEnabled(true);
  // A new notch is needed, as the earlier one belonged to the frame before.
  InputSimulator::Scroll({0.0f, 1.0f});
  Frame();
  EXPECT_TRUE(KeelInput::GetButtonDown(KB::NextWeapon));
}

// Rebinds actions over and over to show which parts of a binding a new one clears and which it
// leaves behind.
TEST_F(KeelInputTest, BindOperationsAndFlagsAndLabels) {
  Bind({});
  KeelInput::BindEngineAxis(KB::Aim, "Joy Button 4", true);
  Axis a = KeelInput::GetInput(KB::Aim);
  EXPECT_TRUE(a.useEngineAxis);
  // Found from the axis name. A binding that uses no axis has -1 here, as the key binding below
  // shows.
  EXPECT_EQ(a.engineAxisIndex, 12);
  EXPECT_TRUE(a.applyDeadzone);
  EXPECT_FALSE(a.isMouseAxis);
  // The axis is inverted, so its minus side is the positive direction and the two labels swap
  // signs.
  EXPECT_EQ(a.PositiveLabel(), "Joy Button 4 -");
  EXPECT_EQ(a.NegativeLabel(), "Joy Button 4 +");

  // A key binding clears the axis flags but keeps the name and the other key.
  KeelInput::BindNegativeKeyCode(KB::Aim, KeyCode::Q);
  KeelInput::BindPositiveKeyCode(KB::Aim, KeyCode::LeftShift);
  a = KeelInput::GetInput(KB::Aim);
  EXPECT_FALSE(a.useEngineAxis);
  EXPECT_FALSE(a.invertEngineAxis);
  EXPECT_FALSE(a.applyDeadzone);
  EXPECT_EQ(a.engineAxisIndex, -1);
  // The old name stays in the field, so useEngineAxis and not the name tells whether an axis is
  // bound.
  EXPECT_EQ(a.engineAxis, "Joy Button 4");
  EXPECT_EQ(a.PositiveLabel(), "LeftShift");
  EXPECT_EQ(a.NegativeLabel(), "Q");
  EXPECT_TRUE(KeelInput::HasInputBound(KB::Aim));
  // Fire is not bound in this test: an unbound action has an empty label, not the word None.
  EXPECT_EQ(KeelInput::GetInput(KB::Fire).PositiveLabel(), "");
  EXPECT_FALSE(KeelInput::HasInputBound(KB::Fire));

  // Scroll wheel flag; an unknown name binds nothing.
  KeelInput::BindEngineAxis(KB::Map, "Mouse ScrollWheel", false);
  EXPECT_TRUE(KeelInput::GetInput(KB::Map).isScrollWheel);
  EXPECT_EQ(KeelInput::GetInput(KB::Map).PositiveLabel(), "Mouse ScrollWheel +");
  // Names are matched with their case. A wrong one does not keep the earlier wheel binding either:
  // the action ends up unbound.
  KeelInput::BindEngineAxis(KB::Map, "mouse scrollwheel", false);
  EXPECT_FALSE(KeelInput::HasInputBound(KB::Map));
  EXPECT_FALSE(KeelInput::GetInput(KB::Map).isScrollWheel);

  // Joystick axes are offered only while joystick binding is on.
  EXPECT_EQ(KeelInput::GetBindableEngineAxes(), (std::vector<std::string>{"Mouse ScrollWheel", "Mouse X", "Mouse Y"}));
  KeelInput::SetJoystickBindingEnabled(true);
  // The 3 mouse axes listed above plus 27 joystick axes.
  EXPECT_EQ(KeelInput::GetBindableEngineAxes().size(), 30u);
}

// Applies one preset in two ways. ReplaceMissingBindsWithPreset gives bindings only to actions
// that have none, while LoadPreset overwrites the listed actions and leaves the others alone.
TEST_F(KeelInputTest, LoadPresetReplacesListedActionsReplaceMissingFillsOnlyUnbound) {
  Bind({{KB::Fire, Keys(KeyCode::Mouse0)}, {KB::Jump, Keys(KeyCode::Space)}});
  preset_->dictionaryKeys = {KB::Fire, KB::Reload, KB::Use};
  preset_->dictionaryValues = {Keys(KeyCode::Mouse1), Keys(KeyCode::R)};  // one value short: Use ignored
  KeelInput::ReplaceMissingBindsWithPreset(*preset_);
  EXPECT_EQ(KeelInput::GetInput(KB::Fire).posKeyCode, KeyCode::Mouse0);  // bound: kept
  EXPECT_EQ(KeelInput::GetInput(KB::Reload).posKeyCode, KeyCode::R);     // unbound: filled
  EXPECT_FALSE(KeelInput::HasInputBound(KB::Use));

  // Made before the load, since a capture sees only what is logged during its lifetime.
  LogCapture log;
  KeelInput::LoadPreset(*preset_);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Loading KeelInput preset: test preset"));
  EXPECT_EQ(KeelInput::GetInput(KB::Fire).posKeyCode, KeyCode::Mouse1);  // replaced
  EXPECT_EQ(KeelInput::GetInput(KB::Jump).posKeyCode, KeyCode::Space);   // not listed: kept

  // A rebinding lives in the array until saved; a preset rebuilds the array from the map.
  KeelInput::BindPositiveKeyCode(KB::Jump, KeyCode::J);
  KeelInput::LoadPreset(*preset_);
  EXPECT_EQ(KeelInput::GetInput(KB::Jump).posKeyCode, KeyCode::Space);
}

// Pins the exact bytes of the file, so a change of element order, spacing or encoding shows up
// here, and then reads the file back. The layout is unbroken UTF-16 LE text with a byte order
// mark: all actions first, then all bindings in the same order.
TEST_F(KeelInputTest, SavedFileLayoutAndRoundTrip) {
  Bind({{KB::Horizontal, Keys(KeyCode::D, KeyCode::A)}, {KB::Fire, EngineAxis("Joy Axis 3", true)}});
  KeelInput::BindPositiveKeyCode(KB::Jump, KeyCode::Space);  // array-only change, synced on save
  KeelInput::SaveConfiguration();
  std::string bytes = ReadBytes(File());

  const std::string ns =
      " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";
  const std::string head = "<?xml version=\"1.0\" encoding=\"utf-16\"?><KeelInput" + ns +
                           "><dictionaryKeys><KeyBinds>Horizontal</KeyBinds><KeyBinds>Vertical</KeyBinds>";
  ASSERT_EQ(bytes.substr(0, Utf16Le(head, true).size()), Utf16Le(head, true));
  // An unbound action is still written in full, but without an engineAxis element, as it has no
  // axis name.
  const std::string unbound =
      "<Axis><posKeyCode>None</posKeyCode><negKeyCode>None</negKeyCode><useEngineAxis>false</useEngineAxis>"
      "<invertEngineAxis>false</invertEngineAxis><applyDeadzone>false</applyDeadzone><isMouseAxis>false</isMouseAxis>"
      "</Axis>";
  // Spans the seam between the two lists: AutoHover ends the actions, then come the bindings of
  // Horizontal, Vertical (unbound) and Fire. The axis index is not written; loading finds it again
  // from the name.
  const std::string values =
      "<KeyBinds>AutoHover</KeyBinds></dictionaryKeys><dictionaryValues>"
      "<Axis><posKeyCode>D</posKeyCode><negKeyCode>A</negKeyCode><useEngineAxis>false</useEngineAxis>"
      "<invertEngineAxis>false</invertEngineAxis><applyDeadzone>false</applyDeadzone><isMouseAxis>false</isMouseAxis>"
      "</Axis>" +
      unbound +
      "<Axis><posKeyCode>None</posKeyCode><negKeyCode>None</negKeyCode><engineAxis>Joy Axis 3</engineAxis>"
      "<useEngineAxis>true</useEngineAxis><invertEngineAxis>true</invertEngineAxis><applyDeadzone>true</applyDeadzone>"
      "<isMouseAxis>false</isMouseAxis></Axis>";
  EXPECT_NE(bytes.find(Utf16Le(values, false)), std::string::npos);
  const std::string tail = unbound + "</dictionaryValues></KeelInput>";
  // Guards the subtraction below: the sizes are unsigned and would wrap round if the file were
  // shorter than the expected tail.
  ASSERT_GE(bytes.size(), Utf16Le(tail, false).size());
  EXPECT_EQ(bytes.substr(bytes.size() - Utf16Le(tail, false).size()), Utf16Le(tail, false));
  size_t axes = 0;
  // Moving on by one byte after a match keeps find from returning the same place for ever. The
  // file holds 47 bindings although only three actions are bound, so unbound ones are not left
  // out.
  for (size_t p = 0; (p = bytes.find(Utf16Le("<Axis>", false), p)) != std::string::npos; ++p) ++axes;
  EXPECT_EQ(axes, 47u);

  // Drops the bindings in memory, so what is checked below can only have come from the file.
  KeelInput::Reset();
  KeelInput::Initialize();
  ASSERT_TRUE(KeelInput::LoadUserKeybinds());
  // The lists only carry the data to and from the file, and are empty again once the store has
  // taken it over.
  EXPECT_TRUE(KeelInput::instance->dictionaryKeys.empty());
  Axis fire = KeelInput::GetInput(KB::Fire);
  EXPECT_EQ(fire.engineAxisIndex, 3);
  EXPECT_TRUE(fire.invertEngineAxis);
  EXPECT_EQ(KeelInput::GetInput(KB::Horizontal).negKeyCode, KeyCode::A);
  EXPECT_EQ(KeelInput::GetInput(KB::Jump).posKeyCode, KeyCode::Space);
}

// None of these files gives a single usable binding, so the load as a whole returns false and
// leaves the store unbound. Files with some good entries do load, as the next two tests show.
TEST_F(KeelInputTest, BrokenOrMissingFileFallsBackToTheDefaultsAndRewritesThem) {
  struct Case {
    const char* what;
    std::string content;  // empty: no file
  };
  const std::string ns = " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
  const Case cases[] = {
      {"missing", ""},
      {"unknown action", Utf16Le("<?xml version=\"1.0\" encoding=\"utf-16\"?><KeelInput" + ns +
                                     "><dictionaryKeys><KeyBinds>Fly</KeyBinds></dictionaryKeys></KeelInput>",
                                 true)},
      {"unknown key", "<KeelInput><dictionaryKeys><KeyBinds>Fire</KeyBinds></dictionaryKeys><dictionaryValues><Axis>"
                      "<posKeyCode>Mouse99</posKeyCode></Axis></dictionaryValues></KeelInput>"},
      {"not xml", "garbage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeelInput::Reset();
    // Each round ends by saving the defaults, so the file is removed to let a case with empty
    // content really start without one.
    if (File::Exists(File())) File::Delete(File());
    if (!c.content.empty()) WriteBytes(File(), c.content);
    LogCapture log;
    KeelInput::Initialize();
    ASSERT_FALSE(KeelInput::LoadUserKeybinds());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not deserialize KeelInput configuration file at " + File()));
    EXPECT_FALSE(KeelInput::HasInputBound(KB::Fire));
    // What the options screen does on a failed load.
    preset_->SetDefaultBindings();
    // Into the store first, then to disk, then a restart: the second load must succeed, which
    // shows that the fallback replaced the file as well as the bindings in use.
    KeelInput::LoadPreset(*preset_);
    KeelInput::SaveConfiguration();
    KeelInput::Reset();
    KeelInput::Initialize();
    ASSERT_TRUE(KeelInput::LoadUserKeybinds());
    EXPECT_EQ(KeelInput::GetInput(KB::Vertical).posKeyCode, KeyCode::W);
    EXPECT_EQ(KeelInput::GetInput(KB::AimY).engineAxis, "Mouse Y");
    // The file has no element for this flag, so it must have been set again from the axis name on
    // loading.
    EXPECT_TRUE(KeelInput::GetInput(KB::PreviousWeapon).isScrollWheel);
  }
}

// A readable file with unusable axes still loads, and only the actions concerned lose their
// binding. Two kinds are tried: a name the engine does not know, and an entry that asks for an
// axis but names none.
TEST_F(KeelInputTest, UnknownEngineAxisInTheFileUnbindsTheActionWithAConsoleError) {
  const std::string doc =
      "<KeelInput><dictionaryKeys><KeyBinds>Fire</KeyBinds><KeyBinds>Jump</KeyBinds><KeyBinds>Aim</KeyBinds>"
      "</dictionaryKeys><dictionaryValues>"
      "<Axis><engineAxis>Joy Axis 9</engineAxis><useEngineAxis>true</useEngineAxis></Axis>"
      "<Axis><posKeyCode>Space</posKeyCode><isMouseAxis>true</isMouseAxis></Axis>"
      "<Axis><useEngineAxis>true</useEngineAxis></Axis>"  // an axis without a name
      "</dictionaryValues></KeelInput>";
  // The text has no XML declaration, so the byte order mark is what shows the encoding.
  WriteBytes(File(), Utf16Le(doc, true));
  LogCapture log;
  ASSERT_TRUE(KeelInput::LoadUserKeybinds());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Joy Axis 9"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);  // the unknown name and the nameless axis
  EXPECT_FALSE(KeelInput::HasInputBound(KB::Fire));
  EXPECT_FALSE(KeelInput::HasInputBound(KB::Aim));
  EXPECT_EQ(KeelInput::GetInput(KB::Jump).posKeyCode, KeyCode::Space);
  EXPECT_FALSE(KeelInput::GetInput(KB::Jump).isMouseAxis);  // recomputed, not read
  // The start-up then fills the unbound action from the defaults.
  preset_->SetDefaultBindings();
  // Only gaps are filled, so a binding read from the file takes precedence over the default.
  KeelInput::ReplaceMissingBindsWithPreset(*preset_);
  EXPECT_EQ(KeelInput::GetInput(KB::Fire).posKeyCode, KeyCode::Mouse0);
  EXPECT_EQ(KeelInput::GetInput(KB::Jump).posKeyCode, KeyCode::Space);
}

// Actions and bindings are paired by position, nine against seven, so Prone (7) and Reload (8)
// have nothing to pair with. Entries 0 and 4 are good and survive; each of the others is refused
// with a warning that names its position, counted from 0.
TEST_F(KeelInputTest, BadEntriesAreRefusedOneByOneTheRestKeptAndTheDamagedFileKeptAside) {
  const std::string doc =
      "<KeelInput><dictionaryKeys><KeyBinds>Fire</KeyBinds><KeyBinds>Jetpack</KeyBinds><KeyBinds>Jump</KeyBinds>"
      "<KeyBinds>99</KeyBinds><KeyBinds>Aim</KeyBinds><KeyBinds>Fire</KeyBinds><KeyBinds>Crouch</KeyBinds>"
      "<KeyBinds>Prone</KeyBinds><KeyBinds>Reload</KeyBinds></dictionaryKeys><dictionaryValues>"
      "<Axis><posKeyCode>F</posKeyCode></Axis>"           // kept
      "<Axis><posKeyCode>J</posKeyCode></Axis>"           // unknown action
      "<Axis><posKeyCode>99999</posKeyCode></Axis>"       // key code out of range
      "<Axis><posKeyCode>K</posKeyCode></Axis>"           // action number out of range
      "<Axis><posKeyCode>Mouse1</posKeyCode><negKeyCode>Q</negKeyCode></Axis>"  // kept
      "<Axis><posKeyCode>G</posKeyCode></Axis>"           // Fire a second time
      "<Axis><useEngineAxis>maybe</useEngineAxis></Axis>"  // not a boolean
      "</dictionaryValues></KeelInput>";  // Prone and Reload: actions without a binding
  preset_->SetDefaultBindings();
  // The same damage twice: the first round sets the file aside as .bad, and the second finds that
  // name taken and uses .bad.2.
  for (const char* copy : {".bad", ".bad.2"}) {
    SCOPED_TRACE(copy);
    WriteBytes(File(), Utf16Le(doc, true));
    KeelInput::Reset();
    KeelInput::Initialize();
    LogCapture log;
    // Keeps the expected warnings off the console while the capture still receives them.
    Log::SetEcho(false);
    ASSERT_TRUE(KeelInput::LoadUserKeybinds());
    Log::SetEcho(true);
    // F and not G: of two entries for the same action the first wins, and the later one is refused
    // as entry 5.
    EXPECT_EQ(KeelInput::GetInput(KB::Fire).posKeyCode, KeyCode::F);
    EXPECT_EQ(KeelInput::GetInput(KB::Aim).negKeyCode, KeyCode::Q);
    EXPECT_FALSE(KeelInput::HasInputBound(KB::Jump));
    EXPECT_FALSE(KeelInput::HasInputBound(KB::Crouch));
    for (int entry : {1, 2, 3, 5, 6, 7, 8})
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "entry " + std::to_string(entry) + " is refused")) << entry;
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "entry 0 is refused"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "entry 4 is refused"));
    // The damaged file is kept, and never over an earlier copy.
    EXPECT_EQ(ReadBytes(File() + copy), Utf16Le(doc, true));
    // The damaged file is moved, not copied, so nothing stands at the usual path until the save
    // below.
    EXPECT_FALSE(File::Exists(File()));
    // The start-up fills the gaps from the defaults and writes the repaired file.
    KeelInput::ReplaceMissingBindsWithPreset(*preset_);
    // Has to follow the filling of the gaps, or the refused actions would be saved as unbound.
    KeelInput::SaveConfiguration();
    KeelInput::Reset();
    KeelInput::Initialize();
    // The repaired file mixes both sources: F for Fire comes from the damaged file, Space for Jump
    // from the defaults.
    ASSERT_TRUE(KeelInput::LoadUserKeybinds());
    EXPECT_EQ(KeelInput::GetInput(KB::Fire).posKeyCode, KeyCode::F);
    EXPECT_EQ(KeelInput::GetInput(KB::Jump).posKeyCode, KeyCode::Space);
    EXPECT_TRUE(File::Exists(File()));
  }
  // The first copy still holds the damaged text after the second round has made its own.
  EXPECT_EQ(ReadBytes(File() + ".bad"), Utf16Le(doc, true));
  // A save that a crash cut short leaves a temporary file; the next load removes it.
  std::string orphan = std::filesystem::path(File()).parent_path() / ".keybinds.xml.tmp-Ab12Cd";
  // The leftover lies in the folder of the configuration file. It has to be removed and not read:
  // the load below still succeeds from the real file.
  WriteBytes(orphan, "<half");
  KeelInput::Reset();
  KeelInput::Initialize();
  ASSERT_TRUE(KeelInput::LoadUserKeybinds());
  EXPECT_FALSE(File::Exists(orphan));
}

// SetUp has already initialised the store, so Reset comes first. Saving and loading must each log
// an error and return normally, and the failed load must not create the store by the way.
TEST_F(KeelInputTest, SavingOrLoadingWithoutInitializeLogsAndWritesNothing) {
  KeelInput::Reset();
  LogCapture log;
  KeelInput::SaveConfiguration();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "KeelInput: Tried to save configuration without first initializing KeelInput."));
  EXPECT_FALSE(File::Exists(File()));
  EXPECT_FALSE(KeelInput::LoadUserKeybinds());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not load KeelInput user keybinds, exception follows:"));
  EXPECT_FALSE(KeelInput::IsInitialized());
  // Queries before the store exists read as unbound.
  KeelInput::Update();
  EXPECT_FALSE(KeelInput::GetButton(KB::Fire));
  EXPECT_EQ(KeelInput::GetAxis(KB::Fire), 0.0f);
}

}  // namespace
}  // namespace fp::test
