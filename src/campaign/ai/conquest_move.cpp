/*
 * Builds a move by keeping one entry per source territory, and hands queued moves out first in,
 * first out, with a null pointer once the queue is empty.
 */
#include "campaign/ai/conquest_move.h"

#include "campaign/level_clickable.h"

namespace fp {

void ConquestMove::AddSource(LevelClickable* level, int count) {
  for (Source& s : sources)
    if (s.level == level) {
      s.count += count;
      return;
    }
  sources.push_back(Source{level, count});
}

std::string ConquestMove::ToString() const {
  std::string text = "From ";
  for (const Source& s : sources) text += (s.level ? s.level->displayName : std::string()) + "(" + std::to_string(s.count) + "), ";
  return text + "to " + (destination ? destination->displayName : std::string());
}

std::shared_ptr<ConquestMove> ConquestMoveSequence::Dequeue() {
  if (moves.empty()) return nullptr;
  // Copied before pop_front, which destroys the queue's own reference to the move.
  std::shared_ptr<ConquestMove> m = moves.front();
  moves.pop_front();
  return m;
}

}  // namespace fp
