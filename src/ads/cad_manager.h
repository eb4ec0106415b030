#pragma once
// The common base of the advert adapters: the debug and completion flags and the bound on
// reloads after failed loads (a fresh load allows five; each retried load uses one).
#include <stdexcept>
#include <string>

#include "ads/iad_manager.h"
#include "engine/object/component.h"

namespace fp {

// An operation an adapter does not support (SetAPPKEY of an adapter without a network key).
struct NotImplementedError : std::logic_error {
  using std::logic_error::logic_error;
};

class CADManager : public MonoBehaviour, public IADManager {
 public:
  bool m_IsDebug = false;
  bool m_IsCompleted = false;
  bool m_WhenLoadFailIsReload = true;
  int m_WhenLoadFailCount = 5;
  int m_WhenLoadFailTimes = 5;

  void InitSDK() override {}
  // With retry: logs "ADLoad Times:" + the allowance left + " Name:" + the object's name and uses
  // one; without: a fresh allowance.
  void ADLoad(const std::string& userId, bool retry) override;
  // Clears the completion flag; shows nothing.
  bool ADShow() override;
  void ADClose() override {}
  bool HasCached() override { return false; }
  virtual bool HasCachedAll() { return false; }
};

}  // namespace fp
