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

class ShopPanel : public MonoBehaviour {
 public:
  struct Goods {
    std::string name;
    double price = 0.0;
  };
  std::vector<Goods> goods;
  bool firstCoinAdFree = true;
  std::string coinText;
  std::vector<std::string> equipTexts;
  // The last tip shown (also given to the play page).
  static inline std::string lastTip;

  static bool IsWeaponUnLock(const std::string& name);
  static void UnlockWeapon(const std::string& name);
  static std::string GetPriceString(const Goods& g);

  void Awake() override;
  // Buys for coins; the price counts in whole coins (2999.5 costs 2999).
  void OnClickCoinBuy(double price, const std::string& name);
  void OnClickAiEquip(int index);
  void OnClickCoinAd();

 private:
  static void Tip(const std::string& text);
};

// A coin tile: pays `coinReward` coins after `maxAdTime` watched adverts, then counts again.
class CoinGoods : public MonoBehaviour {
 public:
  int coinReward = 0;
  int maxAdTime = 1;
  std::string adTime, rewardText;
  void Awake() override { Redraw(); }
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
  void Start() override;
  void ClickUnLock();
  int Watched() const;
};

// The nickname panel: a new name is taken after a watched advert; an empty input keeps the old one.
class ChangeNemePanel : public MonoBehaviour {
 public:
  static constexpr const char* DEFAULT_NAME = "Soilder";
  std::string NameTxt, MenuPlayerName, nameinputField;
  bool shown = true;
  void OnEnable() override { SynName(); }
  void OnClickChangeName();
  void OnClickClose() { shown = false; }
  void SynName();
};

}  // namespace fp
