#pragma once
// The cover point cache: a level's cover points as one MS-NRBF object graph (a root
// "CoverPointList" whose "entries" array holds one "CoverPointList+Entry" per point). The same
// bytes are a packaged level's cover cache, the file of the cache-generation mode and the map
// file's cover blob. Whether a point is taken is not stored.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ai/cover_point.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace fp {

class Transform;
struct TextAsset;

struct CoverPointList {
  // The library record's module name; readers match classes by name only.
  static constexpr const char* LIBRARY = "Flagpoint.Game";
  // A cache never holds more points than this; a stream claiming more is refused.
  static constexpr size_t MAX_ENTRIES = 1u << 20;

  struct Entry {
    float px = 0, py = 0, pz = 0;
    float qx = 0, qy = 0, qz = 0, qw = 1;
    CoverPoint::Type type = CoverPoint::Type::Crouch;
    uint8_t coverage = 0;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> entries;

  CoverPointList() = default;
  explicit CoverPointList(const std::vector<CoverPoint*>& points);

  std::vector<uint8_t> ToBytes() const;
  // Throws IoError naming what is wrong: anything but the fixed record layout is refused.
  static CoverPointList FromBytes(std::span<const uint8_t> bytes);

  // A "Cover Point" object per entry, in order, under `parent`.
  std::vector<CoverPoint*> Instantiate(Transform* parent) const;

  // Stream forms: errors propagate.
  static std::vector<uint8_t> Serialize(const std::vector<CoverPoint*>& points);
  static std::vector<CoverPoint*> Deserialize(Transform* parent, std::span<const uint8_t> bytes);
  // File and asset forms: any error is logged and gives false. The file is written to a
  // temporary file and renamed over the old one, so a failed write leaves the old file whole
  // and a shorter cache never keeps an old tail.
  static bool Serialize(const std::vector<CoverPoint*>& points, const std::string& path);
  static bool Deserialize(Transform* parent, const TextAsset& asset);
};

}  // namespace fp
