#pragma once
// A technology tree: entries with a price, parent entries and the id that buying them unlocks.
// Trees are content documents (content/campaign/); an entry's parents are indices into the same
// tree's entry list. Every entry points back at its tree (set after loading and on every copy).
#include <array>
#include <string>
#include <vector>

#include "campaign/conquest_team_resources.h"
#include "campaign/resource_type.h"
#include "engine/math/vector2.h"

namespace fp {

class TechTree;

class TechTreeEntry {
 public:
  static constexpr const char* TYPE_NAME = "TechTreeEntry";

  TechTreeEntry() = default;
  explicit TechTreeEntry(const Vector2& position) : position(position) {}

  // All 16 slots 0, then the tree's price currency set to `price`, then each additional cost set
  // to its amount (an additional cost in the price's own currency replaces the price).
  std::array<int, ConquestTeamResources::RESOURCES_MAX_COUNT> GetResourceTransactionAmount() const;

  Vector2 position;
  std::vector<int> parents;
  bool alwaysAvailable = false;
  std::string name;
  std::string description;
  // The icon's texture name (the tech tree window draws it).
  std::string icon;
  int price = 10;
  std::vector<ResourceAmount> additionalCosts;
  std::string techId;
  // The owning tree; not part of the document.
  const TechTree* techTree = nullptr;

  template <class V>
  void Reflect(V& v) {
    v("position", position);
    v("parents", parents);
    v("alwaysAvailable", alwaysAvailable);
    v("name", name);
    v("description", description);
    v("icon", icon);
    v("price", price);
    v("additionalCosts", additionalCosts);
    v("techId", techId);
  }
};

class TechTree {
 public:
  static constexpr float VIEWPORT_MARGIN = 300.0f;
  static constexpr const char* TYPE_NAME = "TechTree";

  TechTree() = default;
  TechTree(const TechTree& other) { *this = other; }
  TechTree& operator=(const TechTree& other);
  TechTree(TechTree&& other) noexcept { *this = std::move(other); }
  TechTree& operator=(TechTree&& other) noexcept;

  // The hook after loading: every entry's tree is this one.
  void OnAfterLoad();

  // False when already unlocked for the team; true when always available; false for an entry of
  // another tree; else whether every parent is unlocked (no parents: available).
  bool IsAvailableForUnlock(int team, const TechTreeEntry* entry) const;
  // Draws candidate entries uniformly (the shared random stream) and drops each one that is not
  // available until one is; null when none is left.
  const TechTreeEntry* GetRandomAvailableEntry(int team) const;
  void UpdateViewportSize();
  // The index of an entry of this tree, or -1.
  int IndexOf(const TechTreeEntry* entry) const;

  // The document's own name (its file name), for messages.
  std::string name;
  ResourceType defaultPriceResource = ResourceType::Research;
  std::vector<TechTreeEntry> entries;
  Vector2 viewportSize;

  template <class V>
  void Reflect(V& v) {
    v("defaultPriceResource", defaultPriceResource);
    v("entries", entries);
    v("viewportSize", viewportSize);
  }
};

}  // namespace fp
