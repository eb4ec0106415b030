/*
 * Keeps the list of clickables and the active groups, and switches colliders to match whenever
 * either changes. Clickables join through registration, and the main camera passes in a
 * viewpoint's groups when it activates one.
 */
#include "campaign/ui/clickable_manager.h"

#include <algorithm>

#include "campaign/ui/command_room_clickable.h"

namespace fp {

void ClickableManager::RegisterClickable(CommandRoomClickable* clickable) {
  ClickableManager* m = instance.get();
  if (!m || !clickable) return;
  m->clickables.emplace_back(clickable);
  // Syncing at once gives a late arrival the right state without waiting for the next group
  // change.
  SyncColliders(clickable);
}

void ClickableManager::OnClickableGroupsChanged(const std::vector<int>& groups) {
  ClickableManager* m = instance.get();
  if (!m) return;
  // Must be stored before the loop, because SyncColliders reads it back through
  // IsClickableGroupActive.
  m->currentClickableGroups = groups;
  for (const Ref<CommandRoomClickable>& c : m->clickables)
    if (c) SyncColliders(c.get());
}

bool ClickableManager::IsClickableGroupActive(int group) {
  const ClickableManager* m = instance.get();
  return m && std::find(m->currentClickableGroups.begin(), m->currentClickableGroups.end(), group) != m->currentClickableGroups.end();
}

bool ClickableManager::IsAnyClickableGroupActive(const std::vector<int>& groups) {
  return std::any_of(groups.begin(), groups.end(), [](int g) { return IsClickableGroupActive(g); });
}

void ClickableManager::SyncColliders(CommandRoomClickable* clickable) {
  if (!clickable) return;
  if (IsClickableGroupActive(clickable->clickableGroup)) clickable->ActivateColliders();
  else clickable->DeactivateColliders();
}

}  // namespace fp
