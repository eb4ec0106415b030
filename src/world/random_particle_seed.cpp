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

namespace fp {

namespace {

uint32_t RandomSeed() { return static_cast<uint32_t>(Random::Range(0, std::numeric_limits<int>::max())); }

}  // namespace

void RandomParticleSeed::Awake() {
  if (ParticleSystem* p = GetComponent<ParticleSystem>()) p->randomSeed = RandomSeed();
}

}  // namespace fp
