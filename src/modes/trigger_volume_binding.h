#pragma once
// Links a trigger volume to the level's triggered components as data: it registers the volume on
// its object with the actor registry once the match has started (again should the registry start
// anew), and whenever soldiers of its team come
// into the empty volume it fires its named trigger. In the scripted mode the trigger goes through
// the mode (as a script's would); in any other match it goes to every triggered component of the
// scene, found when the binding starts.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class TriggerVolume;
class TriggeredComponent;

class TriggerVolumeBinding : public MonoBehaviour {
 public:
  static constexpr int ANY_TEAM = -1;

  void Start() override;
  void Update() override;
  // Fires the trigger now; the number of components that handled it.
  int Fire();
  // Living soldiers of the binding's team inside the volume at the registry's last refresh (0
  // before the volume is registered).
  int SoldiersInside() const;

  // The trigger's name (case does not matter).
  std::string trigger;
  // Whose soldiers set it off: 0, 1 (any team but 0) or ANY_TEAM.
  int team = ANY_TEAM;
  // How many times it has fired.
  int timesFired = 0;

  template <class V>
  void Reflect(V& v) {
    v("trigger", trigger);
    v("team", team);
  }

 private:
  Ref<TriggerVolume> volume_;
  std::vector<Ref<TriggeredComponent>> targets_;
  int lastInside_ = 0;
};

}  // namespace fp
