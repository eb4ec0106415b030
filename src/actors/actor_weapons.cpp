// The soldier's five weapon slots: how a loadout becomes weapons (a bot's by the fixed roll
// table over the catalogue, or by the AI picks once content bundles give bots weapons), drawing, holstering, switching, dropping, and health resupply.
#include <algorithm>
#include <exception>

#include "actors/actor.h"

#include "actors/actor_controller.h"
#include "actors/ladder.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/runtime/log.h"
#include "frontend/in_game_weapon_bag_ui.h"
#include "frontend/ingame_ui.h"
#include "mods/mod_manager.h"
#include "vehicles/seat.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

namespace fp {
namespace {

// Must agree with the arrays of five in the loadout functions. Slot 0 takes the primary, slot 1
// the secondary, and the rest gear.
constexpr int SLOT_COUNT = 5;

// Without a game manager the answer is no.
bool ZombieMode() {
  GameManager* gm = GameManager::instance.get();
  return gm && gm->session.isZombieMode;
}

// Whether the bots of a team may draw a weapon that a content bundle added: the roll table names
// built-in catalogue positions only, so such a weapon would never reach a bot's hands.
bool AiListsHoldModEntries(const WeaponManager* m, int team) {
  // The AI lists are arrays indexed by team and are read here for teams 0 and 1 only; another
  // number would index past them.
  if (!m || team < 0 || team > 1) return false;
  const size_t t = static_cast<size_t>(team);
  for (const WeaponManager::EntryList* list : {&m->aiPrimaryWeapons[t], &m->aiSecondaryWeapons[t], &m->aiGearWeapons[t]})
    for (const auto& e : *list)
      if (e && ModManager::GetWeaponEntrySourceMod(e.get())) return true;
  return false;
}

}  // namespace

// Fills four slots and leaves slot 4 empty. The first gear is picked before the second, because
// the second's role depends on what the first turned out to be.
std::array<std::shared_ptr<WeaponEntry>, 5> Actor::AiPickedLoadout(const LoadoutPickStrategyRef& strategy, int team) {
  std::array<std::shared_ptr<WeaponEntry>, 5> entries;
  entries[0] = WeaponManager::GetAiWeaponPrimary(strategy, team);
  entries[1] = WeaponManager::GetAiWeaponSecondary(strategy, team);
  entries[2] = WeaponManager::GetAiWeaponSmallGear(strategy, team);
  // The second gear: another role than the first gear's (Normal when they would repeat), now and
  // then anti-armour for a bot of no particular role, at any distance.
  LoadoutPickStrategyRef second = strategy;
  if (second.type != LoadoutType::Normal) {
    // A bot of the Repair role whose first gear is a repair item asks for Normal gear next. If the
    // first pick was of another type, the role is kept and gets a second try.
    if (entries[2] && entries[2]->type == second.type) second.type = LoadoutType::Normal;
  } else if (Random::Range(0.0f, 1.0f) < 0.2f) {
    // Happens for about one bot in five without a role.
    second.type = LoadoutType::AntiArmor;
  }
  second.distance = WeaponDistance::Any;
  entries[3] = WeaponManager::GetAiWeaponAllGear(second, team);
  return entries;
}

// Concerns the soldier's own weapons. A seat with mounted weapons but no room for personal ones
// gives no here, and SwitchWeapon therefore handles mounted weapons before it asks.
bool Actor::CanHoldWeapons() const {
  const Seat* s = seat.get();
  return !dead && !fallenOver && !ladder && !(s && !s->CanUsePersonalWeapons()) && !immersedInWater;
}

// Wider than CanHoldWeapons for seats: mounted weapons are enough, even where personal ones are
// barred.
bool Actor::CanFire() const {
  const Seat* s = seat.get();
  return !fallenOver && !ladder && (!s || s->CanUsePersonalWeapons() || s->HasAnyMountedWeapons());
}

// The limits are cumulative percentages for rolls of 0 to 99. For a: below 20 gives position 0, 20
// to 29 gives 3, 30 to 39 gives 12, and so on up to 8 for the last tenth. The results are
// positions in the catalogue, so reordering that list changes what bots carry; -1 means an empty
// slot.
std::array<int, 5> Actor::BotLoadoutPositions(int a, int b, int c) {
  std::array<int, 5> p{};
  p[0] = a < 20 ? 0 : a < 30 ? 3 : a < 40 ? 12 : a < 60 ? 36 : a < 80 ? 38 : a < 90 ? 4 : 8;
  p[1] = b < 50 ? 18 : b < 80 ? 44 : 46;
  p[2] = c < 50 ? 22 : c < 70 ? 44 : 43;
  p[3] = -1;
  // Uses the same roll as slot 2, so the two are tied together: c = 45 gives 22 and 26, while c =
  // 65 gives 44 and nothing here.
  p[4] = c < 20 ? 16 : c < 40 ? 54 : c < 60 ? 26 : -1;
  return p;
}

// Replaces everything carried. The entries are chosen first, then the old weapons are dropped, the
// new ones made and the first filled slot selected. The given loadout counts for a player and for
// team 1 in zombie mode; without one, those soldiers end up with empty slots.
void Actor::EquipLoadout(const LoadoutSetRef* loadout, const LoadoutPickStrategyRef* strategy) {
  // 1.
  hasAmmoBox = hasMedipack = hasRepairTool = hasSmokeScreen = false;
  std::array<std::shared_ptr<WeaponEntry>, SLOT_COUNT> entries;
  if (!aiControlled || (team == 1 && ZombieMode())) {
    // 2.
    if (loadout)
      for (int s = 0; s < SLOT_COUNT; ++s) entries[static_cast<size_t>(s)] = loadout->ForSlot(s);
  } else if (AiListsHoldModEntries(WeaponManager::instance.get(), team)) {
    // 3. With content-bundle weapons among the team's AI weapons the bot takes the AI picks for
    //    its strategy, so the bundle's weapons are carried as well as the built-in ones.
    entries = AiPickedLoadout(strategy ? *strategy : LoadoutPickStrategyRef(), team);
  } else {
    // 3. The table indexes the built-in list directly. A catalogue too short for a position gives
    //    that slot an entry of the bots' lists for the slot's kind instead of failing the spawn.
    const int a = Random::Range(0, 100), b = Random::Range(0, 100), c = Random::Range(0, 100);
    const std::array<int, 5> positions = BotLoadoutPositions(a, b, c);
    WeaponManager* m = WeaponManager::instance.get();
    // Stands in when there is no weapon manager, so that each wanted position counts as beyond the
    // list and goes to the AI picks.
    const WeaponManager::EntryList empty;
    const WeaponManager::EntryList& list = m ? m->weapons : empty;
    const LoadoutPickStrategyRef any;
    for (int s = 0; s < SLOT_COUNT; ++s) {
      const int at = positions[static_cast<size_t>(s)];
      // The roll left this slot empty on purpose, so it must not reach the fallback below.
      if (at < 0) continue;
      // With 40 entries in the catalogue, position 38 is taken directly, while position 44 falls
      // through to a pick from the team's lists.
      if (at < static_cast<int>(list.size())) {
        entries[static_cast<size_t>(s)] = list[static_cast<size_t>(at)];
        continue;
      }
      entries[static_cast<size_t>(s)] = s == 0   ? WeaponManager::GetAiWeaponPrimary(any, team)
                                        : s == 1 ? WeaponManager::GetAiWeaponSecondary(any, team)
                                        : s == 2 ? WeaponManager::GetAiWeaponSmallGear(any, team)
                                                 : WeaponManager::GetAiWeaponAllGear(any, team);
    }
  }
  // All slots are cleared before any is filled, because EquipEntryIntoSlot overwrites a slot
  // without dropping what was in it.
  for (int s = 0; s < SLOT_COUNT; ++s) {
    if (Weapon* old = weapons[static_cast<size_t>(s)].get()) old->Drop();
    weapons[static_cast<size_t>(s)].reset();
  }
  // No holstering here, since the weapon that was in hand has just been dropped with the rest.
  activeWeapon.reset();
  for (int s = 0; s < SLOT_COUNT; ++s) EquipEntryIntoSlot(entries[static_cast<size_t>(s)], s);
  // 4.
  for (int s = 0; s < SLOT_COUNT; ++s)
    if (Weapon* w = weapons[static_cast<size_t>(s)].get()) {
      // With slot 0 empty and a pistol in slot 1, activeSlot becomes 1. The weapons were made
      // inactive, so DrawWeapon is what makes this one appear.
      activeSlot = s;
      if (!w->IsToggleable()) DrawWeapon(w);
      break;
    }
  // 5.
  if (!aiControlled) InGameWeaponBagUI::TrySetWeapons(weapons);
}

// Makes a weapon from the entry's template, sets it up for player or bot and stores it undrawn.
// The caller has to empty the slot beforehand, as EquipLoadout and EquipNewWeaponEntry do. Returns
// null, with the slot cleared, when there is no entry, no template or no Weapon on it.
Weapon* Actor::EquipEntryIntoSlot(const std::shared_ptr<WeaponEntry>& entry, int slot) {
  if (slot < 0 || slot >= SLOT_COUNT) return nullptr;
  Ref<Weapon>& place = weapons[static_cast<size_t>(slot)];
  // 1.
  GameObject* prefab = entry ? entry->prefab.get() : nullptr;
  if (!prefab) {
    place.reset();
    return nullptr;
  }
  // 2.
  GameObject* go = Instantiate(prefab);
  // Awake now (a copy of an inactive template would wake at its first draw and reset the rounds
  // set below, and any taken or given before then).
  if (go && !go->activeSelf()) go->SetActive(true);
  Weapon* weapon = go ? go->GetComponent<Weapon>() : nullptr;
  if (!weapon) {
    Log::Error("Weapon entry " + entry->name + ": its template has no Weapon");
    // The copy already exists in the scene and nobody else holds it, so it has to be destroyed
    // here or it would remain.
    if (go) Object::Destroy(go);
    place.reset();
    return nullptr;
  }
  ActorController* c = controller.get();
  // 3.
  go->SetName(entry->name);
  weapon->weaponEntry = entry;
  // 4.
  if (aiControlled) weapon->CullFpsObjects();
  // 5.
  if (Transform* tp = weapon->thirdPersonTransform.get()) {
    // The player sees a first-person weapon, which does not suit the soldier's shadow. A second,
    // third-person copy is therefore hung on the controller's third-person parent to cast only the
    // shadow. Bots need none.
    if (!aiControlled && c) {
      Transform* copyTransform = nullptr;
      if (GameObject* copy = weapon->CreateTpImposter(copyTransform)) {
        if (Transform* parent = c->TpWeaponParent()) copy->transform()->SetParent(parent, false);
        copy->transform()->SetLocalPosition(Vector3());
        copy->transform()->SetLocalRotation(Quaternion::identity());
        // The copy is there for its shadow alone; with colliders on it could get in the way of
        // physics queries and bodies.
        for (Collider* col : copy->GetComponentsInChildren<Collider>(true)) col->SetEnabled(false);
        std::vector<Ref<Renderer>> renderers;
        for (Renderer* r : copy->GetComponentsInChildren<Renderer>(true)) {
          r->shadowCastingMode = ShadowCastingMode::ShadowsOnly;
          renderers.emplace_back(r);
        }
        copy->SetActive(false);
        // Stored together with its weapon so that DropWeapon can find and remove the record.
        weaponImposterRenderers.emplace_back(Ref<Weapon>(weapon), std::move(renderers));
      }
    }
    tp->SetLocalPosition(weapon->thirdPersonOffset);
    tp->SetLocalEulerAngles(weapon->thirdPersonRotation);
    tp->SetLocalScale(Vector3::one() * weapon->thirdPersonScale);
  }
  // 6.
  if (!aiControlled) weapon->SetupFirstPerson();
  weapon->FindRenderers(aiControlled);
  // 7.
  weapon->Equip(this);
  // A controller without a weapon parent (the bots' for now) leaves the weapon on the soldier.
  Transform* parent = c ? c->WeaponParent() : nullptr;
  go->transform()->SetParent(parent ? parent : transform(), false);
  go->transform()->SetLocalPosition(Vector3());
  go->transform()->SetLocalRotation(Quaternion::identity());
  // 8.
  weapon->slot = slot;
  // A full magazine. Anything that wants to hand over a partly used weapon must set its rounds
  // after this method returns.
  weapon->ammo = weapon->configuration.ammo;
  place = weapon;
  // 9.
  if (weapon->IsToggleable()) {
    // Toggleable items stay active all the time, since they switch themselves on and off and are
    // not drawn. They set none of the equipment flags below.
    go->SetActive(true);
  } else {
    // Inactive until DrawWeapon turns it on.
    go->SetActive(false);
    // Remembers which slot holds each kind of support gear. With two of one kind the later call
    // wins: medipacks in slots 2 and 4 leave medipackSlot at 4. EquipLoadout clears the flags
    // before it fills the slots.
    switch (entry->type) {
      case LoadoutType::Repair: hasRepairTool = true, repairToolSlot = slot; break;
      case LoadoutType::ResupplyAmmo: hasAmmoBox = true, ammoBoxSlot = slot; break;
      case LoadoutType::ResupplyHealth: hasMedipack = true, medipackSlot = slot; break;
      case LoadoutType::SmokeScreen: hasSmokeScreen = true, smokeScreenSlot = slot; break;
      default: break;
    }
  }
  return weapon;
}

// Serves the soldier's own and mounted weapons alike. It does not put away a weapon already in
// hand, so the callers holster or clear that one first.
void Actor::DrawWeapon(Weapon* weapon) {
  if (!weapon) return;
  // Activated first, because a stored weapon is inactive and Unholster should run on a live
  // object.
  weapon->gameObject()->SetActive(true);
  // Set before the controller and the display are told: AmmoChanged and UpdateScopeUi at the end
  // read it to find what to show.
  activeWeapon = weapon;
  weapon->Unholster();
  if (ActorController* c = controller.get()) c->SwitchedToWeapon(weapon);
  // Comes after Unholster, so that a weapon just drawn does not appear beside a soldier that is
  // itself not shown.
  if (!isRendered || distanceCull) weapon->Hide();
  if (Animator* anim = animator.get()) {
    anim->SetFloat("pose type", static_cast<float>(weapon->configuration.pose));
    anim->SetTrigger("unholster");
  }
  if (!aiControlled) {
    if (IngameUi* hud = IngameUi::instance.get()) hud->SetWeapon(weapon);
    AmmoChanged();
    UpdateScopeUi();
  }
}

// The controller is told after activeWeapon is empty, with null for bare hands. activeSlot is
// kept, which lets LeaveSeat draw the same weapon again.
void Actor::HolsterActiveWeapon() {
  Weapon* held = activeWeapon.get();
  if (!held) return;
  held->Holster();
  activeWeapon.reset();
  if (ActorController* c = controller.get()) c->SwitchedToWeapon(nullptr);
}

// Replaces the weapon in one slot. It is drawn when the slot is the active one or force is set,
// but force does not overrule CanHoldWeapons: on a ladder the weapon is only stored. With
// activeSlot 0, a new weapon for slot 2 stays stowed unless forced; then activeSlot becomes 2.
Weapon* Actor::EquipNewWeaponEntry(const std::shared_ptr<WeaponEntry>& entry, int slot, bool force) {
  if (slot < 0 || slot >= SLOT_COUNT) return nullptr;
  const bool draw = CanHoldWeapons() && (force || slot == activeSlot);
  // Put away properly before DropWeapon, which would clear activeWeapon without calling Holster or
  // telling the controller.
  if (draw) HolsterActiveWeapon();
  DropWeapon(slot);
  Weapon* weapon = EquipEntryIntoSlot(entry, slot);
  if (draw && weapon) {
    activeSlot = slot;
    if (!weapon->IsToggleable()) DrawWeapon(weapon);
  }
  return weapon;
}

void Actor::DropWeapon(int slot) {
  if (slot < 0 || slot >= SLOT_COUNT) return;
  Weapon* weapon = weapons[static_cast<size_t>(slot)].get();
  if (!weapon) return;
  // Detached with its world pose kept, so the weapon stays where it is and no longer follows or
  // depends on the soldier.
  weapon->transform()->SetParent(nullptr, true);
  for (auto it = weaponImposterRenderers.begin(); it != weaponImposterRenderers.end(); ++it)
    if (it->first.get() == weapon) {
      // Erasing makes the iterator invalid, so the loop has to end right here.
      weaponImposterRenderers.erase(it);
      break;
    }
  if (activeWeapon.get() == weapon) activeWeapon.reset();
  weapon->Drop();
  weapons[static_cast<size_t>(slot)].reset();
}

bool Actor::HasUnholsteredWeapon() const { return activeWeapon.get() != nullptr; }

bool Actor::HasWeaponInSlot(int slot) const {
  return slot >= 0 && slot < SLOT_COUNT && weapons[static_cast<size_t>(slot)].get() != nullptr;
}

// A weapon may hold sub-weapons, and changing the fire mode can move from one to another. The
// controller hears of it only then, not when the mode changes within the same sub-weapon.
void Actor::SwitchActiveWeaponFireMode() {
  Weapon* held = activeWeapon.get();
  if (!held) return;
  Weapon* before = held->GetActiveSubWeapon();
  held->SwitchFireMode();
  Weapon* after = held->GetActiveSubWeapon();
  if (after != before)
    if (ActorController* c = controller.get()) c->SwitchedToWeapon(after);
}

// In a seat, low numbers mean mounted weapons: with two of them, 0 and 1 are the seat's, while 2
// is the soldier's own third slot, if the seat allows it. Choosing the weapon already in hand
// switches its fire mode instead.
void Actor::SwitchWeapon(int slot) {
  // 1. Seated with that many mounted weapons: the seat's weapon of that index.
  if (Seat* s = seat.get(); s && slot >= 0 && slot < static_cast<int>(s->weapons.size())) {
    Weapon* mounted = s->weapons[static_cast<size_t>(slot)].get();
    if (!mounted || mounted->IsToggleable()) return;  // toggled items switch themselves on and off
    if (mounted == activeWeapon.get()) {
      SwitchActiveWeaponFireMode();
      return;
    }
    HolsterActiveWeapon();
    // LeaveSeat compares the weapon in hand with this to decide whether to put it away, and
    // StepMountedWeapon starts from it.
    s->activeWeapon = mounted;
    DrawWeapon(mounted);
    return;
  }
  // 2.
  if (!CanHoldWeapons() || !HasWeaponInSlot(slot)) return;
  Weapon* weapon = weapons[static_cast<size_t>(slot)].get();
  if (weapon->IsToggleable()) return;
  if (weapon == activeWeapon.get()) {
    SwitchActiveWeaponFireMode();
    return;
  }
  HolsterActiveWeapon();
  // Only the soldier's own weapons change activeSlot; the mounted branch leaves it alone, so it
  // still names the weapon to return to after the ride.
  activeSlot = slot;
  DrawWeapon(weapon);
}

// Call this only when seated, as both callers make sure. It tries every other mounted weapon once
// and skips empty places and toggled items. The present weapon is left out, because selecting it
// again would switch its fire mode.
void Actor::StepMountedWeapon(int step) {
  Seat* s = seat.get();
  const int count = static_cast<int>(s->weapons.size());
  // A negative slot, when none of the seat's weapons is active, counts as 0.
  const int from = std::max(0, s->ActiveWeaponSlot());
  for (int k = 1; k < count; ++k) {
    // The added count keeps the index positive when stepping back: with 3 weapons, from 0 by -1,
    // the remainder is -1, then 2.
    const int i = ((from + step * k) % count + count) % count;
    const Weapon* w = s->weapons[static_cast<size_t>(i)].get();
    if (w && !w->IsToggleable()) {
      SwitchWeapon(i);
      return;
    }
  }
}

// Wraps around in both directions: from slot 4 a step of 1 goes to 0, and from 0 a step of -1 goes
// to 4. Returns -1 when no other slot holds a weapon that can be drawn.
int Actor::StepToFilledSlot(int step) const {
  for (int k = 1; k < SLOT_COUNT; ++k) {
    const int s = ((activeSlot + step * k) % SLOT_COUNT + SLOT_COUNT) % SLOT_COUNT;
    const Weapon* w = weapons[static_cast<size_t>(s)].get();
    if (w && !w->IsToggleable()) return s;
  }
  return -1;
}

// With mounted weapons on the seat the step stays among them, even if the seat would also allow
// personal ones.
void Actor::NextWeapon() {
  if (Seat* s = seat.get(); s && s->HasAnyMountedWeapons()) return StepMountedWeapon(1);
  if (!CanHoldWeapons()) return;
  if (int s = StepToFilledSlot(1); s >= 0) SwitchWeapon(s);
}

void Actor::PreviousWeapon() {
  if (Seat* s = seat.get(); s && s->HasAnyMountedWeapons()) return StepMountedWeapon(-1);
  if (!CanHoldWeapons()) return;
  if (int s = StepToFilledSlot(-1); s >= 0) SwitchWeapon(s);
}

namespace {

// At most half its configured spare rounds left (a weapon that takes no resupply never is).
bool WantsResupply(const Weapon* w) { return w->AllowsResupply() && w->spareAmmo <= w->configuration.spareAmmo / 2; }

}  // namespace

// Only raises needsResupply; ResupplyAmmo is what lowers it. With 90 spare rounds configured, 45
// left raises it and 46 does not.
void Actor::AmmoChanged() {
  if (const Weapon* held = activeWeapon.get(); held && WantsResupply(held)) needsResupply = true;
  if (!aiControlled) UpdateAmmoUi();
}

void Actor::UpdateAmmoUi() {
  if (IngameUi* hud = IngameUi::instance.get()) {
    if (Weapon* held = activeWeapon.get()) {
      // The main counter follows the sub-weapon in use, whereas the bag texts below show the
      // rounds of the weapon in the slot itself.
      const Weapon* sub = held->GetActiveSubWeapon();
      hud->SetAmmoText(sub->ammo, sub->spareAmmo);
    }
    if (const Weapon* primary = weapons[0].get())
      IngameUi::SetBagAmmoText(primary->ammo, primary->spareAmmo, hud->PcurrentAmmo.get(), hud->PspareAmmo.get());
    if (const Weapon* secondary = weapons[1].get())
      IngameUi::SetBagAmmoText(secondary->ammo, secondary->spareAmmo, hud->ScurrentAmmo.get(), hud->SspareAmmo.get());
  }
  // The gear slots, up to the first empty one, on the bag's button that shows each.
  InGameWeaponBagUI* bag = InGameWeaponBagUI::ins.get();
  if (!bag) return;
  for (int s = 2; s < SLOT_COUNT; ++s) {
    const Weapon* w = weapons[static_cast<size_t>(s)].get();
    if (!w) break;
    for (InGameWeaponUIItem* item : bag->Items())
      if (item && item->thisWeapon.get() == w) {
        item->UpdateAmmo(w->ammo, w->spareAmmo);
        break;
      }
  }
}

void Actor::UpdateScopeUi() {
  IngameUi* hud = IngameUi::instance.get();
  Weapon* held = activeWeapon.get();
  if (!hud || !held) return;
  Weapon* sub = held->GetActiveSubWeapon();
  // A sub-weapon may share the sights of the weapon it is mounted on; the mode list and the index
  // must then both come from that parent.
  if (Weapon* parent = sub->parentWeapon.get(); parent && sub->useParentWeaponSightModes) sub = parent;
  const auto& modes = sub->configuration.sightModes;
  const int i = sub->activeSightModeIndex;
  // An index outside the list, as with a weapon that has no sight modes, shows an empty text.
  hud->SetSightText(i >= 0 && i < static_cast<int>(modes.size()) ? modes[static_cast<size_t>(i)].name : std::string());
}

// Covers the five carried slots, not a seat's mounted weapons. The action starts even if nothing
// could be taken; the return value tells whether any weapon took rounds.
bool Actor::ResupplyAmmo() {
  if (dead) return false;
  resupplyAmmoAction.Start();
  // Lowered first and raised again in the loop for any weapon still at or below half after its
  // refill, so one refill may not be enough.
  needsResupply = false;
  bool took = false;
  for (const Ref<Weapon>& w : weapons) {
    Weapon* weapon = w.get();
    if (!weapon) continue;
    if (weapon->Resupply()) took = true;
    if (WantsResupply(weapon)) needsResupply = true;
  }
  if (!took) return false;
  AmmoChanged();
  if (!aiControlled)
    if (IngameUi* hud = IngameUi::instance.get()) hud->Resupply();
  return true;
}

void Actor::InstantlyReloadCarriedWeapons() {
  for (const Ref<Weapon>& w : weapons)
    if (Weapon* weapon = w.get()) weapon->InstantlyReload();
}

// Weapons can come from content mods, so an exception raised while finding the muzzle goes to the
// mod manager instead of ending the frame. The result is then the zero vector, the same as with no
// weapon or no muzzle.
Vector3 Actor::WeaponMuzzlePosition() {
  try {
    if (Weapon* held = activeWeapon.get())
      if (Transform* muzzle = held->CurrentMuzzle()) return muzzle->position();
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
  return Vector3();
}

// Runs one frame of weapon handling in a fixed order: aiming flag, trigger, fire mode, sights,
// aiming of the sub-weapon, reload, animator. Later steps rely on the weapon and sub-weapon that
// the earlier ones may have changed.
void Actor::WeaponFrame() {
  ActorController* c = controller.get();
  Weapon* held = activeWeapon.get();
  // The aiming flag.
  if (fallenOver || (c && !c->Aiming() && aimLingerAction.TrueDone())) aiming = false;
  else aiming = held ? held->CanBeAimed() : true;
  if (!held) {
    SetAnimatorBool("reloading", false);
    return;
  }
  if (c) {
    // 1.
    if (CanFire() && c->Fire()) {
      held->Fire(c->FacingDirection(), c->UseMuzzleDirection());
      combatAction.StartLifetime(25.0f);
      wasFiring = true;
    } else if (wasFiring) {
      // Reached once when the trigger is released, or when CanFire turns false during a burst, for
      // example on falling over. wasFiring keeps StopFire from being called each idle frame.
      held->StopFire();
      wasFiring = false;
    }
    // 2.
    if (c->SwitchFireMode()) SwitchActiveWeaponFireMode();
    // Read again, because switching modes can notify the controller, and the weapon in hand may no
    // longer be the one from the start of the frame.
    held = activeWeapon.get();
    if (!held) return;
    // 3.
    Weapon* sub = held->GetActiveSubWeapon();
    bool changed = false;
    // When both are asked for in one frame, the next mode wins.
    if (c->NextSightMode()) changed = sub->NextSightMode();
    else if (c->PreviousSightMode()) changed = sub->PreviousSightMode();
    // The field of view belongs to the player's camera, so a bot's change of sight does not touch
    // it.
    if (changed && !aiControlled) c->ChangeAimFieldOfView(sub->GetAimFov());
    // 4.
    if (sub->aiming && !aiming) {
      // SetAiming is called only when the state changes, not in every frame.
      sub->SetAiming(false);
    } else if (!sub->aiming && aiming) {
      sub->SetAiming(true);
      // Started when aiming begins, so a brief tap still keeps the weapon raised until this action
      // has run out; the flag at the top waits for it.
      aimLingerAction.Start();
    }
    // 5.
    if (c->Reload() && !dead && !fallenOver) held->Reload(false);
  }
  // 6.
  SetAnimatorBool(frameParameters.reloading, held->reloading);
}

bool Actor::ResupplyHealth() {
  if (dead) return false;
  resupplyHealthAction.Start();
  const float before = health;
  // Adds 30 without passing the maximum: 85 of 100 becomes 100. At full health nothing changes and
  // the method returns false, though the action above has still been started.
  health = std::min(health + 30.0f, maxHealth);
  const bool changed = health != before;
  if (changed && !aiControlled)
    if (IngameUi* hud = IngameUi::instance.get()) {
      hud->SetHealth(health);
      hud->Heal();
    }
  return changed;
}

void Actor::MarkAtResupplyCrate() {
  if (!dead) atResupplyCrateAction.Start();
}

}  // namespace fp
