#pragma once
// Base64 with the standard alphabet and '=' padding (RFC 4648 section 4).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

class Base64 {
 public:
  static std::string Encode(std::span<const uint8_t> data);
  // Throws IoError naming the offset of the first character that is not canonical Base64: a
  // character outside the alphabet, a length that is not a multiple of 4, misplaced padding, or
  // padding bits that are not zero.
  static std::vector<uint8_t> Decode(std::string_view text);
};

}  // namespace fp
