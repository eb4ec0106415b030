/*
 * Carries advert calls out to each network's Java bridge class and brings the Java side's messages
 * back as events. InitSDK finds and stores the bridge, and loading, showing, closing and cache
 * tests use it from then on, so keys must be set before InitSDK. Messages come in through Deliver,
 * which finds the adapter by object name; HandleMessage matches them to a table rule and Raise
 * turns that rule into an ADMgr event. Instances and Live are shared by all adapters: the first
 * holds one per type, the second all that woke with a record. Apart from Awake and OnDestroy, the
 * methods expect record_ to be set.
 */
#include "ads/advert_adapter.h"

#include <map>
#include <string_view>

#include "ads/ad_mgr.h"
#include "ads/ad_mgr_listener.h"
#include "engine/mobile/java_bridge.h"
#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/math/random.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/runtime/run_reset.h"

namespace fp {

namespace {

// Holds one slot per EADSDKType. A slot can be empty, so readers test the Ref before they use it.
std::map<int, Ref<AdvertAdapter>>& Instances() {
  static std::map<int, Ref<AdvertAdapter>> m;
  return m;
}

// Lists the adapters in the order they woke, including a second one of a type whose slot in
// Instances is already taken.
std::vector<Ref<AdvertAdapter>>& Live() {
  static std::vector<Ref<AdvertAdapter>> v;
  return v;
}

// The receiver handed to JavaBridge. False means either that no live adapter has the name or that
// the adapter has no rule for the message.
bool Deliver(const std::string& objectName, const std::string& method, const std::string& text) {
  AdvertAdapter* a = AdvertAdapter::FindByObjectName(objectName);
  if (!a) {
    Log::Warning("A Java message for " + objectName + " found no adapter of that name: " + method + " ignored");
    return false;
  }
  return a->HandleMessage(method, text);
}

// The user id of this install, made once at random: no adapter sends a built-in user id.
std::string InstallUserId() {
  const char* key = "AdUserId";
  std::string id = PlayerPrefs::GetString(key);
  // An empty string counts as not made yet. Saving at once keeps the id for later runs, so the
  // install goes on sending the same one.
  if (id.empty()) {
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) id += hex[Random::Range(0, 16)];
    PlayerPrefs::SetString(key, id);
    PlayerPrefs::Save();
  }
  return id;
}

// An adapter gets the id if its load call passes it on; MetaAd and ADUnion adapters get it
// whatever their loadArgs are.
bool TakesUserId(const AdapterRecord& s) {
  return s.loadArgs == LoadArgs::Pos2User || s.loadArgs == LoadArgs::PosUser || s.network == AdNetwork::MetaAd ||
         s.network == AdNetwork::ADUnion;
}

}  // namespace

// The lookup comes first so that a type with no record adds no slot. Awake may fill the same slot
// while Create runs; the reference stays valid because std::map does not move its entries, and the
// assignment then stores the same adapter.
AdvertAdapter* AdvertAdapter::Instance(EADSDKType type) {
  const AdapterRecord* record = FindAdapterRecord(type);
  if (!record) return nullptr;
  auto& slot = Instances()[static_cast<int>(type)];
  if (AdvertAdapter* a = slot.get()) return a;
  AdvertAdapter* a = Create(record->className);
  slot = Ref<AdvertAdapter>(a);
  return a;
}

AdvertAdapter* AdvertAdapter::Create(std::string_view className) {
  const AdapterRecord* record = FindAdapterRecord(className);
  if (!record) return nullptr;
  GameObject* go = GameObject::Create(record->className);
  // The record goes in through the constructor because Awake reads it and does nothing without
  // one.
  return go->AddComponent<AdvertAdapter>(record);
}

// Returns the first match in waking order, and skips entries whose adapter is gone.
AdvertAdapter* AdvertAdapter::FindByObjectName(std::string_view name) {
  for (const Ref<AdvertAdapter>& r : Live())
    if (AdvertAdapter* a = r.get(); a && a->gameObject()->name() == name) return a;
  return nullptr;
}

// The first adapter of a type to wake becomes that type's instance; a later one leaves the slot
// alone but still joins Live and can receive messages. The name is set from the record because
// Java messages are addressed by object name, so a renamed object would no longer get them.
void AdvertAdapter::Awake() {
  if (!record_) return;
  auto& instance = Instances()[static_cast<int>(record_->type)];
  if (!instance) instance = Ref<AdvertAdapter>(this);
  SceneManager::DontDestroyOnLoad(gameObject());
  gameObject()->SetName(record_->className);
  if (TakesUserId(*record_)) userId = InstallUserId();
  auto& live = Live();
  // Dropping dead entries here keeps the list from growing as adapters come and go.
  std::erase_if(live, [](const Ref<AdvertAdapter>& r) { return !r; });
  live.push_back(Ref<AdvertAdapter>(this));
  JavaBridge::SetReceiver(Deliver);
}

