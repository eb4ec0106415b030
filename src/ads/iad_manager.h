#pragma once
// The advert registry's view of one network adapter.
#include <string>

#include "ads/ad_types.h"

namespace fp {

class IADManager {
 public:
  virtual ~IADManager() = default;
  // Store the network's app key and the advert position id (throws for adapters that take none).
  virtual void SetAPPKEY(const std::string& key) = 0;
  virtual void SetPOSID(const std::string& id) = 0;
  virtual EADStyle ADStyle() const = 0;
  virtual EADSDKType SDKType() const = 0;
  // Binds the network's SDK through its bridge.
  virtual void InitSDK() = 0;
  // Requests an advert; `retry` marks a reload after a failure.
  virtual void ADLoad(const std::string& userId, bool retry) = 0;
  // Shows the cached advert; true when the show was started.
  virtual bool ADShow() = 0;
  virtual void ADClose() = 0;
  virtual bool HasCached() = 0;
};

}  // namespace fp
