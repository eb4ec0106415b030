/*
 * Drives the play page from tab toggles and map buttons. Start attaches the toggle listeners and
 * opens tab 1; opening a tab shows its panel and picks a default map through SelectLevel, which
 * also serves the map buttons and passes the choice to InstantActionMaps. Tips are shown at once
 * and hidden by delayed calls whose names Awake registers, so Awake has to run before a tip is
 * shown.
 */
#include "frontend/menus/play_panel.h"

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "frontend/instant_action_maps.h"
#include "core/multi_lang_const.h"
#include "frontend/menus/menu_helpers.h"
#include "services/daily_task_manager.h"

namespace fp {
void PlayPanel::Awake() {
  SingletonComponent::Awake();
  RegisterInvokable("HideTip", [this] { SetActiveIfAny(tip, false); });
  RegisterInvokable("HideRewardTip", [this] { SetActiveIfAny(rewardTip, false); });
}

void PlayPanel::Start() {
  ins = this;
  DailyTaskManager::AddTaskProgress(DailyTaskManager::TaskType::Register, 1);
  Ref<PlayPanel> self(this);
  for (size_t i = 0; i < toggles.size(); ++i)
    if (Toggle* t = toggles[i].get())
      listeners_.push_back(t->onValueChanged.AddListener([self, i](bool on) {
        if (PlayPanel* p = self.get()) p->OnToggleChange(on, static_cast<int>(i));
      }));
  // The frames are hidden before the first tab is opened; done afterwards, this would also hide
  // the frame that opening selects.
  for (const auto* frames : {&robotMapSelectImages, &xiangSuMapSelectImages, &spaceMapSelectImages})
    for (const Ref<GameObject>& f : *frames) SetActiveIfAny(f, false);
  OnToggleChange(true, 1);
  if (Text* t = playerNameText.get()) t->SetText(PlayerPrefs::GetString(NICK_NAME_KEY, DEFAULT_NICK_NAME));
}

void PlayPanel::Update() {
  if (Text* t = coinText.get()) t->SetText(std::to_string(GameManager::GetCoin()));
}

void PlayPanel::OnToggleChange(bool on, int tab) {
  // A toggle also reports being switched off. Acting on that would reopen the tab that is being
  // left.
  if (!on) return;
  if (tab >= 0 && tab < static_cast<int>(firstTexts.size()))
    if (Text* label = firstTexts[static_cast<size_t>(tab)].get()) ChangeTextColor(label);
  for (const Ref<GameObject>& p : panels) SetActiveIfAny(p, false);
  if (tab >= 0 && tab < static_cast<int>(panels.size())) SetActiveIfAny(panels[static_cast<size_t>(tab)], true);
  if (tab == 2) SelectSpaceLevel(0);
  else if (tab == 1) SelectXiangSuLevel(0);
  else if (tab == 0) SelectRobotLevel(4);
}

void PlayPanel::ChangeTextColor(Text* label) {
  // The old label turns white before the new one turns black, so choosing the same label twice
  // still leaves it black.
  if (Text* last = lastSelectText.get()) last->SetColor(Color(1, 1, 1, 1));
  if (label) label->SetColor(Color(0, 0, 0, 1));
  lastSelectText = label;
}

// One field remembers the lit frame for all three packs, so choosing a map in one pack also clears
// the frame lit in another. An index without a frame lights none, but is still passed on to the
// set-up page.
void PlayPanel::SelectLevel(const std::vector<Ref<GameObject>>& frames, int i, int pack) {
  SetActiveIfAny(currentSelectImage, false);
  currentSelectImage.reset();
  if (i >= 0 && i < static_cast<int>(frames.size())) {
    currentSelectImage = frames[static_cast<size_t>(i)];
    SetActiveIfAny(currentSelectImage, true);
  }
  if (InstantActionMaps* page = InstantActionMaps::instance.get()) page->SelectMap(i, pack);
}

void PlayPanel::SelectRobotLevel(int i) { SelectLevel(robotMapSelectImages, i, 0); }
void PlayPanel::SelectXiangSuLevel(int i) { SelectLevel(xiangSuMapSelectImages, i, 1); }
void PlayPanel::SelectSpaceLevel(int i) { SelectLevel(spaceMapSelectImages, i, 2); }

void PlayPanel::ShowTip(const std::string& text) {
  if (Text* t = tipText.get()) t->SetText(multiLangConst::GetValue(text));
  SetActiveIfAny(tip, true);
  // Drops the hide still pending from an earlier tip. With tips at 0 and 1 second, the second
  // stays until 2.5 seconds instead of vanishing at 1.5.
  CancelInvoke("HideTip");
  Invoke("HideTip", TIP_SECONDS);
}

void PlayPanel::ShowRewardTip(const std::shared_ptr<Sprite>& icon, int amount) {
  if (Image* i = rewardImage.get()) i->sprite = icon;
  if (Text* t = rewardText.get()) {
    std::string count = "X";
    count += std::to_string(amount);
    t->SetText(std::move(count));
  }
  SetActiveIfAny(rewardTip, true);
  // As in ShowTip, a new reward restarts the full display time.
  CancelInvoke("HideRewardTip");
  Invoke("HideRewardTip", TIP_SECONDS);
}

void PlayPanel::ShowGetCoinTip(int amount) { ShowRewardTip(coinSprite, amount); }

}  // namespace fp
