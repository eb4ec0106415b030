#pragma once
// The campaign AI's moves: soldiers taken from one or more source territories into a destination,
// and the queue of moves that plays one action hop by hop.
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace fp {

class LevelClickable;

class ConquestMove {
 public:
  struct Source {
    LevelClickable* level = nullptr;
    int count = 0;
  };

  explicit ConquestMove(LevelClickable* d) : destination(d) {}

  LevelClickable* destination = nullptr;
  std::vector<Source> sources;

  // A source of the same territory grows by `count`; otherwise a new source is appended.
  void AddSource(LevelClickable* level, int count);
  const std::vector<Source>& GetSources() const { return sources; }
  // "From A(2), B(1), to C".
  std::string ToString() const;
};

class ConquestMoveSequence {
 public:
  std::deque<std::shared_ptr<ConquestMove>> moves;

  void EnqueueMove(std::shared_ptr<ConquestMove> move) { moves.push_back(std::move(move)); }
  std::shared_ptr<ConquestMove> Dequeue();
  bool IsCompleted() const { return moves.empty(); }
  std::string ToString() const { return "Moves remaining: " + std::to_string(moves.size()); }
};

}  // namespace fp
