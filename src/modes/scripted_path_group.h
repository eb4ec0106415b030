#pragma once
// Releases the synchronisation points of a set of seekers: once per frame while playing, a sync
// number opens when every traversing seeker heading for a sync point of that number stands at it.
// The group never moves seekers or gives them paths; its owner does both.
#include <cstdint>
#include <memory>
#include <bitset>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class ScriptedPath;
class ScriptedPathSeeker;

class ScriptedPathGroup : public MonoBehaviour {
 public:
  void Update() override;
  // The active paths on this object and all its descendants.
  void FindPaths();
  void Play(std::vector<std::shared_ptr<ScriptedPathSeeker>> seekers);
  void Stop();
  // Passes the number to every seeker, in order.
  void Synchronize(uint8_t syncNumber);
  // The release pass; stops the group when no seeker walks or the pass throws (logged).
  void SynchronizeSeekers();

  // Sets of sync numbers, one bit per byte value: reused every frame without allocating.
  std::bitset<256> waitingSyncNumbers, pendingSyncNumbers;
  bool isPlaying = false;
  std::vector<std::shared_ptr<ScriptedPathSeeker>> seekers;
  std::vector<Ref<ScriptedPath>> paths;

  template <class V>
  void Reflect(V&) {}
};

}  // namespace fp
