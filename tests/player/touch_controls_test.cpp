// The touch controls: the movement stick's sectors and radius, the aim area's per-frame delta, the
// touch buttons' queries and toggles, the canvas root's scene reset and FPS read-out, the cheat
// panel, and the built canvas driven with simulated touches.
#include <gtest/gtest.h>

#include <cmath>

#include "core/manager_object.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/screen.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_build.h"
#include "player/fire_joy_stick.h"
#include "player/input_aimer_aixs.h"
#include "player/input_cancas_root.h"
#include "player/input_joy_stick.h"
#include "player/player_operation.h"
#include "player/super_key.h"
#include "player/input_creep.h"
#include "player/input_fire.h"
#include "player/input_fire_stare.h"
#include "player/input_jump.h"
#include "player/input_next_weapon.h"
#include "player/input_open_loadout.h"
#include "player/input_prone.h"
#include "player/input_run.h"
#include "player/input_slowmotion.h"
#include "player/input_squat.h"
#include "player/input_tps.h"
#include "player/touch_controls_page.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

// The tests count on a screen of 1136 x 640, where a stick's radius is 70 pixels, and on empty
// preferences, where the touch stick setting is absent.
class TouchControlsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PlayerPrefs::Reload();
    PlayerPrefs::DeleteAll();
    Screen::SetResolution(1136, 640, false);
  }
  void TearDown() override {
    EngineTest::TearDown();
  }

  // A stick whose base sits at `base` (screen pixels), started.
  InputJoyStick* MakeStick(Vector2 base, float critical = 0.0f) {
    GameObject* go = GameObject::CreateWith<RectTransform>("stick");
    // The images and the critical fraction are set while the object is inactive, so the stick
    // finds them when it starts. Set after activation, they could come too late.
    go->SetActive(false);
    go->transform()->SetPosition({base.x, base.y, 0});
    RectTransform* bg = MakeFillRect("Bg", go->transform());
    RectTransform* knob = MakeFillRect("Center", go->transform());
    auto* s = go->AddComponent<InputJoyStick>();
    s->mImgBg = AddImage(bg, Color::white());
    s->mImgCenter = AddImage(knob, Color::white());
    s->criticalValue = critical;
    go->SetActive(true);
    // The step lets the stick start; its radius and base are valid only afterwards.
    Step();
    return s;
  }
  static Vector2 AtAngle(Vector2 base, float degrees, float distance) {
    // Degrees run anticlockwise from the right: from (300, 200), 90 degrees and 60 pixels give
    // (300, 260).
    const double r = degrees * 3.14159265358979323846 / 180.0;
    return base + Vector2(static_cast<float>(distance * std::cos(r)), static_cast<float>(distance * std::sin(r)));
  }
  template <class T>
  T* Add(const char* name) {
    // The component goes onto an active object, so tests run a step after adding their buttons and
    // before pressing them.
    return GameObject::CreateWith<RectTransform>(name)->AddComponent<T>();
  }
};

