/*
 * Answers what a technology costs, whether a team may unlock it, and which unlockable one to draw
 * at random. Parents are indices into the tree's own entry list and each entry points back at its
 * tree, so copying or moving a tree must relink the entries before their prices are read. What a
 * team has unlocked is asked of TechManager and not kept here.
 */
#include "campaign/tech_tree.h"

#include <algorithm>

#include "campaign/tech_manager.h"
#include "engine/math/random.h"

namespace fp {

std::array<int, ConquestTeamResources::RESOURCES_MAX_COUNT> TechTreeEntry::GetResourceTransactionAmount() const {
  std::array<int, ConquestTeamResources::RESOURCES_MAX_COUNT> amounts{};
  const ResourceType currency = techTree ? techTree->defaultPriceResource : ResourceType::Research;
  auto slot = [](ResourceType t) { return static_cast<size_t>(t); };
  if (slot(currency) < amounts.size()) amounts[slot(currency)] = price;
  // Costs overwrite and do not add up: a price of 10 Research with an additional 25 Research gives
  // 25, not 35.
  for (const ResourceAmount& cost : additionalCosts)
    if (slot(cost.type) < amounts.size()) amounts[slot(cost.type)] = cost.amount;
  return amounts;
}

TechTree& TechTree::operator=(const TechTree& other) {
  if (this == &other) return *this;
  name = other.name;
  defaultPriceResource = other.defaultPriceResource;
  entries = other.entries;
  viewportSize = other.viewportSize;
  OnAfterLoad();
  return *this;
}

TechTree& TechTree::operator=(TechTree&& other) noexcept {
  if (this == &other) return *this;
  name = std::move(other.name);
  defaultPriceResource = other.defaultPriceResource;
  entries = std::move(other.entries);
  viewportSize = other.viewportSize;
  // The moved entries still point at the source tree until this relinks them.
  OnAfterLoad();
  return *this;
}

void TechTree::OnAfterLoad() {
  for (TechTreeEntry& e : entries) e.techTree = this;
}

int TechTree::IndexOf(const TechTreeEntry* entry) const {
  // Membership goes by address, so a copy of an entry gives -1.
  if (!entry || entries.empty() || entry < &entries.front() || entry > &entries.back()) return -1;
  return static_cast<int>(entry - &entries.front());
}

bool TechTree::IsAvailableForUnlock(int team, const TechTreeEntry* entry) const {
  if (!entry || TechManager::IsEntryUnlocked(team, *entry)) return false;
  // Tested before membership and parents, so neither can block such an entry.
  if (entry->alwaysAvailable) return true;
  if (IndexOf(entry) < 0) return false;
  for (int parent : entry->parents) {
    // A parent index outside the list makes the entry unavailable.
    if (parent < 0 || parent >= static_cast<int>(entries.size())) return false;
    if (!TechManager::IsEntryUnlocked(team, entries[static_cast<size_t>(parent)])) return false;
  }
  return true;
}

const TechTreeEntry* TechTree::GetRandomAvailableEntry(int team) const {
  std::vector<int> candidates(entries.size());
  for (size_t i = 0; i < candidates.size(); ++i) candidates[i] = static_cast<int>(i);
  while (!candidates.empty()) {
    const int pick = Random::Range(0, static_cast<int>(candidates.size()));
    const TechTreeEntry* entry = &entries[static_cast<size_t>(candidates[static_cast<size_t>(pick)])];
    if (IsAvailableForUnlock(team, entry)) return entry;
    // The list holds entry indices, so erasing keeps the rest right: {0, 1, 2} without position 1
    // is {0, 2}.
    candidates.erase(candidates.begin() + pick);
  }
  return nullptr;
}

void TechTree::UpdateViewportSize() {
  if (entries.empty()) {
    viewportSize = Vector2(100.0f, 100.0f);
    return;
  }
  // Starting at zero ignores negative positions. Entries at (400, 50) and (120, 260) give (700,
  // 560).
  Vector2 size(0.0f, 0.0f);
  for (const TechTreeEntry& e : entries) {
    size.x = std::max(size.x, e.position.x);
    size.y = std::max(size.y, e.position.y);
  }
  viewportSize = Vector2(size.x + VIEWPORT_MARGIN, size.y + VIEWPORT_MARGIN);
}

}  // namespace fp
