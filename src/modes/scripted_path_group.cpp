/*
 * Once a frame while playing, gathers the sync numbers its seekers stand at and those they still
 * walk towards, and releases a number found in the first set but not in the second. Seekers come
 * in through Play and are dropped by Stop, which also ends a pass that throws.
 */
#include "modes/scripted_path_group.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "modes/scripted_path.h"
#include "modes/scripted_path_seeker.h"

namespace fp {

void ScriptedPathGroup::Update() {
  if (isPlaying) SynchronizeSeekers();
}

void ScriptedPathGroup::FindPaths() {
  paths.clear();
  for (ScriptedPath* p : gameObject()->GetComponentsInChildren<ScriptedPath>())
    if (p->isActiveAndEnabled()) paths.emplace_back(p);
}

void ScriptedPathGroup::Play(std::vector<std::shared_ptr<ScriptedPathSeeker>> newSeekers) {
  isPlaying = true;
  seekers = std::move(newSeekers);
}

void ScriptedPathGroup::Stop() {
  isPlaying = false;
  seekers.clear();
}

void ScriptedPathGroup::Synchronize(uint8_t syncNumber) {
  for (const auto& s : seekers)
    if (s) s->Synchronize(syncNumber);
}

void ScriptedPathGroup::SynchronizeSeekers() {
  try {
    waitingSyncNumbers.reset();
    pendingSyncNumbers.reset();
    bool anyTraversing = false;
    for (const auto& s : seekers) {
      if (!s) throw std::runtime_error("empty seeker slot");
      if (!s->isTraversingPath) continue;
      anyTraversing = true;
      if (s->nextSyncNumber == ScriptedPathSeeker::SYNC_NUMBER_NONE) continue;
      (s->awaitingSync ? waitingSyncNumbers : pendingSyncNumbers).set(s->nextSyncNumber);
    }
    // With two walkers bound for number 4, one standing and one still on its way, bit 4 is in both
    // sets and nothing opens; once the second stands there too, only the waiting bit is left.
    for (size_t n = 0; n < waitingSyncNumbers.size(); ++n)
      if (waitingSyncNumbers.test(n) && !pendingSyncNumbers.test(n)) Synchronize(static_cast<uint8_t>(n));
    if (!anyTraversing) Stop();
  } catch (const std::exception& e) {
    Log::Error(std::string("Scripted path group stopped: ") + e.what());
    Stop();
  }
}

}  // namespace fp