TEST_F(TouchControlsTest, StickSectorsWithTheirBounds) {
  const Vector2 base(300, 200);
  InputJoyStick* s = MakeStick(base);
  struct Case {
    float angle;
    int x, y;
  };
  // The bounds themselves belong to the straight directions: 30 and 330 still read right, 60 and
  // 120 up, 150 and 210 left, 240 and 300 down. A straight sector is thus 60 degrees wide and a
  // diagonal one just under 30, from above 30 to below 60.
  const Case cases[] = {
      {0, 1, 0},     {30, 1, 0},    {31, 1, 1},    {45, 1, 1},    {59, 1, 1},    {60, 0, 1},     {90, 0, 1},
      {120, 0, 1},   {121, -1, 1},  {135, -1, 1},  {150, -1, 0},  {180, -1, 0},  {210, -1, 0},   {211, -1, -1},
      {225, -1, -1}, {240, 0, -1},  {270, 0, -1},  {300, 0, -1},  {301, 1, -1},  {315, 1, -1},   {330, 1, 0},
      {359.5f, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " degrees");
    // 50 pixels is inside the radius, and with a critical fraction of 0 the distance plays no
    // part.
    s->PointerDown(AtAngle(base, c.angle, 50));
    EXPECT_NEAR(s->mAngle, c.angle, 1e-3f);
    EXPECT_EQ(s->mStickX, c.x);
    EXPECT_EQ(s->mStickY, c.y);
    // The facade has to give the same reading as the stick itself.
    EXPECT_EQ(PlayerOperation::StickX(), c.x);
    EXPECT_EQ(PlayerOperation::StickY(), c.y);
    s->PointerUp();
    // Letting go returns both axes to 0, so no row inherits the one before.
    EXPECT_EQ(s->mStickX, 0);
    EXPECT_EQ(s->mStickY, 0);
  }
}

TEST_F(TouchControlsTest, StickRadiusScalesWithTheScreenAndHoldsTheKnob) {
  InputJoyStick* narrow = MakeStick({100, 100});
  EXPECT_FLOAT_EQ(narrow->mRadius, 70.0f);
  // The knob stops at the radius however far the finger goes.
  narrow->Drag({100, 400});
  Vector3 knob = narrow->mImgCenter->transform()->position();
  EXPECT_NEAR(knob.x, 100.0f, 1e-3f);
  EXPECT_NEAR(knob.y, 170.0f, 1e-3f);
  narrow->PointerUp();
  knob = narrow->mImgCenter->transform()->position();
  EXPECT_NEAR(knob.y, 100.0f, 1e-3f);
  // The first stick is gone before the second starts, so only one is alive at a time.
  Object::Destroy(narrow->gameObject());
  Step();

  Screen::SetResolution(2272, 1280, false);
  // Twice the resolution in both directions gives twice the radius.
  EXPECT_FLOAT_EQ(MakeStick({100, 100})->mRadius, 140.0f);
}

TEST_F(TouchControlsTest, SmallDragsInsideTheCriticalFractionKeepForwardButNotBackward) {
  const Vector2 base(300, 200);
  // The critical distance is 0.5 x 70 = 35 pixels, so the pulls of 60 below are outside it and
  // those of 20 inside.
  InputJoyStick* s = MakeStick(base, 0.5f);
  s->PointerDown(AtAngle(base, 90, 60));
  ASSERT_EQ(s->mStickY, 1);
  s->Drag(AtAngle(base, 270, 20));  // 20 / 70 of the radius: under the critical fraction
  EXPECT_EQ(s->mStickX, 0);
  // Inside the critical distance the direction isn't read: the finger is now below the base, yet
  // the forward reading from the pull before stays.
  EXPECT_EQ(s->mStickY, 1);
  // 200 degrees is in the left sector, between 150 and 210, so x is -1 and y is 0.
  s->Drag(AtAngle(base, 200, 60));
  ASSERT_EQ(s->mStickX, -1);
  s->Drag(AtAngle(base, 200, 20));
  EXPECT_EQ(s->mStickX, 0) << "x is not kept inside the critical fraction";
  s->Drag(AtAngle(base, 270, 60));
  ASSERT_EQ(s->mStickY, -1);
  s->Drag(AtAngle(base, 90, 20));
  // A backward reading is dropped inside the critical distance, unlike the forward one above.
  EXPECT_EQ(s->mStickY, 0);
}

TEST_F(TouchControlsTest, FloatingStickStartsAtTheTouchAndReturnsThere) {
  InputJoyStick* s = MakeStick({300, 200});
  s->FixedBackGround = false;
  s->PointerDown({500, 300});
  // With the background not fixed, the whole stick moves to the finger, and later drags are
  // measured from there.
  EXPECT_EQ(Vector2(s->transform()->position().x, s->transform()->position().y), Vector2(500, 300));
  s->Drag({600, 300});
  EXPECT_EQ(s->mStickX, 1);
  s->PointerUp();
  // Letting go leaves the base where the last touch put it; it doesn't go back to (300, 200).
  EXPECT_EQ(Vector2(s->transform()->position().x, s->transform()->position().y), Vector2(500, 300));
}

