#pragma once
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/runtime/routine.h"

namespace fp {

class Animator;

// A soldier on the campaign page, moving now and then.
class CampaignActor : public MonoBehaviour {
 public:
  Ref<Animator> animator;

  void Awake() override;
  void Start() override;

 private:
  Routine IdleRoutine();
};

}  // namespace fp
