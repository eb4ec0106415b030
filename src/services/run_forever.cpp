/*
 * Loads the game configuration, paces adverts and keeps the player's progress in PlayerPrefs. The
 * first instance hooks scene loads, gives AdMgrHelper its callbacks and starts CheckWeapon, which
 * applies the packaged file and then, if one is named, a remote copy. ApplyConfig sets the pacing
 * times and starts the delay before IsDeadFull; the helper reads that flag, StartFull and
 * StartInter through the inputs callback. A reward action waits in a single slot until
 * OnAdComplete takes it out and runs it.
 */
#include "services/run_forever.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ads/ad_mgr.h"
#include "ads/ad_mgr_helper.h"
#include "services/reporter.h"
#include "services/tips.h"
#include "ads/google_ad_mob_manager.h"
#include "engine/io/web_request.h"
#include "engine/mobile/mobile_settings.h"
#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "core/multi_lang_const.h"
#include "mods/mod_manager.h"
#include "services/config_dyncmic_client.h"
#include "services/daily_task_manager.h"
#include "weapons/weapon_manager.h"

namespace fp {

// Indexed by level minus 1. The 30 entries match the cap in GetLevel, so the two must change
// together.
const std::array<const char*, 30> RunForever::rankTitles = {
    "列兵1", "列兵2", "三等兵", "二等兵", "一等兵", "下士1", "下士2", "下士3", "中士1", "中士2",
    "中士3", "上士1", "上士2", "上士3", "軍士長4", "軍士長3", "軍士長2", "軍士長1", "少尉3", "少尉2",
    "少尉1", "中尉3", "中尉2", "中尉1", "上尉3", "上尉2", "上尉1", "將軍", "大將軍", "元帥"};

namespace {

std::string FileUrl(const std::string& path) { return "file://" + path; }

std::shared_ptr<WebRequest> Fetch(const std::string& url) { return WebRequest::Get(url, 10.0f, size_t{1} << 20); }

}  // namespace

// ---- lifecycle

void RunForever::Awake() {
  // A second profile object (the title scene loaded again) goes; the first keeps its state.
  SingletonComponent::Awake();
  // The flag makes Start and Update return early on this object. Leaving here also keeps it from
  // adding a second scene listener or reading the configuration again.
  if (Instance() != this) {
    destroyedAsDuplicate_ = true;
    return;
  }
  sceneListener_ = SceneManager::sceneLoaded().AddListener([](Scene* scene, LoadSceneMode) {
    AfterSceneLoad(scene ? scene->buildIndex() : -1);
  });
  ConnectNetworkChoice();
  KeepAcrossLoads();
  Log::Info("runforever start CheckWeapon");
  StartRoutine(CheckWeapon());
  LoadNoAdTime();
}

void RunForever::KeepAcrossLoads() {
  // A scene document builds its objects under a holder first: a child is kept once it is a root.
  if (!transform()->parent()) SceneManager::DontDestroyOnLoad(gameObject());
}

void RunForever::Start() {
  if (destroyedAsDuplicate_) return;
  // Awake may have run while the object was still a child, in which case the call there did
  // nothing.
  KeepAcrossLoads();
  // Both clocks start now, so the first full-screen advert waits FULL_AD_GAP_SECONDS and the first
  // banner ChaPingTime, counted from here.
  FullScreenOldTime = DateTime::Now();
  BannerOldTime = FullScreenOldTime;
}

void RunForever::Update() {
  if (onlineDone_ || destroyedAsDuplicate_) return;
  onlineSeconds += Time::deltaTime();
  // Whole seconds give whole minutes: 125.7 becomes 125 and OnlineMin 2. At 600 the value is fixed
  // at 10 and counting stops.
  const int seconds = static_cast<int>(onlineSeconds) % 3600;
  OnlineMin = seconds / 60;
  if (seconds >= 600) {
    OnlineMin = 10;
    onlineDone_ = true;
    Log::Info("完成");
  }
}

void RunForever::OnDestroy() {
  // A negative id means that there is no listener to remove.
  if (sceneListener_ >= 0) SceneManager::sceneLoaded().RemoveListener(sceneListener_);
  sceneListener_ = -1;
  SingletonComponent::OnDestroy();
}

void RunForever::AfterSceneLoad(int buildIndex) {
  if (ADMgr::Instance()) ADMgr::ADForceClose(static_cast<int>(EADSDKType::CSJBanner));
  // Scenes with an index below 2 skip the network check, and so does the -1 passed for a null
  // scene.
  if (buildIndex >= 2) CheckNetCondition();
  AdMgrHelper::ShowADGeneral(ConfigDyncmicClient::ins().PointSwitch("EnableADSceneLoading"));
}

// With nothing stored, ReadDate answers now, so there is no ad-free time left.
void RunForever::LoadNoAdTime() { noAdEndTime = ReadDate("NoAdTime"); }

// ---- configuration

void RunForever::CheckWeaponConfig() {
  if (RunForever* r = ins.get()) r->StartRoutine(r->CheckWeapon());
}

// Returns false only on a match among VCode4 to VCode9. The version switches and advert unit ids
// have been copied by then, but the record is not made current and the pacing times keep their
// values.
bool RunForever::ApplyConfig(const ConfigDyncmicClient& record) {
  const std::string versionText = versionOverride.empty() ? Application::version() : versionOverride;
  // Only the first character of the version takes part: for "2.5" it is '2', so VCode[2] is the
  // switch that matters.
  const char versionChar = versionText.empty() ? '\0' : versionText[0];
  for (int n = 1; n <= 9; ++n) VCode[n] = record.VCode[n];
  GADBanner = record.GADBanner.value_or("");
  GADInter = record.GADInter.value_or("");
  GADReward = record.GADReward.value_or("");
  GoogleTest = record.GoogleTest;
  for (int n = 1; n <= 3; ++n)
    if (VCode[n] && versionChar == '0' + n) {
      VersionOut = true;
      Url = record.url;
      TipWord = record.tip;
    }
  for (int n = 4; n <= 9; ++n)
    if (VCode[n] && versionChar == '0' + n) {
      VersionOut = true;
      Url = record.url;
      TipWord = record.tip;
      Log::Info("SyncWeaponConfig");
      return false;
    }
  // A record whose weapon list is absent or empty is not made current, so ins() keeps answering
  // with the earlier one, while the pacing times below are still taken over. SetIns receives a
  // copy, so `record` does not gain the extra weapon entry.
  if (record.weapon1_ad_list1 && !record.weapon1_ad_list1->empty()) ConfigDyncmicClient::SetIns(record);
  VersionOut = false;
  FirstFullDjsTime = record.FirstFullDjsTime;
  FullDjsJGTime = record.FullDjsJGTime;
  FullDJS = record.FullDJS;
  ChaPingTime = record.ChaPingTime;
  StartRoutine(FullDaoJiShi(FirstFullDjsTime));
  Log::Info("FirstFullDjsTime" + std::to_string(FirstFullDjsTime) + "FullDJS" + std::to_string(FullDJS));
  Log::Info("FullDjsJGTime" + std::to_string(FullDjsJGTime));
  Log::Info("ChaPingTime ==" + std::to_string(ChaPingTime));
  if (ADMgr::Instance()) {
    Log::Info("AD init ");
    // An advert start that throws is only logged. Without this catch the exception would reach
    // CheckWeapon, which would report the whole configuration as failed.
    try {
      GoogleAdMobManager::GetInstance()->InitGAD(AdvertUnitIds{GADReward, GADInter, GADBanner, GoogleTest});
    } catch (const std::exception& e) {
      Log::Error(std::string("AD init Err:") + e.what() + " ");
    }
  }
  return true;
}

Routine RunForever::CheckWeapon() {
  Log::Info("startcheckWeapon");
  const std::string path = (configFolder.empty() ? Application::streamingAssetsPath() : configFolder) + "/" + CONFIG_FILE;
  // The routine gives up the frame until the request is done, so the game keeps running while the
  // file is read.
  std::shared_ptr<WebRequest> request = Fetch(FileUrl(path));
  while (!request->isDone()) co_await Wait::NextFrame();
  ConfigDyncmicClient record;
  std::string error;
  // An empty text gets its own message below; otherwise it would show up only as a parse fault.
  const std::string text = request->isError() ? std::string() : request->text();
  if (request->isError()) error = request->error();
  else if (text.empty()) error = "the file is empty";
  // FromJson runs only when the request brought a text, and it fills `error` itself, so the log
  // line has a reason in both cases.
  if (!error.empty() || !ConfigDyncmicClient::FromJson(text, record, error)) {
    Log::Error("The game configuration " + path + " could not be read (" + error + "); the built-in defaults stay");
    // CheckNetRoutine sets the same flag, so NetError alone does not tell a bad file from a
    // missing network.
    NetError = true;
  } else {
    try {
      ApplyConfig(record);
    } catch (const std::exception& e) {
      Log::Error(std::string("The game configuration could not be applied: ") + e.what());
      NetError = true;
    }
  }
  Log::Info("SyncWeaponConfig");
  // Counts finished reads whether they succeeded or not; a remote read adds one more.
  ++configReads;

  // A remote copy named by the settings: read on the web request's worker, applied only when it
  // reads and parses; a failure changes nothing.
  const std::string remote = MobileSettings::Current().remoteConfig;
  // The packaged values are already in use here, so a remote record that applies replaces them.
  if (remote.empty()) co_return;
  std::shared_ptr<WebRequest> remoteRequest = Fetch(remote);
  while (!remoteRequest->isDone()) co_await Wait::NextFrame();
  ConfigDyncmicClient remoteRecord;
  std::string remoteError;
  const std::string remoteText = remoteRequest->isError() ? std::string() : remoteRequest->text();
  if (remoteRequest->isError()) remoteError = remoteRequest->error();
  else if (remoteText.empty()) remoteError = "the answer is empty";
  if (!remoteError.empty() || !ConfigDyncmicClient::FromJson(remoteText, remoteRecord, remoteError)) {
    Log::Warning("The remote game configuration " + remote + " could not be read (" + remoteError +
                 "); the configuration in use stays");
  } else {
    Log::Info("Application.version  ==" + Application::version());
    ApplyConfig(remoteRecord);
  }
  ++configReads;
}

Routine RunForever::FullDaoJiShi(int seconds) {
  co_await Wait::Seconds(static_cast<float>(seconds));
  // The inputs callback in ConnectNetworkChoice passes this flag on to the advert helper.
  IsDeadFull = true;
}

// ---- network reachability

void RunForever::CheckNetCondition() {
  if (RunForever* r = ins.get()) r->StartRoutine(r->CheckNetRoutine());
}

Routine RunForever::CheckNetRoutine() {
  // Copied so that the loop, which spans many frames, does not depend on the settings staying as
  // they are. An empty list means no check.
  const std::vector<std::string> portals = MobileSettings::Current().reachability;
  if (portals.empty()) co_return;
  for (const std::string& portal : portals) {
    std::shared_ptr<WebRequest> request = Fetch(portal);
    while (!request->isDone()) co_await Wait::NextFrame();
    // The first portal that answers with more than 3 bytes ends the check, so NetError is set only
    // after every portal has failed.
    if (!request->isError() && request->text().size() > 3) co_return;
  }
  NetError = true;
}

// ---- pacing

Routine RunForever::LockFor(bool RunForever::*flag, int seconds) {
  // The member pointer lets StartFull and StartInter share this routine. The length is taken when
  // the lock starts, so a configuration applied later does not change a running one.
  this->*flag = true;
  co_await Wait::Seconds(static_cast<float>(seconds));
  this->*flag = false;
}

void RunForever::StartFullTime() { StartRoutine(LockFor(&RunForever::StartFull, FullDJS)); }
void RunForever::StartInterTime() { StartRoutine(LockFor(&RunForever::StartInter, ChaPingTime)); }

// The length comes from the argument (PayPanel passes 2) and runs from now, so it replaces any
// time left and does not add to it. The end is stored for LoadNoAdTime to pick up at the next
// start.
void RunForever::UnlockNoAd24Hour(double hours) {
  noAdEndTime = DateTime::Now().AddHours(hours);
  WriteDate("NoAdTime", noAdEndTime);
}

bool RunForever::IsNoAd() const { return DateTime::Now() < noAdEndTime; }

// Negative once the end has passed; PayPanel::Countdown shows that as zero.
double RunForever::RemainTime() const { return noAdEndTime.SecondsSince(DateTime::Now()); }

long long RunForever::ElapsedSeconds(const DateTime& since) {
  // The absolute value keeps the span positive when the clock has been set back: a stored time 90
  // s ahead of now counts as 90 s elapsed.
  return static_cast<long long>(std::fabs(DateTime::Now().SecondsSince(since)));
}

// A yes also takes the turn, because it moves the stored time; a refusal leaves it, so asking
// often does not delay the next advert. With 30 seconds, an elapsed 30 is refused and 31 allowed.
bool RunForever::CanShowAD(DateTime& stored, int seconds) {
  if (ElapsedSeconds(stored) <= seconds) return false;
  stored = DateTime::Now();
  return true;
}

void RunForever::ShowFullAdIfAllow() {
  // Counted before any test, so refused requests are included.
  ++fullAdRequests;
  RunForever* r = ins.get();
  if (!r || r->IsNoAd()) return;
  if (ElapsedSeconds(r->FullScreenOldTime) < FULL_AD_GAP_SECONDS) return;
  GoogleAdMobManager::GetInstance()->ShowInterstitialAd();
  // The gap restarts after each attempt, whatever came of it, unlike the banner below, whose clock
  // moves only when ShowBanner reports success.
  r->FullScreenOldTime = DateTime::Now();
}

void RunForever::ShowBannerAdIfAllow() {
  Log::Info("public void ShowBannerAdIfAllow()");
  if (ElapsedSeconds(BannerOldTime) < ChaPingTime) return;
  Log::Info("ShowBannerAdIfAllow()+12000000");
  if (AdMgrHelper::ShowBanner(0)) {
    Log::Info("if (AdMgrHelper.ShowBanner())");
    BannerOldTime = DateTime::Now();
  }
}

void RunForever::OnPlayerDeath() {
  if (MobileSettings::Current().network != NetworkState::None) return;
  if (Tips* tips = Tips::instance.get()) {
    tips->StartRoutine("ShowTipWord");
    tips->StartRoutine("StopTipWord");
  }
}

void RunForever::ConnectNetworkChoice() {
  // The helper calls this each time it needs the values, so it sees the record and flags of that
  // moment. The lambdas capture nothing and look the instance up, so they may outlive this object;
  // without an instance the three flags keep their defaults.
  AdMgrHelper::services.inputs = [] {
    const ConfigDyncmicClient& c = ConfigDyncmicClient::ins();
    AdMgrHelper::Inputs in;
    in.enableBanner = c.EnableADBanner;
    in.enableReward = c.EnableADReward;
    in.enableFullScreen = c.EnableADFullScreen;
    in.orderBanner = c.OrderADBanner;
    in.orderReward = c.OrderADReward;
    in.orderFullScreen = c.OrderADFullScreen;
    in.orderInterstitial = c.OrderADInterstitial;
    if (RunForever* r = ins.get()) {
      in.isDeadFull = r->IsDeadFull;
      in.startFull = r->StartFull;
      in.startInter = r->StartInter;
    }
    return in;
  };
  AdMgrHelper::services.startFullTime = [] {
    if (RunForever* r = ins.get()) r->StartFullTime();
  };
  AdMgrHelper::services.startInterTime = [] {
    if (RunForever* r = ins.get()) r->StartInterTime();
  };
  AdMgrHelper::services.event = [](const std::string& name) { Reporter::Event(name); };
}

// ---- rewarded adverts

void RunForever::ShowAdWithReward(std::function<void()> action) {
  Log::Info("ClickWatchAd()");
  // There is one slot, so a new offer replaces an action still waiting. It is filled before the
  // advert is shown, so the action is in place however soon the completion arrives.
  rewardAction = std::move(action);
  Log::Info("ADMgr.Instance.OnADComplete += OnAdComplete;");
  GoogleAdMobManager* manager = GoogleAdMobManager::GetInstance();
  // One subscription, however many offers are pending: one reward runs one completion.
  if (!rewardSubscription_)
    rewardSubscription_ = manager->OnADComplete.AddListener([](EADSDKType type, const std::string&) {
      Log::Info("AD: OnComplete " + ADTypeName(type) + " start play ad");
      OnAdComplete();
    });
  Log::Info("success  Reward()");
  manager->ShowRewardedAd();
  Log::Info("rewardOver");
}

void RunForever::OnAdComplete() {
  // Each completed advert counts for the daily task, with or without an action waiting.
  DailyTaskManager::AddTaskProgress(DailyTaskManager::DailyTaskType::WatchRewardAd, 1);
  if (GoogleAdMobManager::Exists()) GoogleAdMobManager::GetInstance()->OnADComplete.RemoveListener(rewardSubscription_);
  // Zero means not subscribed. It is set before the action runs, so an action that offers another
  // advert can subscribe again.
  rewardSubscription_ = 0;
  Log::Info("AdMgrHelper.IsRewardType(type)");
  if (rewardAction) {
    Log::Info("rewardAction != null");
    // The action is moved out and the slot emptied before the call, because the action may itself
    // call ShowAdWithReward; clearing afterwards would wipe the new action.
    std::function<void()> action = std::move(rewardAction);
    rewardAction = nullptr;
    action();
  } else {
    Log::Info("rewardAction == null");
  }
}

// ---- player progress

DateTime RunForever::ReadDate(std::string_view key) {
  DateTime when = DateTime::Now();
  if (!PlayerPrefs::HasKey(key)) return when;
  const std::string text = PlayerPrefs::GetString(key);
  if (!DateTime::Parse(text, when)) {
    Log::Warning("The stored date " + std::string(key) + " \"" + text + "\" is unreadable; it reads as now");
    // A new reading of the clock is returned, as the failed parse may have altered `when`.
    return DateTime::Now();
  }
  return when;
}

void RunForever::WriteDate(std::string_view key, const DateTime& when) {
  PlayerPrefs::SetString(key, when.ToText());
  PlayerPrefs::Save();
}

namespace {
void AddInt(std::string_view key, int n, int fallback = 0) {
  PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, fallback) + n);
  PlayerPrefs::Save();
}
void SetIntSaved(std::string_view key, int v) {
  PlayerPrefs::SetInt(key, v);
  PlayerPrefs::Save();
}
}  // namespace

