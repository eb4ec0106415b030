#pragma once
// The name a user types for a level, checked before it becomes a path: it must stay one plain
// file name directly inside the level folder on every platform the level may travel to.
#include <string>

namespace fp {

struct MapFileName {
  enum class Verdict { Ok, Empty, Invalid };

  // Blanks, tabs and dots trimmed from both ends.
  static std::string Trim(const std::string& typed);
  // Empty: nothing but blanks, tabs and dots. Invalid: a path separator, a character some file
  // system refuses (: * ? " < > | and control codes), a device name (CON, PRN, AUX, NUL,
  // COM0..COM9, LPT0..LPT9, CONIN$, CONOUT$, in any case, alone or before an extension), or the
  // autosave slots' prefix, whose files the autosave overwrites.
  static Verdict Check(const std::string& typed);
  static bool IsDeviceName(const std::string& name);
};

}  // namespace fp
