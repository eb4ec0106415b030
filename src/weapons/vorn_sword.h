#pragma once
// The Vorn sword: a melee weapon with the player's charge attack; sprinting forward rams soldiers
// over or skewers one on the blade and tosses him away.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/render/light.h"
#include "weapons/melee_weapon.h"

namespace fp {

class SkinnedMeshRenderer;

class VornSword : public MeleeWeapon {
 public:
  static constexpr float CHARGE_REACH = 2.4f;
  static constexpr float TOSS_FORCE = 600.0f;
  static constexpr float RAM_FORCE = 400.0f;
  static constexpr float TOSS_DAMAGE = 200.0f;
  static constexpr float FORWARD_SPEED = 2.0f;

  template <class V>
  void Reflect(V& v) {
    MeleeWeapon::Reflect(v);
    v("skeweredSoldier", skeweredSoldier);
    v("skeweredSoldierMeshRenderer", skeweredSoldierMeshRenderer);
    v("light", light);
  }

  void Update() override;
  void Unholster() override;
  void Holster() override;

  // The soldier the charge strikes now, or none: the first enemy in the box ahead of the blade,
  // else the first bot of the user's own team there.
  Actor* FindChargeTarget();
  void Ram(Actor* soldier);
  void Skewer(Actor* soldier);
  void Toss();

  Ref<GameObject> skeweredSoldier;
  Ref<SkinnedMeshRenderer> skeweredSoldierMeshRenderer;
  std::shared_ptr<AudioClip> skewerSound, tossSound, ramSound;
  Ref<Light> light;
  TimedAction lightAction{1.5f};
  TimedAction chargeUpAction{0.65f};
  TimedAction skewerShakeAction{0.5f};
  Ref<Actor> skeweredActor;

 private:
  // Whether the soldier's centre lies in the charge box of the frame.
  static bool InChargeBox(const Vector3& local);
};

}  // namespace fp
