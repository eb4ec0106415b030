/*
 * Sells goods for coins and hands out coins for adverts. Awake prepares the texts, Start makes one
 * row per entry in goods, and the click handlers change only coins, preferences and stored
 * strings. Update copies those strings and the balance to the labels every frame, so a handler
 * never touches a price or equip label itself. Ownership is a preference per goods name, which
 * both buying and equipping consult.
 */
#include "services/shop_panel.h"

#include <cmath>

#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/log.h"
#include "core/multi_lang_const.h"
#include "engine/runtime/run_reset.h"
#include "frontend/menus/play_panel.h"
#include "services/daily_task_manager.h"
#include "services/run_forever.h"
#include "services/goods_entry.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {

namespace {
void CoinTip(int amount) {
  if (PlayPanel* p = PlayPanel::ins.get()) p->ShowGetCoinTip(amount);
}
}  // namespace

// The text is a translation key: lastTip, the log and the play page receive it as given, and only
// this panel's own label gets the translated form.
void ShopPanel::Tip(const std::string& text) {
  lastTip = text;
  Log::Info("Shop: " + text);
  if (PlayPanel* p = PlayPanel::ins.get()) p->ShowTip(text);
  if (ShopPanel* s = current.get())
    if (Text* t = s->tipLabel.get()) t->SetText(multiLangConst::GetValue(text));
}

void ShopPanel::OnDestroy() {
  // The check keeps a panel that is going away from clearing a newer one that has already taken
  // its place.
  if (current.get() == this) current = {};
}

bool ShopPanel::IsWeaponUnLock(const std::string& name) { return PlayerPrefs::GetInt("WeaponShop" + name, 0) == 1; }

// Each call adds daily task progress, even for a weapon already owned, so callers test ownership
// first as OnClickCoinBuy does.
void ShopPanel::UnlockWeapon(const std::string& name) {
  DailyTaskManager::AddTaskProgress(DailyTaskManager::DailyTaskType::Pay, 1);
  PlayerPrefs::SetInt("WeaponShop" + name, 1);
  PlayerPrefs::Save();
}

std::string ShopPanel::GetPriceString(const Goods& g) {
  // The cast drops the fraction just as the purchase does: a price of 99.9 is shown and charged as
  // 99.
  return multiLangConst::GetValue("金币") + " " + std::to_string(static_cast<long long>(g.price));
}

void ShopPanel::Awake() {
  // An absent preference reads as 0, so a new player starts with the free gift; 1 means it has
  // been taken.
  firstCoinAdFree = PlayerPrefs::GetInt("FirstCoinAd", 0) != 1;
  coinText = multiLangConst::GetValue(firstCoinAdFree ? "免费" : "观看视频");
  equipTexts.assign(goods.size(), "");
  Ref<ShopPanel> self(this);
  // Only a panel with a tip label becomes the one that Tip writes to.
  if (tipLabel) current = self;
  if (Button* b = coinAdButton.get())
    b->onClick.AddListener([self] {
      if (ShopPanel* s = self.get()) s->OnClickCoinAd();
    });
}

void ShopPanel::Start() {
  GameObject* prefab = goodsPrefab.get();
  if (!prefab) return;  // the panel's logic alone (no screen)
  rows_.clear();
  Ref<ShopPanel> self(this);
  for (size_t i = 0; i < goods.size(); ++i) {
    GameObject* go = Instantiate(prefab, goodsParent ? goodsParent.get() : transform());
    GoodsEntry* row = go ? go->GetComponent<GoodsEntry>() : nullptr;
    if (!row) {
      Log::Error("The coin shop's goods row template has no GoodsEntry");
      if (go) Object::Destroy(go);
      return;
    }
    go->SetName("Goods " + std::to_string(i));
    row->Init(goods[i]);
    // The buy listener keeps its own copy of name and price, so it does not depend on the goods
    // list staying unchanged.
    const Goods g = goods[i];
    const int index = static_cast<int>(i);
    if (Button* b = row->purchaseButton.get())
      b->onClick.AddListener([self, g] {
        if (ShopPanel* s = self.get()) s->OnClickCoinBuy(std::trunc(g.price), g.name);
      });
    if (Button* b = row->equipButton.get())
      b->onClick.AddListener([self, index] {
        if (ShopPanel* s = self.get()) s->OnClickAiEquip(index);
      });
    rows_.push_back(Ref<GoodsEntry>(row));
  }
  // Marks the stored choice on the new rows. If that index is out of range or its goods are not
  // owned, the call does nothing and the equip texts stay empty.
  OnClickAiEquip(ActorManager::GetAiIndex());
}

void ShopPanel::Update() {
  if (Text* t = coinLabel.get()) t->SetText(coinText);
  if (Text* t = balanceLabel.get()) t->SetText(std::to_string(GameManager::GetCoin()));
  // The two lists are filled at different times, rows in Start and texts in Awake, so the loop
  // stops at the shorter one.
  for (size_t i = 0; i < rows_.size() && i < equipTexts.size(); ++i)
    if (GoodsEntry* row = rows_[i].get())
      if (Text* t = row->equipText.get()) t->SetText(equipTexts[i]);
}

void ShopPanel::OnClickCoinBuy(double price, const std::string& name) {
  const int coins = static_cast<int>(std::trunc(price));
  // Ownership is tested before the balance, so a repeat purchase gets its own message even when
  // coins are short. An exact balance is enough: 100 coins buy goods priced at 100 and leave 0.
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

// The range tests must stay ahead of the ownership test, which indexes goods.
void ShopPanel::OnClickAiEquip(int index) {
  if (index < 0 || index >= static_cast<int>(goods.size()) || !IsWeaponUnLock(goods[static_cast<size_t>(index)].name))
    return;
  // Resetting every text before marking one leaves a single row shown as equipped.
  equipTexts.assign(goods.size(), multiLangConst::GetValue("装备"));
  equipTexts[static_cast<size_t>(index)] = multiLangConst::GetValue("已装备");
  // Without an actor manager the choice goes straight to the preferences.
  if (ActorManager* am = ActorManager::Instance()) am->SelectAiPrefab(index);
  else {
    PlayerPrefs::SetInt("aiIndex", index);
    PlayerPrefs::Save();
  }
}

void ShopPanel::OnClickCoinAd() {
  // The free gift skips the advert and adds no daily task progress. Clearing both the flag and the
  // preference stops this panel and later ones from giving it again.
  if (firstCoinAdFree) {
    GameManager::AddCoin(100);
    CoinTip(100);
    firstCoinAdFree = false;
    PlayerPrefs::SetInt("FirstCoinAd", 1);
    PlayerPrefs::Save();
    coinText = multiLangConst::GetValue("观看视频");
    return;
  }
  // The action captures nothing from the panel, so the coins arrive even if the panel is gone when
  // the reward is reported.
  RunForever::ShowAdWithReward([] {
    CoinTip(100);
    GameManager::AddCoin(100);
    DailyTaskManager::AddTaskProgress(DailyTaskManager::DailyTaskType::WatchCoinAd, 1);
  });
}

namespace {
// The run's reset forgets the shown panel and its last tip.
const bool kShopPanelReset = RunReset::Add("ShopPanel", [] {
  ShopPanel::current.reset();
  ShopPanel::lastTip.clear();
});
}  // namespace

}  // namespace fp
