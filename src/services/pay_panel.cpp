/*
 * Counts watched adverts in PlayerPrefs under "NoAd" and asks RunForever for an ad-free period
 * when the limit is reached. The counting sits in the reward callback, so an advert that does not
 * complete changes nothing. Update copies the text and flag fields to the widgets.
 */
#include "services/pay_panel.h"

#include <cmath>

#include "engine/object/object.h"
#include "engine/prefs/player_prefs.h"
#include "services/run_forever.h"
#include "engine/object/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {

void PayPanel::Awake() {
  Ref<PayPanel> self(this);
  if (Button* b = adButton.get())
    b->onClick.AddListener([self] {
      if (PayPanel* p = self.get()) p->ClickAd();
    });
}

void PayPanel::Start() { adNum1 = adNum2 = std::to_string(PlayerPrefs::GetInt("NoAd", 0)); }

void PayPanel::ClickAd() {
  const int count = PlayerPrefs::GetInt("NoAd", 0);
  Ref<PayPanel> self(this);
  RunForever::ShowAdWithReward([self, count] {
    int n = count + 1;
    if (PayPanel* p = self.get()) p->adNum1 = p->adNum2 = std::to_string(n);
    // With MAX_ADTIME at 3, counts 1 and 2 are just stored; the third advert starts the ad-free
    // time and the count returns to 0.
    if (n > MAX_ADTIME - 1) {
      if (RunForever* r = RunForever::ins.get()) r->UnlockNoAd24Hour(UNLOCK_HOUR);
      n = 0;
    }
    PlayerPrefs::SetInt("NoAd", n);
    PlayerPrefs::Save();
  });
}

std::string PayPanel::Countdown(double seconds) {
  // A span already past shows as zero. For 7145.9 the whole seconds are 7145, which gives
  // "1h:59m:5s".
  const long long s = static_cast<long long>(std::max(0.0, std::floor(seconds)));
  return std::to_string(s / 3600) + "h:" + std::to_string(s / 60 % 60) + "m:" + std::to_string(s % 60) + "s";
}

void PayPanel::Update() {
  RunForever* r = RunForever::ins.get();
  if (r && r->IsNoAd()) {
    djsEnabled = true;
    noadPanelShown = false;
    DjsText = Countdown(r->RemainTime());
  } else {
    noadButtonShown = true;
    djsEnabled = false;
  }
  if (Text* t = adNum1Label.get()) t->SetText(adNum1);
  if (Text* t = adNum2Label.get()) t->SetText(adNum2);
  if (Text* t = djsLabel.get()) {
    t->gameObject()->SetActive(djsEnabled);
    t->SetText(DjsText);
  }
  if (GameObject* g = noadPanel.get()) g->SetActive(noadPanelShown);
  if (GameObject* g = noadButton.get()) g->SetActive(noadButtonShown);
}

}  // namespace fp
