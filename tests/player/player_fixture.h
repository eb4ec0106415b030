#pragma once
// The player's soldier template on flat ground with the key bindings' defaults and simulated keys.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "core/game_manager.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "player/fps_actor_controller.h"
#include "player/keel_input.h"
#include "support/soldier_fixture.h"
#include "weapons/weapon.h"

namespace fp {

constexpr float STEP = 1.0f / 60.0f;

// The game manager's first step of the frame: the key bindings' refresh.
class BindingsRefresh : public MonoBehaviour {
 public:
  void Update() override { KeelInput::Update(); }
};

class PlayerControllerTest : public test::SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    InputSimulator::Clear();
    KeelInput::Initialize();
    KeelInput::LoadPreset(*KeelInputPreset::AddDefault(GameObject::Create("Defaults")));
    GameObject::Create("Bindings")->AddComponent<BindingsRefresh>();
    FlatGround();
    Actor* a = SpawnSoldier("Player Soldier Eagle", Vector3(0, 0, 0));
    ASSERT_NE(a, nullptr);
    actor = a;
    player = FpsActorController::instance.get();
    ASSERT_NE(player, nullptr);
    Frames(10);
  }
  void TearDown() override {
    InputSimulator::Clear();
    SoldierTest::TearDown();
  }
  void Frames(int n) { Engine::RunFrames(n, STEP); }
  void Hold(KeyCode k) { InputSimulator::PressKey(k); }
  void Let(KeyCode k) { InputSimulator::ReleaseKey(k); }
  // A drawn weapon in the soldier's hands.
  Weapon* GiveWeapon() {
    GameObject* go = GameObject::Create("Rifle");
    go->transform()->SetParent(player->weaponParent.get(), false);
    auto* w = go->AddComponent<Weapon>();
    w->unholstered = true;
    actor->activeWeapon = w;
    return w;
  }
  Actor* actor = nullptr;
  FpsActorController* player = nullptr;
};

}  // namespace fp
