#pragma once
#include <array>
#include <memory>

namespace fp {

// The outcome of the last finished match, kept across scenes until the campaign pops it.
struct BattleResult {
  static constexpr int DRAW = -1;
  int winningTeam = DRAW;
  bool gameModeSupportsBattalions = false;
  std::array<int, 2> remainingBattalions{0, 0};

  // Stores a new result won by `team` (no battalions).
  static void SetWinner(int team);
  // Adds the battalions left to the stored result.
  static void AppendBattalionResult(int blue, int red);
  static bool HasResult();
  static void PopResult();
  static inline std::unique_ptr<BattleResult> latest;
};

}  // namespace fp