TEST_F(TouchControlsTest, StickModeFollowsTheTouchStickSetting) {
  struct Case {
    int setting;  // 0: absent
    bool shownAtStart, shownAfterSync;
  };
  // An absent setting is read in two ways: at the start it shows the stick, in SyncFromSettings it
  // hides it. Settings 1 and 2 mean hidden and shown in both places.
  for (const Case& c : {Case{0, true, false}, Case{1, false, false}, Case{2, true, true}}) {
    SCOPED_TRACE(testing::Message() << "setting " << c.setting);
    PlayerPrefs::DeleteAll();
    // For the absent case the key isn't written at all, which differs from storing a 0.
    if (c.setting) PlayerPrefs::SetInt(InputJoyStick::OPERATION_SETTING, c.setting);
    InputJoyStick* s = MakeStick({100, 100});
    EXPECT_EQ(s->isUsingStick, c.shownAtStart);
    EXPECT_EQ(s->mImgBg->gameObject()->activeSelf(), c.shownAtStart);
    EXPECT_EQ(s->mImgCenter->gameObject()->activeSelf(), c.shownAtStart);
    s->SyncFromSettings();
    EXPECT_EQ(s->isUsingStick, c.shownAfterSync);
    s->setMode(7);  // any other mode keeps the state and shows the images by it
    EXPECT_EQ(s->mImgBg->gameObject()->activeSelf(), c.shownAfterSync);
    // Removed before the next round, which wants a stick that starts under its own setting.
    Object::Destroy(s->gameObject());
    Step();
  }
}

TEST_F(TouchControlsTest, RunToggleHoldsTheStickForwardAndFireEndsTheRun) {
  InputJoyStick* s = MakeStick({300, 200});
  auto* run = Add<InputRun>("run");
  auto* fire = Add<InputFire>("fire");
  Step();
  run->PointerDown();
  EXPECT_TRUE(PlayerOperation::IsRunPressed());
  // 100 pixels to the left is 180 degrees and reads (-1, 0) on its own, so a y of 1 after the step
  // can only come from running.
  s->PointerDown({200, 200});  // a pull to the left
  Step();
  EXPECT_EQ(s->mStickY, 1);
  Step();
  EXPECT_EQ(s->mStickY, 1) << "every frame while running";

  fire->PointerDown();
  EXPECT_TRUE(PlayerOperation::IsFirePressed());
  // The two buttons aren't connected here; pressing fire alone ends the run.
  EXPECT_FALSE(PlayerOperation::IsRunPressed()) << "firing while running turns running off";
  fire->PointerUp();
  EXPECT_FALSE(PlayerOperation::IsFirePressed());
}

TEST_F(TouchControlsTest, OnlyTheLastPressedFireButtonReleasesFire) {
  auto* a = Add<InputFire>("fire a");
  auto* b = Add<InputFire>("fire b");
  Step();
  a->PointerDown();
  b->PointerDown();
  // b was pressed last and owns the fire state, so letting go of a changes nothing.
  a->PointerUp();
  EXPECT_TRUE(InputFire::IsPressed()) << "the other button still holds fire";
  b->PointerUp();
  EXPECT_FALSE(InputFire::IsPressed());
  b->PointerDown();
  // Disabling the button that holds fire releases it too; otherwise fire would stay on with no
  // finger able to lift it.
  b->SetEnabled(false);
  EXPECT_FALSE(InputFire::IsPressed());
}

