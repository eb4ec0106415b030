#pragma once
// Texts of the enumerations stored in map files: a value is written by its name; reading takes
// the exact name (letter case included) or the decimal text of a defined value. Any other text,
// a number that names no value among them, raises std::invalid_argument, so a map file cannot
// hand an undefined vehicle, turret, team or box type to the game.
#include <charconv>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fp {

template <class E>
class EnumEncoder {
 public:
  EnumEncoder(std::initializer_list<std::pair<const char*, E>> values) : values_(values) {}

  std::string Encode(E value) const {
    for (const auto& [name, v] : values_)
      if (v == value) return name;
    return std::to_string(static_cast<long long>(value));
  }

  E Decode(std::string_view text) const {
    for (const auto& [name, v] : values_)
      if (text == name) return v;
    long long number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (!text.empty() && ec == std::errc() && ptr == end)
      for (const auto& [name, v] : values_)
        if (static_cast<long long>(v) == number) return v;
    throw std::invalid_argument("Requested value '" + std::string(text) + "' was not found.");
  }

 private:
  std::vector<std::pair<const char*, E>> values_;
};

}  // namespace fp
