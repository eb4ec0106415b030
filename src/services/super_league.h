#pragma once
// The league: a ladder of reward entries climbed with league experience (level = experience / 150
// + 1); each reached entry can be claimed once for coins or a weapon unlock. League experience
// comes from three daily league tasks (20 primary-weapon kills, 10 explosive kills, 10 minutes of
// play), 50 each or 100 with a rewarded advert, and from advert experience (100).
#include <functional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/object.h"

namespace fp {

class Button;
class GameObject;
class LeagueTaskRow;
class SuperLeagueEntry;
class Transform;

class SuperLeague : public MonoBehaviour {
 public:
  static constexpr int expPerLevel = 150;
  static constexpr int levelsPerRank = 5;

  struct LeagueEntry {
    std::string name;  // a weapon name, or a coin reward ("500金币", "1000金币")
    template <class V>
    void Reflect(V& v) {
      v("name", name);
    }
  };
  // One ladder row as the screen draws it.
  struct Row {
    LeagueEntry entry;
    bool coinRow = false;
    int unlockLevel = 0;
    int band = 0;        // rank band, index into duanWeiStrings
    int suffix = 1;      // shown after the band's name
    int star = 0;        // star template index
    int stage = 0;       // 0 locked, 1 claimable, 2 claimed
    float fill = 0.0f;   // progress bar
    bool progBar = true; // the last row hides its bar
  };

  std::vector<LeagueEntry> leagueList;
  std::vector<std::string> duanWeiStrings;
  int maxLevel = 10;
  std::vector<Row> entries;
  int TaskIndex = -1;
  bool taskMsgPanelShown = false;
  bool adLevelMsgPanelShown = false;
  bool adTipsShown = false;
  static Event<int>& onLeagueExpChange();

  // The screen: ladder rows copied from the row templates under `leagueParent` (with the star
  // template of their place in the band), the three task rows, the task claim panel, the advert
  // experience panel, the no-advert notice and their buttons. Without row templates the league is
  // its logic alone.
  Ref<GameObject> leagueEntryPrefab, leagueEntryCoinPrefab;
  Ref<Transform> leagueParent;
  std::vector<Ref<GameObject>> starPrefabs;
  std::vector<Ref<LeagueTaskRow>> m_Tasks;
  Ref<GameObject> m_TaskMsgPanel, m_adLevelMsgPanel, Adtips;
  Ref<Button> singleButton, doubleButton, adExpButton, confirmButton, cancelButton;
  std::vector<Ref<SuperLeagueEntry>> views;

  template <class V>
  void Reflect(V& v) {
    v("leagueList", leagueList);
    v("duanWeiStrings", duanWeiStrings);
    v("leagueEntryPrefab", leagueEntryPrefab);
    v("leagueEntryCoinPrefab", leagueEntryCoinPrefab);
    v("leagueParent", leagueParent);
    v("starPrefabs", starPrefabs);
    v("m_Tasks", m_Tasks);
    v("m_TaskMsgPanel", m_TaskMsgPanel);
    v("m_adLevelMsgPanel", m_adLevelMsgPanel);
    v("Adtips", Adtips);
    v("singleButton", singleButton);
    v("doubleButton", doubleButton);
    v("adExpButton", adExpButton);
    v("confirmButton", confirmButton);
    v("cancelButton", cancelButton);
  }

  static int GetExp();
  static int GetLevel();
  static void AddExp(int n);
  static void UnlockWeapon(const std::string& name);
  static bool IsWeaponUnLock(const std::string& name);
  static bool IsUnlock(int level) { return GetLevel() >= level; }
  static bool IsGotReward(int level);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void BuildRows();
  void UpdateLeague(int exp);
  // Claims a reached, unclaimed row; otherwise logs "已领取或者解锁".
  void OnLeagueClick(int row);

  // The league tasks: 0 primary kills, 1 explosive kills, 2 play time.
  static bool TaskReady(int k);
  static bool TaskClaimed(int k);
  static std::string TaskText(int k);
  void OnClickGetTaskExpShowMsg(int k);
  void OnClickSingleEXP();
  void OnClickDoubleEXP();
  void OnClickAdExp() { adLevelMsgPanelShown = true; }
  void OnClickCancelBtn() { adLevelMsgPanelShown = false; }
  void OnClickConfirmBtn();
  void WatchAdGetExp();
  void ShowADtips();
  void HideADtips() { adTipsShown = false; }

 private:
  void ClaimTask(int k, int exp);
  int expListener_ = 0;
  int rewardListener_ = 0;
};

}  // namespace fp
