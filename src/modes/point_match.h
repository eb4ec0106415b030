#pragma once
// The point match: every enemy death gives the killer's side as many points as it holds flags; a
// side that leads by `scoreLead` (2000) points wins, and a side that loses its last spawn point
// loses at once. Its HUD shows both scores, both flag counts and the two score bars.
#include "core/timed_action.h"
#include "engine/math/color.h"
#include "engine/object/event.h"
#include "modes/game_mode_base.h"

namespace fp {

class Image;
class Text;

class PointMatch : public GameModeBase {
 public:
  static constexpr int DEFAULT_SCORE_LEAD = 2000;

  // Creation: the base hook, zero scores and flags, the lead, the bars' own colours, then a draw.
  void Awake() override;
  // The base start, then the bots of both sides by the match's balance.
  void StartGame() override;
  // The base (the respawn waves), then the objective tooltip after 4 s.
  void PlayerAcceptedLoadoutFirstTime() override;
  // A death scores for the other side by the flags it holds; a lead of scoreLead wins.
  void ActorDied(Actor* actor, const Vector3& position, bool silent) override;
  // The flag counts; a side left without any spawn point loses.
  void CapturePointChangedOwner(CapturePoint* point, int previousOwner, bool initial) override;
  // The player's side gave up: the other side's win is stored.
  void OnSurrender() override;
  void Update() override;

  // The points a kill is worth for a side holding `flags` flags.
  static int ScoreMultiplier(int flags) { return flags; }
  // The objective text and the HUD's countdown.
  void Tooltip();
  // Writes the numbers, the bars and the flashes.
  void Draw();

  Ref<Text> blueScoreText, redScoreText, blueFlagsText, redFlagsText;
  Ref<Image> blueBar, redBar, intercept;
  int blueScore = 0, redScore = 0, blueFlags = 0, redFlags = 0;
  int scoreLead = DEFAULT_SCORE_LEAD;
  Color blueColor, red;
  TimedAction blueFlash{0.5f}, redFlash{0.5f};

  // Raised after every owner change during the match (not the layout at the start), once the
  // scores and flag counts are up to date: the point and its previous owner.
  static inline Event<const PointMatch*, const CapturePoint*, int> onOwnerChanged;

  template <class V>
  void Reflect(V& v) {
    GameModeBase::Reflect(v);
    v("blueScoreText", blueScoreText);
    v("redScoreText", redScoreText);
    v("blueFlagsText", blueFlagsText);
    v("redFlagsText", redFlagsText);
    v("blueBar", blueBar);
    v("redBar", redBar);
    v("intercept", intercept);
  }

 private:
  // A lead of scoreLead wins, unless the match is over.
  void CheckScoreLead();
  // A flash ran last frame: its bar's colour is drawn back once more.
  bool flashing_ = false;
};

}  // namespace fp
