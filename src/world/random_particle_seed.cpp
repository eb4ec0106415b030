#include "world/random_particle_seed.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/extensions.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/mesh.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/runtime/run_reset.h"

namespace fp {

namespace {

// Particle seeds come from their own stream: an effect leaves the game's shared stream (and so the
// course of a seeded match) alone.
constexpr uint32_t STREAM_SEED = 0x5eedu;
RandomGenerator stream(STREAM_SEED);
// The run's reset seeds the stream as at start.
const bool kRandomParticleSeedStreamReset = RunReset::Add("RandomParticleSeedStream", [] { stream.InitState(STREAM_SEED); });

uint32_t RandomSeed() {
  return static_cast<uint32_t>(stream.Range(0, std::numeric_limits<int>::max()));
}

}  // namespace

void RandomParticleSeed::Awake() {
  if (ParticleSystem* p = GetComponent<ParticleSystem>()) p->randomSeed = RandomSeed();
}

}  // namespace fp
