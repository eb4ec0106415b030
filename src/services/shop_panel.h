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
class InputField;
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

// A coin tile: pays `coinReward` coins after `maxAdTime` watched adverts, then counts again.
class CoinGoods : public MonoBehaviour {
 public:
  int coinReward = 0;
  int maxAdTime = 1;
  std::string adTime, rewardText;
  Ref<Text> adTimeLabel, rewardLabel;
  template <class V>
  void Reflect(V& v) {
    v("coinReward", coinReward);
    v("maxAdTime", maxAdTime);
    v("adTimeLabel", adTimeLabel);
    v("rewardLabel", rewardLabel);
  }
  // Binds the tile's own button to ClickAd.
  void Awake() override;
  void Update() override;
  void ClickAd();
  int Watched() const;
  void Redraw();
};

// A map lock: hidden once `adTime` adverts were watched for the map.
class AdMask : public MonoBehaviour {
 public:
  std::string unlockCode;
  int adTime = 0;
  std::string adText;
  Ref<Text> adTextLabel;
  template <class V>
  void Reflect(V& v) {
    v("unlockCode", unlockCode);
    v("adTime", adTime);
    v("adTextLabel", adTextLabel);
  }
  // Binds the overlay's own button to ClickUnLock.
  void Awake() override;
  void Start() override;
  void Update() override;
  void ClickUnLock();
  int Watched() const;
};

// The nickname panel: a new name is taken after a watched advert; an empty input keeps the old one.
class ChangeNemePanel : public MonoBehaviour {
 public:
  static constexpr const char* DEFAULT_NAME = "Soilder";
  std::string NameTxt, MenuPlayerName, nameinputField;
  bool shown = true;
  // The screen: the panel's name text, the menu's player name, the name input and the buttons.
  Ref<Text> nameLabel, menuPlayerNameLabel;
  Ref<InputField> nameInput;
  Ref<Button> changeButton, closeButton;
  template <class V>
  void Reflect(V& v) {
    v("nameLabel", nameLabel);
    v("menuPlayerNameLabel", menuPlayerNameLabel);
    v("nameInput", nameInput);
    v("changeButton", changeButton);
    v("closeButton", closeButton);
  }
  void Awake() override;
  void OnEnable() override { SynName(); }
  void OnClickChangeName();
  void OnClickClose();
  void SynName();
};

}  // namespace fp