int RunForever::GetExperience() { return PlayerPrefs::GetInt("Exp", 50); }
// Adds n to the stored experience, despite the name. The fallback must equal the 50 in
// GetExperience: a first gain of 30 stores 80.
void RunForever::SetExperience(int n) { AddInt("Exp", n, 50); }

int RunForever::GetLevel() {
  const int e = GetExperience();
  if (e < 0) return 0;
  if (e < 100) return 1;
  // Level 2 covers 100 to 299, and each further 200 adds a level: 300 gives 3, and 5700 reaches
  // the cap of 30.
  return std::min(30, 2 + (e - 100) / 200);
}

std::string RunForever::GetLevelTitle() {
  const int level = GetLevel();
  // Level 0 has to leave here, since the table lookup below would use index -1.
  if (level == 0) return "";
  const std::string L = multiLangConst::GetValue("等级");
  if (level == 1) return L + "1     " + multiLangConst::GetValue("列兵") + "1";
  return L + std::to_string(level) + "     " + multiLangConst::GetValue(rankTitles[level - 1]);
}

void RunForever::SetMacthExp(int n) { AddInt("MacthExp", n); }
int RunForever::GetMacthExp() { return PlayerPrefs::GetInt("MacthExp", 0); }

// Adds n to the stored count and holds it at the cap, so kills beyond it are not kept.
// SetBombKillCount works the same way.
void RunForever::SetPrimaryKillCount(int n) {
  SetIntSaved("PrimaryKill", std::min(PlayerPrefs::GetInt("PrimaryKill", 0) + n, PRIMARY_KILL_CAP));
}
int RunForever::GetPrimaryKillCount() { return PlayerPrefs::GetInt("PrimaryKill", 0); }
void RunForever::SetBombKillCount(int n) {
  SetIntSaved("BombKill", std::min(PlayerPrefs::GetInt("BombKill", 0) + n, BOMB_KILL_CAP));
}
int RunForever::GetBombKillCount() { return PlayerPrefs::GetInt("BombKill", 0); }

