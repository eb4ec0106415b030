/*
 * Builds the on-screen touch controls for a 1920x1080 layout and connects them to the player's
 * input components. Build creates an inactive root, lays out the areas, buttons and toggles under
 * it, then adds the InputCancasRoot and gives it pointers to the parts it works with. Touch
 * buttons act through the input component on their object, while click buttons and toggles act
 * through listeners that call the root or the cheat panel's SuperKey. Those listeners hold a Ref
 * and look up their target on each event. The root is activated only after everything is wired.
 */
#include "player/touch_controls_page.h"

#include <string>

#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_build.h"
#include "player/input_aimer_aixs.h"
#include "player/input_cancas_root.h"
#include "player/input_joy_stick.h"
#include "player/player_operation.h"
#include "player/super_key.h"
#include "player/input_call.h"
#include "player/input_creep.h"
#include "player/input_fire.h"
#include "player/input_fire_stare.h"
#include "player/input_jump.h"
#include "player/input_kick.h"
#include "player/input_next_weapon.h"
#include "player/input_open_loadout.h"
#include "player/input_prone.h"
#include "player/input_reload.h"
#include "player/input_run.h"
#include "player/input_slowmotion.h"
#include "player/input_squat.h"
#include "player/input_switch_weapon.h"
#include "player/input_tps.h"
#include "player/input_use.h"

