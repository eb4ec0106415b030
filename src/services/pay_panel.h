#pragma once
// The remove-ads panel: three watched adverts give two hours without adverts, with the time left
// shown while it runs.
#include <string>

#include "engine/object/component.h"

namespace fp {

class PayPanel : public MonoBehaviour {
 public:
  static constexpr int MAX_ADTIME = 3;
  static constexpr int UNLOCK_HOUR = 2;
  std::string adNum1, adNum2, DjsText;
  bool djsEnabled = false, noadPanelShown = true, noadButtonShown = true;

  void Start() override;
  void Update() override;
  void ClickAd();
  // "1h:59m:5s": the hours, minutes and seconds of a span, unpadded.
  static std::string Countdown(double seconds);
};

}  // namespace fp
