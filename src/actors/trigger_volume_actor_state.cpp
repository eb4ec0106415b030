/*
 * Keeps one bit per actor index in 64-bit words, so index 70 is bit 6 of word 1.
 */
#include "actors/trigger_volume_actor_state.h"

namespace fp {

bool TriggerVolumeActorState::UpdateActorFlag(int index, bool inside, bool isTeam0) {
  if (index < 0) return false;
  size_t word = static_cast<size_t>(index) / 64;
  uint64_t mask = uint64_t{1} << (static_cast<size_t>(index) % 64);
  if (word >= bits_.size()) bits_.resize(word + 1, 0);
  bool was = (bits_[word] & mask) != 0;
  // Counts on every call with inside set, not only on a change, so the team counters must be
  // cleared before each pass.
  if (inside) {
    bits_[word] |= mask;
    if (isTeam0)
      ++team0Actors;
    else
      ++team1Actors;
  } else {
    bits_[word] &= ~mask;
  }
  return was != inside;
}

bool TriggerVolumeActorState::IsInside(int index) const {
  if (index < 0) return false;
  size_t word = static_cast<size_t>(index) / 64;
  if (word >= bits_.size()) return false;
  return (bits_[word] >> (static_cast<size_t>(index) % 64)) & 1u;
}

}  // namespace fp
