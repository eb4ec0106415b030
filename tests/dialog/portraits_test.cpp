// Portrait databases and the sprite portrait, the in-game dialog box (from the built-in in-game UI
// template) and the animated portrait's eyes and mouth.
#include <gtest/gtest.h>

#include <set>

#include "core/game_content.h"
#include "core/game_manager.h"
#include "core/manager_object.h"
#include "engine/io/file.h"
#include "engine/math/random.h"
#include "engine/object/template_library.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "frontend/dialog/animator_dialog_actor.h"
#include "frontend/dialog/eyes.h"
#include "frontend/dialog/ingame_dialog.h"
#include "frontend/dialog/mouth.h"
#include "frontend/dialog/sprite_actor_database.h"
#include "frontend/dialog/sprite_dialog_actor.h"
#include "frontend/dialog/test_dialog_actor.h"
#include "dialog_fixture.h"

namespace fp::test {
namespace {

// The sprite has no texture, so tests tell sprites apart by pointer or name. Its rect size still
// counts, because overlays and the portrait are scaled from it.
std::shared_ptr<Sprite> Pic(const std::string& name, float w = 100, float h = 100) {
  auto s = Sprite::Create(nullptr, Rect(0, 0, w, h));
  s->name = name;
  return s;
}

// The base sprite is 100 by 200. The three default blink frames are the open eyes at index 0,
// followed by the two frames a blink steps through. With idle set, talk frame 0 is the mouth at
// rest and is not drawn while talking.
SpriteActorDatabase::Pose MakePose(const std::string& name, int talkFrames, bool idle, int blinkFrames = 3) {
  SpriteActorDatabase::Pose p;
  p.name = name;
  p.firstTalkFrameIsIdle = idle;
  p.baseSprite = Pic(name + " base", 100, 200);
  for (int i = 0; i < talkFrames; ++i) p.talkOverlaySprites.push_back(Pic(name + " mouth" + std::to_string(i), 20, 10));
  for (int i = 0; i < blinkFrames; ++i) p.blinkOverlaySprites.push_back(Pic(name + " eyes" + std::to_string(i), 40, 10));
  return p;
}

// Every pose gets four talk frames with the idle one first, and all share one display name. The
// maximum height of 400 is twice the base sprite's height, so a portrait from this database fills
// half of the height. InitializeRuntimeData is left to the caller.
std::shared_ptr<SpriteActorDatabase> MakeDatabase(std::vector<std::string> names, const std::string& display = "???") {
  auto db = std::make_shared<SpriteActorDatabase>();
  db->sourceTextureMaxHeight = 400;
  for (const std::string& n : names) {
    db->poses.push_back(MakePose(n, 4, true));
    db->poses.back().defaultDisplayName = display;
  }
  return db;
}

class PortraitTest : public DialogTest {
 protected:
  void TearDown() override {
    DialogTest::TearDown();
  }
};

TEST_F(PortraitTest, PoseNamesMatchWithoutRegardToCase) {
  // "p talon" is a prefix of "p talon nvg", so these names also show that a lookup compares the
  // whole name and does not stop at a matching start.
  auto db = MakeDatabase({"p talon", "p talon nvg", "p gal"});
  db->InitializeRuntimeData();
  ASSERT_NE(db->GetPose("P TALON"), nullptr);
  EXPECT_EQ(db->GetPose("P TALON")->name, "p talon");
  EXPECT_EQ(db->GetPose("p Talon NVG")->name, "p talon nvg");
  // The link from a pose back to its database is checked after InitializeRuntimeData, since
  // MakeDatabase does not set it.
  EXPECT_EQ(db->GetPose("p talon")->sourceDatabase, db.get());
  // GetPose reports a miss as null, for an empty name too. Falling back to a default pose is the
  // job of the static lookups tested below.
  EXPECT_EQ(db->GetPose(""), nullptr);
  EXPECT_EQ(db->GetPose("p grunt"), nullptr);
  EXPECT_EQ(db->DefaultPose()->name, "p talon");
}

TEST_F(PortraitTest, UnknownPosesFallBackToADefaultPose) {
  auto given = MakeDatabase({"p gal", "p gal intel"});
  auto other = MakeDatabase({"p advisor"});
  auto defaults = MakeDatabase({"p grunt", "p talon"});
  // The defaults are static state shared by all lookups. They hold "p talon" as their second pose,
  // so finding it there differs from merely falling back to their first pose, "p grunt".
  SpriteActorDatabase::SetGameDefaults({defaults});
  using DB = SpriteActorDatabase;
  // Each row gives the databases passed in, the name asked for and the pose that must come back.
  // For {given} and "nobody" the name is in neither the given database nor the defaults, so the
  // answer is the first pose of the given one, "p gal", and not "p grunt".
  struct Case {
    DB::List databases;
    const char* name;
    const char* expected;
  } cases[] = {
      {{given, other}, "P ADVISOR", "p advisor"},  // the given databases, in order
      {{given}, "p talon", "p talon"},             // the game's defaults next
      {{given}, "nobody", "p gal"},                // else the first given database's default
      {{given}, "", "p gal"},
      {{}, "nobody", "p grunt"},                   // no database given: the game's first default
      {{}, "p talon", "p talon"},
  };
  for (const Case& c : cases) {
    DB::Pose* p = DB::GetSpritePoseFromDatabase(c.databases, c.name);
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(p->name, c.expected) << c.name;
  }
  // The overload without a list searches the game's defaults alone, again ignoring case and
  // falling back to their first pose.
  EXPECT_EQ(DB::GetSpritePose("P Talon")->name, "p talon");
  EXPECT_EQ(DB::GetSpritePose("unknown")->name, "p grunt");
  // Emptying the defaults removes the last fallback, which is the case where a caller has to
  // expect null.
  SpriteActorDatabase::SetGameDefaults({});
  EXPECT_EQ(DB::GetSpritePose("unknown"), nullptr) << "no database at all";
}

TEST_F(PortraitTest, RandomTalkFramesFollowTheirRules) {
  // A fixed seed makes the draws below the same in every run.
  Random::InitState(3);
  SpriteActorDatabase::Pose none = MakePose("none", 0, false);
  EXPECT_EQ(none.GetRandomTalkFrame(), nullptr);
  // With a single frame there is nothing else to choose, so it comes back each time, even when it
  // is marked as the idle one. Both the rule against repeats and the rule against the idle frame
  // give way here.
  for (bool idle : {false, true}) {
    SpriteActorDatabase::Pose one = MakePose("one", 1, idle);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(one.GetRandomTalkFrame(), one.talkOverlaySprites[0]);
  }
  // Leaving out the idle frame 0 leaves only frame 1, so here repeats are allowed as well.
  SpriteActorDatabase::Pose two = MakePose("two", 2, true);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(two.GetRandomTalkFrame(), two.talkOverlaySprites[1]) << "always the frame after the idle one";
  for (bool idle : {false, true}) {
    SpriteActorDatabase::Pose many = MakePose("many", 4, idle);
    std::set<Sprite*> seen;
    // Starting from null makes the first comparison also check that a frame was returned at all.
    Sprite* last = nullptr;
    // With only three or four frames to find, 400 draws are plenty to meet each of them, which the
    // count after the loop relies on.
    for (int i = 0; i < 400; ++i) {
      Sprite* s = many.GetRandomTalkFrame().get();
      EXPECT_NE(s, last) << "never the same frame twice in a row";
      if (idle) EXPECT_NE(s, many.talkOverlaySprites[0].get()) << "the idle frame is not a talk frame";
      seen.insert(s);
      last = s;
    }
    // Four frames less the idle one leave three; without an idle frame all four are used. This
    // catches a picker that avoids repeats by swinging between two frames.
    EXPECT_EQ(seen.size(), idle ? 3u : 4u);
  }
}

TEST_F(PortraitTest, TheSpritePortraitShowsThePoseWithItsEyesAndMouth) {
  GameObject* go = GameObject::CreateWith<RectTransform>("Portrait");
  static_cast<RectTransform*>(go->transform())->SetSizeDelta({100, 200});
  // The test assigns neither the portrait image nor the overlays. The actor has to take up this
  // Image and provide its three overlay objects by itself when it is added.
  go->AddComponent<Image>();
  auto* actor = go->AddComponent<SpriteDialogActor>();
  ASSERT_NE(actor->mouthOverlay.get(), nullptr);
  EXPECT_EQ(actor->mouthOverlay->gameObject()->name(), "Mouth Overlay");
  EXPECT_EQ(actor->eyesOverlay->gameObject()->name(), "Eyes Overlay");
  EXPECT_EQ(actor->extraOverlay->gameObject()->name(), "Overlay");
  EXPECT_FALSE(actor->mouthOverlay->enabled());

  auto db = MakeDatabase({"p gal", "p talon"});
  // This makes the second pose the one without an idle mouth, so that one database covers both
  // ways of resting. It has to happen before the actor shows that pose.
  db->poses[1].firstTalkFrameIsIdle = false;
  // Handing over databases already shows a pose, with no TriggerPose call: the first pose of the
  // first database.
  actor->SetActiveDatabases({db});
  ASSERT_NE(actor->pose, nullptr);
  EXPECT_EQ(actor->pose->name, "p gal") << "the databases' default pose";
  EXPECT_EQ(actor->portraitImage->sprite, db->poses[0].baseSprite);
  // The top anchor is the base sprite's height as a share of the database's maximum height: 200 of
  // 400 gives 0.5. Poses of different heights thus keep their proportions to each other in one
  // frame.
  EXPECT_NEAR(actor->portraitImage->rectTransform()->anchorMax().y, 200.0f / 400.0f, 1e-5f);
  EXPECT_TRUE(actor->eyesOverlay->enabled());
  EXPECT_EQ(actor->eyesOverlay->sprite, db->poses[0].blinkOverlaySprites[0]);
  EXPECT_TRUE(actor->mouthOverlay->enabled()) << "its first talk frame is the idle mouth";
  EXPECT_EQ(actor->mouthOverlay->sprite, db->poses[0].talkOverlaySprites[0]);

  // The image is switched off first, so the next check proves that TriggerPose turns it on again.
  // The in-game box depends on this, as it keeps the portrait hidden until the pose shows.
  actor->portraitImage->SetEnabled(false);
  actor->TriggerPose("P TALON");
  EXPECT_TRUE(actor->portraitImage->enabled());
  EXPECT_EQ(actor->pose->name, "p talon");
  EXPECT_FALSE(actor->mouthOverlay->enabled()) << "no idle frame: the mouth overlay hides at rest";
  // A talk frame must bring back the overlay that the resting pose had hidden.
  actor->NextTalkFrame();
  EXPECT_TRUE(actor->mouthOverlay->enabled());

  // A blink: eye frames 1 and 2 for 0.05 s each, then the open eyes again.
  actor->Blink();
  // No frame has been stepped since the call, so Blink itself has to set the first blink frame.
  EXPECT_EQ(actor->eyesOverlay->sprite, db->poses[1].blinkOverlaySprites[1]);
  // Three frames are 0.03 s, still inside the first 0.05 s. The next three reach 0.06 s and the
  // second blink frame, and five more reach 0.11 s, past the end of the blink at 0.1 s. The checks
  // keep clear of the exact switching times.
  Frames(3);
  EXPECT_EQ(actor->eyesOverlay->sprite, db->poses[1].blinkOverlaySprites[1]);
  Frames(3);
  EXPECT_EQ(actor->eyesOverlay->sprite, db->poses[1].blinkOverlaySprites[2]);
  Frames(5);
  EXPECT_EQ(actor->eyesOverlay->sprite, db->poses[1].blinkOverlaySprites[0]);

  // Hiding has to switch off all three images, since the overlays are images of their own and
  // would otherwise float without a face.
  actor->Hide();
  EXPECT_FALSE(actor->portraitImage->enabled());
  EXPECT_FALSE(actor->eyesOverlay->enabled());
  EXPECT_FALSE(actor->mouthOverlay->enabled());
}

// An overlay is placed by putting its sprite's pivot on the point where the base sprite's pivot
// lies, and is drawn at the same units per pixel as the base sprite.
TEST_F(PortraitTest, OverlaysMeetThePortraitsPivotAtItsScale) {
  GameObject* go = GameObject::CreateWith<RectTransform>("Portrait");
  static_cast<RectTransform*>(go->transform())->SetSizeDelta({100, 100});
  go->AddComponent<Image>();
  auto* actor = go->AddComponent<SpriteDialogActor>();
  auto base = Pic("base", 200, 200);
  // Both pivots lie off the centre vertically, so an overlay that was simply centred on the
  // portrait would fail the checks.
  base->pivot = {0.5f, 0.25f};
  actor->portraitImage->sprite = base;
  auto overlay = Pic("overlay", 40, 20);
  overlay->pivot = {0.5f, 0.0f};
  actor->SetOverlayImage(actor->extraOverlay.get(), overlay);
  RectTransform* rt = actor->extraOverlay->rectTransform();
  EXPECT_TRUE(actor->extraOverlay->enabled());
  // Both anchors sit on the base sprite's pivot, so the overlay has a fixed size and does not
  // stretch with the portrait.
  EXPECT_EQ(rt->anchorMin(), Vector2(0.5f, 0.25f));
  EXPECT_EQ(rt->anchorMax(), Vector2(0.5f, 0.25f));
  EXPECT_EQ(rt->pivot(), Vector2(0.5f, 0.0f));
  // The portrait shows 200 pixels on 100 units, a scale of 0.5, so the 40 by 20 overlay becomes 20
  // by 10 units.
  EXPECT_NEAR(rt->sizeDelta().x, 20.0f, 1e-4f) << "40 pixels at 100 units for 200 pixels";
  EXPECT_NEAR(rt->sizeDelta().y, 10.0f, 1e-4f);
  // A null sprite is the way to clear an overlay: the image is disabled and no blank rectangle is
  // left over the portrait.
  actor->SetOverlayImage(actor->extraOverlay.get(), nullptr);
  EXPECT_FALSE(actor->extraOverlay->enabled());
}

TEST_F(PortraitTest, TheGameManagersDatabaseHoldsThePosesTheGameSpeaksWith) {
  // The capture starts before the content is loaded, so errors from loading count in the check
  // further down.
  LogCapture log;
  EXPECT_TRUE(SpriteActorDatabase::GameDefaults().empty()) << "no game manager";
  GameContent::RegisterComponents();
  ASSERT_TRUE(GameContent::Load().ok());
  // Creating the manager object is what fills the game's defaults, and it needs the registered
  // components and the loaded content first.
  ASSERT_NE(ManagerObject::Create(), nullptr);
  const auto& defaults = SpriteActorDatabase::GameDefaults();
  ASSERT_EQ(defaults.size(), 1u);
  // Both lists must point to the same database object, not to two equal copies.
  EXPECT_EQ(defaults[0], GameManager::instance->defaultSpriteActorDatabases[0]);
  EXPECT_TRUE(defaults[0]->runtimeDataInitialized);
  ASSERT_FALSE(defaults.empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // A missing name would not fail in play, because the lookup falls back to a default pose and
  // shows the wrong face. GetPose is used here since it returns null instead.
  for (const char* name : {"p talon", "p talon nvg", "p gal", "p gal intel", "p advisor", "p grunt", "p gruntred grin",
                           "p runtime blue"}) {
    SpriteActorDatabase::Pose* p = defaults[0]->GetPose(name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_TRUE(p->baseSprite && p->baseSprite->texture) << name;
    // With the idle frame left out, three talk frames leave two to alternate between, the fewest
    // that let the mouth move without showing a frame twice in a row.
    EXPECT_GE(p->talkOverlaySprites.size(), 3u) << name;
    // Frame 0 is the open eyes, so a visible blink needs at least one more.
    EXPECT_GE(p->blinkOverlaySprites.size(), 2u) << name;
    EXPECT_TRUE(p->firstTalkFrameIsIdle) << name;
    EXPECT_NE(p->blipSound, nullptr) << name;
    // The title shows this name when a print brings no override, so a placeholder would appear on
    // screen.
    EXPECT_NE(p->defaultDisplayName, "???") << name;
  }
}

// Errors inside single poses are collected and loading goes on, while a document of the wrong
// shape gives no database at all.
TEST_F(PortraitTest, ABrokenDatabaseDocumentIsReportedWithItsFile) {
  TempDir dir;
  File::WriteAllText(dir / "db.json", R"({"poses": [{"name": ""}, {"name": "p a", "baseSprite": "missing.png"}]})");
  std::vector<std::string> errors;
  auto db = SpriteActorDatabase::Load(dir / "db.json", errors);
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(db->poses.size(), 1u) << "the pose without a name is left out";
  // A pose whose picture cannot be found is kept with a null sprite, so its name can still be
  // looked up.
  EXPECT_EQ(db->poses[0].baseSprite, nullptr);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find(dir / "db.json"), std::string::npos);
  // The nameless pose is reported by its position in the document, since it has no name to report.
  EXPECT_NE(errors[0].find("poses[0]"), std::string::npos);
  EXPECT_NE(errors[1].find("missing.png"), std::string::npos);
  // The list is emptied so that the count below covers the second load alone.
  errors.clear();
  File::WriteAllText(dir / "bad.json", R"({"poses": 3})");
  EXPECT_EQ(SpriteActorDatabase::Load(dir / "bad.json", errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("bad.json"), std::string::npos);
}

// The dialog box as the match has it: the in-game UI template's "Dialog Box".
class IngameDialogTest : public DialogTest {
 protected:
  // The order matters: components are registered before the content that uses them is loaded, and
  // the manager's default portraits exist before the box is created. The two frames let the box
  // finish starting up, so that tests begin with it closed; the first frame itself has its own
  // test.
  void SetUp() override {
    DialogTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    ASSERT_NE(ManagerObject::Create(), nullptr);  // the game's default portraits
    const GameObject* t = TemplateLibrary::Find("Ingame UI");
    ASSERT_NE(t, nullptr);
    GameObject* ui = Instantiate(t);
    ui->SetActive(true);
    Frames(2);
    box = IngameDialog::instance.get();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->actor.get(), nullptr);
    ASSERT_NE(box->text.get(), nullptr);
  }
  void TearDown() override {
    DialogTest::TearDown();
  }
  // Time from now until the text shows something.
  float UntilTyping() { return UntilTypingOf(box); }
  // Returns about 5 s if nothing is ever typed, which then fails the caller's time check. The text
  // must be blank at the call, otherwise the result is 0 at once. The box is a parameter because
  // one test makes a second one.
  float UntilTypingOf(IngameDialog* d) {
    return Until([&] { return !d->text->text().empty(); }, 5.0f);
  }
  // Not owned: the scene object holds the box, and this pointer is read from the static instance
  // in SetUp.
  IngameDialog* box = nullptr;
};

TEST_F(IngameDialogTest, StartsClosedWithItsTextSizedForThreeLines) {
  EXPECT_FALSE(box->isOpen);
  EXPECT_FALSE(box->dialogContainer->activeSelf());
  EXPECT_NE(box->text->fontSize, 20) << "sized for three lines of its rectangle";
  EXPECT_NE(box->canvas->sortingOrder, -10000) << "the sorting order is back";
  EXPECT_NE(box->grain->texture, nullptr);
}

// From closed, the pose appears within the first 0.3 s, the grain fades from 0.4 to 0.6 s, and
// name and typing start at 0.7 s. An open box needs only 0.5 s.
TEST_F(IngameDialogTest, PrintingStartsAfterPointSevenSecondsClosedAndPointFiveOpen) {
  IngameDialog::PrintActorText("p talon", "Moving out.", "");
  EXPECT_EQ(box->grain->tint().a, 1.0f) << "the grain covers the portrait at once";
  EXPECT_TRUE(box->isOpen);
  EXPECT_TRUE(box->dialogContainer->activeSelf());
  EXPECT_FALSE(box->actor->portraitImage->enabled()) << "hidden until its pose shows";
  Seconds(0.3f);
  EXPECT_TRUE(box->actor->portraitImage->enabled());
  EXPECT_EQ(box->actor->pose->name, "p talon");
  EXPECT_EQ(box->title->text(), "");
  // The 0.3 s already stepped are added, so the sum counts from the print call. The tolerance is
  // one frame of 0.01 s plus a little rounding.
  const float started = 0.3f + UntilTyping();
  EXPECT_NEAR(started, 0.7f, 0.011f);
  EXPECT_EQ(box->title->text(), "TALON") << "the pose's own name without an override";
  EXPECT_NEAR(box->grain->tint().a, 0.0f, 1e-4f) << "faded out over 0.2 s from 0.4 s";
  // One character shows already, because the printer puts out the first one in the same call that
  // starts the typing.
  EXPECT_EQ(box->text->text(), "M");
  EXPECT_TRUE(box->actor->IsTalking());
  // The box takes over the blip sound of the pose on show, so each speaker sounds different.
  EXPECT_EQ(box->blipSound, box->actor->pose->blipSound);
  Until([&] { return !box->isPrintingText; });
  EXPECT_EQ(box->text->text(), "Moving out.");
  EXPECT_FALSE(box->actor->IsTalking()) << "the portrait stops talking at the end of the typing";

  // Open: half a second; the name is the override.
  IngameDialog::PrintActorText("P GAL", "Copy.", "OVERWATCH");
  EXPECT_EQ(box->text->text(), "") << "name and text are blank in between";
  EXPECT_NEAR(UntilTyping(), 0.5f, 0.011f);
  EXPECT_EQ(box->title->text(), "OVERWATCH");
  EXPECT_EQ(box->actor->pose->name, "p gal");
}

TEST_F(IngameDialogTest, APrintInTheBoxsFirstFrameKeepsItOpen) {
  // A second copy of the UI becomes the static instance, which the static calls go to. The box
  // from SetUp stays in the scene but no longer receives prints.
  GameObject* ui = Instantiate(TemplateLibrary::Find("Ingame UI"));
  ui->SetActive(true);
  IngameDialog* fresh = IngameDialog::instance.get();
  ASSERT_NE(fresh, box);
  // No frame has run since the box was activated, so its own start-up, which leaves a box closed,
  // comes after or together with this print and must not undo it.
  IngameDialog::PrintActorText("p gal", "Early.", "");
  Frames(1);
  EXPECT_TRUE(fresh->isOpen);
  // One frame has already passed and is not added, so about 0.69 s is expected; the wider
  // tolerance covers that.
  EXPECT_NEAR(UntilTypingOf(fresh), 0.7f, 0.03f);
}

TEST_F(IngameDialogTest, HideAfterClosesLaterUnlessANewPrintComesFirst) {
  IngameDialog::PrintActorText("p talon", "One.", "");
  IngameDialog::HideAfter(5.0f);
  // The checks lie on both sides of the 5 s: still open at 4.9 s, closed at 5.01 s. The open flag
  // drops when closing begins, while the container stays active until the animation ends.
  Seconds(4.9f);
  EXPECT_TRUE(box->isOpen);
  Seconds(0.11f);
  EXPECT_FALSE(box->isOpen);
  Seconds(0.12f);
  EXPECT_FALSE(box->dialogContainer->activeSelf()) << "closed after the 0.1 s animation";

  IngameDialog::PrintActorText("p talon", "Two.", "");
  IngameDialog::HideAfter(5.0f);
  Seconds(3.0f);
  IngameDialog::PrintActorText("p gal", "Three.", "");
  // This reaches 7 s after the HideAfter call, 2 s past the moment it would have closed the box.
  Seconds(4.0f);
  EXPECT_TRUE(box->isOpen) << "the second print cancelled the delayed hide";
}

TEST_F(IngameDialogTest, OpeningAndClosingScaleTheBoxVertically) {
  IngameDialog::Show();
  Frames(5);  // half of the 0.1 s
  const Vector3 s = box->containerTransform->localScale();
  // Half of the animation gives a scale of 0.5. One frame moves it by 0.01 / 0.1 = 0.1, so the
  // tolerance allows for being a single frame early or late.
  EXPECT_NEAR(s.y, 0.5f, 0.11f);
  EXPECT_EQ(s.x, 1.0f);
  Frames(10);
  EXPECT_EQ(box->containerTransform->localScale().y, 1.0f);
  IngameDialog::Hide();
  Frames(5);
  EXPECT_NEAR(box->containerTransform->localScale().y, 0.5f, 0.11f);
  // The container has to stay active while it shrinks, or the closing animation would not be seen.
  EXPECT_TRUE(box->dialogContainer->activeSelf());
  Frames(10);
  EXPECT_FALSE(box->dialogContainer->activeSelf());
  // The instant versions are checked without stepping a frame: scale and active state must be
  // final when the call returns.
  IngameDialog::ShowInstant();
  EXPECT_TRUE(box->dialogContainer->activeSelf());
  EXPECT_EQ(box->containerTransform->localScale().y, 1.0f);
  IngameDialog::HideInstant();
  EXPECT_FALSE(box->dialogContainer->activeSelf());
}

// Hiding closes the box and the portrait but does not stop the printer.
TEST_F(IngameDialogTest, HideDuringTypingLetsTheTextTypeOnBehindTheBox) {
  IngameDialog::PrintActorText("p talon", "A long line of radio chatter.", "");
  UntilTyping();
  Seconds(0.1f);
  IngameDialog::Hide();
  EXPECT_FALSE(box->actor->portraitImage->enabled());
  const std::string shown = box->text->text();
  // The 0.3 s outlast the 0.1 s closing animation, yet end well before the line does: 29
  // characters at 0.03 s each take about 0.9 s.
  Seconds(0.3f);
  EXPECT_TRUE(box->isPrintingText);
  EXPECT_GT(box->text->text().size(), shown.size());
}

TEST_F(IngameDialogTest, ASecondPrintLetsTheOldTypingWriteUntilTheNewOneStarts) {
  IngameDialog::PrintActorText("p talon", "The first text types for a good while.", "");
  // The old line needs over a second, so it is still typing through the 0.5 s wait of the second
  // print. A shorter one could finish by itself and the test would prove nothing.
  UntilTyping();
  Seconds(0.2f);
  IngameDialog::PrintActorText("p gal", "New.", "");
  EXPECT_EQ(box->text->text(), "");
  Seconds(0.1f);
  EXPECT_FALSE(box->text->text().empty()) << "the old typing goes on";
  // The blanked text comes back from its first letter, since each typing step writes the whole
  // part typed so far and does not append to what is shown.
  EXPECT_EQ(box->text->text().substr(0, 3), "The");
  // Together with the 0.1 s before, this is 0.51 s after the second print, just past its 0.5 s
  // wait.
  Seconds(0.41f);
  EXPECT_EQ(box->text->text().substr(0, 1), "N") << "the new typing started 0.5 s after its call";
  Until([&] { return !box->isPrintingText; });
  EXPECT_EQ(box->text->text(), "New.");
}

TEST_F(IngameDialogTest, TheMouthRestsDuringPauses) {
  // Each of the three dots brings a pause of 0.5 s, long enough to be seen in many frames, with
  // ordinary letters on both sides.
  IngameDialog::PrintActorText("p talon", "Wait... what?", "");
  UntilTyping();
  bool rested = false, talked = false;
  // The condition doubles as the observer: it runs before each step and notes the flag. Frames
  // after the typing are left out, as they would say nothing about pauses.
  Until([&] {
    if (box->isPrintingText) {
      // The box copies the printer's flag into the portrait each frame.
      if (box->actor->forceMouthIdle) rested = true;
      else talked = true;
    }
    return !box->isPrintingText;
  });
  EXPECT_TRUE(rested);
  EXPECT_TRUE(talked);
}

class AnimatedActorTest : public DialogTest {};

// The offset is the sideways distance divided by the depth, times 0.25, with the vertical sign
// turned round. The depth counts as at least 0.1, which keeps the division away from zero and from
// points behind the face.
TEST_F(AnimatedActorTest, EyesClampTheirOffsetAndLookFromAtLeastPointOneInFront) {
  GameObject* go = GameObject::Create("Face");
  auto* eyes = go->AddComponent<Eyes>();
  // Behind the origin: the depth counts as 0.1.
  eyes->SetLookIKPoint(Vector3(0.1f, 0.05f, -3.0f));
  EXPECT_NEAR(eyes->targetOffset.x, 0.1f / 0.1f * 0.25f, 1e-5f);
  EXPECT_NEAR(eyes->targetOffset.y, -0.05f / 0.1f * 0.25f, 1e-5f);
  // In front of the face the real depth is used: 1 / 2 * 0.25 = 0.125.
  eyes->SetLookIKPoint(Vector3(1.0f, 0.0f, 2.0f));
  EXPECT_NEAR(eyes->targetOffset.x, 0.125f, 1e-5f);
  // A target far to the side: the offset stays inside the default limits.
  GameObject* target = GameObject::Create("Target");
  // At a depth of 0.1 this target would ask for 50 / 0.1 * 0.25 = 125 on both axes, so the limits
  // of 0.3 and 0.17 decide. Being below the face, it gives a positive vertical offset.
  target->transform()->SetPosition(Vector3(50.0f, -50.0f, 0.0f));
  eyes->lookTarget = Ref<Transform>(target->transform());
  // The eyes get a second to follow the target, because the offset in use is kept apart from the
  // target offset.
  Seconds(1.0f);
  EXPECT_NEAR(eyes->offset.x, 0.3f, 1e-5f);
  EXPECT_NEAR(eyes->offset.y, 0.17f, 1e-5f);
  EXPECT_LE(std::abs(eyes->targetOffset.x), 0.3f);
}

TEST_F(AnimatedActorTest, ABlinkEndsTheAutomaticBlinking) {
  GameObject* go = GameObject::Create("Face");
  go->AddComponent<SkinnedMeshRenderer>();
  auto* eyes = go->AddComponent<Eyes>();
  auto* face = go->GetComponent<SkinnedMeshRenderer>();
  bool closedOnItsOwn = false;
  // 600 frames are 6 s, more than the longest wait of 4 s, so at least one blink falls inside. The
  // state is looked at in every frame, as the eyes stay closed only briefly.
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    closedOnItsOwn |= eyes->eyeState == Eyes::CLOSED;
  }
  EXPECT_TRUE(closedOnItsOwn) << "blinks every 1 to 4 s";
  eyes->Blink();
  EXPECT_EQ(eyes->eyeState, Eyes::CLOSED);
  // Three frames at 2000 units a second give 0.03 * 2000 = 60, and two more reach the full 100.
  // Shape 1 closes the eyes; shape 0 belongs to the squint and must stay at 0.
  Frames(3);  // 2000 units a second: fully closed in 0.05 s
  EXPECT_NEAR(face->GetBlendShapeWeight(1), 60.0f, 0.5f);
  Frames(2);
  EXPECT_EQ(face->GetBlendShapeWeight(1), 100.0f);
  EXPECT_EQ(face->GetBlendShapeWeight(0), 0.0f);
  Seconds(0.2f);
  EXPECT_EQ(eyes->eyeState, Eyes::OPEN);
  // Ten seconds are well over twice the longest wait between automatic blinks.
  for (int i = 0; i < 1000; ++i) {
    Frames(1);
    ASSERT_EQ(eyes->eyeState, Eyes::OPEN) << "no blink comes by itself after Blink";
  }
  // The squint uses shape 0 and must leave the blink's shape 1 at 0, so the two do not add up on
  // the face.
  eyes->ForceSquintEye();
  Seconds(0.1f);
  EXPECT_EQ(face->GetBlendShapeWeight(0), 100.0f);
  EXPECT_EQ(face->GetBlendShapeWeight(1), 0.0f);
}

TEST_F(AnimatedActorTest, TheMouthNeverShowsTheSameShapeTwiceInARow) {
  // The cube primitive brings the renderer whose material the mouth changes.
  GameObject* go = CreatePrimitive(PrimitiveType::Cube, "Head");
  auto* mouth = go->AddComponent<Mouth>();
  ASSERT_NE(mouth->material, nullptr);
  EXPECT_EQ(mouth->material->mainTextureScale(), Vector2(1.0f, 0.125f));
  EXPECT_NEAR(mouth->material->mainTextureOffset().y, 7 * 0.125f, 1e-6f) << "the resting mouth";
  Random::InitState(9);
  std::set<int> shapes;
  // Starting from the current frame means that the very first draw must already differ from the
  // resting mouth.
  int last = mouth->currentFrame;
  for (int i = 0; i < 300; ++i) {
    mouth->RandomPhoneme();
    ASSERT_NE(mouth->currentFrame, last);
    EXPECT_NEAR(mouth->material->mainTextureOffset().y, mouth->currentFrame * 0.125f, 1e-6f);
    shapes.insert(mouth->currentFrame);
    last = mouth->currentFrame;
  }
  // Row 7, the resting mouth, counts among the eight: unlike the idle frame of a sprite pose, it
  // can also be drawn while talking.
  EXPECT_EQ(shapes.size(), 8u);
  mouth->Idle();
  EXPECT_NEAR(mouth->material->mainTextureOffset().y, 0.875f, 1e-6f);
}

// Eyes and mouth are optional for this actor. Nothing is compared; the test passes when none of
// the calls, nor a second of talking, fails on the unset references.
TEST_F(AnimatedActorTest, AnActorWithoutEyesOrMouthStillTakesPoses) {
  GameObject* go = GameObject::Create("Character");
  auto* animator = go->AddComponent<Animator>();
  auto* actor = go->AddComponent<AnimatorDialogActor>();
  actor->animator = Ref<Animator>(animator);
  actor->TriggerPose("Wave");
  actor->Blink();
  actor->NextTalkFrame();
  actor->SetMouthIdleFrame();
  actor->StartTalking();
  Seconds(1.0f);
  actor->StopTalking();
  SUCCEED();
}

TEST_F(AnimatedActorTest, TheAnimatedActorDrivesItsEyesAndMouth) {
  GameObject* go = CreatePrimitive(PrimitiveType::Cube, "Character");
  // The object stays inactive until the references are set, so the components do not start running
  // with empty ones.
  go->SetActive(false);
  // The actor before its eyes: the eyes start blinking after the actor was created.
  auto* actor = go->AddComponent<AnimatorDialogActor>();
  auto* eyes = go->AddComponent<Eyes>();
  auto* mouth = go->AddComponent<Mouth>();
  actor->eyes = Ref<Eyes>(eyes);
  actor->mouth = Ref<Mouth>(mouth);
  go->SetActive(true);
  // Six seconds exceed the longest wait of 4 s, so eyes blinking by themselves would be caught.
  // With this actor a blink comes only when Blink is called, as the check after the loop shows.
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    ASSERT_EQ(eyes->eyeState, Eyes::OPEN) << "the actor holds the eyes open";
  }
  actor->Blink();
  EXPECT_EQ(eyes->eyeState, Eyes::CLOSED);
  // The frame is noted just before the call because a talk frame is random; all that is certain is
  // that it differs from the one before.
  const int before = mouth->currentFrame;
  actor->NextTalkFrame();
  EXPECT_NE(mouth->currentFrame, before);
  actor->SetMouthIdleFrame();
  EXPECT_NEAR(mouth->material->mainTextureOffset().y, 0.875f, 1e-6f);
}

TEST_F(AnimatedActorTest, TheTestDriverShowsItsPoseAfterASecondAndBlinks) {
  // "p first" is what the portrait shows by default, and "Test" is the pose the driver triggers,
  // so the change between them can be seen.
  auto db = MakeDatabase({"p first", "Test"});
  SpriteActorDatabase::SetGameDefaults({db});
  GameObject* go = GameObject::CreateWith<RectTransform>("Portrait");
  go->AddComponent<Image>();
  auto* portrait = go->AddComponent<SpriteDialogActor>();
  portrait->SetActiveDatabases({db});
  GameObject* driverObject = GameObject::Create("Driver");
  // The driver must not start before it has its target, hence the activation after the assignment.
  driverObject->SetActive(false);
  auto* driver = driverObject->AddComponent<TestDialogActor>();
  driver->target = Ref<SpriteDialogActor>(portrait);
  driverObject->SetActive(true);
  Frames(1);
  EXPECT_EQ(portrait->eyesOverlay->sprite, db->poses[0].blinkOverlaySprites[1]) << "blinks at once";
  // With the first frame this makes 0.96 s, just short of the second; the 0.1 s that follow reach
  // 1.06 s, just past it.
  Seconds(0.95f);
  EXPECT_EQ(portrait->pose->name, "p first");
  Seconds(0.1f);
  EXPECT_EQ(portrait->pose->name, "Test");
}

}  // namespace
}  // namespace fp::test