void RunForever::DeleteUpdateTaskData() {
  // With the keys gone, the kill getters fall back to 0.
  for (const char* key : {"PrimaryKill", "BombKill", "Task0", "Task1", "Task2"}) PlayerPrefs::DeleteKey(key);
  PlayerPrefs::Save();
}

// Kept in two places: hasWatchAD answers for this process only, while the stored count lasts and
// is what HasTimesLimitUp compares.
void RunForever::SetHasWatchAD(const std::string& name) {
  hasWatchAD.emplace(name, true);
  AddInt("wp_ad_" + name, 1);
}

void RunForever::SetHasWatchAllAD(const std::string& name) {
  hasWatchAD.emplace(name, true);
  // 999 equals the limit GetLimitTimes gives for unlisted weapons, so this unlocks those too.
  SetIntSaved("wp_ad_" + name, 999);
}

// Only the stored count goes back; GetHasWatchAD keeps its answer for this process.
void RunForever::ClearWeaponAD(const std::string& name) { SetIntSaved("wp_ad_" + name, 0); }
bool RunForever::GetHasWatchAD(const std::string& name) { return hasWatchAD.count(name) > 0; }

// A weapon listed as "ak:3" passes at a stored count of 3, and one listed with 0 passes without
// any advert.
bool RunForever::HasTimesLimitUp(const std::string& name) {
  return PlayerPrefs::GetInt("wp_ad_" + name, 0) >= ConfigDyncmicClient::GetLimitTimes(name);
}

