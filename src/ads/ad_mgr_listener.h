#pragma once
// The per-frame companion of the advert registry: it holds the one pending retry of a show
// request and fires it once after more than a second of real time, paces the reward requests of
// the adapters at one per 0.7 s of real time, and writes every registry event to the log.
#include <deque>
#include <functional>

#include "ads/ad_types.h"
#include "core/singleton_component.h"

namespace fp {

class ADMgrListener : public SingletonComponent<ADMgrListener, SingletonRule::FirstKept> {
 public:
  static constexpr float RETRY_WAIT = 1.0f;
  static constexpr float REWARD_PACE = 0.7f;

  std::deque<EADSDKType> rewardQueue;
  float lastDequeueTime = 0.0f;
  float retryRegisteredTime = 0.0f;
  // Requests taken off the queue so far (nothing reads them further: the queue only paces).
  int rewardsTaken = 0;
  // Process-wide: outlives a destroyed dispatcher.
  static inline std::function<void()> pendingRetry;

  void Register(std::function<void()> retry);
  void Clear() { pendingRetry = nullptr; }
  void RequestReward(EADSDKType type);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::vector<int> subscriptions_;
};

}  // namespace fp
