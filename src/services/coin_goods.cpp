/*
 * Counts watched adverts towards a coin reward and keeps the count in the player preferences.
 * ClickAd updates the count and calls Redraw to rebuild the strings, which Update then copies to
 * the labels.
 */
#include "services/coin_goods.h"

#include "core/game_manager.h"
#include "core/multi_lang_const.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "frontend/menus/play_panel.h"
#include "services/run_forever.h"

namespace fp {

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

// The key is built from the reward, so tiles with equal rewards share one count, and changing a
// tile's reward moves it to another count.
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
    // With maxAdTime 3 and a stored 2, this click makes 3: the coins are paid, 0 is saved and the
    // label returns to "Watch Ad(0/3)".
    if (watched >= c->maxAdTime) {
      GameManager::AddCoin(c->coinReward);
      if (PlayPanel* p = PlayPanel::ins.get()) p->ShowGetCoinTip(c->coinReward);
      watched = 0;
    }
    PlayerPrefs::SetInt("coinGoodsAd" + std::to_string(c->coinReward), watched);
    PlayerPrefs::Save();
    c->Redraw();
  });
}

}  // namespace fp
