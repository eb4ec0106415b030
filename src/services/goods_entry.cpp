/*
 * Fills a shop row with its translated name and price, then keeps the purchased mark in step with
 * ShopPanel's unlock test.
 */
#include "services/goods_entry.h"

#include "engine/object/game_object.h"
#include "engine/ui/text.h"
#include "core/multi_lang_const.h"

namespace fp {

void GoodsEntry::Init(const ShopPanel::Goods& g) {
  goods = g;
  if (Text* t = goodsName.get()) t->SetText(multiLangConst::GetValue(g.name));
  if (Text* t = price.get()) t->SetText(ShopPanel::GetPriceString(g));
  isInit = true;
}

void GoodsEntry::Update() {
  // Before Init there is no goods name to test.
  if (!isInit) return;
  if (GameObject* bg = purchaseBg.get()) bg->SetActive(ShopPanel::IsWeaponUnLock(goods.name));
}

}  // namespace fp
