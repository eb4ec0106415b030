/*
 * Turns path requests into callbacks that run as posted main-thread work. StartPath numbers each
 * request from an atomic counter and hands the world a closure carrying that number; the answer
 * counts only while the counter still holds it, so cancelling or asking again is just an
 * increment. StartFleePath picks a goal first and then goes through StartPath. Live pathfinders
 * register in one list, whose last entry supplies the default world.
 */
#include "engine/nav/seeker.h"

#include <algorithm>
#include <vector>

#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/time.h"

namespace fp {

namespace {
std::vector<Pathfinder*>& Live() {
  static std::vector<Pathfinder*> live;
  return live;
}
}  // namespace

Pathfinder* Pathfinder::active() { return Live().empty() ? nullptr : Live().back(); }

Pathfinder::Pathfinder() : world_(std::make_unique<NavWorld>(-2)) { Live().push_back(this); }

Pathfinder::Pathfinder(const Pathfinder& other) : Component(other), world_(std::make_unique<NavWorld>(-2)) {
  Live().push_back(this);
}

// current_ is left out so that the copy gets a counter of its own; sharing it would let a request
// on one seeker cancel the other's.
Seeker::Seeker(const Seeker& other)
    : Component(other),
      tagPenalties(other.tagPenalties),
      traversableTags(other.traversableTags),
      exactStartPoint(other.exactStartPoint),
      exactEndPoint(other.exactEndPoint),
      pathCallback(other.pathCallback),
      world_(other.world_) {}

Pathfinder::~Pathfinder() {
  auto& l = Live();
  // With A, B and C live, destroying C makes B active; destroying A leaves C active.
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

NavWorld* Seeker::ResolveWorld() const {
  if (world_) return world_;
  Pathfinder* p = Pathfinder::active();
  return p ? &p->world() : nullptr;
}

void Seeker::StartPath(const Vector3& start, const Vector3& end, int graphMask) {
  StartPath(start, end, nullptr, graphMask);
}

void Seeker::StartPath(const Vector3& start, const Vector3& end, Callback callback, int graphMask) {
  uint64_t id = current_->fetch_add(1) + 1;
  waiting_ = true;
  PathRequest req;
  req.start = start;
  req.end = end;
  req.graphMask = graphMask;
  req.traversableTags = traversableTags;
  req.tagPenalties = tagPenalties;
  req.startMode = exactStartPoint;
  req.endMode = exactEndPoint;
  // The answer is delivered no earlier than the frame after this request.
  int deliverFrame = Time::frameCount() + 1;
  Ref<Seeker> self(this);
  auto token = current_;
  auto deliver = [self, token, id, deliverFrame, callback = std::move(callback)](NavPath&& path) mutable {
    if (token->load() != id) return;  // superseded or cancelled: drop without posting
    MainThread::Post(
        [self, token, id, callback = std::move(callback), path = std::move(path)]() {
          Seeker* s = self.get();
          // Checked again because a newer request or a cancel may come between posting and
          // running. With the counter at 2, the answer to request 1 stops here and leaves waiting_
          // to request 2.
          if (!s || token->load() != id) return;
          // Cleared before the callback, so that a callback which calls StartPath leaves waiting_
          // true for its new request.
          s->waiting_ = false;
          s->lastPath_ = path;
          try {
            if (callback) callback(s->lastPath_);
            else if (s->pathCallback) s->pathCallback(s->lastPath_);
          } catch (...) {
            Log::CurrentException("path callback");
          }
        },
        deliverFrame);
  };
  NavWorld* world = ResolveWorld();
  if (!world) {
    NavPath p;
    p.originalStartPoint = start;
    p.originalEndPoint = end;
    p.errorLog = "No pathfinder in the scene";
    deliver(std::move(p));
    return;
  }
  world->StartPath(std::move(req), std::move(deliver));
}

void Seeker::StartFleePath(const Vector3& start, const Vector3& avoid, int searchLength, int spread, float aimStrength,
                           int graphMask) {
  FleeRequest r;
  r.start = start;
  r.avoid = avoid;
  r.searchLength = searchLength;
  r.spread = spread;
  r.aimStrength = aimStrength;
  r.graphMask = graphMask;
  r.traversableTags = traversableTags;
  r.tagPenalties = tagPenalties;
  NavWorld* world = ResolveWorld();
  if (world) r.seed = world->NextFleeSeed();
  NavNearest goal = world ? world->FindFleeGoal(r) : NavNearest{};
  // Without a start node the ordinary search answers with its error.
  StartPath(start, goal ? goal.position : start, graphMask);
}

void Seeker::CancelCurrentPathRequest() {
  // Moves the counter to a number no request holds: after request 3 it becomes 4, and the next
  // request gets 5.
  current_->fetch_add(1);
  waiting_ = false;
}

void Seeker::OnDestroy() { CancelCurrentPathRequest(); }

}  // namespace fp
