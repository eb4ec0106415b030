#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "weapons/weapon_manager.h"

namespace fp {

class Collider;

// The shared part of the two secret triggers: spectators never see them, the player's body
// (layer 9) sets them off once.
class SecretTriggerBase : public MonoBehaviour {
 public:
  static constexpr int PLAYER_LAYER = 9;
  static constexpr float OVERLAY_TIME = 3.5f;

  void Start() override;
  void OnTriggerEnter(Collider* other) override;

  int autoEquipSlot = 0;
  Ref<AudioSource> secretSound;

 protected:
  virtual void Give() = 0;
  // Shows the find in the colour and equips the entry on the player's actor at once.
  void Announce(const std::shared_ptr<WeaponEntry>& found, const char* colorTag);
};

}  // namespace fp
