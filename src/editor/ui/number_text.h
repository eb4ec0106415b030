#pragma once
// Number texts of the editor's value widgets: a number written in a widget's display format, and
// the two ways typed numbers are read.
#include <optional>
#include <string>
#include <string_view>

namespace fp {

struct NumberText {
  // `format` is a display format: empty or "G" for the general form (up to seven significant
  // digits, no trailing zeros), "0" for a whole number, "0.0", "0.00" ... or "F1", "F2" ... for
  // that many decimals. An unknown format falls back to the general form.
  static std::string Format(float value, std::string_view format = {});
  // Ordinary parsing: the whole text (blanks around it allowed) must be a number.
  static std::optional<float> Parse(std::string_view text);
  // Lenient parsing: blanks trimmed, then only digits, the first point and a leading minus kept;
  // what is left is read as a number, 0 when it does not read ("1.2.3" is 1.23, "12,5" is 125,
  // "1e5" is 15, "-" and "abc" are 0).
  static float ParseLenient(std::string_view text);
};

}  // namespace fp
