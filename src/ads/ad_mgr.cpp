/*
 * Routes advert loads, cache checks, shows and closes to the adapter registered for a type code.
 * Configuration fills the static registry and the component's enabledTypes, whose order decides
 * which advert is tried first. ADLoad, HasCached and ShowADWithRetry do nothing until InitSDK has
 * succeeded. Adapters report back through the Trigger methods, and the listeners added in Start
 * turn a completed or failed advert into the next load.
 */
#include "ads/ad_mgr.h"

#include <nlohmann/json.hpp>

#include "ads/ad_mgr_listener.h"
#include "ads/advert_adapter.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/runtime/run_reset.h"

namespace fp {

// Defined here because converting to the interface pointer needs the full adapter type, which the
// header only declares.
IADManager* ADManagerHolder::adapter() const { return _adMgr.get(); }

namespace {

// Uses find because operator[] would add an empty holder for an unknown type and make IsConfigAD
// true.
IADManager* AdapterOf(int type) {
  auto it = ADMgr::registry.find(type);
  return it == ADMgr::registry.end() ? nullptr : it->second.adapter();
}

// The settings a registration may call on an adapter.
bool CallSetting(IADManager& adapter, const std::string& method, const std::string& arg) {
  if (method == "SetAPPKEY") adapter.SetAPPKEY(arg);
  else if (method == "SetPOSID") adapter.SetPOSID(arg);
  else return false;
  return true;
}

}  // namespace

void ADMgr::Awake() {
  SingletonComponent::Awake();
  // A later registry (the title scene loaded again) goes with its scene object at the end of
  // the frame; the first keeps its object across scene loads.
  if (Instance() != this) Object::Destroy(gameObject());
}

void ADMgr::Start() {
  if (Instance() != this) return;
  if (!transform()->parent()) SceneManager::DontDestroyOnLoad(gameObject());
  // A completed view asks for a fresh load and a failed one passes retry as true. The listeners
  // capture nothing and go through the static LoadAD, so they do not depend on this component.
  OnADComplete.AddListener([](EADSDKType type, const std::string&) { LoadAD(static_cast<int>(type), DEFAULT_USER, false); });
  OnADLoadFail.AddListener([](EADSDKType type, const std::string&) { LoadAD(static_cast<int>(type), DEFAULT_USER, true); });
  static const ADEvent::Listener emptyShowHandler = [](EADSDKType, const std::string&) {};
  OnADShow.AddListener(emptyShowHandler);
}

// A failed configuration leaves the flag unset, so a later call may try again; after a success
// further calls are ignored.
void ADMgr::InitSDK(const std::string& config) {
  if (initialised) return;
  if (InitSDKByJsonConfig(config)) initialised = true;
}

bool ADMgr::InitSDKByJsonConfig(const std::string& json) {
  if (json.empty()) return false;
  // The ordered variant keeps the keys as written, and that order becomes the order of preference
  // in enabledTypes.
  nlohmann::ordered_json doc;
  try {
    doc = nlohmann::ordered_json::parse(json);
  } catch (const std::exception& e) {
    Log::Error(std::string("The advert configuration is not JSON: ") + e.what());
    return false;
  }
  if (!doc.is_object()) {
    Log::Error("The advert configuration is not a JSON object");
    return false;
  }
  for (const auto& [className, settings] : doc.items()) {
    // An unknown class name is only skipped, while an unknown setting or a failing adapter below
    // ends the whole configuration.
    if (!FindAdapterRecord(className)) {
      Log::Warning("The advert configuration names no known adapter: " + className);
      continue;
    }
    AdvertAdapter* adapter = AdvertAdapter::Create(className);
    if (!adapter) continue;
    try {
      if (!settings.is_object()) throw std::runtime_error("the settings of " + className + " are not a JSON object");
      for (const auto& [method, value] : settings.items()) {
        // A value that is not a string is passed as its JSON text, so the number 123 arrives as
        // "123".
        const std::string arg = value.is_string() ? value.get<std::string>() : value.dump();
        if (!CallSetting(*adapter, method, arg))
          throw std::runtime_error(className + " has no setting " + method);
      }
      // Runs after the settings so that the adapter starts with its keys, and before registration
      // so that one that throws does not enter the table.
      adapter->InitSDK();
    } catch (const std::exception& e) {
      Log::Error("The advert configuration failed at " + className + ": " + e.what());
      return false;
    }
    const int type = static_cast<int>(adapter->SDKType());
    registry[type] = ADManagerHolder{Ref<CADManager>(adapter)};
    enabledTypes.push_back(type);
  }
  return true;
}

// Fills the registry only. It neither extends enabledTypes nor sets initialised, so the type is
// not tried by preference until it is listed as well.
void ADMgr::InitSDKByType(int type) {
  static const int handled[] = {201, 202, 401, 402, 403, 404, 405, 501, 502, 503, 701, 702, 703, 803};
  bool known = false;
  for (int t : handled) known |= t == type;
  if (!known) {
    Log::Info("other ad sdk");
    return;
  }
  if (AdvertAdapter* adapter = AdvertAdapter::Instance(static_cast<EADSDKType>(type))) {
    adapter->InitSDK();
    registry[type] = ADManagerHolder{Ref<CADManager>(adapter)};
  }
}

// Reads codes such as "701,702" and appends them in order. Codes ahead of a bad piece stay in the
// list even though the result is false.
bool ADMgr::ParseSDKTypeList(const std::string& text) {
  if (text.empty()) return false;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    size_t used = 0;
    int value = 0;
    try {
      value = std::stoi(piece, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // The whole piece must be a number: "70x" stops after two characters and is refused, as is the
    // empty piece after a trailing comma.
    if (used == 0 || used != piece.size()) {
      Log::Error("Not a type code in the advert type list: \"" + piece + "\"");
      return false;
    }
    enabledTypes.push_back(value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

void ADMgr::ADLoad(int type) {
  if (!initialised) return;
  if (type == -1) LoadADMultiply();
  else LoadADBySDKType(type);
}

void ADMgr::LoadADMultiply() {
  // Iterates over a copy, so a listener that changes the list during a load cannot invalidate the
  // loop.
  for (int type : std::vector<int>(enabledTypes))
    if (!HasCahced(type, -1)) LoadAD(type, DEFAULT_USER, false);
}

void ADMgr::LoadADBySDKType(int type) {
  if (type != -1 && !HasCahced(type, -1)) LoadAD(type, DEFAULT_USER, false);
}

void ADMgr::LoadAD(int type, const std::string& userId, bool retry) {
  if (IADManager* a = AdapterOf(type)) a->ADLoad(userId, retry);
}

void ADMgr::LoadAD(int type) {
  IADManager* a = AdapterOf(type);
  if (!a) return;
  // The counter starts at 1 and is raised before use, so the first counted load carries "2".
  a->ADLoad(std::to_string(++loadCounter), false);
}

void ADMgr::LoadADAutoAll() {
  for (auto& [type, holder] : std::map<int, ADManagerHolder>(registry)) {
    IADManager* a = holder.adapter();
    if (!a) continue;
    // Caught per adapter so that one failure does not keep the remaining ones from loading.
    try {
      a->ADLoad(std::to_string(++loadCounter), false);
    } catch (const std::exception& e) {
      Log::Warning("An advert load failed (" + ADTypeName(type) + "): " + e.what());
    }
  }
}

bool ADMgr::HasCahced(int type, int style) {
  IADManager* a = AdapterOf(type);
  if (!a) return false;
  // A style of -1 accepts an adapter of any style.
  if (style != -1 && style != static_cast<int>(a->ADStyle())) return false;
  return a->HasCached();
}

bool ADMgr::HasCached(int style) {
  if (!initialised) return false;
  for (int type : enabledTypes)
    if (HasCahced(type, style)) return true;
  return false;
}

bool ADMgr::ShowADByADType(int type) {
  IADManager* a = AdapterOf(type);
  return a && a->ADShow();
}

void ADMgr::ShowADWithRetry(int style) {
  if (!initialised) return;
  // The callback may run after this component is destroyed; the reference lets it detect that and
  // do nothing.
  Ref<ADMgr> self(this);
  // Registered before the first attempt because a successful show clears the listener; in the
  // opposite order a retry would stay pending after the advert was shown.
  if (ADMgrListener* listener = ADMgrListener::Instance())
    listener->Register([self, style] {
      if (ADMgr* m = self.get()) m->TryShowFirstEnabled(style);
    });
  TryShowFirstEnabled(style);
}

// Walks the enabled types until one shows. If 701 and 702 both have the style and only 702 is
// cached, 701 starts loading, 702 is shown and the pending retry is cleared.
void ADMgr::TryShowFirstEnabled(int style) {
  for (int type : std::vector<int>(enabledTypes)) {
    if (!FindADManagerOfStyle(type, style)) continue;
    if (HasCahced(type, style)) {
      if (ShowADByADType(type)) {
        if (ADMgrListener* listener = ADMgrListener::Instance()) listener->Clear();
        return;
      }
    } else {
      LoadADBySDKType(type);
    }
  }
}

void ADMgr::ADForceClose(int type) {
  if (IADManager* a = AdapterOf(type)) a->ADClose();
}

const ADManagerHolder* ADMgr::FindADManagerOfStyle(int type, int style) {
  auto it = registry.find(type);
  if (it == registry.end() || !it->second.adapter()) return nullptr;
  return static_cast<int>(it->second.adapter()->ADStyle()) == style ? &it->second : nullptr;
}

// An unregistered type also reads as RewardVideo, so the result does not prove that an adapter
// exists.
EADStyle ADMgr::GetADStyleOf(int type) {
  IADManager* a = AdapterOf(type);
  return a ? a->ADStyle() : EADStyle::RewardVideo;
}

void ADMgr::TriggerADComplete(EADSDKType type, const std::string& msg) {
  Log::Info("Enter TriggerADComplete");
  Log::Info(OnADComplete.listenerCount() > 0 ? "OnADComplete != null" : "OnADComplete == null");
  Log::Info("msg" + msg);
  Log::Info(ADTypeName(type));
  OnADComplete.Invoke(type, msg);
  Log::Info("Exit TriggerADComplete");
}

// Resets only the static state; enabledTypes belongs to the component and is left as it is.
void ADMgr::ResetProcessState() {
  registry.clear();
  initialised = false;
  loadCounter = 1;
  ADMgrListener::pendingRetry = nullptr;
}

namespace {
// The run's reset forgets the advert registry, its start-up and its load counter.
const bool kADMgrReset = RunReset::Add("ADMgr", [] {
  ADMgr::ResetProcessState();
});
}  // namespace

}  // namespace fp
