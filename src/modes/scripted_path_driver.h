#pragma once
// Walks soldiers along the scripted paths of its object's ScriptedPathGroup: each walker gets a
// seeker on one of the group's paths (the first walker the first path, and so on round the
// paths), the group releases their sync points, and every frame each bot's scripted walk is set
// from its seeker: the step towards the seeker's place, the point it looks at and the stance of
// the node last reached. A walker that reaches its path's last node, dies, takes a seat or gets
// another controller goes back to its own AI. Bots only: the player's soldier is never walked.
#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "modes/scripted_path_seeker.h"

namespace fp {

class Actor;
class AiActorController;

class ScriptedPathDriver : public MonoBehaviour {
 public:
  void Update() override;
  void OnDisable() override;
  // Starts walking the living bots among these soldiers; the number now walking that started
  // here. No path under the group (or no group) is logged as an error naming the object.
  int Walk(const std::vector<Actor*>& actors);
  // Whether the actor walks one of this driver's paths now.
  bool IsWalking(const Actor* actor) const;
  // The soldiers walking now, in the order they started.
  std::vector<Actor*> Walkers() const;

  // The first node walked to (the walker counts as having just left node startNodeIndex - 1).
  int startNodeIndex = 1;
  // The speed of legs whose node gives none, metres per second.
  float defaultSpeed = ScriptedPathNode::DEFAULT_SPEED;
  // The fastest a walker is moved to catch up with its seeker, metres per second.
  float maxCatchUpSpeed = 8.0f;

  template <class V>
  void Reflect(V& v) {
    v("startNodeIndex", startNodeIndex);
    v("defaultSpeed", defaultSpeed);
    v("maxCatchUpSpeed", maxCatchUpSpeed);
  }

 private:
  struct Walker : IScriptedPathSeekerCallbackTarget {
    Ref<Actor> actor;
    Ref<AiActorController> ai;
    std::shared_ptr<ScriptedPathSeeker> seeker;
    // Squad gestures and the melee swing of animation modifiers.
    void OnAnimationTriggered(AnimationModifier::Animation animation) override;
  };
  static void Release(Walker& walker);
  void PlayGroup();

  std::vector<std::shared_ptr<Walker>> walkers_;
};

}  // namespace fp