TEST_F(TouchControlsTest, AimDeltaLastsUntilTheLateStep) {
  GameObject* panel = GameObject::CreateWith<RectTransform>("panel");
  // The test never hands the slider to the aim area. It sits beside the area under the same panel,
  // and its value still enters the delta below.
  RectTransform* modifier = MakeTopLeftRect("SliderModifier", panel->transform(), {0, 0}, {200, 40});
  Slider* slider = AddTrackSlider(MakeTopLeftRect("Slider", modifier, {0, 0}, {150, 16}), Color::white(),
                                  Color::white(), 0, 100, true);
  Text* value = AddLabel(MakeTopLeftRect("Value", modifier, {150, 0}, {50, 40}), "", 20, TextAnchor::MiddleLeft);
  // Set without a callback, so the label stays empty until the aim area writes the value into it.
  slider->SetValueWithoutNotify(10);
  RectTransform* area = MakeTopLeftRect("aim", panel->transform(), {0, 0}, {500, 500});
  auto* aim = area->gameObject()->AddComponent<InputAimerAixs>();
  auto* fire = Add<InputFire>("fire");
  // This link lets the fire button pass its drags on, so one finger can fire and aim.
  fire->m_pInputAimerAixs = aim;
  Step();

  EXPECT_EQ(InputAimerAixs::GetAixsDelta(), Vector2::zero()) << "no drag, no delta";
  PointerEventData e(nullptr);
  e.delta = Vector2(20, 10);
  fire->OnDrag(e);  // the fire button aims too
  // The sensitivity is 50 plus the slider's 10. The drag counts as a fraction of the screen, each
  // axis by its own size: 60 x 20 / 1136 is about 1.056 and 60 x 10 / 640 is about 0.938.
  const float k = 50.0f + 10.0f;
  EXPECT_NEAR(InputAimerAixs::GetAixsDelta().x, k * 20 / 1136, 1e-5f);
  EXPECT_NEAR(InputAimerAixs::GetAixsDelta().y, k * 10 / 640, 1e-5f);
  EXPECT_TRUE(InputAimerAixs::IsTouch);
  EXPECT_EQ(value->text(), "10");
  // The step ends with the late clearing of the delta, so a finger at rest doesn't go on turning
  // the view. IsTouch is separate and falls only when the pointer goes up.
  Step();
  EXPECT_EQ(InputAimerAixs::GetAixsDelta(), Vector2::zero());
  EXPECT_TRUE(InputAimerAixs::IsTouch) << "the finger is still down";
  aim->OnPointerUp(e);
  EXPECT_FALSE(InputAimerAixs::IsTouch);
}

TEST_F(TouchControlsTest, TapQueriesThatClearWhenRead) {
  auto* tps = Add<InputTps>("tps");
  auto* next = Add<InputNextWeapon>("next");
  auto* loadout = Add<InputOpenLoadout>("loadout");
  auto* slow = Add<InputSlowmotion>("slow");
  Step();
  struct Case {
    const char* name;
    Component* button;
    bool (*query)();
  };
  // The buttons share no type beyond Component, so the press goes through the handler interface
  // and the reading through a pointer to each class's static query.
  const Case cases[] = {{"third person", tps, &InputTps::IsPressed},
                        {"next weapon", next, &InputNextWeapon::IsPressed},
                        {"loadout", loadout, &InputOpenLoadout::IsPressed},
                        {"slow motion", slow, &InputSlowmotion::IsPressed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.query());
    PointerEventData e(nullptr);
    dynamic_cast<IPointerDownHandler*>(c.button)->OnPointerDown(e);
    // Reading uses the tap up. Of two readers in one frame only the first would see it, and an
    // extra check placed before the real one loses the tap.
    EXPECT_TRUE(c.query());
    EXPECT_FALSE(c.query()) << "true once per tap";
  }
  // Held buttons keep answering until they are let go.
  auto* jump = Add<InputJump>("jump");
  Step();
  jump->PointerDown();
  EXPECT_TRUE(PlayerOperation::IsJumpPressed());
  // The second reading has the same answer: a held button's state isn't used up by asking.
  EXPECT_TRUE(PlayerOperation::IsJumpPressed());
  jump->PointerUp();
  EXPECT_FALSE(PlayerOperation::IsJumpPressed());
}

