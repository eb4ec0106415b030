#pragma once
// Domination: a match in rounds. Each round names a set of three neighbouring capture points;
// after a countdown each team's bar fills while it holds flags of the set, faster the more it
// holds and the longer the round lasts. The team whose bar fills first wins the round and the
// other loses a battalion; a team that loses its last battalion loses the match.
#include <array>
#include <cfloat>
#include <memory>
#include <vector>

#include "core/timed_action.h"
#include "engine/math/color.h"
#include "modes/game_mode_base.h"

namespace fp {

class CapturePoint;
class GameObject;
class RawImage;
class RectTransform;
class Text;
class Texture;

// Three flags of one round. Equal to another set holding the same flags in any order.
struct FlagSet {
  std::array<Ref<CapturePoint>, 3> flags;
  // 1 when each flag neighbours the next one cyclically, else 0.
  float isTriangle = 0.0f;

  bool Contains(const SpawnPoint* point) const;
  bool operator==(const FlagSet& other) const;
  // How well the set suits the next round after `losingTeam` lost one (-1: the first round):
  // lowest when a flag is inactive; higher for a triangle, for flags not yet safe and for a set
  // nobody holds; lower the more the set leans to one side (tilted towards the loser); plus a
  // random part of 0..0.5.
  float GetScore(int losingTeam) const;
  // The same score without its random part.
  float GetScoreWithoutChance(int losingTeam) const;
  static constexpr float RANDOM_PART = 0.5f;
};

class DominationMode : public GameModeBase {
 public:
  static constexpr float ROUND_COUNTDOWN = 90.0f;
  static constexpr float RAMP_START = 60.0f;
  static constexpr float RAMP_END = 300.0f;
  static constexpr float RAMP_MAX = 3.0f;
  static constexpr int PRIORITY_OUTSIDE_ROUND = 6;
  // Bar growth per second when holding 1, 2 or 3 flags of the set.
  static constexpr std::array<float, 3> roundRates{1.0f / 210.0f, 1.0f / 180.0f, 1.0f / 100.0f};

  void OnSurrender() override;
  void Awake() override;
  void StartGame() override;
  void PlayerAcceptedLoadoutFirstTime() override;
  int ModifyOrderPriority(const Order* order, int priority) override;
  // Once per match: the victory screen, the result and the battalions each side keeps.
  void Win(int team) override;
  // The match was won (or the game manager or victory screen ended it).
  bool MatchIsOver() const;
  bool matchEnded = false;
  void LateUpdate() override;

  void GenerateNewRound(int losingTeam);
  // Every distinct set of three non-ghost capture points, the first neighbouring the other two.
  static std::vector<FlagSet> BuildFlagSets(const std::vector<CapturePoint*>& candidates);
  // The growth multiplier `seconds` after domination started: 1 until 60 s, then up to 3 at 300 s.
  static float Ramp(float seconds);
  // One frame of domination: the bars grow by the flags each team holds; when they meet, the
  // team holding more pushes the other back.
  void Advance(float deltaTime);
  void StartRoundCountdown();
  void StartDomination();
  void RoundWon(int team);

  Ref<GameObject> flagUIEntry;
  Ref<RectTransform> flagUIContainer;
  std::vector<Ref<RectTransform>> dominationBar;
  std::vector<Ref<GameObject>> arrow;
  Ref<GameObject> battalionIndicatorsBlue, battalionIndicatorsRed;
  std::shared_ptr<Texture> minimapIndicatorBlipTexture;
  Color blipColor{1.0f, 1.0f, 1.0f, 1.0f};
  Ref<Text> infoText;

  std::vector<Ref<RawImage>> blips;
  std::vector<FlagSet> flagSets;
  FlagSet currentRound;
  bool hasRound = false;
  std::array<int, 2> battalions{3, 3};
  std::array<float, 2> domination{0.0f, 0.0f};
  bool dominationRunning = false;
  bool barsMet = false;
  float dominationStartTime = 0.0f;
  TimedAction flagPanelSlide{0.5f};
  TimedAction roundCountdown{ROUND_COUNTDOWN};

  template <class V>
  void Reflect(V& v) {
    GameModeBase::Reflect(v);
    v("flagUIEntry", flagUIEntry);
    v("flagUIContainer", flagUIContainer);
    v("dominationBar", dominationBar);
    v("arrow", arrow);
    v("battalionIndicatorsBlue", battalionIndicatorsBlue);
    v("battalionIndicatorsRed", battalionIndicatorsRed);
    v("blipColor", blipColor);
    v("infoText", infoText);
  }

 private:
  void ShowRound();
  void RefreshIndicators();
  void ShowArrow(int team, bool show);
};

}  // namespace fp
