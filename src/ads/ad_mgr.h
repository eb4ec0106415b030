#pragma once
// The advert registry: one table for the whole process from an advert type code to the adapter
// that serves it, a list of enabled types in order of preference and a load counter; loads,
// cache tests, shows and closes through the adapters, and the seven events through which the
// adapters report what their network did. It reloads an advert by itself after a completed view
// and after a failed load. Adapters are registered only from the fixed adapter table
// (adapter_record.h), by class name from a JSON configuration or by type code.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ads/ad_types.h"
#include "core/singleton_component.h"
#include "engine/object/event.h"
#include "engine/object/object.h"

namespace fp {

class IADManager;
class CADManager;

// The registry's value: the adapter of one type.
struct ADManagerHolder {
  Ref<CADManager> _adMgr;
  IADManager* adapter() const;
};

class ADMgr : public SingletonComponent<ADMgr, SingletonRule::FirstKept> {
 public:
  using ADEvent = Event<EADSDKType, std::string>;
  ADEvent OnADLoadOk, OnADLoadFail, OnADShow, OnADClose, OnADComplete, OnADClicked, OnADSkiped;

  // Enabled type codes in order of preference.
  std::vector<int> enabledTypes;

  // Process-wide: they outlive a destroyed registry component.
  static inline std::map<int, ADManagerHolder> registry;
  static inline bool initialised = false;
  static inline int64_t loadCounter = 1;
  // The user id text of loads that carry none of their own.
  static constexpr const char* DEFAULT_USER = "UUID";

  void Awake() override;
  void Start() override;

  // Registration.
  void InitSDK(const std::string& config);
  // Registers the adapters a JSON object names: {"CSJRewardADMgr": {"SetAPPKEY": "...", "SetPOSID": "..."}}.
  // Only class names of the adapter table are made and only "SetAPPKEY" and "SetPOSID" are
  // called. False for an empty text, and when the text fails (the fault is logged; adapters
  // registered before the fault stay registered).
  bool InitSDKByJsonConfig(const std::string& json);
  static void InitSDKByType(int type);
  bool ParseSDKTypeList(const std::string& text);

  // Loading.
  void ADLoad(int type);
  void LoadADMultiply();
  void LoadADBySDKType(int type);
  static void LoadAD(int type, const std::string& userId, bool retry);
  // A counted load: the user id is the next value of loadCounter.
  static void LoadAD(int type);
  static void LoadADAutoAll();

  // Cache tests.
  static bool HasCahced(int type, int style);
  bool HasCached(int style);
  static bool HasCachedOfType(int type) { return HasCahced(type, -1); }
  static bool IsConfigAD() { return !registry.empty(); }

  // Showing and closing.
  static bool ShowADByADType(int type);
  void ShowADWithRetry(int style);
  static void ADForceClose(int type);
  static const ADManagerHolder* FindADManagerOfStyle(int type, int style);
  static EADStyle GetADStyleOf(int type);

  // Raisers, called by the adapters with their own type.
  void TriggerADLoadOk(EADSDKType type, const std::string& msg) { OnADLoadOk.Invoke(type, msg); }
  void TriggerADLoadFail(EADSDKType type, const std::string& msg) { OnADLoadFail.Invoke(type, msg); }
  void TriggerADShow(EADSDKType type, const std::string& msg) { OnADShow.Invoke(type, msg); }
  void TriggerADClose(EADSDKType type, const std::string& msg) { OnADClose.Invoke(type, msg); }
  void TriggerADComplete(EADSDKType type, const std::string& msg);
  void TriggerADClicked(EADSDKType type, const std::string& msg) { OnADClicked.Invoke(type, msg); }
  void TriggerADSkiped(EADSDKType type, const std::string& msg) { OnADSkiped.Invoke(type, msg); }

  // Forgets the process-wide state (a new process, for tests).
  static void ResetProcessState();

 private:
  void TryShowFirstEnabled(int style);
};

}  // namespace fp