TEST_F(TouchControlsTest, StanceTogglesTurnTheRightOnesOff) {
  auto* squat = Add<InputSquat>("squat");
  auto* creep = Add<InputCreep>("creep");
  auto* prone = Add<InputProne>("prone");
  Step();
  squat->PointerDown();
  EXPECT_TRUE(InputSquat::IsPressed());
  creep->PointerDown();
  EXPECT_TRUE(InputCreep::IsPressed());
  EXPECT_FALSE(InputSquat::IsPressed()) << "crawl turns crouch off";
  // Crouch and crawl exclude each other both ways, and each press is a toggle that also switches
  // the other off.
  squat->PointerDown();
  EXPECT_TRUE(InputSquat::IsPressed());
  EXPECT_FALSE(InputCreep::IsPressed()) << "crouch turns crawl off";
  creep->PointerDown();
  squat->PointerDown();
  ASSERT_TRUE(InputSquat::IsPressed());
  ASSERT_FALSE(InputCreep::IsPressed());
  creep->PointerDown();
  ASSERT_TRUE(InputCreep::IsPressed());
  // From crawl on, this pair of presses goes to crouch and back to crawl, so crawl is on when
  // prone is pressed.
  squat->PointerDown();  // crouch back on, crawl off
  creep->PointerDown();  // crawl on, crouch off
  prone->PointerDown();
  EXPECT_TRUE(InputProne::IsPressed());
  EXPECT_FALSE(InputCreep::IsPressed()) << "prone turns crawl off";
  squat->PointerDown();
  // Prone is already on and the crouch press left it so: this press turns it off and the next on
  // again. Had crouch cleared it, the two presses would end with prone off.
  prone->PointerDown();
  prone->PointerDown();
  EXPECT_TRUE(InputSquat::IsPressed()) << "prone leaves crouch alone";
  EXPECT_TRUE(InputProne::IsPressed());

  // A second crawl button removes itself; the first keeps answering.
  auto* second = Add<InputCreep>("creep 2");
  // Holds the object and not the component, which the step deletes. That way the test can show
  // that the object lives on without its crawl button.
  Ref<GameObject> secondObject(second->gameObject());  // the component itself is freed by the step
  Step();
  EXPECT_EQ(InputCreep::ins.get(), creep);
  ASSERT_TRUE(secondObject);
  EXPECT_EQ(secondObject->GetComponent<InputCreep>(), nullptr);

  PlayerOperation* op = Add<PlayerOperation>("facade");
  (void)op;
  auto* run = Add<InputRun>("run");
  auto* stare = Add<InputFireStare>("aim");
  Step();
  run->PointerDown();
  stare->PointerDown();
  // Turns crouch off by the rule above, so run, aim and crawl are the toggles that Die has to
  // clear itself.
  creep->PointerDown();
  PlayerOperation::Die();
  EXPECT_FALSE(PlayerOperation::IsSquatPressed());
  EXPECT_FALSE(PlayerOperation::IsCreepPressed());
  EXPECT_FALSE(PlayerOperation::IsRunPressed());
  EXPECT_FALSE(PlayerOperation::IsFireStarePressed());
}