bool RunForever::IsWeaponUnLock(const std::string& name) {
  // Unlocked by adverts, bought in the coin shop, or unlocked in the league.
  return HasTimesLimitUp(name) || PlayerPrefs::GetInt("WeaponShop" + name, 0) == 1 ||
         PlayerPrefs::GetInt("SuperLeague" + name, 0) == 1;
}

// A content bundle's weapon is never in the packaged advert list, which would ask 999 adverts of
// it: a mod's weapons are free to choose, as the mod's author meant.
bool RunForever::IsWeaponUnLock(const WeaponEntry* entry) {
  // A null entry counts as unlocked, and testing it first keeps entry->name from being read
  // through a null pointer.
  return !entry || ModManager::GetWeaponEntrySourceMod(entry) || IsWeaponUnLock(entry->name);
}

void RunForever::SetRemainTime(const std::string& name, double minutes) {
  WriteDate("wp_endTime" + name, DateTime::Now().AddMinutes(minutes));
}

// About zero when no end time was stored, and negative once it has passed.
double RunForever::RemainTime(const std::string& name) {
  return ReadDate("wp_endTime" + name).SecondsSince(DateTime::Now());
}

void RunForever::SetWatchAD(const std::string& name) { AddInt("AD" + name, 1); }
void RunForever::SetWatchADZero(const std::string& name) { SetIntSaved("AD" + name, 0); }
int RunForever::GeWatchAD(const std::string& name) { return PlayerPrefs::GetInt("AD" + name, 0); }
// The mark is the presence of the key, not its value, which is why GetMacthWeapon asks HasKey.
void RunForever::SetMacthWeapon(const std::string& name) { SetIntSaved("wp_ma_" + name, 0); }
bool RunForever::GetMacthWeapon(const std::string& name) { return PlayerPrefs::HasKey("wp_ma_" + name); }

void RunForever::ResetProcessState() {
  // The object goes first, so that its OnDestroy can remove the scene listener before the shared
  // state is cleared. Progress stored in PlayerPrefs is not touched.
  if (RunForever* r = ins.get()) Object::DestroyImmediate(r->gameObject());
  ins.reset();
  VersionOut = false;
  NetError = false;
  hasWatchAD.clear();
  IsFirstGameLogin = true;
  versionOverride.clear();
  configFolder.clear();
  rewardAction = nullptr;
  rewardSubscription_ = 0;
  fullAdRequests = 0;
  ConfigDyncmicClient::ResetToDefaults();
}

namespace {
// The run's reset puts the process-wide advert, version and network state back.
const bool kRunForeverReset = RunReset::Add("RunForever", [] { RunForever::ResetProcessState(); });
}  // namespace

}  // namespace fp
