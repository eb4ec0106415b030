/*
 * Detects the player near or inside a pickup and hands over its content, while resupply objects
 * work on a repeating timer instead. ItemPickup simulates its own small flight and asks the
 * virtual TryPickUp whether it was consumed; WeaponPickup tests its reach every frame and goes
 * through Give to GiveTo. The secret triggers share a base that reacts to the player's collider,
 * calls the virtual Give and then deactivates the object. The player is looked up through the
 * ActorManager on each use, so a missing manager or player simply means that nothing is given.
 */
#include "weapons/pickups.h"

#include <cmath>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "ai/squad.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "frontend/overlay_ui.h"
#include "weapons/weapon.h"

namespace fp {

namespace {

// Height is left out because the callers limit it separately, with bounds of their own.
float HorizontalDistance(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// ---- ItemPickup -----------------------------------------------------------------------------------

Actor* ItemPickup::PlayerActor() {
  ActorManager* registry = ActorManager::instance.get();
  return registry ? registry->player.get() : nullptr;
}

// Flattening a random unit vector without normalizing it again makes the sideways speed vary from
// 0 to LAUNCH_HORIZONTAL_SPEED, while the upward speed is the same each time.
void ItemPickup::Start() {
  Vector3 horizontal = Random::onUnitSphere();
  horizontal.y = 0.0f;
  velocity = horizontal * LAUNCH_HORIZONTAL_SPEED + Vector3(0, LAUNCH_UP_SPEED, 0);
  pickupDelay.Start();
  moving = true;
  Transform* t = transform();
  model = t->childCount() > 0 ? t->GetChild(0) : nullptr;
}

// Collection is tested before movement, at the position the last frame left. TryPickUp stands last
// in the condition because it has side effects: it may run only once delay, height and distance
// have all passed. When it returns false the pickup stays and is tried again next frame.
void ItemPickup::Update() {
  const float dt = Time::deltaTime();
  const Vector3 position = transform()->position();
  if (Actor* player = PlayerActor()) {
    const Vector3 p = player->Position();
    // Positive when the pickup is above the player's position: a pickup 1 unit higher is in reach,
    // one 1 unit lower is not.
    const float dy = position.y - p.y;
    if (dy > PICKUP_MIN_HEIGHT && dy < PICKUP_MAX_HEIGHT && pickupDelay.TrueDone() &&
        HorizontalDistance(position, p) < PICKUP_DISTANCE && TryPickUp()) {
      Destroy(gameObject());
      return;
    }
  }
  if (moving) {
    const Vector3 step = velocity * dt;
    const float length = step.magnitude();
    RaycastHit hit;
    // The ray covers exactly this frame's step, so a fast pickup cannot skip through the ground.
    // The length test also guards the division.
    if (length > 0.0f && Physics::Raycast(position, step / length, hit, length, GROUND_MASK)) {
      if (hit.normal.y >= REST_NORMAL_Y) {
        moving = false;
      } else {
        // Each bounce keeps 60% of the speed: hitting a wall at 1.5 leaves 0.9, which is below
        // REST_SPEED and ends the motion.
        velocity = Vector3::Reflect(velocity, hit.normal) * BOUNCE_FACTOR;
        if (velocity.magnitude() < REST_SPEED) moving = false;
      }
      // Lifting the pickup off the surface keeps the next frame's ray from starting on it.
      transform()->SetPosition(hit.point + hit.normal * SURFACE_OFFSET);
    } else {
      transform()->SetPosition(position + step);
    }
    velocity += Physics::gravity() * (GRAVITY_MULTIPLIER * dt);
  }
  if (Transform* m = model.get()) m->Rotate(Vector3(0, SPIN_SPEED * dt, 0));
}

// The box is consumed only if ResupplyAmmo reports success; otherwise it stays for later.
bool AmmoBoxReserve::TryPickUp() {
  Actor* player = PlayerActor();
  return player && player->ResupplyAmmo();
}

bool TapePickup::TryPickUp() {
  PlayerPrefs::SetInt(UNLOCKED_MUSIC_KEY, 1);
  PlayerPrefs::Save();
  OverlayUi::ShowOverlayText("FOUND A TAPE!", OVERLAY_TIME);
  if (GameManager* gm = GameManager::instance.get())
    if (AudioSource* sound = gm->secretTapeSound.get()) sound->Play();
  return true;
}

// ---- WeaponPickup ---------------------------------------------------------------------------------

int WeaponPickup::RoundedSpareAmmo(int spare, int magazine, float multiplier) {
  // A spare of 75 with magazines of 30 gives 2.5, rounded to 2, so 60 rounds; 105 gives 3.5,
  // rounded to 4, so 120. A spare of 10 rounds down to none. The magazine size must not be zero,
  // which GiveTo checks first.
  const float magazines = multiplier * static_cast<float>(spare) / static_cast<float>(magazine);
  return static_cast<int>(std::nearbyint(magazines)) * magazine;
}

// Builds a display model from the weapon's prefab. The Weapon component is needed for its
// third-person pose and is then destroyed, so the copy remains as a mere model.
void WeaponPickup::Start() {
  Transform* parent = modelParent.get();
  GameObject* prefab = entry ? entry->prefab.get() : nullptr;
  if (!parent || !prefab) return;
  GameObject* copy = Instantiate(prefab, parent, false);
  Transform* t = copy->transform();
  t->SetLocalPosition(Vector3());
  t->SetLocalRotation(Quaternion::identity());
  t->SetLocalScale(Vector3(1, 1, 1));
  if (Weapon* weapon = copy->GetComponent<Weapon>()) {
    weapon->CullFpsObjects();
    if (Transform* third = weapon->thirdPersonTransform.get()) {
      third->SetLocalPosition(Vector3());
      third->SetLocalEulerAngles(weapon->thirdPersonRotation);
      third->SetLocalScale(Vector3(1, 1, 1) * weapon->thirdPersonScale);
    }
    Destroy(weapon);
  }
  copy->SetActive(true);
  if (!blueprintMaterial) return;
  // Each renderer keeps its number of material slots, with at least one, so every part of the
  // model shows the blueprint material.
  for (Renderer* r : parent->gameObject()->GetComponentsInChildren<Renderer>(true))
    r->SetSharedMaterials(std::vector<std::shared_ptr<Material>>(std::max<size_t>(r->sharedMaterials().size(), 1), blueprintMaterial));
}

void WeaponPickup::Update() {
  ActorManager* registry = ActorManager::instance.get();
  Actor* p = registry ? registry->player.get() : nullptr;
  if (!p) return;
  const Vector3 here = transform()->position();
  const Vector3 there = p->Position();
  if (HorizontalDistance(here, there) < REACH_HORIZONTAL && std::fabs(here.y - there.y) < REACH_VERTICAL) {
    Give();
    if (AudioSource* a = audio.get()) a->Play();
    // Deactivating the object stops further updates, which is what makes the pickup fire once.
    gameObject()->SetActive(false);
  }
}

void WeaponPickup::Give() {
  ActorManager* registry = ActorManager::instance.get();
  Actor* player = registry ? registry->player.get() : nullptr;
  if (!player) return;
  ActorController* c = player->controller.get();
  // Without the squad option, a controller or a squad, the player alone receives the weapon.
  Squad* squad = affectSquadmates && c ? c->GetSquad() : nullptr;
  if (!squad) {
    GiveTo(player);
    return;
  }
  // Iterating over a copy keeps the loop valid even if equipping changes the squad's member list.
  const std::vector<Ref<ActorController>> members = squad->members;
  for (const Ref<ActorController>& member : members)
    if (ActorController* mc = member.get())
      if (Actor* a = mc->actor.get()) GiveTo(a);
}

Weapon* WeaponPickup::GiveTo(Actor* actor) {
  if (!actor || !entry) return nullptr;
  Weapon* weapon = actor->EquipNewWeaponEntry(entry, slot, autoEquip);
  if (!weapon) return nullptr;
  WeaponConfiguration& config = weapon->configuration;
  // Weapons with a spare or magazine count below 1 keep their configured ammunition; this also
  // rules out a division by zero in the rounding.
  if (config.spareAmmo >= 1 && config.ammo >= 1) {
    // The configured spare is the resupply cap; the carried spare follows it so the display and
    // the cap agree from the pickup on.
    config.spareAmmo = RoundedSpareAmmo(config.spareAmmo, config.ammo, spareAmmoMultiplier);
    weapon->spareAmmo = config.spareAmmo;
    if (!actor->aiControlled) actor->AmmoChanged();
  }
  return weapon;
}

// ---- Secret triggers ------------------------------------------------------------------------------

void SecretTriggerBase::Start() {
  // Team -1 is the spectator case. The parent is switched off, so everything else under it
  // disappears along with the trigger.
  if (GameManager::PlayerTeam() == -1)
    if (Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}

void SecretTriggerBase::OnTriggerEnter(Collider* other) {
  if (!other || other->gameObject()->layer() != PLAYER_LAYER) return;
  Give();
  gameObject()->SetActive(false);
}

// The caller passes a non-null entry and an opening colour tag; the closing tag is added here.
void SecretTriggerBase::Announce(const std::shared_ptr<WeaponEntry>& found, const char* colorTag) {
  OverlayUi::ShowOverlayText(std::string("YOU FOUND THE ") + colorTag + found->name + "</color>", OVERLAY_TIME);
  ActorManager* registry = ActorManager::instance.get();
  if (Actor* player = registry ? registry->player.get() : nullptr) player->EquipNewWeaponEntry(found, autoEquipSlot, true);
}

std::shared_ptr<WeaponEntry> SecretWeaponTrigger::ResolveEntry() const {
  // Searching from the back makes the newest of several entries with the same name win.
  const auto& all = WeaponManager::allWeapons;
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (*it && (*it)->name == weaponName) return *it;
  return nullptr;
}

void SecretWeaponTrigger::Start() {
  SecretTriggerBase::Start();
  entry = ResolveEntry();
}

void SecretWeaponTrigger::Give() {
  if (AudioSource* sound = secretSound.get()) sound->Play();
  WeaponManager::UnlockSecretHalloweenWeapon();
  // The unlock is what adds the secret weapon to the catalogue, so the entry is looked up after it.
  entry = ResolveEntry();
  if (!entry) {
    Log::Warning("Secret weapon trigger " + gameObject()->name() + ": no catalogue entry named \"" + weaponName + "\"");
    return;
  }
  Announce(entry, "<color=#ff2222ff>");
}

// A catalogue that already holds an entry of this name means the weapon was found, so the pickup
// removes itself.
void HiddenWeaponPickup::Start() {
  SecretTriggerBase::Start();
  if (!entry) return;
  for (const auto& e : WeaponManager::allWeapons)
    if (e && e->name == entry->name) {
      gameObject()->SetActive(false);
      return;
    }
}

void HiddenWeaponPickup::Give() {
  if (AudioSource* sound = secretSound.get()) sound->Play();
  if (!entry) {
    Log::Warning("Hidden weapon pickup " + gameObject()->name() + " has no weapon entry");
    return;
  }
  WeaponManager::AddWeaponEntry(entry);
  Announce(entry, "<color=#2299ffff>");
  entry->hidden = false;
}

// ---- Resupply -------------------------------------------------------------------------------------

void ResupplyCrate::Awake() { RegisterInvokable("Resupply", [this] { Resupply(); }); }

// The random first delay, between 0 and 3 s, spreads the work of several crates over different
// frames. The name must match the one registered in Awake.
void ResupplyCrate::Start() { InvokeRepeating("Resupply", Random::Range(0.0f, RESUPPLY_PERIOD_TIME), RESUPPLY_PERIOD_TIME); }

void ResupplyCrate::OnDisable() { CancelInvoke("Resupply"); }

void ResupplyCrate::Resupply() {
  ActorManager* registry = ActorManager::instance.get();
  if (!registry || registry->actors.empty()) return;
  for (Actor* actor : ActorManager::ActorsInRange(transform()->position(), range)) {
    actor->ResupplyAmmo();
    actor->ResupplyHealth();
    actor->MarkAtResupplyCrate();
  }
}

// The first refill comes one full period after creation, not at once.
void Ammobox::OnCreated() {
  RigidbodyProjectile::OnCreated();
  RegisterInvokable("Resupply", [this] { Resupply(); });
  InvokeRepeating("Resupply", RESUPPLY_RATE, RESUPPLY_RATE);
}

void Ammobox::Resupply() {
  for (Actor* actor : ActorManager::AliveActorsInRange(transform()->position(), RESUPPLY_RANGE)) actor->ResupplyAmmo();
}

}  // namespace fp
