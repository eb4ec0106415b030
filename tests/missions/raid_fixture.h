#pragma once
// A special-operations match for the tests: the mode on its own object with light soldiers as
// defenders and squad-mates, an objective list, and C4 and flare templates built here.
#include <string>
#include <vector>

#include "ai/order_manager.h"
#include "core/game_content.h"
#include "engine/physics/rigidbody.h"
#include "missions/raid/raid_dialog.h"
#include "missions/raid/raid_mode.h"
#include "modes/mode_fixture.h"
#include "modes/objective_entry.h"
#include "modes/objective_ui.h"
#include "weapons/remote_detonated_projectile.h"

namespace fp::test {

class SpecOpsTest : public ModeTest {
 protected:
  void SetUp() override {
    ModeTest::SetUp();
    GameContent::RegisterComponents();
    GameObject* ui = GameObject::Create("Objectives");
    objectives = ui->AddComponent<ObjectiveUi>();
    GameObject* row = GameObject::Create("Objective Row");
    row->SetActive(false);
    row->AddComponent<ObjectiveEntry>()->text = GameObject::Create("Row Text")->AddComponent<Text>();
    objectives->entryPrefab = row;
    Registry();
    GameObject::Create("Order Manager")->AddComponent<OrderManager>()->StartGame();

    GameObject* modeObject = GameObject::Create("Raid Mode");
    modeObject->SetActive(false);
    mode = modeObject->AddComponent<SpecOpsMode>();
    mode->gameModeType = GameModeType::SpecOps;
    mode->createDefender = [](int team) { return LightSoldier(team, Vector3(), true, false); };
    modeObject->SetActive(true);
    mode->dialog = std::make_unique<SpecOpsDialog>(mode);

    c4 = GameObject::Create("C4 Charge");
    c4->SetActive(false);
    c4->AddComponent<RemoteDetonatedProjectile>();
    mode->c4ProjectilePrefab = c4;
    flare = GameObject::Create("Flare");
    flare->SetActive(false);
    flare->AddComponent<Rigidbody>();
    mode->flarePrefab = flare;
  }
  // Seconds of game time in 0.1 s frames.
  void Wait(float seconds) { Step(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }

  SpecOpsMode* mode = nullptr;
  ObjectiveUi* objectives = nullptr;
  GameObject* c4 = nullptr;
  GameObject* flare = nullptr;
};

}  // namespace fp::test
