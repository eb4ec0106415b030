#pragma once
// The haunted mode: a night survival match. The player and three allies (team 0) defend one
// anomaly, a capture point wrapped in a 35 m force field, against seven waves of skeleton
// soldiers (team 1) drawn from a pool of 50. Between waves weapon pickups appear at the anomaly
// and an altar on the way to a neighbouring point. Standing outside the field during a wave
// slowly hurts. The match ends with the mode's own end screen; Return restarts the level.
#include <array>
#include <string>
#include <vector>

#include "core/timed_action.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/audio/audio_source.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "world/sound_bank.h"
#include "modes/game_mode_base.h"

namespace fp {

class Actor;
class GameObject;
class Seeker;
class SpawnPoint;
class Transform;
struct NavPath;

class SpookOpsMode : public GameModeBase {
 public:
  static constexpr float FORCEFIELD_RADIUS = 35.0f;
  static constexpr int AMBUSH_SIZE = 8;
  static constexpr float AMBUSH_FALLBACK_RADIUS = 2.0f;
  static constexpr int SKELETON_POOL_SIZE = 50;
  static constexpr int ALLY_COUNT = 3;
  static constexpr int WAVE_COUNT = 7;
  static constexpr float SKELETON_HEALTH = 60.0f;
  static constexpr float TRANSPORT_DISTANCE = 400.0f;
  static constexpr float GRACE_TIME = 15.0f;
  static constexpr float AUTO_DAMAGE_INTERVAL = 0.5f;
  static constexpr float COFFIN_RISE_TIME = 2.7f;
  static constexpr float COFFIN_LINGER_TIME = 5.0f;
  static constexpr float EXPLOSION_HEALTH_DAMAGE = 110.0f;
  static constexpr float EXPLOSION_BALANCE_DAMAGE = 50.0f;
  static constexpr float CLEANUP_DAMAGE = 200.0f;
  static constexpr float GROUND_SNAP_HEIGHT = 4.0f;

  enum class PickupKind { None = 0, Secondary = 1, PrimaryEarly = 2, PrimaryLate = 3 };

  static constexpr std::array<int, WAVE_COUNT> WAVE_LIVE_TARGETS{10, 15, 21, 27, 30, 35, 50};
  static constexpr std::array<int, WAVE_COUNT> WAVE_KILL_TARGETS{15, 30, 45, 60, 80, 110, 150};
  static constexpr std::array<PickupKind, WAVE_COUNT> WAVE_PICKUPS{
      PickupKind::None,      PickupKind::PrimaryEarly, PickupKind::Secondary,  PickupKind::PrimaryEarly,
      PickupKind::Secondary, PickupKind::PrimaryLate,  PickupKind::PrimaryLate};
  static constexpr std::array<float, WAVE_COUNT> WAVE_AMMO_MULTIPLIERS{0.4f, 0.6f, 0.8f, 0.9f, 1.5f, 1.1f, 1.2f};

  // ---- The rules as plain functions (the component applies them).
  // 0 easy 0.5, 1 normal 0.8, anything else hard 1.
  static float DifficultyMultiplier(int difficulty);
  // Every n-th skeleton of the pool (index 0 always) is special: easy 10, normal 8, hard 7.
  static int SpecialInterval(int difficulty);
  // Favours the difficulty starts the match with: one on easy.
  static int StartFavors(int difficulty);
  // A table value times the multiplier in single precision, rounded to nearest, halves to even.
  static int ScaledTarget(int base, float multiplier);
  // "WAVE " n ": " kills "/" needed, n = phase + 1.
  static std::string WaveCounterText(int phase, int kills, int needed);
  static std::string EndScreenTitle(bool won);
  static std::string EndScreenText(int difficulty, int phase, int purged, int altarsUsed, int altarsSpawned);
  // The altar's path node index range [low, high) for a path of n nodes: [floor(0.3 n), ceil(0.6 n)).
  static std::pair<int, int> AltarNodeRange(int n);

