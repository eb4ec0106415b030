#pragma once
// The remove-ads panel: three watched adverts give two hours without adverts, with the time left
// shown while it runs.
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Button;
class GameObject;
class Text;

class PayPanel : public MonoBehaviour {
 public:
  static constexpr int MAX_ADTIME = 3;
  static constexpr int UNLOCK_HOUR = 2;
  std::string adNum1, adNum2, DjsText;
  bool djsEnabled = false, noadPanelShown = true, noadButtonShown = true;
  // The screen: the two watched-advert counts, the countdown text, the offer (hidden while the
  // ad-free time runs), the menu's button that opens it and the advert button.
  Ref<Text> adNum1Label, adNum2Label, djsLabel;
  Ref<GameObject> noadPanel, noadButton;
  Ref<Button> adButton;
  template <class V>
  void Reflect(V& v) {
    v("adNum1Label", adNum1Label);
    v("adNum2Label", adNum2Label);
    v("djsLabel", djsLabel);
    v("noadPanel", noadPanel);
    v("noadButton", noadButton);
    v("adButton", adButton);
  }
  void Awake() override;

  void Start() override;
  void Update() override;
  void ClickAd();
  // "1h:59m:5s": the hours, minutes and seconds of a span, unpadded.
  static std::string Countdown(double seconds);
};

}  // namespace fp