TEST_F(TouchControlsTest, SceneLoadsResetAutoFireAndTimeAndShowTheCanvasOnlyInMatches) {
  // The scenes are empty; their names and places in the list are what matters. Index 1 is
  // MainMenu, and island stands for a match.
  SceneManager::SetBuildList({{"Start", [](Scene&) {}}, {"MainMenu", [](Scene&) {}}, {"Loading", [](Scene&) {}},
                              {"island", [](Scene&) {}}});
  SceneManager::LoadScene(1);
  Step();
  PlayerPrefs::SetInt(InputJoyStick::OPERATION_SETTING, 2);
  // Built while the menu is loaded, so the canvas starts out hidden.
  InputCancasRoot* root = TouchControlsPage::Build();
  Step();
  ASSERT_EQ(InputCancasRoot::ins.get(), root);
  EXPECT_FALSE(root->IsCanvasShown()) << "hidden until a match scene loads";

  // Auto fire, run and a time scale of 5 are all set before the match loads, so each reset checked
  // below has something to undo.
  root->OnEnableAutoShotChanged();
  ASSERT_TRUE(root->IsAutoShot);
  InputRun::ins->PointerDown();
  Time::SetTimeScale(5.0f);
  SceneManager::LoadScene("island");
  Step(2);
  ASSERT_TRUE(InputCancasRoot::ins) << "the canvas is kept across scene loads";
  EXPECT_FALSE(root->IsAutoShot);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(root->IsCanvasShown());
  EXPECT_FALSE(PlayerOperation::IsRunPressed());
  // The label reads manual fire again, in step with the flag. The lookup is asked for inactive
  // children too, so it works whatever is shown.
  EXPECT_EQ(root->autoShotTxt->GetComponentInChildren<Text>(true)->text(), "手动射击");

  SceneManager::LoadScene("MainMenu");
  Step(2);
  EXPECT_FALSE(root->IsCanvasShown());
  EXPECT_FLOAT_EQ(root->lastBattleTime, 0.0f);
}

TEST_F(TouchControlsTest, FpsReadOutEveryTwoSeconds) {
  InputCancasRoot* root = TouchControlsPage::Build();
  Text* fps = root->clientStatus.get();
  ASSERT_NE(fps, nullptr);
  // The counters are set to 0 so that the frames below are the only ones counted.
  root->t = 0;
  root->fps = 0;
  // 8 x 0.25 is exactly 2.0 and isn't enough: the time has to go past two seconds. 0.25 adds up
  // without rounding error, so the limit is met exactly.
  Step(8, 0.25f);
  EXPECT_EQ(fps->text(), "") << "two seconds have not passed";
  Step(1, 0.25f);
  // Nine frames are divided by the nominal two seconds, 9 / 2 = 4.5, and not by the 2.25 that have
  // passed, which would give 4.
  EXPECT_EQ(fps->text(), "FPS:4.5");
}

TEST_F(TouchControlsTest, SeatButtonsFollowTheVehicleState) {
  InputCancasRoot* root = TouchControlsPage::Build();
  Step();
  // Despite its name this sets a state: in a seat, both the switch button and the exit button
  // show, and the latter reads "get out".
  root->IsSeat();
  EXPECT_TRUE(root->carswitch->activeSelf());
  EXPECT_TRUE(root->carout->activeSelf());
  EXPECT_EQ(root->carout->GetComponentInChildren<Text>(true)->text(), "下车");
  // The same button serves for getting in and only its label changes. Changing seats makes no
  // sense from outside, so the switch button goes.
  root->IsInCarRange(true);
  EXPECT_FALSE(root->carswitch->activeSelf());
  EXPECT_TRUE(root->carout->activeSelf());
  EXPECT_EQ(root->carout->GetComponentInChildren<Text>(true)->text(), "上车");
  root->IsInCarRange(false);
  EXPECT_FALSE(root->carswitch->activeSelf());
  EXPECT_FALSE(root->carout->activeSelf());
}

