#pragma once
// The halloween spirit track: a glowing trail of crumbs along walkable navigation paths from a
// spawn point to a hidden scroll, revealed step by step as the player follows it. With all six
// scrolls collected, on the one map of build index 7, a sequence of up to three trails is laid
// instead, the last one ending at a fixed spot.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/math/vector3.h"
#include "engine/nav/seeker.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace fp {

class GameObject;
struct NavPath;

// One laid trail, owned by the track.
struct TrailSegment {
  static constexpr float REVEAL_STEP = 0.5f;
  static constexpr float REVEAL_SPEED = 4.0f;
  static constexpr float FINISH_SPEED = 10.0f;
  static constexpr float FINISH_DISTANCE = 30.0f;
  static constexpr float REVEAL_DISTANCE = 6.0f;

  TrailSegment() = default;
  TrailSegment(std::vector<Vector3> path, float length);

  // One frame of the reveal: a player within 6 m (flat) of the head pushes the target on, the
  // revealed length follows it; true when the end object is due now (the caller places it).
  bool Step(const Vector3* player, float deltaTime);

  std::vector<Vector3> path;
  std::vector<float> trackDistance;
  std::shared_ptr<Material> material;
  Ref<GameObject> rendererObject;
  float progress = 0.0f;
  int progressIndex = 0;
  float targetProgress = 4.0f;
  float pathLength = 0.0f;
  Ref<GameObject> endTemplate;
  bool endSpawned = false;
};

class SpiritTrack : public SingletonComponent<SpiritTrack, SingletonRule::LastWins> {
 public:
  static constexpr int MAX_TRACKS = 3;
  static constexpr float NODE_EXCLUSION_RADIUS = 60.0f;
  static constexpr int MAX_CRUMB_GROUPS = 1820;
  static constexpr int VERTICES_PER_CRUMB = 12;
  static constexpr int CRUMBS_PER_GROUP = 3;
  static constexpr float CRUMB_HEIGHT = 5.0f;
  static constexpr float GROUND_RAY = 25.0f;
  static constexpr int CRUMB_MASK = 2232321;
  static constexpr int SCROLL_COUNT = 6;
  static constexpr int SEQUENCE_SCENE_INDEX = 7;
  // Failed paths restart the planning at most this many times; then no trail is laid.
  static constexpr int MAX_PLAN_RETRIES = 5;
  static inline const Vector3 FINAL_TARGET{992.7f, 318.66f, 974.73f};

  // A possible trail end: a navigation node's position, surface, area and tag.
  struct Candidate {
    Vector3 position;
    int64_t surface = 0;
    uint32_t area = 0;
    uint32_t tag = 0;
  };
  // Nodes in the start's area, not underwater, farther than 60 m from the start; sorted by
  // surface, smallest first, and the smallest 70 % dropped.
  static std::vector<Candidate> FilterCandidates(const std::vector<Candidate>& nodes, uint32_t startArea,
                                                 const Vector3& start);
  // The first uncollected index going from `startIndex` with wrap-around over n; when all are
  // collected, the last index tried.
  static int ChooseScroll(const std::array<bool, SCROLL_COUNT>& collected, int n, int startIndex);
  static std::array<bool, SCROLL_COUNT> GetScrolls();
  static bool HasAllScrolls();

  // A ray straight down from the origin; fills the hit point.
  using GroundRay = std::function<bool(const Vector3& origin, Vector3& hit)>;
  // The crumb mesh of a path (vertices in world space) and its length; `groups` gets the number
  // of crumb groups placed.
  static std::shared_ptr<Mesh> BuildCrumbMesh(const std::vector<Vector3>& path, const GroundRay& ray, float& length,
                                              int* groups = nullptr);
  static bool PhysicsGroundRay(const Vector3& origin, Vector3& hit);

  void Start() override;
  void Update() override;
  // Sets up candidates from the level's navigation and plans (logged and disabled on failure).
  void Setup();
  // Plans with the given candidates and start (the set-up's last step; tests call it directly).
  void Plan();
  void PlanNextTrail();
  void OnPath(const NavPath& path);
  void BuildTrails();
  void NextTrack();
  // Picks a random remaining candidate and removes those within 60 m of it; false when none.
  bool TakeCandidate(Vector3& out);

  std::array<Vector3, MAX_TRACKS> targets{};
  std::array<std::vector<Vector3>, MAX_TRACKS> paths;
  std::vector<TrailSegment> tracks;
  std::vector<Candidate> candidateNodes;
  std::vector<Candidate> remainingNodes;
  Vector3 startPosition;
  Ref<Seeker> seeker;
  std::shared_ptr<Material> crumbMaterial;
  std::vector<Ref<GameObject>> scrollTemplates;
  std::vector<Ref<GameObject>> sequenceTemplates;
  bool sequenceMode = false;
  int scrollIndex = 0;
  int currentTrack = -1;
  int trackCount = 1;
  int planRetries = 0;
  bool planningStopped = false;
  // -1: the active scene's build index.
  int sceneIndexOverride = -1;
  // Answers paths synchronously when set (tests); otherwise the seeker is asked.
  std::function<void(const Vector3&, const Vector3&)> pathRequest;

  template <class V>
  void Reflect(V& v) {
    v("scrollTemplates", scrollTemplates);
    v("sequenceTemplates", sequenceTemplates);
  }

 private:
  void FindPath(const Vector3& from, const Vector3& to);
  void ShowTrack(int index, bool shown);
};

}  // namespace fp
