#pragma once
// The command room's register of clickables: switches each clickable's colliders on exactly while
// its group is one of the groups the current viewpoint shows.
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class CommandRoomClickable;

class ClickableManager : public SingletonComponent<ClickableManager, SingletonRule::LastWins> {
 public:
  std::vector<Ref<CommandRoomClickable>> clickables;
  std::vector<int> currentClickableGroups{0};

  // All of these work on the instance; without one they do nothing (and no group is active).
  static void RegisterClickable(CommandRoomClickable* clickable);
  static void OnClickableGroupsChanged(const std::vector<int>& groups);
  static bool IsClickableGroupActive(int group);
  static bool IsAnyClickableGroupActive(const std::vector<int>& groups);
  static void SyncColliders(CommandRoomClickable* clickable);
};

}  // namespace fp
