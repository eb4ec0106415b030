/*
 * Breaks an object once its health runs out. Start subscribes to the registry's explosions if
 * splash damage is wanted; each one passes through OnSplash to Damage, which callers may also use
 * directly, as they may Shatter. Both lead to Break, which swaps the intact parts for debris and
 * ends the subscription.
 */
#include "weapons/destructible.h"

#include <exception>

#include "actors/actor_manager.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/log.h"

namespace fp {

void BreakApart(const std::vector<Ref<GameObject>>& disable, const std::vector<Ref<GameObject>>& activate,
                const std::function<void(Rigidbody&)>& onDebris) {
  for (const Ref<GameObject>& go : disable)
    if (GameObject* g = go.get()) g->SetActive(false);
  for (const Ref<GameObject>& go : activate) {
    GameObject* g = go.get();
    if (!g) continue;
    g->SetActive(true);
    Rigidbody* body = g->GetComponent<Rigidbody>();
    // Parts without a body, or with a kinematic one, stay attached; only freely moving debris is
    // detached and passed to the callback.
    if (!body || body->isKinematic()) continue;
    g->transform()->SetParent(nullptr, true);
    if (onDebris) onDebris(*body);
  }
}

// VelocityChange ignores mass, so heavy and light debris spin alike.
void SpinDebris(Rigidbody& body) { body.AddTorque(Random::insideUnitSphere() * 3.0f, ForceMode::VelocityChange); }

void Destructible::Start() {
  if (!takeSplashDamage || isDead) return;
  ActorManager* registry = ActorManager::instance.get();
  if (!registry) return;
  // The listener holds a Ref instead of a raw pointer, so a call after the object is gone does
  // nothing.
  Ref<Destructible> self(this);
  splashListener_ = registry->OnExplosion.AddListener(
      [self](Actor* source, const Vector3&, const ActorManager::ExplosionConfiguration&, ArmorRating rating) {
        if (Destructible* d = self.get()) d->OnSplash(source, rating);
      });
}

void Destructible::OnDestroy() { Unsubscribe(); }

void Destructible::Unsubscribe() {
  // A negative id means no subscription, so OnDestroy after Break has nothing left to remove.
  if (splashListener_ < 0) return;
  if (ActorManager* registry = ActorManager::instance.get()) registry->OnExplosion.RemoveListener(splashListener_);
  splashListener_ = -1;
}

float Destructible::GetDamageMultiplier(ArmorRating rating) const {
  switch (rating) {
    case ArmorRating::SmallArms: return smallArmsMultiplier;
    case ArmorRating::HeavyArms: return heavyArmsMultiplier;
    case ArmorRating::AntiTank: return antiTankMultiplier;
  }
  // A rating outside the three cases leaves the damage unscaled.
  return 1.0f;
}

void Destructible::OnSplash(Actor* source, ArmorRating rating) {
  if (!IsDamagedByRating(rating)) return;
  // A splash reaches it through walls: no cover test.
  const WDamageInfo info = ActorManager::EvaluateLastExplosionDamage(transform()->position(), true);
  Damage(source, info.healthDamage * GetDamageMultiplier(rating));
}

void Destructible::Damage(Actor*, float amount) {
  health -= amount;
  // Health keeps falling after death, but the isDead test lets Break run only once.
  if (health <= 0.0f && !isDead) Break();
}

void Destructible::Shatter() {
  if (!isDead) Break();
}

void Destructible::ApplyDebrisForce(Rigidbody& body) { SpinDebris(body); }

void Destructible::Break() {
  Unsubscribe();
  // Set before the parts are swapped, so a hit arriving meanwhile cannot break it again, and it
  // stays dead even if the swap throws halfway.
  isDead = true;
  try {
    BreakApart(disableOnDeath, activateOnDeath, [this](Rigidbody& body) { ApplyDebrisForce(body); });
  } catch (const std::exception& e) {
    Log::Exception(e, "breaking a destructible");
  } catch (...) {
    Log::Exception("breaking a destructible");
  }
}

}  // namespace fp
