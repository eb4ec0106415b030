#pragma once
// The persistent profile object of the mobile edition: one component that survives every scene
// change. It reads the packaged game configuration once per start (and a remote copy when the
// mobile settings name one), starts the advert pacing, initialises the live advert manager,
// counts the first minutes of play, tests the network, keeps the ad-free time and runs the
// rewarded-advert flow through which every advert reward is granted. The player's progress and
// counters (experience, kill counts, advert-weapon counts, rentals) are statics over the
// preferences store; every write saves at once.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/singleton_component.h"
#include "engine/mobile/date_time.h"
#include "engine/object/component.h"
#include "engine/runtime/routine.h"

namespace fp {

class WeaponEntry;
class ConfigDyncmicClient;

class RunForever : public SingletonComponent<RunForever, SingletonRule::FirstWinsDeferred> {
 public:
  // ---- process state
  static inline Ref<RunForever>& ins = instance;  // the base's instance
  static inline bool VersionOut = false;
  static inline bool NetError = false;
  static inline std::map<std::string, bool> hasWatchAD;
  static inline bool IsFirstGameLogin = true;
  static const std::array<const char*, 30> rankTitles;
  // The folder the packaged configuration is read from (empty: the streaming-assets folder).
  static inline std::string configFolder;
  // The version text the update switches test (empty: the application's own).
  static inline std::string versionOverride;
  // The reward of the rewarded advert in progress.
  static inline std::function<void()> rewardAction;
  // Full-screen adverts asked for (before pacing), for the game's own reporting.
  static inline int fullAdRequests = 0;
  static constexpr const char* CONFIG_FILE = "GameDate_TMX.json";
  static constexpr int FULL_AD_GAP_SECONDS = 30;

  // ---- object state
  bool VCode[10] = {};
  std::string Url, TipWord;
  std::string GADBanner, GADInter, GADReward;
  bool GoogleTest = false;
  int FirstFullDjsTime = 0, FullDjsJGTime = 0, FullDJS = 0, ChaPingTime = 0;
  bool IsDeadFull = false;
  bool StartFull = false;
  bool StartInter = false;
  DateTime FullScreenOldTime, BannerOldTime;
  int OnlineMin = 0;
  float onlineSeconds = 0.0f;
  DateTime noAdEndTime;
  // Configuration reads finished (packaged and remote), for tests and the title scene.
  int configReads = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- statics the game calls
  // Starts the configuration routine on the profile object; nothing without one.
  static void CheckWeaponConfig();
  // Starts the network reachability test on the profile object.
  static void CheckNetCondition();
  // After every scene load: closes a banner left showing (type 403) when the advert registry is
  // there, tests the network in a gameplay scene (number 2 or more) and passes the scene-loading
  // advert point.
  static void AfterSceneLoad(int buildIndex);
  // Plays a rewarded advert; the action runs when the advert service reports the reward earned.
  static void ShowAdWithReward(std::function<void()> action);
  // An interstitial advert when the pacing allows (at most one per 30 s, none in ad-free time).
  static void ShowFullAdIfAllow();
  // A banner from the network choice when at least ChaPingTime seconds passed since the last.
  void ShowBannerAdIfAllow();
  // The player's death: without network the no-network dialog counts down to the menu.
  static void OnPlayerDeath();
  // Hands the network choice the configuration, the pacing and the analytics call.
  static void ConnectNetworkChoice();

  // ---- pacing
  void StartFullTime();
  void StartInterTime();
  void UnlockNoAd24Hour(double hours);
  bool IsNoAd() const;
  // Seconds from now to the ad-free end (negative once it has passed).
  double RemainTime() const;
  // False when at most `seconds` whole seconds passed since `stored`; else stamps it now, true.
  static bool CanShowAD(DateTime& stored, int seconds);
  static bool IsOdd(int n) { return n % 2 == 1; }
  // Whole seconds between now and `since`, fractions dropped, sign ignored.
  static long long ElapsedSeconds(const DateTime& since);

  // ---- player progress (preferences)
  static int GetExperience();
  static void SetExperience(int n);
  static int GetLevel();
  static std::string GetLevelTitle();
  static void SetMacthExp(int n);
  static int GetMacthExp();
  static constexpr int PRIMARY_KILL_CAP = 20;
  static constexpr int BOMB_KILL_CAP = 10;
  static void SetPrimaryKillCount(int n);
  static int GetPrimaryKillCount();
  static void SetBombKillCount(int n);
  static int GetBombKillCount();
  static void DeleteUpdateTaskData();
  static void SetHasWatchAD(const std::string& name);
  static void SetHasWatchAllAD(const std::string& name);
  static void ClearWeaponAD(const std::string& name);
  static bool GetHasWatchAD(const std::string& name);
  static void ClearHasWatchAD() { hasWatchAD.clear(); }
  static bool HasTimesLimitUp(const std::string& name);
  static bool IsWeaponUnLock(const WeaponEntry* entry);
  static bool IsWeaponUnLock(const std::string& name);
  static void SetRemainTime(const std::string& name, double minutes);
  // Seconds from now to the weapon's rental end (an absent end reads as now).
  static double RemainTime(const std::string& name);
  static void SetWatchAD(const std::string& name);
  static void SetWatchADZero(const std::string& name);
  static int GeWatchAD(const std::string& name);
  static void SetMacthWeapon(const std::string& name);
  static bool GetMacthWeapon(const std::string& name);

  // A stored date (absent or unreadable: now).
  static DateTime ReadDate(std::string_view key);
  static void WriteDate(std::string_view key, const DateTime& when);

  // Forgets the process state (a new process, for tests).
  static void ResetProcessState();

 private:
  int sceneListener_ = -1;
  Routine CheckWeapon();
  Routine FullDaoJiShi(int seconds);
  Routine CheckNetRoutine();
  Routine LockFor(bool RunForever::*flag, int seconds);
  // Applies a read record (steps of the configuration routine); throws on a bad record.
  bool ApplyConfig(const ConfigDyncmicClient& record);
  static void OnAdComplete();
  static inline int rewardSubscription_ = 0;
  void LoadNoAdTime();
  void KeepAcrossLoads();
  bool onlineDone_ = false;
  bool destroyedAsDuplicate_ = false;
};

}  // namespace fp
