#pragma once
// A component of a scripted level that listens to named global triggers: the scripted mode hands
// every trigger's hash to OnGlobalTrigger, and a component listening to that name (in any case)
// runs its handler. The base handler writes one debug line.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"

namespace fp {

class TriggeredComponent : public MonoBehaviour {
 public:
  // The trigger hash of a name: the hash of its lower-cased form, so case never matters.
  static int TriggerHash(std::string_view name);

  // Fills triggerHashes from triggers.
  void Awake() override;
  // Runs the handler for each listened name with this hash (a name listened twice runs twice);
  // only the first with onlyTriggerOnce. False when nothing matched or the one trigger was used.
  bool OnGlobalTrigger(int hash);
  virtual void HandleTrigger(int index);

  std::vector<std::string> triggers;
  bool onlyTriggerOnce = false;
  std::vector<int> triggerHashes;
  bool hasTriggered = false;

  template <class V>
  void Reflect(V& v) {
    v("triggers", triggers);
    v("onlyTriggerOnce", onlyTriggerOnce);
  }
};

}  // namespace fp
