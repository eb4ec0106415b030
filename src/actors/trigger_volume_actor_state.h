#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fp {

// Which actors were inside a volume on the last pass, and how many of each team. Actors are
// addressed by their registry index; the record grows with the number of actors.
class TriggerVolumeActorState {
 public:
  void ClearTeamCounters() {
    team0Actors = 0;
    team1Actors = 0;
  }
  // Sets the actor's bit and counts it for its team when inside; returns whether the bit changed.
  // A negative index changes nothing.
  bool UpdateActorFlag(int index, bool inside, bool isTeam0);
  bool IsInside(int index) const;

  int team0Actors = 0;
  int team1Actors = 0;

 private:
  std::vector<uint64_t> bits_;
};

}  // namespace fp