// Takes the adapter out of Live so that no more messages reach it. Its slot in Instances is not
// touched; Instance tests the slot and makes a new adapter when it finds it empty.
void AdvertAdapter::OnDestroy() {
  if (!record_) return;
  if (record_->network == AdNetwork::FB && record_->type == EADSDKType::FBBanner) Log::Info("AdViewTest was destroyed!");
  if (record_->type == EADSDKType::FBReward) Log::Info("RewardedVideoAdTest was destroyed!");
  std::erase_if(Live(), [this](const Ref<AdvertAdapter>& r) { return !r || r.get() == this; });
}

bool AdvertAdapter::HasBridgeNetwork() const {
  return record_->network != AdNetwork::FB && record_->network != AdNetwork::GAD && record_->network != AdNetwork::IronSource;
}

// Just stores the key; InitSDK sends it with bind, so a key set after that has no effect until
// InitSDK runs again.
void AdvertAdapter::SetAPPKEY(const std::string& key) {
  if (!HasBridgeNetwork()) throw NotImplementedError(std::string(className()) + " takes no app key");
  appKey = key;
}

// The id is read at the time of the call, so a change applies from the next load, and for KS from
// the next show too.
void AdvertAdapter::SetPOSID(const std::string& id) {
  if (!HasBridgeNetwork()) throw NotImplementedError(std::string(className()) + " takes no position id");
  posId = id;
}

// FB, GAD and IronSource only set the debug flag and never get a bridge. The others look up their
// Java class, store it in bridge, then call enableDebug and bind on it. As bridge is stored before
// those calls, an exception from them is logged but later loads and shows still go to the class.
void AdvertAdapter::InitSDK() {
  const std::string name = gameObject()->name();
  switch (record_->network) {
    case AdNetwork::FB: m_IsDebug = true; return;
    case AdNetwork::GAD: m_IsDebug = Application::isDebugBuild(); return;
    case AdNetwork::IronSource:
      m_IsDebug = Application::isDebugBuild();
      Log::Info("Not Support!!");
      return;
    default: break;
  }
  m_IsDebug = Application::isDebugBuild();
  const std::string cls = BridgeClassOf(record_->network);
  // These three networks give up without a log when there is no activity, call enableDebug just in
  // debug builds and log a Java exception as a warning. The rest go on without an activity, call
  // enableDebug in every build and log an exception as an error.
  const bool activityStyle =
      record_->network == AdNetwork::CSJ || record_->network == AdNetwork::KS || record_->network == AdNetwork::LG;
  const std::string prefix = record_->network == AdNetwork::CSJ  ? "[TTADMgr] init sdk fail"
                             : record_->network == AdNetwork::KS ? "[KSADMgr] init sdk fail"
                                                               : name + " init sdk fail";
  std::optional<JavaObject> activity = JavaBridge::CurrentActivity();
  try {
    if (activityStyle) {
      if (!activity) return;
      if (!JavaBridge::FindClass(cls)) {
        Log::Error(prefix + ".");
        return;
      }
      bridge = cls;
      if (m_IsDebug) JavaBridge::CallStatic(cls, "enableDebug", {m_IsDebug, m_IsDebug});
    } else {
      if (!JavaBridge::FindClass(cls)) {
        Log::Error(record_->network == AdNetwork::GDT      ? "Can't find GDTADBridge"
                   : record_->network == AdNetwork::MetaAd ? "Can't find MetaAdBridge"
                                                         : "Can't find AdUnionBridge");
        return;
      }
      bridge = cls;
      JavaBridge::CallStatic(cls, "enableDebug", {m_IsDebug, m_IsDebug});
    }
    // The order is fixed by the Java method: activity, app key, then a third argument for the rows
    // that have one. With no activity, a JavaObject named "null" holds the first place.
    std::vector<JavaBridge::Arg> args{activity.value_or(JavaObject{"null"}), appKey};
    if (record_->bindThird) args.emplace_back(std::string(record_->bindThird));
    JavaBridge::CallStatic(cls, "bind", std::move(args));
  } catch (const JavaException& e) {
    if (activityStyle) Log::Warning(prefix + ": " + e.what());
    else Log::Error(name + " init error: " + e.what());
  }
}

