/*
 * Keeps a count of watched adverts per map in the player preferences and hides the lock's object
 * when the count reaches the target. Start handles locks opened earlier, while ClickUnLock handles
 * the one being opened now.
 */
#include "services/ad_mask.h"

#include "engine/prefs/player_prefs.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "services/run_forever.h"

namespace fp {

int AdMask::Watched() const { return PlayerPrefs::GetInt("map_" + unlockCode, 0); }

void AdMask::Awake() {
  Ref<AdMask> self(this);
  if (Button* b = GetComponent<Button>())
    b->onClick.AddListener([self] {
      if (AdMask* m = self.get()) m->ClickUnLock();
    });
}

void AdMask::Update() {
  if (Text* t = adTextLabel.get()) t->SetText(adText);
}

void AdMask::Start() {
  adText = std::to_string(Watched()) + "/" + std::to_string(adTime);
  if (Watched() >= adTime) gameObject()->SetActive(false);
}

// The callback looks the mask up again through a Ref, as it may be gone by then. With adTime 3 and
// a stored 2, it saves 3, shows "(3/3)" and hides the object.
void AdMask::ClickUnLock() {
  Ref<AdMask> self(this);
  RunForever::ShowAdWithReward([self] {
    AdMask* m = self.get();
    if (!m) return;
    const int watched = m->Watched() + 1;
    PlayerPrefs::SetInt("map_" + m->unlockCode, watched);
    PlayerPrefs::Save();
    m->adText = "(" + std::to_string(watched) + "/" + std::to_string(m->adTime) + ")";
    if (watched >= m->adTime) m->gameObject()->SetActive(false);
  });
}

}  // namespace fp
