#pragma once
// Zip archives read as untrusted input (content bundles a modder packs with an ordinary zip tool).
// Every file of the archive is read into memory at once, within limits checked before anything is
// allocated: the archive's size, its number of entries, each entry's declared size, the total of
// the declared sizes and each entry's compression ratio (a zip bomb), and every entry's name (no
// absolute path, no "..", no drive letter or backslash, at most maxDepth folders deep). A refused
// or damaged archive throws IoError with a message naming the archive, the entry and the fault.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace fp {

struct ArchiveLimits {
  uint64_t maxArchiveBytes = uint64_t{256} << 20;
  size_t maxEntries = 4096;
  uint64_t maxEntryBytes = uint64_t{64} << 20;
  uint64_t maxTotalBytes = uint64_t{256} << 20;
  // Entries above this size may inflate at most maxRatio times their packed size.
  uint64_t ratioCheckFromBytes = uint64_t{1} << 20;
  uint64_t maxRatio = 100;
  int maxDepth = 16;
  size_t maxNameLength = 512;
};

class Archive {
 public:
  struct Entry {
    std::string name;  // "/"-separated path inside the archive
    std::vector<uint8_t> data;
  };
  // The files of the archive (folders left out) in the archive's order.
  static std::vector<Entry> ReadZip(const std::filesystem::path& path, const ArchiveLimits& limits = {});
  // The same for an archive in memory; `source` names it in errors.
  static std::vector<Entry> ReadZip(std::span<const uint8_t> bytes, const std::string& source,
                                    const ArchiveLimits& limits = {});
  // Whether an entry name is a plain relative path (the rule above); `why` says what is wrong.
  static bool IsSafeEntryName(const std::string& name, int maxDepth, std::string& why);
};

}  // namespace fp