// The base call updates the allowance before it is tested. With a count of 5, a fresh load sets it
// to 5 and goes ahead; four retries leave 4, 3, 2 and 1 and also load; the fifth leaves 0 and
// stops here. A fresh load fills it again.
void AdvertAdapter::ADLoad(const std::string& user, bool retry) {
  CADManager::ADLoad(user, retry);
  if (m_WhenLoadFailTimes < 1) return;
  const std::string name = gameObject()->name();
  if (record_->network == AdNetwork::IronSource) {
    Log::Info(name + "ADLoad Not Support!");
    return;
  }
  if (!bridge || !record_->loadMethod) return;
  if (record_->network == AdNetwork::MetaAd || record_->network == AdNetwork::ADUnion || record_->network == AdNetwork::LG)
    Log::Info(name + " ADLoad");
  // The arguments follow the row's loadArgs: Pos2 gives the position id and 2, Pos2User gives the
  // id, 2 and the user, and PosUser gives the id and the user.
  std::vector<JavaBridge::Arg> args{posId};
  if (record_->loadArgs == LoadArgs::Pos2 || record_->loadArgs == LoadArgs::Pos2User) args.emplace_back(2);
  if (record_->loadArgs == LoadArgs::Pos2User || record_->loadArgs == LoadArgs::PosUser) args.emplace_back(user);
  // Rows with failuresPass let a JavaException reach the caller; for the others it is logged and
  // the load ends there. ADShow makes the same choice.
  if (record_->failuresPass) {
    JavaBridge::CallStatic(*bridge, record_->loadMethod, std::move(args));
    return;
  }
  try {
    JavaBridge::CallStatic(*bridge, record_->loadMethod, std::move(args));
  } catch (const JavaException& e) {
    Log::Error(name + " ADLoad error: " + e.what());
  }
}

// FB makes no bridge call: it uses up isLoaded, so a second show needs another load message, and
// raises the show event itself. GAD just answers with isLoaded. The bridge networks follow the
// row's show kind.
bool AdvertAdapter::ADShow() {
  const std::string name = gameObject()->name();
  switch (record_->network) {
    case AdNetwork::FB:
      if (!isLoaded) return false;
      isLoaded = false;
      if (ADMgr* m = ADMgr::Instance()) m->TriggerADShow(SDKType(), "ADVIDEO_SHOW");
      return record_->type != EADSDKType::FBBanner;
    case AdNetwork::GAD: return isLoaded;
    case AdNetwork::IronSource:
      Log::Info(name + "ADShow Not Support!");
      return false;
    default: break;
  }
  // A guarded show first asks whether an advert is cached. If not, it starts a fresh load, which
  // also refills the retry allowance, and answers false so the caller can try again later.
  if (record_->show == ShowKind::Guarded) {
    Log::Info(name + " ADShow");
    CADManager::ADShow();
    if (!HasCachedAll()) {
      ADLoad(userId, false);
      return false;
    }
  }
  // The base call clears m_IsCompleted, so a completion left over from an earlier advert cannot
  // earn a reward when this one closes.
  if (record_->show == ShowKind::BaseFirstResult || record_->show == ShowKind::BaseFirstTrue) CADManager::ADShow();
  if (!bridge) return false;
  if (record_->network == AdNetwork::LG || record_->network == AdNetwork::ADUnion) Log::Info(name + " ADShow");
  // Kept in a lambda so that the guarded and unguarded paths below run the same call. The result
  // kinds pass on Java's answer; BaseFirstTrue and Guarded answer true once the call returns,
  // which says nothing about what Java did.
  auto call = [&]() -> bool {
    switch (record_->show) {
      case ShowKind::Result:
      case ShowKind::BaseFirstResult: return JavaBridge::CallStaticBool(*bridge, record_->showMethod);
      case ShowKind::ResultLogged: {
        bool shown = JavaBridge::CallStaticBool(*bridge, record_->showMethod);
        Log::Info(name + " show: " + (shown ? "true" : "false"));
        return shown;
      }
      case ShowKind::BaseFirstTrue:
      case ShowKind::Guarded:
        if (record_->network == AdNetwork::KS) JavaBridge::CallStatic(*bridge, record_->showMethod, {posId});
        else JavaBridge::CallStatic(*bridge, record_->showMethod);
        return true;
    }
    return false;
  };
  if (record_->failuresPass) return call();
  try {
    return call();
  } catch (const JavaException& e) {
    Log::Error(name + " ADShow error: " + e.what());
    return false;
  }
}

// Raises no event itself; listeners hear of a close when a message with a close effect arrives.
void AdvertAdapter::ADClose() {
  if (!bridge || !record_->closeMethod) return;
  try {
    JavaBridge::CallStatic(*bridge, record_->closeMethod);
  } catch (const JavaException& e) {
    Log::Error(gameObject()->name() + " ADClose error: " + e.what());
  }
}

