#pragma once
// The night-vision goggles: for the player (or the game manager's own goggles, which have no user)
// switching on sets the shared night-vision flag and the soldiers' glow, shows the vignette and
// blacks the screen out for the first half of the cooldown; a bot's goggles only switch their own
// object.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/math/color.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "weapons/toggleable_item.h"

namespace fp {

class NightVision : public ToggleableItem {
 public:
  static inline bool isEnabled = false;
  static inline const Color GLOW_EMISSION_MAP_COLOR{0.5f, 0.5f, 0.5f, 1.0f};
  static inline const Color GLOW_SOLID_COLOR{0.1f, 0.1f, 0.1f, 0.2f};

  template <class V>
  void Reflect(V& v) {
    ToggleableItem::Reflect(v);
    v("blackOverlay", blackOverlay);
    v("vignette", vignette);
  }

  void Awake() override;
  void LateUpdate() override;
  void Equip(Actor* actor) override;
  void Toggle(bool force) override;
  void ToggleEnable() override;
  void ToggleDisable() override;
  // Switches off without a sound, whatever fails on the way.
  void ForceDisable();

  Ref<Image> blackOverlay;
  Ref<Image> vignette;
  std::shared_ptr<AudioClip> enableClip, disableClip;
  Ref<Canvas> overlayCanvas;

 private:
  // The player's goggles, or the game manager's (no user): the ones that change the player's view.
  bool ServesPlayer() const;
  void PlayClip(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace fp
