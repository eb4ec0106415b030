/*
 * Runs the title scene around one object that outlives scene loads. Start builds that object if
 * there is none yet, reports the visit and starts a routine that stores the promotion picture in
 * the writable folder. Update keeps asking for the title advert until one attempt succeeds. The
 * button handlers read advert switches, the promotion address and the match threshold from
 * ConfigDyncmicClient at each click, so they follow its current values.
 */
#include "services/scene_game_login.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

#include "core/game_manager.h"
#include "engine/io/web_request.h"
#include "engine/mobile/mobile_settings.h"
#include "engine/mobile/system_browser.h"
#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "ads/ad_mgr_helper.h"
#include "core/multi_lang_const.h"
#include "frontend/menus/play_panel.h"
#include "services/config_dyncmic_client.h"
#include "services/daily_task_manager.h"
#include "services/reporter.h"
#include "services/run_forever.h"
#include "services/umeng_sdk_host.h"
#include "engine/runtime/run_reset.h"

namespace fp {

void SceneGameLogin::Start() {
  ins = Ref<SceneGameLogin>(this);  // the last login step to start is the instance
  // The static reference outlasts this scene, so a return to the title finds the object and adds
  // no second set of components. This has to come before CheckNetCondition below, which runs on
  // the profile object.
  if (!run_forever) {
    GameObject* go = GameObject::Create("RunForever");
    SceneManager::DontDestroyOnLoad(go);
    run_forever = Ref<GameObject>(go);
    // The analytics host and the daily tasks live on the profile object, made once per process.
    go->AddComponent<UmengSDKHost>();
    go->AddComponent<DailyTaskManager>();
    go->AddComponent<RunForever>();
  }
  Log::Info("scenceGameLogin Start");
  if (GameObject* title = ui.get()) title->SetActive(true);
  RunForever::ClearHasWatchAD();
  if (RunForever::IsFirstGameLogin) {
    RunForever::CheckNetCondition();
    Reporter::Event("scene_GameLogin1");
  }
  RunForever::IsFirstGameLogin = false;
  Reporter::Event("scene_GameLogin");
  CheckNewGameStatus();
}

void SceneGameLogin::OnDestroy() { SingletonComponent::OnDestroy(); }

void SceneGameLogin::Update() {
  // One attempt every 60 frames, about once a second at 60 frames per second. The flag belongs to
  // this object, so a newly created title controller tries again.
  if (mainAdShown || Time::frameCount() % 60 != 0) return;
  if (AdMgrHelper::ShowADGeneral(ConfigDyncmicClient::ins().PointSwitch("EnableADMain"))) mainAdShown = true;
}

std::string SceneGameLogin::GetWriteablePath() { return Application::persistentDataPath(); }

std::string SceneGameLogin::PromotionCachePath(const std::string& url) {
  // Sixteen zero-padded hex digits and the terminator fill the 17 characters exactly. The standard
  // promises equal hashes only within one run of a program; a changed hash merely leads to a new
  // download.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016zx", std::hash<std::string>{}(url));
  return GetWriteablePath() + "/cache_new_game_" + hex;
}

void SceneGameLogin::CheckNewGameStatus() {
  const std::string url = ConfigDyncmicClient::ins().newGameImageURL;
  if (url.empty()) return;
  StartRoutine(Promotion(url));
}

// The address is taken by value because the routine outlives the caller's local string; the
// coroutine keeps its own copy across the waits.
Routine SceneGameLogin::Promotion(std::string url) {
  const std::string cache = PromotionCachePath(url);
  Log::Info(url + " cache file name=" + cache);
  const bool cached = std::ifstream(cache).good();
  // A cached picture is read through the same request type with a file address, so one wait loop
  // and one error check serve both cases.
  std::shared_ptr<WebRequest> request = WebRequest::Get(cached ? "file://" + cache : url, 30.0f, size_t{8} << 20);
  while (!request->isDone()) co_await Wait::NextFrame();
  if (request->isError()) {
    Log::Warning("The promotion picture " + url + " could not be read: " + request->error());
    co_return;
  }
  // Reached only after a request without error, so a failed download leaves no file behind and a
  // later visit asks the network again.
  if (!cached) {
    std::ofstream out(cache, std::ios::binary);
    out.write(reinterpret_cast<const char*>(request->bytes().data()), static_cast<std::streamsize>(request->bytes().size()));
  }
}

// Each target is optional: with neither a play page nor a title label the text still reaches the
// log and lastMessage.
void SceneGameLogin::Message(const std::string& text) {
  lastMessage = text;
  Log::Info("Title: " + text);
  if (PlayPanel* p = PlayPanel::ins.get()) p->ShowTip(text);
  if (SceneGameLogin* title = ins.get())
    if (Text* t = title->message.get()) t->SetText(text);
}

void SceneGameLogin::OnClickNewGame() {
  const std::string url = ConfigDyncmicClient::ins().newGameClickURL;
  if (!url.empty()) SystemBrowser::Open(url);
}

void SceneGameLogin::OnClickPlayerStep1_Go() {
  Reporter::Event("ev_Go0");
  AdMgrHelper::ShowADGeneral(ConfigDyncmicClient::ins().PointSwitch("EnableADMainSingle"));
}

// The click report and the advert point come first, through OnClickPlayerStep1_Go, and the menu
// load is requested after them.
void SceneGameLogin::GoOffline() {
  OnClickOffLineMode();
  SceneManager::LoadScene(GameManager::MENU_LEVEL_INDEX);
}

void SceneGameLogin::OnClickWeaponSelectPanelGo() { Reporter::Event("ev_Go0"); }

// The network test comes before the match count, so an offline player sees only the network
// message. With a threshold of 3, a stored count of 2 gets the refusal and 3 passes; an absent
// count reads as 0.
void SceneGameLogin::OnClickOnLineMode() {
  if (MobileSettings::Current().network == NetworkState::None) {
    Message(multiLangConst::GetValue("无网络连接"));
    return;
  }
  const int needed = ConfigDyncmicClient::ins().NetworkModeUnlockMatchCount;
  if (PlayerPrefs::GetInt("MatchCount", 0) >= needed) {
    OnClickWeaponSelectPanelGo();
    return;
  }
  std::string text = multiLangConst::GetValue("你好新兵，请在单人游戏中获取{0}场胜利再进入联网对战。");
  // The number goes in after translation, so each language can place {0} where it likes; a text
  // without it is shown unchanged.
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(needed));
  Message(text);
}

void SceneGameLogin::OnClickPlayerStep2_Back() {
  AdMgrHelper::ShowADGeneral(ConfigDyncmicClient::ins().PointSwitch("EnableADMainReturn"));
}

void SceneGameLogin::ResetProcessState() {
  // Destroyed while the reference still leads to it; scene loads do not remove this object, and
  // the next Start builds a new one.
  if (GameObject* go = run_forever.get()) Object::DestroyImmediate(go);
  run_forever.reset();
  ins.reset();
  has_init = false;
  lastMessage.clear();
}

namespace {
// The run's reset forgets the title scene's login and its profile object.
const bool kSceneGameLoginReset = RunReset::Add("SceneGameLogin", [] {
  SceneGameLogin::ResetProcessState();
  // Cleared here and not in ResetProcessState, so a direct call to that function keeps the
  // window's choice.
  SceneGameLogin::waitForPlayer = false;
});
}  // namespace

}  // namespace fp
