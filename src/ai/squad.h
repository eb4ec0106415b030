#pragma once
// A squad: soldiers that move and ride together under the first member, their leader. This holds
// what the vehicles rely on so far: the members, the vehicle the squad claims, joining another
// squad, leaving the claimed vehicle, and a bot forming a squad of its own. A squad is a component
// on its own scene object, so a vehicle's reference to it reads as none once it is gone.
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class ActorController;
class AiActorController;
class Vehicle;

class Squad : public MonoBehaviour {
 public:
  // A new squad of the given members, each moved out of its old squad.
  static Squad* Create(const std::vector<ActorController*>& members);

  ActorController* Leader() const;
  // The leader's team, -1 without a leader.
  int Team() const;
  // The player leads the squad.
  bool HasPlayerLeader() const;
  void AddMember(ActorController* member);
  // The member leaves; a squad left without members is removed.
  void DropMember(ActorController* member);
  // Every member moves into the other squad; this squad is removed.
  void JoinSquad(Squad* other);
  // The claim on the squad's vehicle is given up.
  void DropSquadVehicleClaim();
  // Every member seated in the claimed vehicle gets out, and the claim is given up.
  void ExitVehicle();
  // The squad turns alert, and with `alertMembers` every AI member too.
  void SetAlert(bool alertMembers);
  // Where a follower walks: the leader's position until formations exist.
  Vector3 GetFollowerPosition(const AiActorController* member) const;
  bool AllowTakeTemporaryCover() const { return true; }

  // No AI member has a path to walk right now.
  bool NoAiMemberHasPath() const;

  std::vector<Ref<ActorController>> members;
  Ref<Vehicle> squadVehicle;
  bool isAlert = true;
  // Followers walk after the leader.
  bool shouldFollow = true;
  // A member's path registered a smoke screen for the squad's advance.
  bool smokeTargetSet = false;
};

}  // namespace fp
