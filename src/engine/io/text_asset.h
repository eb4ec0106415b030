#pragma once
// A packaged data file's bytes, held by a level component (a cache that comes with a level).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fp {

struct TextAsset {
  std::string name;  // the file it came from, for messages
  std::vector<uint8_t> bytes;

  // Reads the file; throws IoError naming it when it cannot be read or is larger than maxBytes
  // (nothing beyond the limit is read).
  static std::shared_ptr<TextAsset> Load(const std::string& path, uint64_t maxBytes);
};

}  // namespace fp
