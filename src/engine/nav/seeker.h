#pragma once
// Scene components over a NavWorld: the Pathfinder owns the level's world (graphs and worker
// threads); a Seeker asks it for paths and hears the answer on the main thread in a later frame.
#include <array>
#include <memory>

#include "engine/nav/nav_world.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/runtime/std_function.h"

namespace fp {

class Pathfinder : public Component {
 public:
  // The most recently created live pathfinder (the level's).
  static Pathfinder* active();
  Pathfinder();
  // A copy starts with a world of its own, empty: graphs are built or loaded for each level.
  Pathfinder(const Pathfinder& other);
  ~Pathfinder() override;
  template <class V>
  void Reflect(V&) {}
  NavWorld& world() { return *world_; }
  // -2 or -1: one worker per core; 0: searches run inside StartPath (answers still come a frame later).
  void SetThreadCount(int count) { world_->SetThreadCount(count); }

 private:
  std::unique_ptr<NavWorld> world_;
};

class Seeker : public Component {
 public:
  using Callback = std::function<void(const NavPath&)>;

  Seeker() = default;
  // A copy has the settings and no request of its own in flight (nor the original's).
  Seeker(const Seeker& other);

  template <class V>
  void Reflect(V& v) {
    ReflectProperty(v, "tagPenalties", std::vector<int>(tagPenalties.begin(), tagPenalties.end()),
                    [this](const std::vector<int>& p) {
                      tagPenalties.fill(0);
                      for (size_t i = 0; i < p.size() && i < tagPenalties.size(); ++i) tagPenalties[i] = p[i];
                    });
    v("traversableTags", traversableTags);
    v("exactStartPoint", exactStartPoint);
    v("exactEndPoint", exactEndPoint);
  }

  // Added to the cost of entering a node with tag t (cost units: 1000 per metre).
  std::array<int, 32> tagPenalties{};
  // Bit t set: nodes tagged t may be walked on.
  int traversableTags = -1;
  PathEndMode exactStartPoint = PathEndMode::ClosestOnNode;
  PathEndMode exactEndPoint = PathEndMode::ClosestOnNode;
  // Called with every finished path (unless StartPath was given its own callback).
  Callback pathCallback;

  // World to search in; defaults to Pathfinder::active()'s.
  void SetWorld(NavWorld* world) { world_ = world; }
  // Starts a search; the answer arrives on the main thread in a later frame. A new request or
  // destroying the seeker drops the answer of the previous one.
  void StartPath(const Vector3& start, const Vector3& end, int graphMask = -1);
  void StartPath(const Vector3& start, const Vector3& end, Callback callback, int graphMask = -1);
  // A path away from `avoid` (see FleeRequest): the flee search picks the end here, the path to
  // it is searched and answered like StartPath's.
  void StartFleePath(const Vector3& start, const Vector3& avoid, int searchLength, int spread, float aimStrength,
                     int graphMask = -1);
  void CancelCurrentPathRequest();
  // True when no request is waiting for its answer.
  bool IsDone() const { return !waiting_; }
  const NavPath& lastPath() const { return lastPath_; }

  void OnDestroy() override;

 private:
  NavWorld* ResolveWorld() const;
  NavWorld* world_ = nullptr;
  // Number of the request whose answer is wanted; shared with answers in flight.
  std::shared_ptr<std::atomic<uint64_t>> current_ = std::make_shared<std::atomic<uint64_t>>(0);
  bool waiting_ = false;
  NavPath lastPath_;
};

// Member names for documents and the editor.
FP_REFLECT_ENUM(PathEndMode, Original, ClosestOnNode, NodeCenter)

}  // namespace fp
