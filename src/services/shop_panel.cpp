#include "services/shop_panel.h"

#include <cmath>

#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/log.h"
#include "core/multi_lang_const.h"
#include "frontend/menus/play_panel.h"
#include "services/daily_task_manager.h"
#include "services/run_forever.h"
#include "services/goods_entry.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "frontend/menus/main_menu.h"
#include "engine/runtime/run_reset.h"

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
  if (ShopPanel* s = current.get())
    if (Text* t = s->tipLabel.get()) t->SetText(multiLangConst::GetValue(text));
}

void ShopPanel::OnDestroy() {
  if (current.get() == this) current = {};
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
  Ref<ShopPanel> self(this);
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
  OnClickAiEquip(ActorManager::GetAiIndex());
}

void ShopPanel::Update() {
  if (Text* t = coinLabel.get()) t->SetText(coinText);
  if (Text* t = balanceLabel.get()) t->SetText(std::to_string(GameManager::GetCoin()));
  for (size_t i = 0; i < rows_.size() && i < equipTexts.size(); ++i)
    if (GoodsEntry* row = rows_[i].get())
      if (Text* t = row->equipText.get()) t->SetText(equipTexts[i]);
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

void CoinGoods::Awake() {
  Redraw();
  Ref<CoinGoods> self(this);
  if (Button* b = GetComponent<Button>())
    b->onClick.AddListener([self] {
      if (CoinGoods* c = self.get()) c->ClickAd();
    });
}

void CoinGoods::Update() {
  if (Text* t = adTimeLabel.get()) t->SetText(adTime);
  if (Text* t = rewardLabel.get()) t->SetText(rewardText);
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

void AdMask::Awake() {
  Ref<AdMask> self(this);
  if (Button* b = GetComponent<Button>())
    b->onClick.AddListener([self] {
      if (AdMask* m = self.get()) m->ClickUnLock();
    });
}

void AdMask::Update() {
  if (Text* t = adTextLabel.get()) t->SetText(adText);
}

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

void ChangeNemePanel::Awake() {
  Ref<ChangeNemePanel> self(this);
  if (Button* b = changeButton.get())
    b->onClick.AddListener([self] {
      if (ChangeNemePanel* p = self.get()) p->OnClickChangeName();
    });
  if (Button* b = closeButton.get())
    b->onClick.AddListener([self] {
      if (ChangeNemePanel* p = self.get()) p->OnClickClose();
    });
}

void ChangeNemePanel::OnClickClose() {
  shown = false;
  if (nameLabel || nameInput) gameObject()->SetActive(false);
}

void ChangeNemePanel::SynName() {
  NameTxt = PlayerPrefs::GetString("nickName", DEFAULT_NAME);
  MenuPlayerName = NameTxt;
  if (Text* t = nameLabel.get()) t->SetText(NameTxt);
  if (Text* t = menuPlayerNameLabel.get()) t->SetText(MenuPlayerName);
}

void ChangeNemePanel::OnClickChangeName() {
  if (InputField* f = nameInput.get()) nameinputField = f->text();
  Ref<ChangeNemePanel> self(this);
  RunForever::ShowAdWithReward([self] {
    ChangeNemePanel* p = self.get();
    if (!p) return;
    if (!p->nameinputField.empty()) {
      PlayerPrefs::SetString("nickName", p->nameinputField);
      PlayerPrefs::Save();
      p->nameinputField.clear();
      if (InputField* f = p->nameInput.get()) f->SetTextWithoutNotify("");
    }
    p->SynName();
    if (MainMenu* m = MainMenu::instance.get()) m->ChangeNametips();
    p->OnClickClose();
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
