// The detection HUD: five blip and indicator pairs reused oldest first, one pair per bot, the
// indicator's mask filling with the detection progress; and the bots' name tags.
#include <gtest/gtest.h>

#include "ai/ai_name.h"
#include "ai/detection_ui.h"
#include "ai/detection_indicator.h"
#include "ai/detection_blip.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "support/engine_fixture.h"
#include "support/physics_helpers.h"
#include "support/soldier_fixture.h"
#include "engine/object/template_library.h"
#include "support/registry_fixture.h"

namespace fp::test {
namespace {

// Builds the HUD by hand from minimal templates, so the tests can reach its slots, blips and
// indicators directly. The camera stands at z = -10 looking along +z: bots at z = 10 are in view,
// and one at z = -30 is behind it.
class DetectionUiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StaticBoxCollider(Vector3(0, -0.5f, 0), Vector3(400, 1, 400));
    registry = MakeRegistry();
    GameObject* eye = GameObject::Create("Camera");
    // Camera::main() finds the camera by this tag.
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition(Vector3(0, 1.7f, -10));
    eye->AddComponent<Camera>();
    // The templates the HUD is made from.
    blipPrefab = GameObject::Create("Blip");
    auto* blip = blipPrefab->AddComponent<DetectionBlip>();
    blip->blob = ChildImage(blipPrefab, "Blob");
    blip->ring = ChildImage(blipPrefab, "Ring");
    // The templates stay inactive, so their copies start hidden until a detection switches them
    // on.
    blipPrefab->SetActive(false);
    indicatorPrefab = GameObject::Create("Indicator");
    indicatorPrefab->AddComponent<DetectionIndicator>()->mask = indicatorPrefab->AddComponent<RawImage>();
    indicatorPrefab->SetActive(false);
    GameObject* hud = GameObject::Create("Detection HUD");
    // The object is inactive while the component is added, so that both templates are assigned
    // before it wakes. Activating it then fills the slots at once: the first test counts five of
    // each without a Step.
    hud->SetActive(false);
    ui = hud->AddComponent<DetectionUi>();
    ui->blipPrefab = blipPrefab;
    ui->indicatorPrefab = indicatorPrefab;
    hud->SetActive(true);
  }
  static Graphic* ChildImage(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<Image>();
  }
  // A stealthy bot in front of the camera that has begun noticing something.
  AiActorController* Noticing(float x) {
    AiActorController* bot = BotOf(LightSoldier(1, Vector3(x, 0, 10)));
    bot->ActivateSlowTargetDetection(1.0f);
    // Written after the activation, so the bot starts at 0.3 whatever the activation itself sets.
    bot->targetDetectionProgress = 0.3f;
    return bot;
  }
  ActorManager* registry = nullptr;
  GameObject* blipPrefab = nullptr;
  GameObject* indicatorPrefab = nullptr;
  DetectionUi* ui = nullptr;
};

TEST_F(DetectionUiTest, SixDetectionsReuseTheOldestPairAndATrackedBotKeepsItsOwn) {
  ASSERT_EQ(ui->blips.size(), 5u);
  ASSERT_EQ(ui->indicators.size(), 5u);
  std::vector<AiActorController*> bots;
  for (int i = 0; i < 6; ++i) bots.push_back(Noticing(static_cast<float>(i)));
  for (int i = 0; i < 5; ++i) DetectionUi::StartDetection(bots[static_cast<size_t>(i)]);
  // Five detections fill slots 0 to 4 and the next slot wraps round to 0, the oldest pair.
  EXPECT_EQ(ui->nextSlot, 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ui->indicators[static_cast<size_t>(i)]->target.get(), bots[static_cast<size_t>(i)]);
    // The two halves of a pair refer to the same bot differently: the indicator holds its
    // controller, the blip its actor.
    EXPECT_EQ(ui->blips[static_cast<size_t>(i)]->actor.get(), bots[static_cast<size_t>(i)]->actor.get());
    EXPECT_TRUE(ui->indicators[static_cast<size_t>(i)]->gameObject()->activeSelf());
  }
  DetectionUi::StartDetection(bots[2]);
  EXPECT_EQ(ui->nextSlot, 0) << "already tracked: nothing changes";
  // The sixth bot takes slot 0 and pushes out bots[0], which is no longer tracked afterwards; the
  // other four keep their pairs.
  DetectionUi::StartDetection(bots[5]);
  EXPECT_EQ(ui->indicators[0]->target.get(), bots[5]);
  EXPECT_EQ(ui->blips[0]->actor.get(), bots[5]->actor.get());
  EXPECT_EQ(ui->nextSlot, 1);
  EXPECT_FALSE(ui->IsTrackingDetectionOf(bots[0]));
}

