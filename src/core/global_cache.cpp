/*
 * Finds the main camera through an installed function and remembers it for the current frame, and
 * owns the shared blood particle pool. The run's reset clears both but keeps the installed lookup.
 */
#include "core/global_cache.h"

#include "engine/runtime/run_reset.h"
#include "engine/runtime/time.h"

namespace fp {

namespace {
// A function-local static is built on first call, so the lookup can be installed even during
// static initialisation.
GlobalCache::MainCameraLookup& Lookup() {
  static GlobalCache::MainCameraLookup lookup;
  return lookup;
}
}  // namespace

namespace {
constexpr int BLOOD_PARTICLE_POOL_SIZE = 30;
}  // namespace

GameOjbectPoolLite GlobalCache::bloodParticle{BLOOD_PARTICLE_POOL_SIZE};

void GlobalCache::SetMainCameraLookup(MainCameraLookup lookup) {
  Lookup() = std::move(lookup);
  // The cached camera came from the previous lookup; dropping it makes the next request ask the
  // new one, even within the same frame.
  cachedMainCamera.reset();
}

Component* GlobalCache::mainCameraCache() {
  int frame = Time::frameCount();
  // A null result is not remembered: while no camera is found, every call in the frame runs the
  // lookup again.
  if (frame != cachedFrame || !cachedMainCamera) {
    cachedMainCamera = Ref<Component>(Lookup() ? Lookup()() : nullptr);
    cachedFrame = frame;
  }
  return cachedMainCamera.get();
}

void GlobalCache::CleanWhenLevelChanged() { bloodParticle.Clean(); }

namespace {
// The run's reset forgets the cached camera.
const bool kGlobalCacheReset = RunReset::Add("GlobalCache", [] {
  GlobalCache::cachedMainCamera.reset();
  GlobalCache::cachedFrame = 0;
  // Drops the references without destroying the objects, unlike Clean, which destroys each one
  // that still exists.
  GlobalCache::bloodParticle.queue.clear();
  GlobalCache::bloodParticle.size = BLOOD_PARTICLE_POOL_SIZE;
});
}  // namespace

}  // namespace fp
