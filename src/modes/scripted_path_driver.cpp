/*
 * Makes bots follow scripted paths by letting a seeker run along the path and steering the bot
 * after it. Walk pairs each usable bot with a path and a seeker, and hands the seekers to the
 * group on the same object. Each frame Update advances the seekers and writes velocity, look point
 * and stance into the bot's scriptedWalk. A walker that finishes or can no longer continue is
 * released, and the group is then played again with the seekers that remain.
 */
#include "modes/scripted_path_driver.h"

#include <algorithm>

#include "actors/actor.h"
#include "ai/ai_actor_controller.h"
#include "core/extensions.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "modes/scripted_path.h"
#include "modes/scripted_path_group.h"
#include "vehicles/seat.h"

namespace fp {

namespace {

ActorStance StanceOf(ScriptedPathNode::Stance s) {
  switch (s) {
    case ScriptedPathNode::Stance::Crouched: return ActorStance::Crouch;
    case ScriptedPathNode::Stance::Prone: return ActorStance::Prone;
    default: return ActorStance::Stand;
  }
}

}  // namespace

void ScriptedPathDriver::Walker::OnAnimationTriggered(AnimationModifier::Animation animation) {
  Actor* a = actor.get();
  if (!a) return;
  switch (animation) {
    case AnimationModifier::Animation::SquadHail: a->EmoteHail(); break;
    case AnimationModifier::Animation::SquadRegroup: a->EmoteRegroup(); break;
    case AnimationModifier::Animation::SquadHalt: a->EmoteHalt(); break;
    case AnimationModifier::Animation::SquadMove: a->EmoteMove(); break;
    case AnimationModifier::Animation::MeleeSwing: a->EmoteSwing(); break;
  }
}

int ScriptedPathDriver::Walk(const std::vector<Actor*>& actors) {
  ScriptedPathGroup* group = GetComponent<ScriptedPathGroup>();
  if (!group) {
    Log::Error(gameObject()->name() + ": a scripted path driver needs a ScriptedPathGroup on its object");
    return 0;
  }
  group->FindPaths();
  std::vector<ScriptedPath*> paths;
  for (const Ref<ScriptedPath>& p : group->paths)
    if (p) paths.push_back(p.get());
  if (paths.empty()) {
    Log::Error(gameObject()->name() + ": the scripted path group has no path to walk");
    return 0;
  }
  int started = 0;
  for (Actor* a : actors) {
    if (!a || a->dead || !a->aiControlled || a->seat || IsWalking(a)) continue;
    auto* ai = dynamic_cast<AiActorController*>(a->controller.get());
    if (!ai) continue;
    auto walker = std::make_shared<Walker>();
    walker->actor = a;
    walker->ai = ai;
    // The seeker gets a plain pointer to its walker for callbacks. Walkers are held by shared_ptr,
    // so that address stays valid when walkers_ grows or erases other entries.
    walker->seeker = std::make_shared<ScriptedPathSeeker>(walker.get());
    // Paths are dealt out in turn by the number started, not by the place in the list: with 2
    // paths the bots get 0, 1, 0, and a skipped actor uses up no path.
    ScriptedPath* path = paths[static_cast<size_t>(started) % paths.size()];
    path->UpdateTransformMatrix();
    // The start index is held between 1 and the node count: on a path of 5 nodes, 0 becomes 1 and
    // 9 becomes 5. The inner max keeps the upper bound at 1 for an empty path, since clamp needs
    // low <= high.
    walker->seeker->SetPath(path, a->Position(), a->transform()->rotation(),
                            std::clamp(startNodeIndex, 1, std::max(1, path->GetNodeCount())));
    // A seeker that did not start leaves the bot untouched, because scriptedWalk is written only
    // after this check.
    if (!walker->seeker->isTraversingPath) continue;
    ai->scriptedWalk.active = true;
    ai->scriptedWalk.velocity = Vector3();
    ai->scriptedWalk.lookAtPoint = walker->seeker->position;
    ai->scriptedWalk.stance = StanceOf(walker->seeker->stance);
    walkers_.push_back(std::move(walker));
    ++started;
  }
  if (started > 0) PlayGroup();
  return started;
}

// Passes the full current set of seekers, so bots added by a later Walk share one group with those
// already walking.
void ScriptedPathDriver::PlayGroup() {
  ScriptedPathGroup* group = GetComponent<ScriptedPathGroup>();
  if (!group) return;
  std::vector<std::shared_ptr<ScriptedPathSeeker>> seekers;
  for (const auto& w : walkers_) seekers.push_back(w->seeker);
  if (seekers.empty()) group->Stop();
  else group->Play(std::move(seekers));
}

std::vector<Actor*> ScriptedPathDriver::Walkers() const {
  std::vector<Actor*> out;
  for (const auto& w : walkers_)
    if (Actor* a = w->actor.get()) out.push_back(a);
  return out;
}

bool ScriptedPathDriver::IsWalking(const Actor* actor) const {
  for (const auto& w : walkers_)
    if (actor && w->actor.get() == actor) return true;
  return false;
}

void ScriptedPathDriver::Release(Walker& walker) {
  if (walker.seeker) walker.seeker->Stop();
  AiActorController* ai = walker.ai.get();
  if (!ai) return;
  // The walk state is reset before the new path is requested, so the bot is back under its own
  // control when it plans.
  ai->scriptedWalk = AiActorController::ScriptedWalk{};
  // The bot's own path was planned from where the walk began.
  if (ai->HasPath()) ai->Repath();
}

void ScriptedPathDriver::Update() {
  if (walkers_.empty()) return;
  const float dt = Time::deltaTime();
  // The step below divides by dt, so a paused frame has to leave here.
  if (dt <= 0.0f) return;
  bool dropped = false;
  for (auto it = walkers_.begin(); it != walkers_.end();) {
    Walker& w = **it;
    Actor* a = w.actor.get();
    AiActorController* ai = w.ai.get();
    // A bot that died, took a seat, was destroyed or got another controller ends its walk before
    // the seeker advances.
    if (!a || !ai || a->dead || a->seat || a->controller.get() != ai || !w.seeker->isTraversingPath) {
      Release(w);
      it = walkers_.erase(it);
      dropped = true;
      continue;
    }
    ScriptedPathSeeker& s = *w.seeker;
    s.Update(dt, defaultSpeed);
    // The velocity is what would close the gap to the seeker in one frame: 0.1 m behind at dt 0.02
    // gives 5 m/s. The cap below stops a bot that fell far behind from darting to catch up.
    Vector3 step = Extensions::ToGround(s.position - a->Position()) / dt;
    if (step.magnitude() > maxCatchUpSpeed) step = step.normalized() * maxCatchUpSpeed;
    ai->scriptedWalk.velocity = step;
    ai->scriptedWalk.lookAtPoint = s.lookAtPoint + Vector3(0.0f, 1.5f, 0.0f);
    ai->scriptedWalk.stance = StanceOf(s.stance);
    // The seeker can reach the end during this very update, so the bot is released in the same
    // frame.
    if (!s.isTraversingPath) {
      Release(w);
      it = walkers_.erase(it);
      dropped = true;
      continue;
    }
    ++it;
  }
  // Done once after the loop, however many walkers were dropped; with none left this stops the
  // group.
  if (dropped) PlayGroup();
}

void ScriptedPathDriver::OnDisable() {
  for (auto& w : walkers_) Release(*w);
  // Cleared before PlayGroup, which then finds no seekers and stops the group.
  walkers_.clear();
  PlayGroup();
}

}  // namespace fp
