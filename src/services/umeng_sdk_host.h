#pragma once
// The analytics host: a component placed in the title scene that starts the analytics SDK once
// (with the app key of the mobile settings and the channel "App_Android") and forwards calls to
// it. Until a host exists and has run, every forwarder does nothing.
#include <string>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class UmengSDKHost : public SingletonComponent<UmengSDKHost, SingletonRule::LastWins> {
 public:
  static constexpr const char* CHANNEL = "App_Android";
  static inline Ref<UmengSDKHost>& ins = instance;  // the base's instance
  bool hasRun = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Whether calls reach the SDK: a host exists and has run.
  static bool Ready();
  static void Event(const std::string& name);
  static void Event(const std::string& name, const std::string& label);
  static void SetUserLevel(int level);
  static void StartLevel(const std::string& name);
  static void FinishLevel(const std::string& name);
  static void FailLevel(const std::string& name);
  static void UseItem(const std::string& item, int amount, double price);
  static void StartLevel(int) {}
  static void EndLevel(int) {}

 private:
  void Run();
};

}  // namespace fp
