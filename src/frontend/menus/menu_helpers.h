#pragma once
// Small helpers the menu pages share.
#include "engine/object/object.h"

namespace fp {

class GameObject;
class TeamInfo;

// Shows or hides the object, when there is one.
void SetActiveIfAny(const Ref<GameObject>& go, bool on);
// The equipment of team 0 or 1 held by the game manager; none without a game manager.
TeamInfo* TeamEquipment(int team);

}  // namespace fp