  // The largest set of spawn points joined by land (the first such point on ties), the median
  // distance of all land-connected pairs and whether it calls for a transport. No pair at all
  // gives the first point alone, a median of 0 and no transport.
  struct LandConnectedSet {
    std::vector<SpawnPoint*> points;
    float median = 0.0f;
    bool needsTransport = false;
  };
  static LandConnectedSet BuildLandConnectedSet(const std::vector<SpawnPoint*>& spawnPoints);

  // ---- GameModeBase
  void Awake() override;
  void OnSurrender() override;
  void StartGame() override;
  void ActorDied(Actor* actor, const Vector3& position, bool silent) override;
  void PlayerAcceptedLoadoutFirstTime() override {}
  void SpawnActorList(std::vector<Actor*> actors, int team) override;
  const LoadoutSetRef* GetLoadout(Actor* actor) override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Raises up to 8 skeletons around the position (the altar's ambush).
  void SpawnAmbush(const Vector3& position);
  // The spawn positions the waves raise skeletons at: the anomaly's enemy spawn positions, else
  // its own spawn position (a level without enemy positions still raises at the anomaly).
  std::vector<Vector3> WaveSpawnPositions() const;

  // The methods reached by name through delayed calls.
  void StartText();
  void SpawnPlayer();
  void MapHint();
  void AutoDamage();
  void PrepareNextPhase();
  void Explode();
  void WaveCompleteMessage();
  void CleanupWaveActorsList();
  void FadeOut();
  void ShowEndScreen();
  void ShowEndText();

  // The skeleton currently raised at the position, or none (pool empty).
  Actor* RaiseSkeleton(const Vector3& position);
  void StartWave();
  void CompleteWave();
  void StartEndSequence();
  void RefreshWaveCounter();
  bool WaveRunning() const { return !awaitingPlayer && !waveComplete; }
  // Whether the out-of-zone hum should play for a player at distance d from the anomaly.
  bool HumWanted(float d) const { return d >= FORCEFIELD_RADIUS && WaveRunning() && graceTimer.TrueDone(); }
  // Live coffins of the raise routines (destroyed when the routines are stopped).
  size_t LiveCoffinCount() const;

  // ---- Template fields.
  // The loadouts and pickup lists name catalogue weapons (slots 0 to 4; an empty name is none);
  // they are looked up when the match starts.
  std::vector<std::string> skeletonLoadoutNames, skeletonSpecialLoadoutNames, allyLoadoutNames, playerLoadoutNames;
  std::vector<std::string> secondaryPickupNames, earlyPrimaryPickupNames, latePrimaryPickupNames;
  LoadoutSetRef skeletonLoadout, skeletonSpecialLoadout, allyLoadout, playerLoadout;
  std::vector<std::shared_ptr<WeaponEntry>> secondaryPickups, earlyPrimaryPickups, latePrimaryPickups;
  // Fills the loadouts and pickup lists from their names (unknown names are reported and skipped).
  void ResolveWeapons();
  // The soldier template the skeleton pool is made of (the registry's red template when none).
  Ref<GameObject> skeletonTemplate;
  Ref<GameObject> pointHighlighter;
  Ref<Transform> forcefieldTransform;
  Ref<GameObject> orbObject;
  Ref<GameObject> weaponPickupTemplate, spawnCoffinTemplate, altarTemplate, transportTemplate;
  Ref<GameObject> waveUi;
  Ref<Image> vignette, blackout;
  Ref<GameObject> gameEndPanel;
  Ref<Text> gameEndTitle, gameEndText;
  Ref<AudioSource> explosionAudio;
  // The force field's scale factor over its collapse (by the collapse timer's ratio), and the
  // intro blackout's alpha over the intro fade; both 1 to 0 in a straight line when empty.
  AnimationCurve explosionCurve;
  AnimationCurve introFade;
  // The out-of-zone hum (the damage particles' audio source), following the player's camera.
  Ref<AudioSource> damageHum;
  // The two walking sounds that follow the nearest skeletons, and the nearest one's approach sounds.
  std::vector<Ref<AudioSource>> skeletonWalkSounds;
  Ref<SoundBank> skeletonApproachSoundBank;

  // ---- Runtime state.
  std::vector<Ref<Actor>> skeletonPool;
  std::vector<Ref<Actor>> raisingSkeletons;
  std::vector<Ref<Actor>> waveSkeletons;
  std::vector<Ref<GameObject>> phasePickups;
  std::vector<Ref<GameObject>> destroyAtNextWave;
  std::vector<Ref<GameObject>> coffins;
  Ref<SpawnPoint> allySpawnPoint;
  std::vector<Ref<SpawnPoint>> availablePoints;
  Ref<SpawnPoint> anomalyPoint;
  int favors = 0;
  int liveTarget = 0;
  int waveKills = 0;
  int killsNeeded = 0;
  int phase = -1;
  bool waveComplete = false;
  bool awaitingPlayer = true;
  bool needsTransport = false;
  bool gameOver = false;
  bool won = false;
  float difficultyMultiplier = 1.0f;
  float medianTravelDistance = 0.0f;
  Ref<Text> waveCounterText;
  Ref<Renderer> forcefieldRenderer;
  Color forcefieldTint = Color::white();
  TimedAction collapseTimer{3.0f};
  TimedAction approachSoundCooldown{1.5f};
  RoutineHandle waveRoutine;
  Ref<Seeker> seeker;
  TimedAction introFadeTimer{12.0f};
  TimedAction graceTimer{GRACE_TIME};
  TimedAction endFadeTimer{1.0f};
  std::vector<Ref<Actor>> specialSkeletons;
  int altarsSpawned = 0;
  int skeletonsPurged = 0;
  int difficulty = 0;
  int specialInterval = 7;
  Ref<GameObject> transport;

  template <class V>
  void Reflect(V& v) {
    GameModeBase::Reflect(v);
    v("skeletonLoadout", skeletonLoadoutNames);
    v("skeletonSpecialLoadout", skeletonSpecialLoadoutNames);
    v("allyLoadout", allyLoadoutNames);
    v("playerLoadout", playerLoadoutNames);
    v("secondaryPickups", secondaryPickupNames);
    v("earlyPrimaryPickups", earlyPrimaryPickupNames);
    v("latePrimaryPickups", latePrimaryPickupNames);
    v("skeletonTemplate", skeletonTemplate);
    v("pointHighlighter", pointHighlighter);
    v("forcefieldTransform", forcefieldTransform);
    v("orbObject", orbObject);
    v("weaponPickupTemplate", weaponPickupTemplate);
    v("spawnCoffinTemplate", spawnCoffinTemplate);
    v("altarTemplate", altarTemplate);
    v("transportTemplate", transportTemplate);
    v("waveUi", waveUi);
    v("vignette", vignette);
    v("blackout", blackout);
    v("gameEndPanel", gameEndPanel);
    v("gameEndTitle", gameEndTitle);
    v("gameEndText", gameEndText);
    v("explosionAudio", explosionAudio);
    v("explosionCurve", explosionCurve);
    v("introFade", introFade);
    v("damageHum", damageHum);
    v("skeletonWalkSounds", skeletonWalkSounds);
    v("skeletonApproachSoundBank", skeletonApproachSoundBank);
    v("waveCounterText", waveCounterText);
    v("forcefieldRenderer", forcefieldRenderer);
  }

 private:
  Routine WaveRoutine();
  Routine RaiseRoutine(Ref<Actor> actor, Vector3 position);
  void OnAltarPath(const NavPath& path);
  void SetupPhase(SpawnPoint* point);
  void SpawnWeaponPickup(PickupKind kind, float ammoMultiplier);
  void StopRaising();
  static Vector3 GroundSnap(const Vector3& position, float height);
  static void Shake(float magnitude, int kicks);
};

}  // namespace fp
