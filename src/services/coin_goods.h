#pragma once
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Text;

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

}  // namespace fp
