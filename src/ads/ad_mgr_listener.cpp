/*
 * Logs the registry's events and, once per frame, releases delayed work. Start subscribes one
 * logger to each of seven registry events and OnDestroy removes them by the stored ids, while
 * Update fires a waiting retry and takes at most one queued reward request, both measured in real
 * time.
 */
#include "ads/ad_mgr_listener.h"

#include "ads/ad_mgr.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp {

namespace {
ADMgr::ADEvent::Listener Logger(const char* name) {
  return [name](EADSDKType type, const std::string& msg) {
    Log::Info(std::string(name) + ":" + ADTypeName(type) + " Msg:" + msg);
  };
}
}  // namespace

void ADMgrListener::Register(std::function<void()> retry) {
  retryRegisteredTime = Time::realtimeSinceStartup();
  pendingRetry = std::move(retry);
}

void ADMgrListener::RequestReward(EADSDKType type) {
  rewardQueue.push_back(type);
  // Only a request entering an empty queue restarts the clock, so it waits the full pace too.
  // Requests at 10.0 and 10.1 are taken after 10.7 and, if that happened at 10.72, after 11.42.
  if (rewardQueue.size() == 1) lastDequeueTime = Time::realtimeSinceStartup();
}

void ADMgrListener::Start() {
  ADMgr* m = ADMgr::Instance();
  if (!m) return;
  subscriptions_ = {
      m->OnADClicked.AddListener(Logger("OnADClicked")),   m->OnADClose.AddListener(Logger("OnADClose")),
      m->OnADComplete.AddListener(Logger("OnADComplete")), m->OnADLoadFail.AddListener(Logger("OnADLoadFail")),
      m->OnADLoadOk.AddListener(Logger("OnADLoadOk")),     m->OnADShow.AddListener(Logger("OnADShow")),
      m->OnADSkiped.AddListener(Logger("OnADSkiped")),
  };
}

void ADMgrListener::Update() {
  const float now = Time::realtimeSinceStartup();
  if (pendingRetry && now - retryRegisteredTime > RETRY_WAIT) {
    // Emptied before the call, so a retry that registers another one does not have it erased.
    std::function<void()> retry = std::move(pendingRetry);
    pendingRetry = nullptr;
    retry();
  }
  if (!rewardQueue.empty() && now - lastDequeueTime > REWARD_PACE) {
    EADSDKType type = rewardQueue.front();
    rewardQueue.pop_front();
    lastDequeueTime = now;
    ++rewardsTaken;
    Log::Info("Reward request taken: " + ADTypeName(type));
  }
}

void ADMgrListener::OnDestroy() {
  SingletonComponent::OnDestroy();
  ADMgr* m = ADMgr::Instance();
  if (!m || subscriptions_.size() != 7) return;
  // Must keep the order used in Start, since ids are matched to events by index.
  ADMgr::ADEvent* events[] = {&m->OnADClicked, &m->OnADClose,  &m->OnADComplete, &m->OnADLoadFail,
                              &m->OnADLoadOk,  &m->OnADShow,   &m->OnADSkiped};
  for (int i = 0; i < 7; ++i) events[i]->RemoveListener(subscriptions_[i]);
  subscriptions_.clear();
}

}  // namespace fp