namespace fp {
namespace {

const Color BUTTON(0.1f, 0.12f, 0.16f, 0.55f);
const Color KNOB(0.85f, 0.88f, 0.92f, 0.7f);
const Color ACTIVE(0.15f, 0.45f, 0.95f, 0.8f);
// Nearly invisible fill for the aim area and the stick: it gives them an image to take touches
// with, without drawing a visible box.
const Color CLEAR(0, 0, 0, 0.01f);

// A round-ish touch button: its image, its label and an inactive "active" indicator child.
GameObject* TouchButtonRect(Transform* parent, const std::string& name, const std::string& label, Vector2 pos,
                            float size = 120) {
  // Positions count from the top left with y growing downwards, in canvas units: Fire at {1700,
  // 800} with size 180 covers x 1700 to 1880 and y 800 to 980.
  RectTransform* rt = MakeTopLeftRect(name, parent, pos, {size, size});
  AddImage(rt, BUTTON);
  AddLabel(MakeFillRect("Text", rt), label, 22, TextAnchor::MiddleCenter);
  return rt->gameObject();
}

// Adds the small state marker to a button; the caller stores the returned object in the button's
// input component. It starts hidden, and it takes no raycasts, so a touch on that corner still
// reaches the button.
GameObject* Indicator(GameObject* button) {
  RectTransform* rt = MakeTopLeftRect("Active", button->transform(), {0, 0}, {20, 20});
  AddImage(rt, ACTIVE)->raycastTarget = false;
  rt->gameObject()->SetActive(false);
  return rt->gameObject();
}

Button* ClickButton(Transform* parent, const std::string& name, const std::string& label, Vector2 pos, Vector2 size) {
  return AddTextButton(MakeTopLeftRect(name, parent, pos, size), BUTTON, label, 22);
}

// Connects a click to a call on the root. The Ref is resolved when the click arrives, so fn gets a
// live root or is not called at all.
template <class Fn>
void OnClick(Button* b, Ref<InputCancasRoot> root, Fn fn) {
  b->onClick.AddListener([root, fn] {
    if (InputCancasRoot* r = root.get()) fn(*r);
  });
}

// Builds the SuperKey panel: an open button, and below it a body with four toggle rows and a
// delete button. The rows start at y 10 and step by 50, so y ends at 210 and the delete button
// spans 214 to 258 in the 270-high body; a fifth row would push it past the edge.
void BuildCheatPanel(Transform* parent) {
  RectTransform* holder = MakeTopLeftRect("SuperKey", parent, {20, 140}, {320, 330});
  Button* open = ClickButton(holder, "Open", SuperKey::OPEN_TEXT, {0, 0}, {200, 50});
  RectTransform* body = MakeTopLeftRect("Body", holder, {0, 60}, {320, 270});
  AddImage(body, BUTTON);
  struct Switch {
    const char* label;
    void (SuperKey::*set)(bool);
  };
  const Switch switches[] = {{"No damage", &SuperKey::SetIsTakeDamage},
                             {"Infinite ammo", &SuperKey::SetIsInfiniteAmmo},
                             {"Fast movement", &SuperKey::SetIsFastMovement},
                             {"Fast time", &SuperKey::SetIsFastTimeScale}};
  // The SuperKey component is added further down, so each toggle is kept with its setter until
  // there is an object to call.
  std::vector<std::pair<Toggle*, void (SuperKey::*)(bool)>> toggles;
  float y = 10;
  for (const Switch& s : switches) {
    RectTransform* row = MakeTopLeftRect(s.label, body, {10, y}, {300, 44});
    Toggle* toggle = AddCheckToggle(MakeTopLeftRect("Box", row, {0, 4}, {36, 36}), BUTTON, ACTIVE);
    toggle->SetIsOnWithoutNotify(false);
    toggles.emplace_back(toggle, s.set);
    AddLabel(MakeTopLeftRect("Label", row, {50, 0}, {250, 44}), s.label, 20, TextAnchor::MiddleLeft);
    y += 50;
  }
  Button* del = ClickButton(body, "Delete", "Delete settings", {10, y + 4}, {300, 44});

  // Switched off while the component is added, so obj, btn and the listeners are in place before
  // the holder is switched on again.
  holder->gameObject()->SetActive(false);
  auto* panel = holder->gameObject()->AddComponent<SuperKey>();
  panel->obj = body->gameObject();
  panel->btn = open;
  Ref<SuperKey> self(panel);
  // set is captured by value, so each toggle keeps its own member function after the loop and one
  // handler body serves all the switches.
  for (auto [toggle, set] : toggles)
    toggle->onValueChanged.AddListener([self, set](bool on) {
      if (SuperKey* k = self.get()) (k->*set)(on);
    });
  open->onClick.AddListener([self] {
    if (SuperKey* k = self.get()) k->OnClickSwitchOpen();
  });
  del->onClick.AddListener([self] {
    if (SuperKey* k = self.get()) k->OnClickDelete();
  });
  // Sets the holder's own flag only; the canvas root is still inactive here, so the panel becomes
  // active when Build activates the root.
  holder->gameObject()->SetActive(true);
}

}  // namespace

// Looks only at whether the key exists, so a stored 1, which hides the stick, still asks for the
// canvas and its other controls.
bool TouchControlsPage::Wanted() { return PlayerPrefs::HasKey(InputJoyStick::OPERATION_SETTING); }

InputCancasRoot* TouchControlsPage::Build() {
  GameObject* root = GameObject::CreateWith<RectTransform>("InputCanvas");
  // Inactive until the last step, so no component below becomes active with its pointers still
  // unset.
  root->SetActive(false);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = 50;
  auto* scaler = root->AddComponent<CanvasScaler>();
  // Matching height alone makes the scale screen height / 1080, whatever the width: on a
  // 720-pixel-high screen it is 0.67, so a 120-unit button is 80 pixels wide.
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = Vector2(1920, 1080);
  scaler->matchWidthOrHeight = 1.0f;
  root->AddComponent<GraphicRaycaster>();
  root->AddComponent<PlayerOperation>();
  Transform* r = root->transform();

  // The aim area covers the right half; everything added later lies above it.
  RectTransform* aim = MakeTopLeftRect("InputAimerAixs", r, {960, 0}, {960, 1080});
  AddImage(aim, CLEAR);
  auto* aimer = aim->gameObject()->AddComponent<InputAimerAixs>();
  // The aim-speed slider; the root's slider panel buttons open and close it.
  RectTransform* modifier = MakeTopLeftRect("SliderModifier", r, {1480, 20}, {300, 40});
  AddTrackSlider(MakeTopLeftRect("Slider", modifier, {0, 12}, {240, 16}), BUTTON, ACTIVE, 0, 100, true);
  AddLabel(MakeTopLeftRect("Value", modifier, {250, 0}, {50, 40}), "0", 20, TextAnchor::MiddleLeft);

  // The movement stick, bottom left.
  RectTransform* stick = MakeTopLeftRect("InputJoyStick", r, {120, 700}, {280, 280});
  // The stick's own image takes the touches; the background and knob have raycasts off so they
  // never intercept them.
  AddImage(stick, CLEAR);
  RectTransform* bg = MakeFillRect("Bg", stick);
  Image* bgImage = AddImage(bg, BUTTON);
  bgImage->raycastTarget = false;
  // Centred by hand: 90 + 100 / 2 = 140, half of the stick's 280. A change to either size needs a
  // new offset.
  RectTransform* knob = MakeTopLeftRect("Center", stick, {90, 90}, {100, 100});
  Image* knobImage = AddImage(knob, KNOB);
  knobImage->raycastTarget = false;
  auto* joy = stick->gameObject()->AddComponent<InputJoyStick>();
  joy->mImgBg = bgImage;
  joy->mImgCenter = knobImage;
  joy->criticalValue = 0.2f;

  auto* fire = TouchButtonRect(r, "Fire", "Fire", {1700, 800}, 180)->AddComponent<InputFire>();
  // The fire button gets the aim area's component, so the area has to be built before it.
  fire->m_pInputAimerAixs = aimer;
  TouchButtonRect(r, "Jump", "Jump", {1560, 660})->AddComponent<InputJump>();
  TouchButtonRect(r, "Reload", "Reload", {1700, 640})->AddComponent<InputReload>();
  TouchButtonRect(r, "Aim", "Aim", {1540, 840})->AddComponent<InputFireStare>();
  TouchButtonRect(r, "Kick", "Kick", {1420, 700}, 100)->AddComponent<InputKick>();
  TouchButtonRect(r, "NextWeapon", "Weapon", {1420, 940}, 100)->AddComponent<InputNextWeapon>();
  TouchButtonRect(r, "Loadout", "Loadout", {1290, 960}, 100)->AddComponent<InputOpenLoadout>();
  GameObject* slow = TouchButtonRect(r, "Slowmotion", "Slow", {1290, 830}, 100);
  slow->AddComponent<InputSlowmotion>()->image = Indicator(slow);
  TouchButtonRect(r, "Call", "Call", {1160, 960}, 100)->AddComponent<InputCall>();
  TouchButtonRect(r, "SwitchWeapon", "Switch", {1160, 830}, 100)->AddComponent<InputSwitchWeapon>();
  GameObject* squat = TouchButtonRect(r, "Squat", "Crouch", {440, 940}, 100);
  squat->AddComponent<InputSquat>()->active = Indicator(squat);
  GameObject* creep = TouchButtonRect(r, "Creep", "Crawl", {560, 940}, 100);
  creep->AddComponent<InputCreep>()->active = Indicator(creep);
  GameObject* prone = TouchButtonRect(r, "Prone", "Prone", {680, 940}, 100);
  prone->AddComponent<InputProne>()->active = Indicator(prone);
  GameObject* run = TouchButtonRect(r, "Run", "Run", {200, 560}, 100);
  auto* runButton = run->AddComponent<InputRun>();
  runButton->img_active = Indicator(run);

  // Vehicle and view buttons; the root shows them as the player's situation asks.
  GameObject* use = TouchButtonRect(r, "Use", "", {1290, 700}, 100);
  use->AddComponent<InputUse>();
  GameObject* tps = TouchButtonRect(r, "Tps", "3rd", {1160, 700}, 100);
  tps->AddComponent<InputTps>();
  Button* seat = ClickButton(r, "SwitchSeat", "Seat", {1030, 700}, {110, 60});
  Button* carswitch = ClickButton(r, "CarSwitch", "Seat", {1030, 580}, {110, 60});
  Button* carout = ClickButton(r, "CarOut", "", {1160, 580}, {110, 60});

  // Auto fire, sensitivity, settings, network error and the FPS read-out along the top.
  RectTransform* autoShot = MakeTopLeftRect("AutoShot", r, {960, 20}, {260, 50});
  Toggle* autoToggle = AddCheckToggle(MakeTopLeftRect("Toggle", autoShot, {0, 7}, {36, 36}), BUTTON, ACTIVE);
  autoToggle->SetIsOnWithoutNotify(false);
  AddLabel(MakeTopLeftRect("Label", autoShot, {46, 0}, {210, 50}), "", 20, TextAnchor::MiddleLeft);
  RectTransform* autoOn = MakeTopLeftRect("On", autoShot, {230, 15}, {20, 20});
  AddImage(autoOn, ACTIVE)->raycastTarget = false;
  // Lies exactly over the On marker, so which one is seen depends on which object is active; with
  // both active, this later one draws over the other.
  RectTransform* autoOff = MakeTopLeftRect("Off", autoShot, {230, 15}, {20, 20});
  AddImage(autoOff, BUTTON)->raycastTarget = false;
  Button* openSlider = ClickButton(r, "OpenSlider", "Aim speed", {1260, 20}, {200, 50});
  // Fills the same rectangle as OpenSlider and lies above it, so while both are active a tap there
  // closes.
  Button* closeSlider = ClickButton(r, "CloseSlider", "Close", {1260, 20}, {200, 50});
  RectTransform* sensitivity = MakeTopLeftRect("Sensitivity", r, {700, 37}, {240, 16});
  AddLabel(MakeTopLeftRect("Sensitivity Label", r, {560, 25}, {130, 40}), "Sensitivity", 20, TextAnchor::MiddleRight);
  Slider* sliddd = AddTrackSlider(sensitivity, BUTTON, ACTIVE, 0.1f, 3.0f, false);
  sliddd->SetValueWithoutNotify(1.0f);
  Button* settings = ClickButton(r, "Settings", "Settings", {1700, 100}, {180, 50});
  Button* neterr = ClickButton(r, "NetError", "Network error", {760, 480}, {400, 80});
  Text* fpsText = AddLabel(MakeTopLeftRect("FPS", r, {20, 20}, {200, 40}), "", 20, TextAnchor::MiddleLeft);

  BuildCheatPanel(r);

  auto* cr = root->AddComponent<InputCancasRoot>();
  cr->switchSeatButton = seat->gameObject();
  cr->tpsButton = tps;
  cr->useButton = use;
  cr->close_slider = closeSlider->gameObject();
  cr->open_slider = openSlider->gameObject();
  cr->slider = modifier->gameObject();
  cr->neterr = neterr->gameObject();
  cr->carout = carout->gameObject();
  cr->carswitch = carswitch->gameObject();
  // autoShotTxt and autoShotSuport are the same row object, so hiding either one also hides the
  // toggle, the label and both markers.
  cr->autoShotTxt = autoShot->gameObject();
  cr->autoShotToggle = autoToggle->gameObject();
  cr->autoShotSuport = autoShot->gameObject();
  cr->autoShotImage = autoOn->gameObject();
  cr->autoShotOffImage = autoOff->gameObject();
  cr->sliddd = sliddd;
  cr->clientStatus = fpsText;
  Ref<InputCancasRoot> self(cr);
  OnClick(seat, self, [](InputCancasRoot& c) { c.ClickSwitchSeat(); });
  OnClick(carswitch, self, [](InputCancasRoot& c) { c.ClickSwitchSeat(); });
  OnClick(carout, self, [](InputCancasRoot& c) { c.ClickTakeCar(); });
  OnClick(settings, self, [](InputCancasRoot& c) { c.OpenSettings(); });
  OnClick(neterr, self, [](InputCancasRoot& c) { c.OnClickNeterror(); });
  OnClick(openSlider, self, [](InputCancasRoot& c) { c.ShowSliderPanel(true); });
  OnClick(closeSlider, self, [](InputCancasRoot& c) { c.ShowSliderPanel(false); });
  // The new value is dropped: the handler takes no argument, and the root has the toggle's object
  // to read the state from.
  autoToggle->onValueChanged.AddListener([self](bool) {
    if (InputCancasRoot* c = self.get()) c->OnEnableAutoShotChanged();
  });
  sliddd->onValueChanged.AddListener([self](float) {
    if (InputCancasRoot* c = self.get()) c->ChangeSensitivity();
  });

  root->SetActive(true);
  return cr;
}

}  // namespace fp
