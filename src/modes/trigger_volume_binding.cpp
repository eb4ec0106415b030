/*
 * Watches the head count of one volume and turns its change from empty to occupied into a named
 * trigger. Update waits for the match, registers the volume, and from then on compares each new
 * count with lastInside_. Fire can also be called directly and leaves lastInside_ alone.
 */
#include "modes/trigger_volume_binding.h"

#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "modes/game_mode_base.h"
#include "modes/scripted_mode.h"
#include "modes/trigger_volume.h"
#include "modes/triggered_component.h"

namespace fp {

void TriggerVolumeBinding::Start() {
  volume_ = GetComponent<TriggerVolume>();
  if (!volume_) Log::Error(gameObject()->name() + ": a trigger volume binding needs a TriggerVolume on its object");
  if (trigger.empty()) Log::Error(gameObject()->name() + ": a trigger volume binding names no trigger");
  targets_.clear();
  for (TriggeredComponent* c : FindObjectsOfType<TriggeredComponent>()) targets_.emplace_back(c);
}

int TriggerVolumeBinding::SoldiersInside() const {
  const TriggerVolume* v = volume_.get();
  // GetTeamCount throws for a volume the registry has no state for, so index and state are checked
  // first.
  if (!v || !v->IsRegisteredActorTrigger() || !ActorManager::TriggerState(v->registryIndex)) return 0;
  if (team == ANY_TEAM) return v->GetTeamCount(0) + v->GetTeamCount(1);
  return v->GetTeamCount(team);
}

void TriggerVolumeBinding::Update() {
  TriggerVolume* v = volume_.get();
  // The registry's trigger lists are made when the match starts (with its game mode).
  if (!v || trigger.empty() || !GameManager::IsIngame() || !ActorManager::instance || !GameModeBase::instance) return;
  // A registry started again since has dropped the volume: register it anew.
  if (v->IsRegisteredActorTrigger() && !ActorManager::TriggerState(v->registryIndex)) v->registryIndex = -1;
  if (!v->IsRegisteredActorTrigger()) {
    v->RegisterActorTrigger();
    // Counting restarts from empty, so soldiers already standing in the volume set the trigger off
    // at the first count that shows them.
    lastInside_ = 0;
    return;  // the registry counts the soldiers inside from its next refresh
  }
  const int inside = SoldiersInside();
  // Counts of 0, 2, 3, 0, 1 fire twice, at the 2 and at the 1; soldiers joining an occupied volume
  // fire nothing.
  if (inside > 0 && lastInside_ == 0) Fire();
  lastInside_ = inside;
}

int TriggerVolumeBinding::Fire() {
  ++timesFired;
  int handled = 0;
  if (dynamic_cast<ScriptedMode*>(GameModeBase::instance.get())) {
    handled = ScriptedMode::Trigger(trigger);
  } else {
    const int hash = TriggeredComponent::TriggerHash(trigger);
    for (const Ref<TriggeredComponent>& ref : targets_)
      if (TriggeredComponent* c = ref.get()) handled += c->OnGlobalTrigger(hash) ? 1 : 0;
  }
  Log::Info(gameObject()->name() + " fired \"" + trigger + "\" (" + std::to_string(handled) + " handled)");
  return handled;
}

}  // namespace fp