TEST_F(TouchControlsTest, TheBuiltCanvasAnswersSimulatedTouches) {
  SceneManager::SetBuildList({{"Start", [](Scene&) {}}, {"MainMenu", [](Scene&) {}}, {"Loading", [](Scene&) {}},
                              {"island", [](Scene&) {}}});
  InputCancasRoot* root = TouchControlsPage::Build();
  Step();
  SceneManager::LoadScene("island");
  Step(2);
  auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  ASSERT_TRUE(root->IsCanvasShown());
  Canvas::ForceUpdateCanvases();  // lays the canvas out on the screen, as the event system does
  // The middle between two opposite corners. The cast needs a component whose object has a
  // RectTransform, as the canvas's buttons do.
  auto centre = [](Component* c) {
    auto corners = static_cast<RectTransform*>(c->transform())->GetWorldCorners();
    return Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
  };
  // A finger on the fire button fires; a second finger on the stick steers.
  es->queue().PointerDown(centre(InputFire::ins.get()), PointerButton::Left, 0);
  Step();
  EXPECT_TRUE(PlayerOperation::IsFirePressed());
  Vector2 stick = centre(InputJoyStick::ins.get());
  es->queue().PointerDown(stick, PointerButton::Left, 1);
  es->queue().PointerMove(stick + Vector2(0, 60), 1);
  // Straight up from the stick's centre is 90 degrees, the middle of the forward sector.
  es->queue().PointerMove(stick + Vector2(0, 120), 1);
  Step();
  EXPECT_EQ(PlayerOperation::StickY(), 1);
  // Each finger is lifted under its own number, so neither release can be taken for the other's.
  es->queue().PointerUp(stick + Vector2(0, 120), PointerButton::Left, 1);
  es->queue().PointerUp(centre(InputFire::ins.get()), PointerButton::Left, 0);
  Step();
  EXPECT_EQ(PlayerOperation::StickY(), 0);
  EXPECT_FALSE(PlayerOperation::IsFirePressed());
}

TEST_F(TouchControlsTest, TheManagerObjectBuildsTouchControlsOnlyWhenTheSettingAsks) {
  SceneManager::SetBuildList({{"Start", [](Scene&) {}}, {"MainMenu", [](Scene&) {}}});
  SceneManager::LoadScene(1);
  Step();
  GameObject* first = ManagerObject::Create();
  Step();
  // With no setting stored, the manager object leaves the touch controls out.
  EXPECT_FALSE(InputCancasRoot::ins);
  // The first manager is destroyed and a step run, so the second is created afresh and reads the
  // setting written in between.
  Object::Destroy(first);
  Step();
  PlayerPrefs::SetInt(InputJoyStick::OPERATION_SETTING, 1);
  ManagerObject::Create();
  Step();
  ASSERT_TRUE(InputCancasRoot::ins);
  ASSERT_TRUE(InputJoyStick::ins);
  EXPECT_FALSE(InputJoyStick::ins->isUsingStick) << "setting 1 hides the stick";
}

