#pragma once
// The island match of the program with helpers for the parts placed on the soldiers, weapons,
// vehicles and the map: a vehicle parked near the player, a catalogue weapon drawn by the player,
// a bot held still at a spot.
#include <string>

#include "ai/ai_actor_controller.h"
#include "app/island_play_fixture.h"
#include "engine/object/template_library.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/find_objects.h"
#include "support/frame_thread_paths.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

namespace fp::test {

class PlacedPartsTest : public IslandPlayTest {
 protected:
  // The match plays the same way on every run: its path searches run on the frame's thread.
  FrameThreadPaths framePaths;

  // A vehicle of the template at a spot, held there (kinematic) unless `free`.
  Vehicle* Place(const char* name, const Vector3& at, bool free = false) {
    GameObject* prefab = TemplateLibrary::Find(name);
    EXPECT_NE(prefab, nullptr) << name;
    if (!prefab) return nullptr;
    GameObject* go = Instantiate(prefab, at, Quaternion::identity());
    go->SetActive(true);
    if (!free)
      if (Rigidbody* rb = go->GetComponent<Rigidbody>()) rb->SetIsKinematic(true);
    Frames(2);
    return go->GetComponent<Vehicle>();
  }
  // The catalogue entry whose weapon template has that name.
  static WeaponManager::EntryPtr EntryOfTemplate(const std::string& templateName) {
    for (const auto& e : WeaponManager::allWeapons)
      if (e && e->prefab && e->prefab->name() == templateName) return e;
    return nullptr;
  }
  // The player takes the catalogue weapon into a slot and draws it; the drawn weapon.
  Weapon* Draw(Actor* actor, const std::string& templateName, int slot) {
    auto entry = EntryOfTemplate(templateName);
    EXPECT_TRUE(entry) << templateName << " is in the catalogue";
    if (!entry) return nullptr;
    Weapon* w = actor->EquipNewWeaponEntry(entry, slot, true);
    EXPECT_NE(w, nullptr);
    actor->SwitchWeapon(slot);
    Frames(120);  // drawn
    EXPECT_EQ(actor->activeWeapon.get(), w);
    EXPECT_TRUE(w && w->unholstered);
    return w;
  }
  // The bot stays where it is put: no squad order walks it away.
  static void HoldStill(Actor* bot, const Vector3& at) {
    bot->SetPositionAndRotation(at, Quaternion::identity());
    if (auto* c = dynamic_cast<AiActorController*>(bot->controller.get())) {
      c->OverrideDefaultMovement();
      c->CancelPath(true);
    }
  }
  template <class T>
  static T* Named(const std::string& name) {
    for (T* c : FindObjectsOfType<T>())
      if (c->gameObject()->name() == name) return c;
    return nullptr;
  }
};

}  // namespace fp::test
