#pragma once
// One advert network adapter: a component on a scene object named after its class (the address
// of the Java side's messages), made only from a row of the fixed adapter table. It binds the
// network's bridge, loads, shows, closes and tests for a cached advert through the bridge's
// static methods, and turns the messages of its own list into the registry's events; other
// messages are ignored. Every bridge call is guarded: without a bound bridge a load does nothing,
// a show or cache test answers false, and nothing throws.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/adapter_record.h"
#include "ads/cad_manager.h"

namespace fp {

class AdvertAdapter : public CADManager {
 public:
  explicit AdvertAdapter(const AdapterRecord* record = nullptr) : record_(record) {}

  // The class-wide instance of the type's adapter class, made on first access (a scene object
  // named after the class, kept across scene loads); null for a code with no adapter.
  static AdvertAdapter* Instance(EADSDKType type);
  // A new adapter of the named class on a new scene object; null when the table has no such class.
  static AdvertAdapter* Create(std::string_view className);
  // The live adapter whose scene object has that name.
  static AdvertAdapter* FindByObjectName(std::string_view name);

  const AdapterRecord& record() const { return *record_; }
  const char* className() const { return record_->className; }

  std::string appKey;
  std::string posId;
  std::string userId;
  // The bound bridge class, absent until InitSDK found it.
  std::optional<std::string> bridge;
  // FB and GAD: an advert was reported loaded.
  bool isLoaded = false;

  void Awake() override;
  void OnDestroy() override;

  void SetAPPKEY(const std::string& key) override;
  void SetPOSID(const std::string& id) override;
  EADStyle ADStyle() const override { return record_->style; }
  EADSDKType SDKType() const override { return record_->type; }
  void InitSDK() override;
  void ADLoad(const std::string& userId, bool retry) override;
  bool ADShow() override;
  void ADClose() override;
  bool HasCached() override { return HasCachedAll(); }
  bool HasCachedAll() override;

  // A message from the Java side; false (and a warning) when it is not in this adapter's list.
  bool HandleMessage(const std::string& method, const std::string& text);

 private:
  bool HasBridgeNetwork() const;
  void Raise(MessageEffect effect, const std::string& eventText);
  const AdapterRecord* record_;
};

}  // namespace fp