TEST_F(TouchControlsTest, CheatSwitches) {
  // With no panel built, every switch has to answer no and not fail.
  EXPECT_FALSE(SuperKey::IsTakeDamage());
  EXPECT_FALSE(SuperKey::IsFastMovement());
  EXPECT_FALSE(SuperKey::IsInfiniteAmmo());
  InputCancasRoot* root = TouchControlsPage::Build();
  Step();
  SuperKey* k = SuperKey::ins.get();
  ASSERT_NE(k, nullptr);
  // The text is looked up once and read again after the press, as the button only changes its
  // wording.
  Text* label = k->btn->GetComponentInChildren<Text>(true);
  EXPECT_FALSE(k->obj->activeSelf()) << "the panel starts closed";
  EXPECT_EQ(label->text(), SuperKey::OPEN_TEXT);
  k->btn->Press();
  EXPECT_TRUE(k->obj->activeSelf());
  EXPECT_EQ(label->text(), SuperKey::CLOSE_TEXT);

  // Taken after the panel has been opened. The switches are reached by position, so their order
  // matters: the first three are the cheats and the fourth is the speed.
  std::vector<Toggle*> toggles = k->obj->GetComponentsInChildren<Toggle>();
  ASSERT_EQ(toggles.size(), 4u);
  toggles[0]->SetIsOn(true);
  toggles[1]->SetIsOn(true);
  toggles[2]->SetIsOn(true);
  EXPECT_TRUE(SuperKey::IsTakeDamage());
  EXPECT_TRUE(SuperKey::IsInfiniteAmmo());
  EXPECT_TRUE(SuperKey::IsFastMovement());
  // The fourth switch acts on the global time scale, 5 when on and 1 when off. It is turned off
  // again here, which also brings the scale back for what follows.
  toggles[3]->SetIsOn(true);
  EXPECT_FLOAT_EQ(Time::timeScale(), 5.0f);
  toggles[3]->SetIsOn(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

  PlayerPrefs::SetInt("Something", 3);
  for (Button* b : k->obj->GetComponentsInChildren<Button>())
    if (b->gameObject()->name() == "Delete") b->Press();
  EXPECT_FALSE(PlayerPrefs::HasKey("Something"));
  // Reading the preferences in again throws away what is held in memory, so a key deleted only
  // there would come back.
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("Something")) << "the deletion is saved";

  Object::Destroy(root->gameObject());
  Step();
  // The switch was still on when the panel went, so the answer depends on the panel being there
  // and not on a remembered state.
  EXPECT_FALSE(SuperKey::IsTakeDamage()) << "no panel, no cheat";
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

TEST_F(TouchControlsTest, FireStickReadsSidesPastATenthOfItsRadiusAndCountsHeldTime) {
  GameObject* go = GameObject::CreateWith<RectTransform>("fire stick");
  go->SetActive(false);
  go->transform()->SetPosition({500, 300, 0});
  // Only the three images are given. The stick makes the punch image its knob by itself, which the
  // check on mImgCenter confirms.
  auto* s = go->AddComponent<FireJoyStick>();
  s->mImgBg = AddImage(MakeFillRect("Bg", go->transform()), Color::white());
  s->mImgPunch = AddImage(MakeFillRect("Punch", go->transform()), Color::white());
  s->mImgPoint = AddImage(MakeFillRect("Point", go->transform()), Color::white());
  go->SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(s->mRadius, 70.0f);
  EXPECT_EQ(s->mImgCenter.get(), s->mImgPunch.get()) << "the punch image is the knob";
  struct Case {
    Vector2 offset;
    int x, y;
  };
  // A tenth of the radius is 7 pixels, so 5 reads nothing and 10 already counts. The axes aren't
  // treated alike: (10, 40) reads both, but (-40, -30) loses its y, where the sideways pull is
  // larger. Equal pulls, as in (30, 30), keep both.
  const Case cases[] = {{{5, 0}, 0, 0},    {{40, 0}, 1, 0},    {{-40, 0}, -1, 0},  {{10, 40}, 1, 1},
                        {{-10, -40}, -1, -1}, {{30, 30}, 1, 1}, {{-40, -30}, -1, 0}};
  // Has to be in place before the first press. The count below expects exactly one error entry per
  // row, so any further error logged on press or release would break it.
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
    s->PointerDown(Vector2(500, 300) + c.offset);
    EXPECT_EQ(s->StickX(), c.x);
    EXPECT_EQ(s->StickY(), c.y);
    s->PointerUp();
    EXPECT_EQ(s->StickX(), 0);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(std::size(cases))) << "each drag logs its reading";
  s->PointerDown({600, 300});
  // The finger stays down without moving; holding alone counts, 5 x 0.1 = 0.5 s.
  Step(5, 0.1f);
  EXPECT_NEAR(s->DragTime(), 0.5f, 1e-4f);
  // The time can be cleared while the finger is still down, with no need to let go first.
  s->ResetDragTime();
  EXPECT_FLOAT_EQ(s->DragTime(), 0.0f);
}

}  // namespace
}  // namespace fp::test
