/*
 * Keeps league experience, claimed rows and weapon unlocks in PlayerPrefs and turns them into what
 * the ladder shows. BuildRows derives the rows in Awake, Start makes their views from the
 * templates, and Update copies stage, fill and panel flags to the screen each frame, so click
 * handlers change only data. AddExp raises an event whose listener recomputes the rows through
 * UpdateLeague. The two advert buttons handled here share one listener slot, rewardListener_, so
 * at most one advert reward is pending per league object.
 */
#include "services/super_league.h"

#include <algorithm>

#include "ads/ad_types.h"
#include "ads/google_ad_mob_manager.h"
#include "core/game_manager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/log.h"
#include "core/multi_lang_const.h"
#include "frontend/menus/play_panel.h"
#include "services/run_forever.h"
#include "services/super_league_entry.h"
#include "services/league_task_row.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/runtime/run_reset.h"

namespace fp {

// The event is built on first use, so no caller depends on static initialisation order.
Event<int>& SuperLeague::onLeagueExpChange() {
  static Event<int> e;
  return e;
}

int SuperLeague::GetExp() { return PlayerPrefs::GetInt("leagueExp", 0); }
// Integer division: 0 to 149 experience is level 1, 150 is level 2.
int SuperLeague::GetLevel() { return GetExp() / expPerLevel + 1; }

// Saves before raising the event, so a listener that reads GetExp sees the new total. The event
// carries that total, not the gain.
void SuperLeague::AddExp(int n) {
  PlayerPrefs::SetInt("leagueExp", GetExp() + n);
  PlayerPrefs::Save();
  onLeagueExpChange().Invoke(GetExp());
}

void SuperLeague::UnlockWeapon(const std::string& name) {
  PlayerPrefs::SetInt("SuperLeague" + name, 1);
  PlayerPrefs::Save();
}

bool SuperLeague::IsWeaponUnLock(const std::string& name) { return PlayerPrefs::GetInt("SuperLeague" + name, 0) == 1; }
// Keyed by the row's unlock level, which counts from 1, not by its index.
bool SuperLeague::IsGotReward(int level) { return PlayerPrefs::GetInt("leagueEntry" + std::to_string(level), 0) == 1; }

void SuperLeague::Awake() {
  RegisterInvokable("HideADtips", [this] { HideADtips(); });
  Ref<SuperLeague> self(this);
  expListener_ = onLeagueExpChange().AddListener([self](int exp) {
    if (SuperLeague* l = self.get()) l->UpdateLeague(exp);
  });
  // Start makes its views from these rows, so they must exist by then.
  BuildRows();
}

namespace {
// Accepts a null button. The click resolves the Ref when it happens and does nothing if the league
// is gone by then.
template <class F>
void Bind(Button* b, Ref<SuperLeague> self, F f) {
  if (b)
    b->onClick.AddListener([self, f] {
      if (SuperLeague* l = self.get()) f(*l);
    });
}
}  // namespace

void SuperLeague::Start() {
  Ref<SuperLeague> self(this);
  Bind(singleButton.get(), self, [](SuperLeague& l) { l.OnClickSingleEXP(); });
  Bind(doubleButton.get(), self, [](SuperLeague& l) { l.OnClickDoubleEXP(); });
  Bind(adExpButton.get(), self, [](SuperLeague& l) { l.OnClickAdExp(); });
  Bind(confirmButton.get(), self, [](SuperLeague& l) { l.OnClickConfirmBtn(); });
  Bind(cancelButton.get(), self, [](SuperLeague& l) { l.OnClickCancelBtn(); });
  for (const Ref<LeagueTaskRow>& t : m_Tasks)
    if (LeagueTaskRow* row = t.get())
      if (GameObject* btn = row->receiveBtn.get()) {
        // The task number is copied now, so the click does not need the row object.
        const int k = row->task;
        Bind(btn->GetComponent<Button>(), self, [k](SuperLeague& l) { l.OnClickGetTaskExpShowMsg(k); });
      }
  if (!leagueEntryPrefab) return;
  views.clear();
  for (int b = 0; b < static_cast<int>(entries.size()); ++b) {
    const Row& r = entries[static_cast<size_t>(b)];
    GameObject* prefab = r.coinRow && leagueEntryCoinPrefab ? leagueEntryCoinPrefab.get() : leagueEntryPrefab.get();
    GameObject* go = Instantiate(prefab, leagueParent ? leagueParent.get() : transform());
    SuperLeagueEntry* view = go ? go->GetComponent<SuperLeagueEntry>() : nullptr;
    // Ends the whole build instead of skipping one row: a skipped row would shift the later views
    // against the entries that Update pairs with them by index.
    if (!view) {
      Log::Error("The league's row template has no SuperLeagueEntry");
      if (go) Object::Destroy(go);
      return;
    }
    go->SetName("League " + std::to_string(b));
    view->unlockLevel = r.unlockLevel;
    view->row = b;
    if (Text* t = view->levelText.get()) t->SetText(std::to_string(r.unlockLevel));
    if (Text* t = view->duanWeiText.get()) {
      // A band beyond the configured names leaves just the suffix number.
      const std::string band = r.band < static_cast<int>(duanWeiStrings.size())
                                   ? multiLangConst::GetValue(duanWeiStrings[static_cast<size_t>(r.band)])
                                   : "";
      t->SetText(band + std::to_string(r.suffix));
    }
    if (Text* t = view->rewardText.get()) t->SetText(multiLangConst::GetValue(r.entry.name));
    if (r.star < static_cast<int>(starPrefabs.size()))
      if (GameObject* star = starPrefabs[static_cast<size_t>(r.star)].get())
        Instantiate(star, view->starParent ? view->starParent.get() : go->transform());
    if (Button* button = go->GetComponentInChildren<Button>(true)) Bind(button, self, [b](SuperLeague& l) { l.OnLeagueClick(b); });
    if (!r.progBar)
      if (Transform* bar = go->transform()->Find("ProgBar")) bar->gameObject()->SetActive(false);
    views.push_back(Ref<SuperLeagueEntry>(view));
  }
}

void SuperLeague::Update() {
  for (size_t c = 0; c < views.size() && c < entries.size(); ++c) {
    SuperLeagueEntry* view = views[c].get();
    if (!view) continue;
    // A view starts at stage -1, so its first frame always applies the real stage; later frames
    // recolour only on a change.
    if (view->stage != entries[c].stage) view->ChangeStage(entries[c].stage);
    if (Image* i = view->progImage.get()) i->SetFillAmount(entries[c].fill);
  }
  if (GameObject* p = m_TaskMsgPanel.get()) p->SetActive(taskMsgPanelShown);
  if (GameObject* p = m_adLevelMsgPanel.get()) p->SetActive(adLevelMsgPanelShown);
  if (GameObject* p = Adtips.get()) p->SetActive(adTipsShown);
}

void SuperLeague::OnDestroy() {
  onLeagueExpChange().RemoveListener(expListener_);
  if (rewardListener_ && GoogleAdMobManager::Exists())
    GoogleAdMobManager::GetInstance()->OnADComplete.RemoveListener(rewardListener_);
}

void SuperLeague::BuildRows() {
  maxLevel = static_cast<int>(leagueList.size());
  entries.clear();
  for (int b = 0; b < static_cast<int>(leagueList.size()); ++b) {
    Row r;
    r.entry = leagueList[static_cast<size_t>(b)];
    r.coinRow = r.entry.name.find("金币") != std::string::npos;
    // Row 7 (the eighth) unlocks at level 8 and has band 1, suffix 3 and star 2.
    r.unlockLevel = std::min(b + 1, maxLevel);
    r.band = b / levelsPerRank;
    r.suffix = b % levelsPerRank + 1;
    r.star = b % levelsPerRank;
    entries.push_back(r);
  }
  // The check matters because back() on an empty vector is undefined.
  if (!entries.empty()) entries.back().progBar = false;
  UpdateLeague(GetExp());
}

// With 400 experience, 400 / 150 = 2: rows 0 and 1 are full, row 2 is reached with 100 / 150 =
// 0.67 of its bar, and rows from 3 on are locked and empty.
void SuperLeague::UpdateLeague(int exp) {
  for (int c = 0; c < static_cast<int>(entries.size()); ++c) {
    Row& r = entries[static_cast<size_t>(c)];
    if (exp / expPerLevel < c) {
      r.fill = 0.0f;
      r.stage = 0;
      continue;
    }
    r.stage = IsGotReward(r.unlockLevel) ? 2 : 1;
    r.fill = exp / expPerLevel == c ? static_cast<float>(exp % expPerLevel) / expPerLevel : 1.0f;
  }
}

void SuperLeague::OnLeagueClick(int index) {
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  Row& r = entries[static_cast<size_t>(index)];
  // Tests the saved claim and the current level, not the drawn stage, so a repeated click cannot
  // pay twice.
  if (IsGotReward(r.unlockLevel) || GetLevel() < r.unlockLevel) {
    Log::Info("已领取或者解锁");
    return;
  }
  // Only these two exact names pay coins; any other name gives 0 and skips the payment.
  int coins = r.entry.name == "500金币" ? 500 : r.entry.name == "1000金币" ? 1000 : 0;
  if (coins) {
    GameManager::AddCoin(coins);
    if (PlayPanel* p = PlayPanel::ins.get()) p->ShowGetCoinTip(coins);
  }
  Log::Info("解锁" + r.entry.name);
  UnlockWeapon(r.entry.name);
  PlayerPrefs::SetInt("leagueEntry" + std::to_string(r.unlockLevel), 1);
  PlayerPrefs::Save();
  // A claim raises no experience event, so the stage is set here for Update to draw.
  r.stage = 2;
}

bool SuperLeague::TaskClaimed(int k) { return PlayerPrefs::HasKey("Task" + std::to_string(k)); }

// The kill tests mean at least 20 and at least 10, the totals that TaskText prints.
bool SuperLeague::TaskReady(int k) {
  switch (k) {
    case 0: return RunForever::GetPrimaryKillCount() > 19;
    case 1: return RunForever::GetBombKillCount() > 9;
    case 2: return RunForever::ins && RunForever::ins->OnlineMin == 10;
    default: return false;
  }
}

std::string SuperLeague::TaskText(int k) {
  auto L = [](const char* key) { return multiLangConst::GetValue(key); };
  switch (k) {
    case 0: return L("突击步枪击败") + "(" + std::to_string(RunForever::GetPrimaryKillCount()) + "/20)" + L("敌人");
    case 1: return L("手雷击败") + "(" + std::to_string(RunForever::GetBombKillCount()) + "/10)" + L("敌人");
    case 2: {
      // A claimed task keeps showing 10/10, whatever the minute counter says now; with no profile
      // object it shows 0.
      const int minutes = TaskClaimed(2) ? 10 : (RunForever::ins ? RunForever::ins->OnlineMin : 0);
      return L("在线时长") + "(" + std::to_string(minutes) + "/10)" + L("分钟");
    }
    default: return "";
  }
}

// The single and double buttons carry no task number, so they read the one stored here.
void SuperLeague::OnClickGetTaskExpShowMsg(int k) {
  TaskIndex = k;
  taskMsgPanelShown = true;
}

// Both the single and the double claim end here. The panel closes even when the claim is refused,
// as for the initial TaskIndex of -1.
void SuperLeague::ClaimTask(int k, int exp) {
  taskMsgPanelShown = false;
  const std::string key = "Task" + std::to_string(k);
  // A task is claimed once a day, whichever of its claims comes first.
  if (k < 0 || k > 2 || PlayerPrefs::HasKey(key)) return;
  // Only the key's presence marks the claim; TaskClaimed never reads the value.
  PlayerPrefs::SetString(key, key);
  PlayerPrefs::Save();
  AddExp(exp);
}

void SuperLeague::OnClickSingleEXP() { ClaimTask(TaskIndex, 50); }

void SuperLeague::OnClickDoubleEXP() {
  GoogleAdMobManager* m = GoogleAdMobManager::GetInstance();
  // With no advert loaded the claim panel stays open, so the single claim is still available.
  if (!m->IsloadRewardComplete) {
    ShowADtips();
    return;
  }
  // Fixes the task at the click, since TaskIndex may change before the advert completes.
  const int k = TaskIndex;
  Ref<SuperLeague> self(this);
  // Drops a listener left by an earlier request; otherwise one completed advert would pay for
  // both.
  if (rewardListener_) m->OnADComplete.RemoveListener(rewardListener_);
  rewardListener_ = m->OnADComplete.AddListener([self, k](EADSDKType, const std::string&) {
    SuperLeague* l = self.get();
    if (!l) return;
    l->ClaimTask(k, 100);
    // The listener removes itself after one payment, or later adverts would pay again. An id of 0
    // means none is pending.
    GoogleAdMobManager::GetInstance()->OnADComplete.RemoveListener(l->rewardListener_);
    l->rewardListener_ = 0;
  });
  m->ShowRewardedAd();
}

void SuperLeague::OnClickConfirmBtn() {
  GoogleAdMobManager* m = GoogleAdMobManager::GetInstance();
  if (!m->IsloadRewardComplete) {
    ShowADtips();
    return;
  }
  Ref<SuperLeague> self(this);
  if (rewardListener_) m->OnADComplete.RemoveListener(rewardListener_);
  rewardListener_ = m->OnADComplete.AddListener([self](EADSDKType, const std::string&) {
    SuperLeague* l = self.get();
    if (!l) return;
    // Unlike a task claim this writes no claimed key, so it can be earned repeatedly.
    AddExp(100);
    GoogleAdMobManager::GetInstance()->OnADComplete.RemoveListener(l->rewardListener_);
    l->rewardListener_ = 0;
  });
  m->ShowRewardedAd();
  adLevelMsgPanelShown = false;
}

// AddExp is static, so the reward needs no live league object.
void SuperLeague::WatchAdGetExp() { RunForever::ShowAdWithReward([] { AddExp(100); }); }

void SuperLeague::ShowADtips() {
  adTipsShown = true;
  // Cancels the earlier timer so that a second notice also lasts its full second. The name must
  // match the one registered in Awake.
  CancelInvoke("HideADtips");
  Invoke("HideADtips", 1.0f);
}

namespace {
// The run's reset drops the listeners of the league's experience.
const bool kSuperLeagueReset = RunReset::Add("SuperLeague", [] {
  SuperLeague::onLeagueExpChange().RemoveAllListeners();
});
}  // namespace

}  // namespace fp
