// The battle start panel: its title and choices, the render layers of the contested territory and
// the diorama, the camera flight, and the automatic battle's deaths, hit effects and jitters before
// the result reaches the board.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "campaign/conquest_campaign.h"
#include "campaign/ui/start_battle_ui.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/time.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "campaign_fixture.h"

namespace fp {
namespace {

// Plays battles between two territories through a battle panel assembled by hand. Moving
// miniatures onto ground held by the other team does not move them but opens the panel, which then
// either cancels, leaving the board as it was, or runs the automatic battle and passes the result
// to the board. Render layers are read from renderers, so this helper hangs a child with a mesh
// renderer on objects that would otherwise have none. Whether the panel is open is asked of the
// class, not of an instance.
GameObject* WithRenderer(GameObject* go) {
  GameObject* body = GameObject::Create(go->name() + " Body");
  body->transform()->SetParent(go->transform(), false);
  body->AddComponent<MeshFilter>();
  body->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Unlit(Color::white()));
  return go;
}

class StartBattleUiTest : public test::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    a = Territory("A", Vector3(0, 0, 0));
    c = Territory("Castle", Vector3(0, 0, 1));
    c->displayName = "Castle";
    WithRenderer(c->gameObject());
    board = Board({a, c}, {{0, 1}});
    // The diorama's figures are made from this template. Its renderer child gives them a layer to
    // check, and it stays inactive itself.
    GameObject* miniature = WithRenderer(GameObject::Create("Miniature Template"));
    miniature->AddComponent<SoldierMiniature>();
    miniature->SetActive(false);
    board->soldierMiniaturePrefab = miniature;

    GameObject* cam = GameObject::Create("Battle Camera");
    // Inactive while it is put together, so the panel only comes to life once its roots, buttons
    // and texts are assigned.
    cam->SetActive(false);
    cam->AddComponent<Camera>()->fieldOfView = 30;
    ui = cam->AddComponent<StartBattleUi>();
    // Parents without keeping the world position, then sets the local one, so places are given
    // relative to the camera and travel with it.
    auto child = [cam](const std::string& name, const Vector3& at = {}) {
      GameObject* go = GameObject::Create(name);
      go->transform()->SetParent(cam->transform(), false);
      go->transform()->SetLocalPosition(at);
      return go;
    };
    ui->focusPoint = child("Focus", Vector3(0, 0, 0.5))->transform();
    // The focus point is a child of the camera, so the flight has to move the camera to bring it
    // to its target. With this tilt of -45 degrees, the focus point is upright only when the
    // camera itself is pitched by 45.
    ui->focusPoint->SetLocalRotation(Quaternion::Euler(-45, 0, 0));
    // Three places a side, matching the three flags of attackerAlive and defenderAlive; attackers
    // stand at x -0.1, defenders at 0.1.
    for (int i = 0; i < 3; ++i) {
      ui->attackerRoots.emplace_back(child("Attacker " + std::to_string(i), Vector3(-0.1f, 0, 0.1f * i))->transform());
      ui->defenderRoots.emplace_back(child("Defender " + std::to_string(i), Vector3(0.1f, 0, 0.1f * i))->transform());
    }
    ui->battleCanvas = GameObject::Create("Battle Canvas");
    ui->buttonContainer = GameObject::Create("Buttons");
    ui->cancelButton = GameObject::Create("Cancel")->AddComponent<Button>();
    ui->autoResolveButton = GameObject::Create("Auto")->AddComponent<Button>();
    ui->battleTitle = GameObject::Create("Title")->AddComponent<Text>();
    ui->autoBattleParticles = GameObject::Create("Hits")->AddComponent<ParticleSystem>();
    cam->SetActive(true);
    Step(1);

    a->SetOwner(0);
    c->SetOwner(1);
  }
  void Attack(int attackers, int defenders) {
    for (int i = 0; i < attackers; ++i) Miniature(a, 0);
    for (int i = 0; i < defenders; ++i) Miniature(c, 1);
    // The layer checks look at the defenders too, and these need a renderer for that.
    for (const auto& s : c->soldiers) WithRenderer(s->gameObject());
    // Raw pointers to all of a's miniatures: the attack leaves none behind by choice.
    std::vector<SoldierMiniature*> movers;
    for (const auto& s : a->soldiers) movers.push_back(s.get());
    board->MoveSoldiers(movers, c);
  }
  // Includes inactive children, so hidden diorama figures can be checked as well. -1 means no
  // renderer was found, which no layer number can match.
  static int LayerOfRenderers(GameObject* go) {
    auto renderers = go->GetComponentsInChildren<Renderer>(true);
    return renderers.empty() ? -1 : renderers.front()->gameObject()->layer();
  }

  LevelClickable *a = nullptr, *c = nullptr;
  ConquestCampaign* board = nullptr;
  StartBattleUi* ui = nullptr;
};