// Asks Java afresh on each call, except for FB and GAD, which use the flag set by their load
// messages. An exception counts as not cached, so a guarded show then starts a load.
bool AdvertAdapter::HasCachedAll() {
  if (record_->network == AdNetwork::FB || record_->network == AdNetwork::GAD) return isLoaded;
  if (!bridge || !record_->cacheMethod) return false;
  try {
    return JavaBridge::CallStaticBool(*bridge, record_->cacheMethod);
  } catch (const JavaException& e) {
    if (record_->type == EADSDKType::CSJReward) Log::Error(std::string("[CSJ Reward HasCachedAll] error: ") + e.what());
    else Log::Error(gameObject()->name() + " HasCached error: " + e.what());
    return false;
  }
}

// Without an ADMgr the events are dropped, but the flags below still change.
void AdvertAdapter::Raise(MessageEffect effect, const std::string& text) {
  ADMgr* m = ADMgr::Instance();
  const EADSDKType type = SDKType();
  switch (effect) {
    case MessageEffect::Show:
      if (m) m->TriggerADShow(type, text);
      break;
    case MessageEffect::Close:
    case MessageEffect::CloseNoRequest:
      if (m) m->TriggerADClose(type, text);
      // The reward is requested after the close event, and the flag is cleared even with no
      // listener. So Complete then Close asks once, and a repeated Close asks for nothing.
      // CloseNoRequest leaves the flag as it was.
      if (effect == MessageEffect::Close && m_IsCompleted) {
        if (ADMgrListener* l = ADMgrListener::Instance()) l->RequestReward(type);
        m_IsCompleted = false;
      }
      break;
    case MessageEffect::Complete:
      if (m) m->TriggerADComplete(type, text);
      m_IsCompleted = true;
      break;
    case MessageEffect::CompleteNoFlag:
      if (m) m->TriggerADComplete(type, text);
      break;
    // Reported only while m_WhenLoadFailIsReload is on; LoadFailedAlways ignores that switch.
    case MessageEffect::LoadFailed:
      if (m && m_WhenLoadFailIsReload) m->TriggerADLoadFail(type, text);
      break;
    case MessageEffect::LoadFailedAlways:
      if (m) m->TriggerADLoadFail(type, text);
      break;
    case MessageEffect::Skipped:
      if (m) m->TriggerADSkiped(type, text);
      break;
    case MessageEffect::SetLoadedLoadOk:
      // Set before the event so that a listener testing the cache already sees the advert as
      // loaded.
      isLoaded = true;
      [[fallthrough]];
    case MessageEffect::LoadOk:
      if (m) m->TriggerADLoadOk(type, text);
      break;
    case MessageEffect::SetLoaded: isLoaded = true; break;
    case MessageEffect::Clicked:
      if (m) m->TriggerADClicked(type, text);
      break;
    case MessageEffect::Log:
    case MessageEffect::Nothing: break;
    case MessageEffect::LogErrorDebug:
      if (m_IsDebug) Log::Error(text);
      break;
    case MessageEffect::LogError: Log::Error(text); break;
    case MessageEffect::LogInitFailed: Log::Error("-/---初始化失败--" + text); break;
  }
}

// The first rule with the message's name wins and later ones are not looked at. True means a rule
// matched, even if its effect raises nothing.
bool AdvertAdapter::HandleMessage(const std::string& method, const std::string& text) {
  for (const MessageRule& rule : record_->messages) {
    if (method != rule.message) continue;
    if (m_IsDebug) Log::Info("from android/ios, " + method);
    if (rule.logTextWhenDebugging && m_IsDebug) Log::Info(method + ": " + text);
    // The marker is told apart by its text: two translation units may hold the same literal at two
    // addresses (a sanitized build always does), so comparing the pointers would miss it.
    const bool messageText = std::string_view(rule.eventText) == std::string_view(MESSAGE_TEXT);
    std::string eventText = messageText ? text : std::string(rule.eventText);
    if (rule.appendMessageText) eventText += text;
    // The logging effects get the raw message text, so a rule's fixed event text does not show up
    // in their output.
    const bool textual = rule.effect == MessageEffect::LogErrorDebug || rule.effect == MessageEffect::LogError ||
                         rule.effect == MessageEffect::LogInitFailed;
    Raise(rule.effect, textual ? text : eventText);
    return true;
  }
  Log::Warning(std::string("The message ") + method + " is not one " + className() + " accepts; ignored");
  return false;
}

namespace {
// The run's reset forgets the adapters of the scenes it destroyed.
const bool kAdvertAdapterReset = RunReset::Add("AdvertAdapter", [] {
  // Emptying the slots makes the next call to Instance create a new adapter.
  Instances().clear();
  Live().clear();
});
}  // namespace

}  // namespace fp
