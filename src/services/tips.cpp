/*
 * Runs two routines against each other: ShowTipWord counts down and returns to the menu, while
 * StopTipWord polls the network and cancels it. Update copies TipWord to the screen, so the
 * routines change only the string.
 */
#include "services/tips.h"

#include "core/game_manager.h"
#include "engine/mobile/mobile_settings.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"

namespace fp {

void Tips::Awake() {
  // A second tip board (the title scene loaded again) removes itself at the end of the frame.
  SingletonComponent::Awake();
  // The duplicate registers no routines, and its flag makes Start leave the board alone.
  if (Instance() != this) {
    duplicate_ = true;
    return;
  }
  // StopTipWord cancels the countdown by this name, so the two must match.
  RegisterRoutine("ShowTipWord", [this] { return ShowTipWord(); });
  RegisterRoutine("StopTipWord", [this] { return StopTipWord(); });
}

void Tips::Start() {
  if (duplicate_) return;
  if (!transform()->parent()) SceneManager::DontDestroyOnLoad(gameObject());
  countdown = 0;
  if (GameObject* b = bg.get()) b->SetActive(false);
}

void Tips::Update() {
  if (Text* t = tipText.get()) t->SetText(TipWord);
}

void Tips::OnDestroy() { SingletonComponent::OnDestroy(); }

Routine Tips::ShowTipWord() {
  if (GameObject* b = bg.get()) b->SetActive(true);
  Log::Info("Coimng");
  countdown = 0;
  TipWord.clear();
  while (countdown < 10) {
    // Shows 9 down to 0, one real second each, so the menu comes after ten seconds.
    TipWord = "游戏失败将退出（" + std::to_string(9 - countdown) + "s）...";
    ++countdown;
    Log::Info("Num==" + std::to_string(countdown));
    co_await Wait::Realtime(1.0f);
  }
  if (GameObject* b = bg.get()) b->SetActive(false);
  returnedToMenu = true;
  GameManager::ReturnToMenu();
}

Routine Tips::StopTipWord() {
  Log::Info("Coimng2");
  // Checks at most five times, two seconds apart, with the first check after two seconds.
  for (int i = 0; i < 5; ++i) {
    co_await Wait::Realtime(2.0f);
    const NetworkState state = MobileSettings::Current().network;
    if (state == NetworkState::None) {
      Log::Info("当前没有联网，请您先联网后进行操作！");
      continue;
    }
    Log::Info(state == NetworkState::Mobile ? "当前使用的是移动网络,是否继续更新！" : "当前使用的是WIFI,请放心使用!");
    StopRoutine("ShowTipWord");
    if (i == 4) countdown = 0;
    else TipWord.clear();
    if (GameObject* b = bg.get()) b->SetActive(false);
    co_return;
  }
}

}  // namespace fp
