#pragma once
// The menu places where the player spends or earns coins and lifts locks: the coin shop
// (weapons and soldier model sets for coins, a free first coin gift then coins for adverts), the
// coin tiles paid after a number of watched adverts, the map lock lifted by watched adverts and
// the nickname panel. Every advert goes through the profile object's rewarded-advert flow.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Button;
class GameObject;
class GoodsEntry;
class Text;
class Transform;

class ShopPanel : public MonoBehaviour {
 public:
  struct Goods {
    std::string name;
    double price = 0.0;
    template <class V>
    void Reflect(V& v) {
      v("name", name);
      v("price", price);
    }
  };
  std::vector<Goods> goods;
  bool firstCoinAdFree = true;
  std::string coinText;
  std::vector<std::string> equipTexts;
  // The screen: one row per goods copied from `goodsPrefab` (a template with a GoodsEntry) under
  // `goodsParent`; the coin-advert button and its label; the player's coin balance.
  Ref<GameObject> goodsPrefab;
  Ref<Transform> goodsParent;
  Ref<Button> coinAdButton;
  Ref<Text> coinLabel, balanceLabel, tipLabel;
  // The open shop screen, whose tip line shows the shop's tips.
  static inline Ref<ShopPanel> current;

  template <class V>
  void Reflect(V& v) {
    v("goods", goods);
    v("goodsPrefab", goodsPrefab);
    v("goodsParent", goodsParent);
    v("coinAdButton", coinAdButton);
    v("coinLabel", coinLabel);
    v("balanceLabel", balanceLabel);
    v("tipLabel", tipLabel);
  }
  // The last tip shown (also given to the play page).
  static inline std::string lastTip;

  static bool IsWeaponUnLock(const std::string& name);
  static void UnlockWeapon(const std::string& name);
  static std::string GetPriceString(const Goods& g);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Buys for coins; the price counts in whole coins (2999.5 costs 2999).
  void OnClickCoinBuy(double price, const std::string& name);
  void OnClickAiEquip(int index);
  void OnClickCoinAd();

 private:
  static void Tip(const std::string& text);
  std::vector<Ref<GoodsEntry>> rows_;
};

}  // namespace fp
