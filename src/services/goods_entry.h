#pragma once
// One goods row of the coin shop: its name and price, the purchase and equip buttons, the equip
// text and the bought mark, shown exactly while its goods is bought.
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "services/shop_panel.h"

namespace fp {

class Button;
class GameObject;
class Text;

class GoodsEntry : public MonoBehaviour {
 public:
  Ref<Text> goodsName, price, equipText;
  Ref<Button> purchaseButton, equipButton;
  Ref<GameObject> purchaseBg;
  ShopPanel::Goods goods;
  bool isInit = false;

  template <class V>
  void Reflect(V& v) {
    v("goodsName", goodsName);
    v("price", price);
    v("equipText", equipText);
    v("purchaseButton", purchaseButton);
    v("equipButton", equipButton);
    v("purchaseBg", purchaseBg);
  }

  void Init(const ShopPanel::Goods& g);
  void Update() override;
};

}  // namespace fp
