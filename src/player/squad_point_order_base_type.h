#pragma once
// The two kinds of squad order the player points at: a place (PointOrder) or a target
// (TargetOrder). The player's controller calls them and the squad-point marker shows them.
namespace fp {

enum class SquadPointOrderBaseType { PointOrder = 0, TargetOrder = 1 };

}  // namespace fp
