#pragma once
// GZip streams (RFC 1952). Decompress never inflates more than the caller's limit: a stream that
// would grow beyond it is an error, so a small hostile file cannot claim unbounded memory.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace fp {

class GZip {
 public:
  // level 0 (store) .. 9 (smallest); -1 is zlib's default.
  static std::vector<uint8_t> Compress(std::span<const uint8_t> data, int level = -1);
  // Inflates every member of the stream. Throws IoError when the input is not gzip, is corrupt
  // or truncated, or when the output would exceed maxOutputBytes.
  static std::vector<uint8_t> Decompress(std::span<const uint8_t> gzipData, size_t maxOutputBytes);
};

}  // namespace fp
