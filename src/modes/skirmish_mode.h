#pragma once
// Skirmish: no ordinary respawn. Each team fights with the soldiers it has plus a few
// reinforcement waves that arrive by airdrop. After an unlock time the team holding more flags
// pushes a shared balance towards its end; the match is won by pushing it all the way or by
// wiping out the other team. A dead player takes over one of his team's bots.
#include <array>
#include <string>
#include <vector>

#include "core/timed_action.h"
#include "engine/runtime/routine.h"
#include "modes/game_mode_base.h"

namespace fp {

class AirdropAnimation;
class AudioSource;
class GameObject;
class Image;
class RectTransform;
class Text;

class SkirmishMode : public GameModeBase {
 public:
  static constexpr float SMALL_LEAD_SPEED = 0.001f;
  static constexpr float LARGE_LEAD_SPEED = 0.0022f;
  static constexpr float ALL_POINTS_SPEED = 0.015f;
  static constexpr float DEPLETED_MULTIPLIER = 2.0f;
  static constexpr int MAX_WAVES = 5;
  static constexpr float TAKE_OVER_DELAY = 4.0f;
  // A team calls reinforcements once its living soldiers are down to this fraction of all.
  static constexpr float REINFORCE_DIVISOR = 2.5f;
  static constexpr float FADE_TIME = 1.0f;
  static constexpr float CAMERA_ROTATION_DELAY = 1.6f;
  static constexpr float TAKE_OVER_CAMERA_HEIGHT = 50.0f;
  static constexpr float DROP_LINE_LENGTH = 40.0f;
  static constexpr float DROP_HEIGHT = 100.0f;
  // A team with fewer soldiers alive than this and no waves left is depleted.
  static constexpr int DEPLETED_ALIVE = 6;

  void Awake() override;
  void StartGame() override;
  void SetupOrders() override;
  void PlayerAcceptedLoadoutFirstTime() override;
  void ActorDied(Actor* actor, const Vector3& position, bool silent) override;
  void CapturePointChangedOwner(CapturePoint* point, int previousOwner, bool initial) override;
  // Once per match: the victory screen, the result and the battalions each side keeps.
  void Win(int team) override;
  // The match was won (or the game manager or victory screen ended it).
  bool MatchIsOver() const;
  bool matchEnded = false;
  void OnSurrender() override;
  void Update() override;
  void LateUpdate() override;

  // Waves per team from the match's parameters.
  static int WavesFor(const GameModeParameters& p, int team);
  // The balance's speed towards the leader's end per second.
  static float BalanceSpeed(bool ownsAllPoints, bool largeLead, bool enemyDepleted);
  // Whether a team whose soldier just died calls its reinforcements now.
  static bool ShouldReinforce(int allActors, int alive, int otherAlive, int otherWavesLeft, float balanceShare,
                              bool isLeader);
  // How well a bot suits the player's take-over (the best score wins).
  static float TakeOverScore(const Actor* bot);
  // The score of a spawn point as the drop point of `team` (it must allow aircraft).
  static int DropPointScore(const SpawnPoint* point, int team);
  static SpawnPoint* FindDropPoint(int team);
  // The living bot of the team with the best take-over score, or none.
  static Actor* PickTakeOverBot(int team);

  // Living soldiers per team shown; a team with none alive loses.
  void UpdateInfantryCounts();
  // Flags per team, the leader and its lead.
  void UpdateFlagCounts(bool& leaderChanged);
  // A reinforcement wave for the team: the airdrop flies in and half the team drops along its line.
  void StartReinforcementWave(int team);

  Ref<SpawnPoint> blueBase, redBase;
  Ref<Text> blueInfantry, redInfantry, blueFlags, redFlags, info;
  Ref<GameObject> blueArrow, redArrow, padlock;
  Ref<RectTransform> arrowParent;
  Ref<Image> blueBar;
  Ref<AudioSource> audioSource;
  std::string satelliteAudio, controlBotAudio;
  std::vector<Ref<GameObject>> blueReinforcements, redReinforcements;
  Ref<GameObject> airdropPrefab;

  int dominatingTeam = -1;
  // 1: blue wins, 0: red wins.
  float dominationBalance = 0.5f;
  bool largeLead = false;
  bool ownsAllPoints = false;
  bool wavesStarted = false;
  TimedAction unlockTimer{180.0f};
  TimedAction takeOverCamera{4.2f};
  Ref<Actor> takeOverBot;
  std::array<bool, 2> enemyDepleted{false, false};
  std::array<int, 2> reinforcementsLeft{0, 0};
  std::array<bool, 2> waveInProgress{false, false};
  RoutineHandle takeOverRoutine{};
  bool takeOverRunning = false;
  Ref<AirdropAnimation> playerAirdrop;

  template <class V>
  void Reflect(V& v) {
    GameModeBase::Reflect(v);
    v("blueBase", blueBase);
    v("redBase", redBase);
    v("blueInfantry", blueInfantry);
    v("redInfantry", redInfantry);
    v("blueFlags", blueFlags);
    v("redFlags", redFlags);
    v("info", info);
    v("blueArrow", blueArrow);
    v("redArrow", redArrow);
    v("padlock", padlock);
    v("arrowParent", arrowParent);
    v("blueBar", blueBar);
    v("audioSource", audioSource);
    v("satelliteAudio", satelliteAudio);
    v("controlBotAudio", controlBotAudio);
    v("blueReinforcements", blueReinforcements);
    v("redReinforcements", redReinforcements);
    v("airdropPrefab", airdropPrefab);
  }

 private:
  Routine ReinforcementArrival(int team, Ref<SpawnPoint> drop, Vector3 direction);
  Routine TakeOver();
  Routine AirdropCamera();
  void StopTakeOver();
  void PlayClip(const std::string& clip);
  void ShowArrows(int leader);
  // Places the take-over camera: above the bot at first, then down behind it.
  void MoveTakeOverCamera();
};

}  // namespace fp
