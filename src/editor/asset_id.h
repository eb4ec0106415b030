#pragma once
// The id of a packaged asset in map files and stored properties: its GUID text, compared exactly.
// AssetId::empty has no text at all; an id with the empty text still counts as a value.
#include <functional>
#include <optional>
#include <string>

namespace fp {

struct AssetId {
  std::optional<std::string> guid;

  static const AssetId empty;
  bool HasValue() const { return *this != empty; }
  bool operator==(const AssetId& o) const = default;
};

inline const AssetId AssetId::empty{};

}  // namespace fp

template <>
struct std::hash<fp::AssetId> {
  size_t operator()(const fp::AssetId& id) const noexcept {
    return id.guid ? std::hash<std::string>{}(*id.guid) : 0x9e3779b9u;
  }
};
