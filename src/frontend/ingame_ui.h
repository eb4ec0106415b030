#pragma once
// The in-game HUD. This holds what the soldiers rely on so far: showing and hiding it, the
// player's health read-out and vignette, the regeneration tip, and the kill counters. The static
// entries forward to the scene's HUD and do nothing without one.
#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"

namespace fp {

class IngameUi : public SingletonComponent<IngameUi, SingletonRule::LastWins> {
 public:
  template <class V>
  void Reflect(V& v) {
    v("recoverHealthTip", recoverHealthTip);
  }

  // A hit of the player's landed: the scene's HUD shows its hit marker.
  static void Hit() {
    if (IngameUi* ui = instance.get()) ui->ShowHitMarker();
  }
  virtual void ShowHitMarker() {}
  // Shows and flashes the vehicle health bar at the ratio (a repair tool's hit).
  static void FlashVehicleBar(float ratio) {
    if (IngameUi* ui = instance.get()) ui->ShowVehicleBarFlash(ratio);
  }
  virtual void ShowVehicleBarFlash(float ratio) { (void)ratio; }

  // The vehicle health bar while the player is seated, at the vehicle's health ratio.
  static void ShowVehicleBar(float ratio) {
    if (IngameUi* ui = instance.get()) ui->SetVehicleBar(true, ratio);
  }
  static void HideVehicleBar() {
    if (IngameUi* ui = instance.get()) ui->SetVehicleBar(false, 0.0f);
  }
  virtual void SetVehicleBar(bool shown, float ratio) { (void)shown, (void)ratio; }
  // A hit from the angle (degrees, 0 straight ahead); `directional` for the directional-hit kind.
  static void ShowDamageIndicator(float angle, bool directional) {
    if (IngameUi* ui = instance.get()) ui->DamageIndicator(angle, directional);
  }
  virtual void DamageIndicator(float angle, bool directional) { (void)angle, (void)directional; }

  virtual void Show() {}
  virtual void Hide() {}
  // The player's health (shown as the next whole number).
  virtual void SetHealth(float value) { (void)value; }
  virtual void ShowVignette(float intensity, float seconds) { (void)intensity, (void)seconds; }
  // One kill by the player (kill streaks; explosive kills are counted apart).
  virtual void UpdateContinuousKill(bool isExplosion) { (void)isExplosion; }
  // Adds n to the lifetime kill count and one to this match's.
  virtual void AddKillNumber(int n) { (void)n; }

  // Shown while the player waits for health regeneration.
  Ref<GameObject> recoverHealthTip;
};

}  // namespace fp
