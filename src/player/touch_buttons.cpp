/*
 * Turns pointer events into flags that the static queries read. Momentary buttons set a flag on
 * press, while run, stance and aim flip theirs on press and ignore the release. Stance buttons
 * reach each other through their `ins` references to end a conflicting stance. Fire and aim keep
 * their state in static members shared by all instances, so the run's reset clears these
 * explicitly.
 */
#include "player/touch_buttons.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/run_reset.h"
#include "engine/scene/scene.h"
#include "player/input_aimer_aixs.h"

namespace fp {
namespace {

void Show(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}

// Shows or hides the child "ZhanLi" of a stance button by its flag, then flips the flag.
void FlipStandingImage(Component& button, bool& flag) {
  // The child takes the flag's old value: starting from false, the first call hides it and the
  // second shows it.
  if (Transform* child = button.transform()->Find("ZhanLi")) child->gameObject()->SetActive(flag);
  flag = !flag;
}

}  // namespace

void TouchAdvertHook(bool& settingOk) {
  // The hook asks the advert service only while it has not answered yes and the game's
  // configuration names a switch; neither exists here, so the answer stays as it was.
  (void)settingOk;
}

void InputJump::PointerDown() {
  TouchAdvertHook(setting_ok);
  pressedFlag = true;
}

void InputKick::PointerDown() {
  TouchAdvertHook(setting_ok);
  pressedFlag = true;
}

void InputTps::PointerDown() {
  TouchAdvertHook(setting_ok);
  pressedFlag = true;
}

void InputUse::PointerDown() {
  TouchAdvertHook(setting_ok);
  pressedFlag = true;
}

void InputSlowmotion::PointerDown() {
  // The indicator flips on each press, while the flag set below is consumed by the first query
  // that reads it.
  if (GameObject* g = image.get()) g->SetActive(!g->activeSelf());
  pressedFlag = true;
}

void InputSlowmotion::OnDisable() {
  pressedFlag = false;
  Show(image, false);
}

// ---- Run ----

void InputRun::PointerDown() {
  TouchAdvertHook(setting_ok);
  isPressed = !isPressed;
  // The mirror receives the value directly; calling its PointerDown would flip its own state
  // instead. The self test covers a button that names itself.
  if (InputRun* mirror = runUI.get(); mirror && mirror != this) mirror->isPressed = isPressed;
  ShowImages();
}

void InputRun::ForceEndStare() {
  isPressed = false;
  ShowImages();
}

void InputRun::ShowImages() {
  Show(img_active, isPressed);
  Show(img_active2, isPressed);
  Show(img_no_active, !isPressed);
  Show(img_no_active2, !isPressed);
}

// ---- Stances ----

void InputSquat::PointerDown() {
  // Flipped here and kept on release, because PointerUp is overridden to do nothing.
  pressedFlag = !pressedFlag;
  // Only switching on ends the crawl; switching crouch off leaves the other stance alone. ForceEnd
  // does not call back, so the two buttons cannot loop.
  if (pressedFlag)
    if (InputCreep* c = InputCreep::ins.get()) c->ForceEnd();
  RefreshIndicator();
}

void InputSquat::OnDisable() {
  pressedFlag = false;
  ForceEnd();
}

void InputSquat::ForceEnd() {
  pressedFlag = false;
  RefreshIndicator();
}

void InputSquat::ChangeImage() { FlipStandingImage(*this, imageFlag); }
void InputSquat::RefreshIndicator() { Show(active, pressedFlag); }

void InputCreep::PointerDown() {
  pressedFlag = !pressedFlag;
  if (pressedFlag)
    if (InputSquat* s = InputSquat::ins.get()) s->ForceEnd();
  RefreshIndicator();
}

void InputCreep::ForceEnd() {
  pressedFlag = false;
  RefreshIndicator();
}

void InputCreep::RefreshIndicator() { Show(active, pressedFlag); }

void InputProne::PointerDown() {
  pressedFlag = !pressedFlag;
  // Crouch is not touched here, so prone and crouch flags can both be set.
  if (pressedFlag)
    if (InputCreep* c = InputCreep::ins.get()) c->ForceEnd();
  RefreshIndicator();
}

void InputProne::ForceEnd() {
  pressedFlag = false;
  RefreshIndicator();
}

void InputProne::ChangeImage() { FlipStandingImage(*this, imageFlag); }
void InputProne::RefreshIndicator() { Show(active, pressedFlag); }

// ---- Aim toggle ----

void InputFireStare::Awake() {
  TouchButton::Awake();
  // The listener holds a Ref and resolves it on each call, so it does nothing once the button no
  // longer resolves.
  Ref<InputFireStare> self(this);
  sceneListener_ = SceneManager::sceneLoaded().AddListener([self](Scene*, LoadSceneMode) {
    if (InputFireStare* b = self.get()) b->setting_ok = false;
  });
}

void InputFireStare::OnDestroy() {
  // The initial -1 means no listener was added, as when Awake never ran; restoring it prevents a
  // second removal.
  if (sceneListener_ >= 0) SceneManager::sceneLoaded().RemoveListener(sceneListener_);
  sceneListener_ = -1;
  TouchButton::OnDestroy();
}

void InputFireStare::PointerDown() {
  TouchAdvertHook(setting_ok);
  isPressed = !isPressed;
}

// ---- Fire ----

void InputFire::PointerDown() {
  pressedFlag = true;
  // Remembers which button owns the shared flag, for the test in PointerUp.
  lastPressed = this;
  isPressed = true;
  // Firing while running stops the run, as a press of the run toggle does.
  if (InputRun::IsPressed()) InputRun::ins->PointerDown();
}

void InputFire::PointerUp() {
  pressedFlag = false;
  // Only the latest button pressed may end the fire: press A, press B, release A and firing goes
  // on; releasing B stops it.
  if (lastPressed.get() == this) isPressed = false;
}

void InputFire::OnPointerDown(PointerEventData& e) {
  // The fire state is updated before the aim area sees the event, and firing works without an aim
  // area.
  PointerDown();
  if (InputAimerAixs* a = m_pInputAimerAixs.get()) a->OnPointerDown(e);
}

void InputFire::OnPointerUp(PointerEventData& e) {
  PointerUp();
  if (InputAimerAixs* a = m_pInputAimerAixs.get()) a->OnPointerUp(e);
}

void InputFire::OnDrag(PointerEventData& e) {
  // Dragging only aims; the fire flags stay as the press left them.
  if (InputAimerAixs* a = m_pInputAimerAixs.get()) a->OnDrag(e);
}

void InputFire::OnDisable() {
  pressedFlag = false;
  // Clears the shared flag whichever button was pressed last, so disabling any fire button stops
  // the fire.
  isPressed = false;
}

namespace {
// The run's reset lets go of the touch buttons.
const bool kTouchButtonsReset = RunReset::Add("TouchButtons", [] {
  // Static flags outlive the button objects, so a held fire or aim would otherwise carry over into
  // the next run.
  InputFireStare::isPressed = false;
  InputFire::isPressed = false;
  InputFire::lastPressed.reset();
});
}  // namespace

}  // namespace fp
