#include "services/shop_panel.h"

#include <cmath>

#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/log.h"
#include "frontend/localisation/multi_lang_const.h"
#include "frontend/menus/play_panel.h"
#include "services/daily_task_manager.h"
#include "services/run_forever.h"

namespace fp {

namespace {
void CoinTip(int amount) {
  if (PlayPanel* p = PlayPanel::ins.get()) p->ShowGetCoinTip(amount);
}
}  // namespace

void ShopPanel::Tip(const std::string& text) {
  lastTip = text;
  Log::Info("Shop: " + text);
  if (PlayPanel* p = PlayPanel::ins.get()) p->ShowTip(text);
}

bool ShopPanel::IsWeaponUnLock(const std::string& name) { return PlayerPrefs::GetInt("WeaponShop" + name, 0) == 1; }

void ShopPanel::UnlockWeapon(const std::string& name) {
  DailyTaskManager::AddTaskProgress(DailyTaskManager::DailyTaskType::Pay, 1);
  PlayerPrefs::SetInt("WeaponShop" + name, 1);
  PlayerPrefs::Save();
}

std::string ShopPanel::GetPriceString(const Goods& g) {
  return multiLangConst::GetValue("金币") + " " + std::to_string(static_cast<long long>(g.price));
}

void ShopPanel::Awake() {
  firstCoinAdFree = PlayerPrefs::GetInt("FirstCoinAd", 0) != 1;
  coinText = multiLangConst::GetValue(firstCoinAdFree ? "免费" : "观看视频");
  equipTexts.assign(goods.size(), "");
}

void ShopPanel::OnClickCoinBuy(double price, const std::string& name) {
  const int coins = static_cast<int>(std::trunc(price));
  if (IsWeaponUnLock(name)) {
    Tip("不能重复购买");
    return;
  }
  if (GameManager::GetCoin() < coins) {
    Tip("金币不足");
    return;
  }
  GameManager::AddCoin(-coins);
  UnlockWeapon(name);
}

void ShopPanel::OnClickAiEquip(int index) {
  if (index < 0 || index >= static_cast<int>(goods.size()) || !IsWeaponUnLock(goods[static_cast<size_t>(index)].name))
    return;
  equipTexts.assign(goods.size(), multiLangConst::GetValue("装备"));
  equipTexts[static_cast<size_t>(index)] = multiLangConst::GetValue("已装备");
  if (ActorManager* am = ActorManager::Instance()) am->SelectAiPrefab(index);
  else {
    PlayerPrefs::SetInt("aiIndex", index);
    PlayerPrefs::Save();
  }
}

void ShopPanel::OnClickCoinAd() {
  if (firstCoinAdFree) {
    GameManager::AddCoin(100);
    CoinTip(100);
    firstCoinAdFree = false;
    PlayerPrefs::SetInt("FirstCoinAd", 1);
    PlayerPrefs::Save();
    coinText = multiLangConst::GetValue("观看视频");
    return;
  }
  RunForever::ShowAdWithReward([] {
    CoinTip(100);
    GameManager::AddCoin(100);
    DailyTaskManager::AddTaskProgress(DailyTaskManager::DailyTaskType::WatchCoinAd, 1);
  });
}

int CoinGoods::Watched() const { return PlayerPrefs::GetInt("coinGoodsAd" + std::to_string(coinReward), 0); }

void CoinGoods::Redraw() {
  adTime = "Watch Ad(" + std::to_string(Watched()) + "/" + std::to_string(maxAdTime) + ")";
  rewardText = std::to_string(coinReward) + multiLangConst::GetValue("金币");
}

void CoinGoods::ClickAd() {
  Ref<CoinGoods> self(this);
  RunForever::ShowAdWithReward([self] {
    CoinGoods* c = self.get();
    if (!c) return;
    int watched = c->Watched() + 1;
    if (watched >= c->maxAdTime) {
      GameManager::AddCoin(c->coinReward);
      CoinTip(c->coinReward);
      watched = 0;
    }
    PlayerPrefs::SetInt("coinGoodsAd" + std::to_string(c->coinReward), watched);
    PlayerPrefs::Save();
    c->Redraw();
  });
}

int AdMask::Watched() const { return PlayerPrefs::GetInt("map_" + unlockCode, 0); }

void AdMask::Start() {
  adText = std::to_string(Watched()) + "/" + std::to_string(adTime);
  if (Watched() >= adTime) gameObject()->SetActive(false);
}

void AdMask::ClickUnLock() {
  Ref<AdMask> self(this);
  RunForever::ShowAdWithReward([self] {
    AdMask* m = self.get();
    if (!m) return;
    const int watched = m->Watched() + 1;
    PlayerPrefs::SetInt("map_" + m->unlockCode, watched);
    PlayerPrefs::Save();
    m->adText = "(" + std::to_string(watched) + "/" + std::to_string(m->adTime) + ")";
    if (watched >= m->adTime) m->gameObject()->SetActive(false);
  });
}

void ChangeNemePanel::SynName() {
  NameTxt = PlayerPrefs::GetString("nickName", DEFAULT_NAME);
  MenuPlayerName = NameTxt;
}

void ChangeNemePanel::OnClickChangeName() {
  Ref<ChangeNemePanel> self(this);
  RunForever::ShowAdWithReward([self] {
    ChangeNemePanel* p = self.get();
    if (!p) return;
    if (!p->nameinputField.empty()) {
      PlayerPrefs::SetString("nickName", p->nameinputField);
      PlayerPrefs::Save();
      p->nameinputField.clear();
    }
    p->SynName();
    p->shown = false;
  });
}

}  // namespace fp
