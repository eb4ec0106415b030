/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time, through a
 * 24-bit value. Decoding uses a reverse table built at compile time from the encoding alphabet, so
 * the two directions cannot disagree.
 */
#include "engine/io/base64.h"

#include <array>

#include "engine/io/io_error.h"

namespace fp {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Entries stay -1 for characters outside the alphabet, '=' included, which is how Decode notices
// stray padding.
constexpr std::array<int8_t, 256> DecodeTable() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(ALPHABET[i])] = static_cast<int8_t>(i);
  return t;
}

constexpr auto DECODE = DecodeTable();

[[noreturn]] void Bad(const std::string& why, size_t offset) {
  throw IoError("Base64 decode: " + why + " at offset " + std::to_string(offset));
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> data) {
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= data.size(); i += 3) {
    uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    out += ALPHABET[v >> 18];
    out += ALPHABET[(v >> 12) & 63];
    out += ALPHABET[(v >> 6) & 63];
    out += ALPHABET[v & 63];
  }
  size_t rest = data.size() - i;
  if (rest > 0) {
    // One or two bytes remain, and the missing low bits stay zero. The single byte 0x4D gives
    // indexes 19 and 16, hence "TQ==".
    uint32_t v = data[i] << 16;
    if (rest == 2) v |= data[i + 1] << 8;
    out += ALPHABET[v >> 18];
    out += ALPHABET[(v >> 12) & 63];
    out += rest == 2 ? ALPHABET[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0)
    throw IoError("Base64 decode: the length " + std::to_string(text.size()) + " is not a multiple of 4");
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int pad = 0;
    // Only the last group may be padded, and its third character counts only if the fourth is '='
    // too. In "TQ=A" pad stays 0, so the '=' is reported at offset 2.
    if (last) pad = (text[i + 3] == '=') + (text[i + 3] == '=' && text[i + 2] == '=');
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text[i + k];
      if (k >= 4 - pad) continue;  // the trailing '=' checked above
      int8_t d = DECODE[static_cast<uint8_t>(c)];
      if (d < 0) Bad(c == '=' ? "misplaced padding" : "a character outside the alphabet", i + k);
      v |= static_cast<uint32_t>(d) << (18 - 6 * k);
    }
    // Bits that no output byte uses must be zero, so each byte sequence has one accepted spelling:
    // "TQ==" decodes to 0x4D, but "TR==" leaves 0x1000 and is refused.
    if ((pad == 1 && (v & 0xFF) != 0) || (pad == 2 && (v & 0xFFFF) != 0)) Bad("padding bits that are not zero", i);
    out.push_back(static_cast<uint8_t>(v >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(v >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(v));
  }
  return out;
}

}  // namespace fp
