/*
 * Converts between key numbers and member names in both directions, and checks and builds key
 * numbers. Numbers below 330 take their names from a table filled on first use, while joystick
 * numbers from 330 to 509 have theirs computed from a joystick and a button. IsKeyCode decides
 * which numbers exist; KeyCodeName asks it first, and ParseKeyCode and FpDescribeEnum build on
 * KeyCodeName, so a new member below 330 needs a table entry here as well as its enumerator.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>

#include "engine/object/reflect.h"

namespace fp {
namespace {

// Names of the members below 330 (everything but the joystick buttons).
const std::array<std::string_view, 330>& BaseNames() {
  // Built once, on the first call. The views point at string literals, so they stay valid for the
  // whole run.
  static const std::array<std::string_view, 330> names = [] {
    // Slots that are never set stay empty, and an empty slot is what marks a number as having no
    // member.
    std::array<std::string_view, 330> n{};
    auto set = [&n](int v, std::string_view s) { n[static_cast<size_t>(v)] = s; };
    set(0, "None"); set(8, "Backspace"); set(9, "Tab"); set(12, "Clear"); set(13, "Return");
    set(19, "Pause"); set(27, "Escape"); set(32, "Space"); set(33, "Exclaim"); set(34, "DoubleQuote");
    set(35, "Hash"); set(36, "Dollar"); set(37, "Percent"); set(38, "Ampersand"); set(39, "Quote");
    set(40, "LeftParen"); set(41, "RightParen"); set(42, "Asterisk"); set(43, "Plus"); set(44, "Comma");
    set(45, "Minus"); set(46, "Period"); set(47, "Slash");
    static const char* alpha[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                  "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
    for (int i = 0; i < 10; ++i) set(48 + i, alpha[i]);
    set(58, "Colon"); set(59, "Semicolon"); set(60, "Less"); set(61, "Equals"); set(62, "Greater");
    set(63, "Question"); set(64, "At"); set(91, "LeftBracket"); set(92, "Backslash");
    set(93, "RightBracket"); set(94, "Caret"); set(95, "Underscore"); set(96, "BackQuote");
    static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    // Letters sit at the lower-case ASCII codes, so "A" is 97 and 65 to 90 stay empty.
    for (int i = 0; i < 26; ++i) set(97 + i, letters[i]);
    set(123, "LeftCurlyBracket"); set(124, "Pipe"); set(125, "RightCurlyBracket"); set(126, "Tilde");
    set(127, "Delete");
    static const char* keypad[] = {"Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4",
                                   "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9"};
    for (int i = 0; i < 10; ++i) set(256 + i, keypad[i]);
    set(266, "KeypadPeriod"); set(267, "KeypadDivide"); set(268, "KeypadMultiply");
    set(269, "KeypadMinus"); set(270, "KeypadPlus"); set(271, "KeypadEnter"); set(272, "KeypadEquals");
    set(273, "UpArrow"); set(274, "DownArrow"); set(275, "RightArrow"); set(276, "LeftArrow");
    set(277, "Insert"); set(278, "Home"); set(279, "End"); set(280, "PageUp"); set(281, "PageDown");
    static const char* fkeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
                                  "F9", "F10", "F11", "F12", "F13", "F14", "F15"};
    for (int i = 0; i < 15; ++i) set(282 + i, fkeys[i]);
    set(300, "Numlock"); set(301, "CapsLock"); set(302, "ScrollLock"); set(303, "RightShift");
    set(304, "LeftShift"); set(305, "RightControl"); set(306, "LeftControl"); set(307, "RightAlt");
    set(308, "LeftAlt"); set(309, "RightCommand"); set(310, "LeftCommand"); set(311, "LeftWindows");
    set(312, "RightWindows"); set(313, "AltGr"); set(315, "Help"); set(316, "Print");
    set(317, "SysReq"); set(318, "Break"); set(319, "Menu");
    static const char* mouse[] = {"Mouse0", "Mouse1", "Mouse2", "Mouse3", "Mouse4", "Mouse5", "Mouse6"};
    for (int i = 0; i < 7; ++i) set(323 + i, mouse[i]);
    return n;
  }();
  return names;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because std::tolower is undefined for negative values, which a plain char can
  // hold.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

// The range test must come before the table lookup, which has no bounds check. From 330 up there
// are no gaps: nine groups of 20 buttons end at 509.
bool IsKeyCode(int v) {
  if (v < 0 || v >= KEY_CODE_MAX) return false;
  if (v >= 330) return true;
  return !BaseNames()[static_cast<size_t>(v)].empty();
}

std::string KeyCodeName(KeyCode code) {
  int v = static_cast<int>(code);
  if (!IsKeyCode(v)) return {};
  if (v < 330) return std::string(BaseNames()[static_cast<size_t>(v)]);
  // For 395, rel is 65, which gives joystick 3 and button 5, so "Joystick3Button5". Group 0 stands
  // for any joystick and has no number in its name.
  int rel = v - 330;
  int joystick = rel / JOYSTICK_BUTTON_COUNT;
  int button = rel % JOYSTICK_BUTTON_COUNT;
  if (joystick == 0) return "JoystickButton" + std::to_string(button);
  return "Joystick" + std::to_string(joystick) + "Button" + std::to_string(button);
}

// Tries the table, then the two aliases, then the joystick names. On failure out is left
// unchanged. An alias does not survive a round trip: "RightApple" parses to 309, which KeyCodeName
// writes as "RightCommand".
bool ParseKeyCode(std::string_view name, KeyCode& out) {
  const auto& names = BaseNames();
  for (size_t i = 0; i < names.size(); ++i) {
    // Empty slots are skipped so that an empty name cannot match a gap.
    if (!names[i].empty() && EqualsNoCase(names[i], name)) {
      out = static_cast<KeyCode>(i);
      return true;
    }
  }
  // Aliases: same numbers as the Command keys.
  if (EqualsNoCase(name, "RightApple")) { out = KeyCode::RightApple; return true; }
  if (EqualsNoCase(name, "LeftApple")) { out = KeyCode::LeftApple; return true; }
  // Builds a string for each candidate, so an unknown name costs the full scan of 180 names.
  for (int v = 330; v < KEY_CODE_MAX; ++v) {
    if (EqualsNoCase(KeyCodeName(static_cast<KeyCode>(v)), name)) {
      out = static_cast<KeyCode>(v);
      return true;
    }
  }
  return false;
}

// Joystick 2, button 5 gives 330 + 40 + 5 = 375. Arguments out of range give None.
KeyCode JoystickButton(int joystick, int button) {
  if (joystick < 0 || joystick > 8 || button < 0 || button >= JOYSTICK_BUTTON_COUNT) return KeyCode::None;
  return static_cast<KeyCode>(330 + joystick * JOYSTICK_BUTTON_COUNT + button);
}

// The pointer is never read; its type only selects this overload.
const EnumInfo& FpDescribeEnum(KeyCode*) {
  static const EnumInfo info = [] {
    EnumInfo e;
    e.typeName = "KeyCode";
    // Walks numbers rather than names, so each number is listed once and the Apple aliases do not
    // appear.
    for (int v = 0; v < KEY_CODE_MAX; ++v) {
      if (!IsKeyCode(v)) continue;
      std::string name = KeyCodeName(static_cast<KeyCode>(v));
      if (!name.empty()) e.members.emplace_back(v, std::move(name));
    }
    return e;
  }();
  return info;
}

}  // namespace fp
