#include "ai/squad.h"

#include <algorithm>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "ai/ai_actor_controller.h"
#include "engine/object/game_object.h"
#include "vehicles/vehicle.h"

namespace fp {

Squad* Squad::Create(const std::vector<ActorController*>& members) {
  Squad* squad = GameObject::Create("Squad")->AddComponent<Squad>();
  for (ActorController* m : members) squad->AddMember(m);
  return squad;
}

ActorController* Squad::Leader() const {
  for (const Ref<ActorController>& m : members)
    if (m) return m.get();
  return nullptr;
}

int Squad::Team() const {
  ActorController* leader = Leader();
  return leader && leader->actor ? leader->actor->team : -1;
}

bool Squad::HasPlayerLeader() const {
  ActorController* leader = Leader();
  return leader && leader->actor && !leader->actor->aiControlled;
}

bool Squad::NoAiMemberHasPath() const {
  for (const Ref<ActorController>& m : members) {
    ActorController* c = m.get();
    if (c && c->actor && c->actor->aiControlled && c->HasPath()) return false;
  }
  return true;
}

void Squad::AddMember(ActorController* member) {
  if (!member) return;
  if (Squad* old = member->GetSquad(); old && old != this) old->DropMember(member);
  if (std::find(members.begin(), members.end(), Ref<ActorController>(member)) == members.end())
    members.emplace_back(member);
  member->ChangeToSquad(this);
}

void Squad::DropMember(ActorController* member) {
  std::erase(members, Ref<ActorController>(member));
  if (member && member->GetSquad() == this) member->OnDroppedFromSquad();
  if (!Leader()) {
    DropSquadVehicleClaim();
    if (gameObject()) Object::Destroy(gameObject());
  }
}

void Squad::JoinSquad(Squad* other) {
  if (!other || other == this) return;
  const std::vector<Ref<ActorController>> moving = members;
  for (const Ref<ActorController>& m : moving)
    if (m) other->AddMember(m.get());
}

void Squad::DropSquadVehicleClaim() {
  if (Vehicle* v = squadVehicle.get(); v && v->claimingSquad.get() == this) v->DropSquadClaim();
  squadVehicle.reset();
}

void Squad::ExitVehicle() {
  Vehicle* v = squadVehicle.get();
  for (const Ref<ActorController>& m : members)
    if (m && m->actor && v && v->SeatsActor(m->actor.get())) m->actor->LeaveSeat(false);
  DropSquadVehicleClaim();
}

void Squad::SetAlert(bool alertMembers) {
  isAlert = true;
  if (!alertMembers) return;
  const std::vector<Ref<ActorController>> current = members;
  for (const Ref<ActorController>& m : current)
    if (auto* bot = dynamic_cast<AiActorController*>(m.get())) bot->SetAlert();
}

Vector3 Squad::GetFollowerPosition(const AiActorController* member) const {
  const ActorController* leader = Leader();
  if (leader && leader->actor) return leader->actor->Position();
  return member && member->actor ? member->actor->Position() : Vector3();
}

}  // namespace fp