TEST_F(StartBattleUiTest, ThePanelStartsClosedWithItsDioramaOnTheBattleLayer) {
  EXPECT_FALSE(StartBattleUi::IsOpen());
  EXPECT_FALSE(ui->camera->enabled());
  EXPECT_FLOAT_EQ(ui->battleFieldOfView, 30.0f);
  ASSERT_EQ(ui->attackerMiniatures.size(), 3u);
  for (const auto& m : ui->attackerMiniatures) {
    EXPECT_EQ(LayerOfRenderers(m->gameObject()), StartBattleUi::BATTLE_LAYER);
    // The figures hang directly under the panel's transform, not under the attacker roots.
    EXPECT_EQ(m->rootTransform->parent(), ui->transform());
  }
}

TEST_F(StartBattleUiTest, APlayersAttackIsTitledAttackingAndMayBeCancelled) {
  Attack(2, 1);
  ASSERT_TRUE(StartBattleUi::IsOpen()) << "an attack on held ground opens the panel; nothing moved yet";
  EXPECT_EQ(a->soldiers.size(), 2u);
  EXPECT_EQ(ui->battleTitle->text(), "ATTACKING Castle");
  EXPECT_TRUE(ui->cancelButton->interactable());
  EXPECT_TRUE(ui->autoResolveButton->interactable());
  EXPECT_EQ(LayerOfRenderers(c->gameObject()), StartBattleUi::FOCUS_LAYER);
  EXPECT_EQ(LayerOfRenderers(c->soldiers[0]->gameObject()), StartBattleUi::FOCUS_LAYER);
  EXPECT_EQ(ui->attackerCount, 2);
  EXPECT_EQ(ui->defenderCount, 1);
  EXPECT_TRUE(ui->attackerMiniatures[1]->gameObject()->activeSelf());
  EXPECT_FALSE(ui->attackerMiniatures[2]->gameObject()->activeSelf()) << "two attackers: the third place stays empty";
  EXPECT_EQ(ui->attackerMiniatures[0]->team, 0);
  EXPECT_EQ(ui->defenderMiniatures[0]->team, 1);
  // An empty place counts as not alive from the start, so a false flag alone does not mean a
  // death.
  EXPECT_EQ(ui->attackerAlive, (std::array<bool, 3>{true, true, false}));
  EXPECT_EQ(ui->defenderAlive, (std::array<bool, 3>{true, false, false}));

  Step(20);  // past the 0.3 s flight: the focus point lies on the territory, upright
  EXPECT_NEAR((ui->focusPoint->position() - c->transform()->position()).magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(ui->focusPoint->rotation(), Quaternion::identity()), 0.0f, 0.05f);
  EXPECT_FLOAT_EQ(ui->camera->fieldOfView, 30.0f);

  ui->CancelBattle();
  EXPECT_FALSE(StartBattleUi::IsOpen());
  EXPECT_FALSE(ui->camera->enabled());
  // The territory and its miniature return to different layers, 29 and 0, so one common value for
  // both would be wrong.
  EXPECT_EQ(LayerOfRenderers(c->gameObject()), 29);
  EXPECT_EQ(LayerOfRenderers(c->soldiers[0]->gameObject()), 0);
  EXPECT_FALSE(ui->attackerMiniatures[0]->gameObject()->activeSelf());
  EXPECT_EQ(c->owner, 1) << "a cancelled battle changes nothing";
  EXPECT_EQ(a->soldiers.size(), 2u);
}

TEST_F(StartBattleUiTest, AnAiAttackOnThePlayerIsTitledDefendingAndCannotBeCancelled) {
  a->SetOwner(1);
  c->SetOwner(0);
  // With the player's turn off, the move counts as the other side's. The Attack helper is not used
  // because it places team 0 on a and team 1 on c.
  CampaignBase::cachedState->isPlayerTurn = false;
  for (int i = 0; i < 2; ++i) Miniature(a, 1);
  Miniature(c, 0);
  board->MoveSoldiers({a->soldiers[0].get(), a->soldiers[1].get()}, c);
  ASSERT_TRUE(StartBattleUi::IsOpen());
  EXPECT_EQ(ui->battleTitle->text(), "DEFENDING Castle");
  EXPECT_FALSE(ui->cancelButton->interactable());
  // Figures take the team of the miniatures they stand for, not one fixed by their side of the
  // diorama.
  EXPECT_EQ(ui->attackerMiniatures[0]->team, 1);
}

