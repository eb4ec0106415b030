/*
 * Ties the touch canvas to the current scene and to the player's taps. Start registers a
 * scene-loaded listener that runs ResetTouchCanvasForScene, Update refreshes the use prompt and
 * the frame counter, and the remaining handlers react to buttons or to calls from elsewhere.
 * Visibility and text changes go through Show and SetLabel, which skip unset references, so a
 * canvas lacking some widgets still works. Code that changes IsAutoShot has to call
 * RefreshAutoShotLabel before the change is seen.
 */
#include "player/input_cancas_root.h"

#include <charconv>
#include <exception>

#include "core/global_cache.h"
#include "core/options.h"
#include "core/quality_level_settings.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "core/multi_lang_const.h"
#include "player/input_jump.h"
#include "player/input_run.h"

namespace fp {
namespace {

// Bit 11 alone (1 << 11 = 2048), so the mask and USE_LAYER must change together.
constexpr int USE_RAY_MASK = 2048;
constexpr int USE_LAYER = 11;
constexpr float USE_RAY_LENGTH = 3.0f;
constexpr const char* ENTER_TEXT = "上车";
constexpr const char* EXIT_TEXT = "下车";

void Show(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}

void SetLabel(const Ref<GameObject>& g, const std::string& text) {
  if (GameObject* o = g.get())
    if (Text* t = o->GetComponentInChildren<Text>(true)) t->SetText(text);
}

// The shortest text that reads back as the same float ("30", "29.5").
std::string FloatText(float v) {
  // The shortest form of a float needs at most 15 characters, as in "-1.1754944e-38", so the
  // buffer can't overflow and the error code isn't checked.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

bool InputCancasRoot::IsFullScreenType(int type) {
  // Only an exact match counts: 102 is accepted, 103 is not.
  for (int t : {102, 202, 302, 402, 601, 702, 501})
    if (t == type) return true;
  return false;
}

void InputCancasRoot::Awake() {
  SingletonComponent::Awake();
  // A second root stops here and leaves its slider panel as it was.
  if (Instance() != this) return;
  if (close_slider && open_slider && slider) ShowSliderPanel(false);
}

void InputCancasRoot::ShowSliderPanel(bool open) {
  Show(close_slider, open);
  Show(open_slider, !open);
  Show(slider, open);
}

void InputCancasRoot::Start() {
  if (GameObject* s = GameObject::Find("SliderModifier")) slider = s;
  QualityLevelSettings::CheckAutoQualitySettings();
  if (!gameObject()->transform()->parent()) SceneManager::DontDestroyOnLoad(gameObject());
  // The listener holds a Ref and tests it instead of capturing this, so a load arriving after the
  // root is gone does nothing.
  Ref<InputCancasRoot> self(this);
  sceneListener_ = SceneManager::sceneLoaded().AddListener([self](Scene* scene, LoadSceneMode) {
    if (InputCancasRoot* r = self.get()) r->ResetTouchCanvasForScene(scene);
  });
  hasAddedCallback = true;
  // The canvas starts hidden; ResetTouchCanvasForScene shows it when a match scene loads.
  SetCanvasShown(false);
  Show(carswitch, false);
  Show(carout, false);
  ShowSliderPanel(true);
  RefreshAutoShotLabel();
  Show(autoShotSuport, false);
  Show(neterr, false);
  gameObject()->SetActive(true);
}

void InputCancasRoot::OnDestroy() {
  // Listener ids start at 0, so -1 stands for "none" and keeps a second call from removing
  // anything.
  if (sceneListener_ >= 0) SceneManager::sceneLoaded().RemoveListener(sceneListener_);
  sceneListener_ = -1;
  SingletonComponent::OnDestroy();
}

void InputCancasRoot::SetCanvasShown(bool shown) {
  if (Canvas* c = GetComponent<Canvas>()) c->SetEnabled(shown);
  if (GraphicRaycaster* r = GetComponent<GraphicRaycaster>()) r->SetEnabled(shown);
}

// Goes by the Canvas alone, without asking the raycaster; an object with no Canvas counts as
// hidden.
bool InputCancasRoot::IsCanvasShown() const {
  Canvas* c = GetComponent<Canvas>();
  return c && c->enabled();
}

void InputCancasRoot::ResetTouchCanvasForScene(Scene* scene) {
  try {
    // A failed cache clean is logged and the reset goes on, since the flags, time scale and canvas
    // below must be set for the new scene anyway.
    GlobalCache::CleanWhenLevelChanged();
  } catch (const std::exception& e) {
    Log::Warning(std::string("Touch controls: cleaning the level cache failed: ") + e.what());
  }
  lastOpShowAD = false;
  hasWatchAutoShotAD = false;
  IsAutoShot = false;
  // No advert can be showing in this game, so there is none to close here.
  Time::SetTimeScale(1.0f);
  // Build indices 0 and 1 are menus and 2 is the first match scene; a null scene is treated as a
  // menu.
  if (!scene || scene->buildIndex() < 2) {
    SetCanvasShown(false);
    lastBattleTime = 0.0f;
  } else {
    SetCanvasShown(true);
    lastBattleTime = Time::time();
    // Relies on IsAutoShot having been cleared above, so that a new match starts with the manual
    // label.
    RefreshAutoShotLabel();
  }
  TouchAdvertHook(setting_ok);
  if (InputRun* r = InputRun::ins.get()) r->isPressed = false;
  InputJump::SetIsPressed(false);
  setting_ok = false;
}

void InputCancasRoot::Update() {
  UpdateUseButtons();
  UpdateFps();
}

void InputCancasRoot::UpdateUseButtons() {
  // The actor has no seats yet, so the player is never seated here.
  const bool seated = false;
  bool hit = false;
  if (Camera* cam = Camera::main()) {
    RaycastHit h;
    Transform* ct = cam->transform();
    // The mask already limits the ray to one layer; the collider is tested before its object is
    // read.
    if (Physics::Raycast(ct->position(), ct->forward(), h, USE_RAY_LENGTH, USE_RAY_MASK) && h.collider)
      hit = h.collider->gameObject()->layer() == USE_LAYER;
  }
  Show(useButton, hit || seated);
  Show(switchSeatButton, seated);
  Show(tpsButton, seated);
  SetLabel(useButton, multiLangConst::GetValue(seated ? EXIT_TEXT : ENTER_TEXT));
}

void InputCancasRoot::UpdateFps() {
  t += Time::deltaTime();
  fps += 1.0f;
  // Frames are counted over just more than two seconds and halved: 61 frames read "FPS:30.5". Both
  // counters then restart from zero.
  if (t > 2.0f) {
    t = 0.0f;
    if (Text* s = clientStatus.get()) s->SetText("FPS:" + FloatText(fps * 0.5f));
    fps = 0.0f;
  }
}

void InputCancasRoot::RefreshAutoShotLabel() {
  SetLabel(autoShotTxt, multiLangConst::GetValue(IsAutoShot ? "自动射击" : "手动射击"));
  Show(autoShotImage, IsAutoShot);
  Show(autoShotOffImage, !IsAutoShot);
}

void InputCancasRoot::ChangeSensitivity() {
  if (Slider* s = sliddd.get()) Options::SetSlider(OptionSlider::Id::MouseSensitivity, s->value());
}

void InputCancasRoot::OpenSettings() {
  TouchAdvertHook(setting_ok);
  // The options screen stands in for the in-match menu; no advert follows it in this game.
  Options::Show();
}

void InputCancasRoot::OnEnableAutoShotChanged() {
  IsAutoShot = !IsAutoShot;
  RefreshAutoShotLabel();
}

void InputCancasRoot::OnClickNeterror() {
  // Hidden before the load because this canvas can outlive the scene change and would carry the
  // notice along.
  Show(neterr, false);
  SceneManager::LoadScene("GameLogin");
}

void InputCancasRoot::ShowNeterr() { Show(neterr, true); }

void InputCancasRoot::ResetEnv() { Time::SetTimeScale(1.0f); }

void InputCancasRoot::IsSeat() {
  Show(carswitch, true);
  Show(carout, true);
  SetLabel(carout, multiLangConst::GetValue(EXIT_TEXT));
}

void InputCancasRoot::IsNotSeat() {
  Show(carswitch, false);
  Show(carout, false);
}

// The carout object serves both ways, labelled for entering here and for leaving in IsSeat, so
// each of them sets the text again.
void InputCancasRoot::IsInCarRange(bool inRange) {
  Show(carswitch, false);
  Show(carout, inRange);
  if (inRange) SetLabel(carout, multiLangConst::GetValue(ENTER_TEXT));
}

void InputCancasRoot::OnAdComplete(int type) {
  Log::Info("AD: OnComplete InputCanvas" + std::to_string(type) + " start play ad");
  // Auto fire is granted only if a full-screen kind finishes while lastOpShowAD is set; otherwise
  // the call just logs.
  if (IsFullScreenType(type) && lastOpShowAD) {
    hasWatchAutoShotAD = true;
    IsAutoShot = true;
    RefreshAutoShotLabel();
  }
}

void InputCancasRoot::SetHasWatchAutoShotAD() {
  // With no advert image assigned, even hasWatchAutoShotAD stays unchanged.
  if (!imgAdAutoFire) return;
  hasWatchAutoShotAD = true;
  Show(imgAdAutoFire, false);
  RefreshAutoShotLabel();
}

}  // namespace fp