TEST_F(DetectionUiTest, TheMaskShowsTheProgressAndTheIndicatorClearsWhenDetectionEnds) {
  struct Case {
    float progress;
    Rect rect;
  } cases[] = {{1.0f, Rect(0, 0, 1, 1)}, {0.5f, Rect(-1, 0, 3, 1)}, {0.0f, Rect(-99, 0, 199, 1)}, {2.0f, Rect(0, 0, 1, 1)}};
  // The expected rects fit width = 2 / p - 1 and x = 1 - 1 / p, with p held between 0.01 and 1.
  // Progress 0.5 gives width 3 from x = -1, and progress 0 gives 199 from -99 instead of dividing
  // by zero. Each rect stays centred on 0.5, so the mask fills evenly from the middle.
  for (const Case& c : cases) {
    const Rect r = DetectionIndicator::MaskRect(c.progress);
    EXPECT_NEAR(r.x, c.rect.x, 1e-3f);
    EXPECT_NEAR(r.width, c.rect.width, 1e-3f);
    EXPECT_EQ(r.y, 0.0f);
    EXPECT_EQ(r.height, 1.0f);
  }
  AiActorController* bot = Noticing(3);
  DetectionUi::StartDetection(bot);
  DetectionIndicator* indicator = ui->indicators[0].get();
  bot->detectionSpeed = 0.0f;  // the progress holds still
  bot->targetDetectionProgress = 0.5f;
  // The indicator copies the bot's progress into its mask when it updates, so a frame has to pass
  // before the rect can be read.
  Step(1);
  EXPECT_EQ(indicator->mask->uvRect, Rect(-1, 0, 3, 1));
  // The bot stands to the camera's right: the indicator turns clockwise towards it.
  EXPECT_LT(indicator->transform()->localEulerAngles().z, 360.0f);
  // A clockwise turn is negative about z and reads back as an angle just under 360. The bot is 3 m
  // to the side and 20 m ahead, a bearing of about 8.5 degrees, well within the 60 degrees allowed
  // here.
  EXPECT_GT(indicator->transform()->localEulerAngles().z, 300.0f);
  bot->DeactivateSlowTargetDetection();
  // Nobody tells the indicator that detection ended: on its next update it drops its target and
  // hides itself.
  Step(1);
  EXPECT_FALSE(indicator->target);
  EXPECT_FALSE(indicator->gameObject()->activeSelf());
}

TEST_F(DetectionUiTest, ABlipPulsesOverTheBotThenHidesAndIgnoresBotsBehindTheCamera) {
  AiActorController* behind = BotOf(LightSoldier(1, Vector3(0, 0, -30)));
  DetectionBlip* blip = ui->blips[0].get();
  blip->Activate(behind->actor.get());
  // A refused bot leaves no trace in the blip, and the same blip accepts the visible bot straight
  // afterwards.
  EXPECT_FALSE(blip->actor);
  EXPECT_FALSE(blip->gameObject()->activeSelf());
  AiActorController* bot = Noticing(0);
  blip->Activate(bot->actor.get());
  EXPECT_TRUE(blip->gameObject()->activeSelf());
  // 15 steps of 0.02 s. Half way, the ring has grown to 0.5 and the blob to 1.6 * 0.5 + 0.2 = 1.0.
  Step(15);  // 0.3 s: half way through the pulse
  EXPECT_NEAR(blip->ring->transform()->localScale().x, 0.5f, 0.05f);
  EXPECT_NEAR(blip->blob->transform()->localScale().x, 1.6f * 0.5f + 0.2f, 0.08f);
  const Vector3 screen = Camera::main()->WorldToScreenPoint(bot->actor->CenterPosition());
  // The blip's position is in screen coordinates, so it is compared with the projected centre of
  // the actor.
  EXPECT_NEAR(blip->transform()->position().x, screen.x, 0.5f);
  // 45 steps in all, 0.9 s after the activation, and the blip has switched itself off.
  Step(30);  // the fades are done
  EXPECT_FALSE(blip->gameObject()->activeSelf());
}

TEST_F(DetectionUiTest, ANameTagShowsTheBotsNameInItsTeamColour) {
  for (int team : {0, 1}) {
    Actor* a = LightSoldier(team, Vector3(static_cast<float>(team) * 3, 0, 0));
    // The tag takes its text from the name of the soldier's game object, so the name is set before
    // the tag's first update.
    a->gameObject()->SetName(team == 0 ? "Blue one" : "Red one");
    GameObject* tag = GameObject::Create("Name");
    tag->transform()->SetParent(a->transform(), false);
    GameObject* text = GameObject::Create("Text");
    text->transform()->SetParent(tag->transform(), false);
    auto* mesh = text->AddComponent<TextMesh>();
    // The tag is given only its parent transform; it finds the text mesh on the child object by
    // itself.
    tag->AddComponent<AIName>()->nameParent = tag->transform();
    Step(1);
    EXPECT_EQ(mesh->text(), team == 0 ? "Blue one" : "Red one");
    EXPECT_EQ(mesh->color, team == 0 ? Color::blue() : Color::red());
  }
}

// The match's in-game UI template carries the HUD, made from the built-in blip and indicator.
using DetectionHudContent = SoldierTest;

// Runs on the plain soldier fixture, since DetectionUiTest would already have made a DetectionUi
// of its own and this test reads the shared instance.
TEST_F(DetectionHudContent, TheInGameUiTemplateMakesFiveBlipsAndIndicators) {
  GameObject* templateObject = TemplateLibrary::Find("Ingame UI");
  ASSERT_NE(templateObject, nullptr);
  GameObject* hud = Instantiate(templateObject);
  hud->SetActive(true);
  Step(1);
  DetectionUi* ui = DetectionUi::instance.get();
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(ui->blips.size(), 5u);
  ASSERT_EQ(ui->indicators.size(), 5u);
  for (const Ref<DetectionBlip>& b : ui->blips) {
    // Stops the test on an empty slot before the lines below dereference it.
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->blob && b->ring);
    EXPECT_EQ(b->transform()->parent(), ui->transform());
  }
  for (const Ref<DetectionIndicator>& d : ui->indicators) {
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->mask);
    // Indicators sit under a panel of their own, whereas blips hang directly from the HUD object.
    EXPECT_EQ(d->transform()->parent(), ui->indicatorPanel.get());
  }
}

}  // namespace
}  // namespace fp::test