// The automatic battle over several seeds: the last casualty of the losing side dies at 1.7 s after
// the 1 s gathering, the others between 0.4 and 1.5 s; the empty third attacker place never
// jitters; at most 15 hit effects, none on empty places; then the board takes the result.
TEST_F(StartBattleUiTest, TheAutomaticBattleKillsTheLosersLastCasualtyAtOnePointSevenSeconds) {
  // Collects who won in each case; both values must turn up, or one branch of the checks below
  // never ran.
  std::set<bool> outcomes;
  struct Case {
    int attackers, defenders;
    uint32_t seed;
  };
  for (const Case& k : {Case{2, 1, 1}, Case{2, 1, 2}, Case{2, 1, 3}, Case{1, 3, 1}, Case{1, 3, 2}}) {
    SCOPED_TRACE(::testing::Message() << k.attackers << " on " << k.defenders << ", seed " << k.seed);
    // Each case needs a fresh board and panel. Tearing down first keeps the calls paired with the
    // framework's own SetUp before and TearDown after the test.
    TearDown();
    SetUp();
    // Seeded after the set-up, so nothing drawn there can shift the numbers the battle gets.
    Random::InitState(k.seed);
    Attack(k.attackers, k.defenders);
    ui->AutoBattle();
    const float start = Time::time();
    std::map<std::pair<bool, int>, float> deaths;
    float maxWobble = 0.0f;
    // 400 frames of 0.01 s make 4 s, more than the 3.5 s expected, so a panel that never closes
    // ends in a failed check and not an endless loop.
    for (int frame = 0; frame < 400 && StartBattleUi::IsOpen(); ++frame) {
      Step(1, 0.01f);
      for (int i = 0; i < 3; ++i) {
        // The test against the attacker count skips places that were empty from the start, and the
        // lookup keeps the first frame in which a place is seen dead. Times are therefore exact to
        // one frame of 0.01 s, which the 0.02 s tolerances below allow for.
        if (!ui->attackerAlive[static_cast<size_t>(i)] && i < k.attackers && !deaths.count({true, i})) deaths[{true, i}] = Time::time() - start;
        if (!ui->defenderAlive[static_cast<size_t>(i)] && i < k.defenders && !deaths.count({false, i})) deaths[{false, i}] = Time::time() - start;
      }
      const Vector3 o = ui->attackerMiniatures[0]->localOffset;
      maxWobble = std::max({maxWobble, std::fabs(o.x), std::fabs(o.z)});
      // Runs over the empty attacker places only: one with two attackers, two with a single one.
      for (int i = k.attackers; i < 3; ++i) EXPECT_EQ(ui->attackerMiniatures[static_cast<size_t>(i)]->localOffset, Vector3::zero());
    }
    ASSERT_FALSE(StartBattleUi::IsOpen()) << "the panel closes after the battle";
    // 1 + 5 * 0.4 + 0.5 = 3.5 s.
    EXPECT_NEAR(Time::time() - start, 3.5f, 0.05f) << "1 s, five jitters of 0.4 s, 0.5 s";
    EXPECT_LE(maxWobble, 0.01f);
    EXPECT_LE(ui->hitEffectsEmitted, StartBattleUi::HIT_EFFECTS);
    // Two on one leaves three of the six places empty, one on three leaves two, so some effects
    // fall away in each case.
    EXPECT_LT(ui->hitEffectsEmitted, StartBattleUi::HIT_EFFECTS) << "two of six places are empty";

    const bool attackerWon = c->owner == 0;
    outcomes.insert(attackerWon);
    EXPECT_GT(ui->hitEffectsEmitted, 0);
    // After a won attack the survivors stand on c. After a lost one c holds the defenders left,
    // and surviving attackers are still on a and must be added.
    const int survivors = static_cast<int>(c->soldiers.size()) + (attackerWon ? 0 : static_cast<int>(a->soldiers.size()));
    int attackerDeaths = 0, defenderDeaths = 0;
    for (auto& [who, t] : deaths) (who.first ? attackerDeaths : defenderDeaths)++;
    const bool loserIsAttacker = !attackerWon;
    const int loserDeaths = loserIsAttacker ? attackerDeaths : defenderDeaths;
    ASSERT_GE(loserDeaths, 1);
    for (auto& [who, t] : deaths) {
      // The loser's casualties fill its places from 0 up, so the last one has index loserDeaths -
      // 1. With two dead, place 1 falls at 1 + 1.7 = 2.7 s and place 0 somewhere between 1.4 and
      // 2.5 s.
      if (who.first == loserIsAttacker && who.second == loserDeaths - 1) {
        EXPECT_NEAR(t, 1.0f + StartBattleUi::LAST_DEATH_DELAY, 0.02f) << "the loser's last casualty";
      } else {
        EXPECT_GE(t, 1.4f - 0.02f);
        EXPECT_LE(t, 2.5f + 0.02f);
      }
    }
    // Ties the show to the result: each miniature is either seen dying in the diorama or still on
    // the board.
    EXPECT_EQ(attackerDeaths + defenderDeaths + survivors, k.attackers + k.defenders);
    // Attackers that come back from a lost battle have used up their move. After a win the list is
    // empty and nothing is checked.
    for (const auto& s : a->soldiers) EXPECT_TRUE(s->isTapped);
  }
  EXPECT_EQ(outcomes.size(), 2u) << "the seeds give a won and a lost battle";
}

}  // namespace
}  // namespace fp
