/*
 * Creates title-screen panels, a notice line and a dialog from named templates and hangs them
 * under one cached UI root. Each is built on first request and kept for reuse, so closing a panel
 * only deactivates it and a finished notice is only moved out of the canvas. Update drives the
 * notice alone. A missing template is logged and the request dropped, so a later request tries
 * again.
 */
#include "frontend/menus/ui_manager.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "frontend/menus/dialog.h"
#include "player/input_cancas_root.h"

namespace fp {

namespace {

// Puts a copy under `parent` with the template's scale, size and anchored position.
void PlaceUnder(GameObject* go, const GameObject* original, Transform* parent) {
  Transform* t = go->transform();
  // Without a template the copy keeps its own scale. The scale is read before the parent changes
  // and written back afterwards.
  Vector3 scale = original ? original->transform()->localScale() : t->localScale();
  t->SetParent(parent, false);
  t->SetLocalScale(scale);
  auto* rect = dynamic_cast<RectTransform*>(t);
  auto* from = original ? dynamic_cast<RectTransform*>(original->transform()) : nullptr;
  if (rect && from) {
    rect->SetSizeDelta(from->sizeDelta());
    rect->SetAnchoredPosition(from->anchoredPosition());
  }
  // Depth is set to 0 last, once the anchored position has settled x and y.
  Vector3 p = t->localPosition();
  t->SetLocalPosition({p.x, p.y, 0.0f});
}

// Returns null after logging when there is no such template, so callers must check before placing
// the copy.
GameObject* InstantiateResource(const std::string& name) {
  GameObject* original = TemplateLibrary::Find(name);
  if (!original) {
    Log::Error("UI resource \"" + name + "\" is missing");
    return nullptr;
  }
  return Instantiate(original, Vector3::zero(), Quaternion::identity());
}

}  // namespace

void UIManager::Awake() {
  // The check comes before the base Awake, so a second manager destroys its object and returns
  // while the first stays the instance.
  if (UIManager* first = instance_.get(); first && first != this) {
    Object::Destroy(gameObject());
    return;
  }
  SingletonComponent::Awake();
  if (!transform()->parent()) SceneManager::DontDestroyOnLoad(gameObject());
}

Transform* UIManager::GetUIRoot() {
  // The first root found stays in use while its reference holds, even if the touch canvas is
  // deactivated later. With neither canvas present the result is null.
  if (Transform* root = uiRoot.get()) return root;
  InputCancasRoot* touch = InputCancasRoot::ins.get();
  if (touch && touch->gameObject()->activeInHierarchy()) {
    uiRoot = touch->transform();
  } else if (GameObject* canvas = GameObject::Find("Canvas")) {
    uiRoot = canvas->transform();
  }
  return uiRoot.get();
}

void UIManager::ShowSignalSurface(UIType kind, const std::vector<std::any>& args) {
  auto it = m_pActiveUI.find(kind);
  UIBase* panel = it == m_pActiveUI.end() ? nullptr : it->second.get();
  // A panel that is already open ignores the request, new arguments included.
  if (panel && panel->gameObject()->activeSelf()) return;
  // An entry whose reference has become empty counts as no panel, and a new copy takes its place
  // in the map.
  if (!panel) {
    std::string name = std::string(RESOURCE_FOLDER) + UITypeName(kind);
    GameObject* go = InstantiateResource(name);
    if (!go) return;
    PlaceUnder(go, TemplateLibrary::Find(name), GetUIRoot());
    panel = go->GetComponent<UIBase>();
    if (!panel) {
      Log::Error("UI resource \"" + name + "\" has no panel component");
      Object::Destroy(go);
      return;
    }
    // The kind is written into the panel because DisablePanel later hides by that value; it must
    // match the map key.
    panel->m_eUIType = kind;
    m_pActiveUI[kind] = panel;
  }
  // Activation comes before InitArgs, so the opening animation starts on an active object. This
  // also serves a hidden panel that is shown again.
  panel->gameObject()->SetActive(true);
  panel->InitArgs(args);
}

void UIManager::HideSingleSurface(UIType kind) {
  auto it = m_pActiveUI.find(kind);
  if (it == m_pActiveUI.end()) return;
  if (UIBase* panel = it->second.get()) panel->gameObject()->SetActive(false);
}

void UIManager::PlayAudio(ESoundType sound) {
  if (!m_pUIAudioSource)
    if (Transform* root = GetUIRoot()) m_pUIAudioSource = root->gameObject()->GetComponent<AudioSource>();
  AudioSource* source = m_pUIAudioSource.get();
  if (!source || sound != ESoundType::ButtonClick) return;
  if (!m_pButtonDownSound && !buttonDownSoundName.empty()) m_pButtonDownSound = ClipLibrary::Get(buttonDownSoundName);
  source->clip = m_pButtonDownSound;
  source->loop = false;
  source->Play();
}

void UIManager::ShowFlowText(const std::string& text, bool useColour) {
  if (!flowText) flowText = InstantiateResource(FLOW_TEXT_RESOURCE);
  GameObject* go = flowText.get();
  if (!go) return;
  if (Text* label = go->GetComponentInChildren<Text>(true)) {
    label->SetText(text);
    label->SetColor(useColour ? flowTextColour : Color::white());
  }
  // Update leaves a finished notice under the manager, so each call must bring it back under the
  // root. The next two lines then override the template's position and scale, leaving only its
  // size.
  PlaceUnder(go, TemplateLibrary::Find(FLOW_TEXT_RESOURCE), GetUIRoot());
  go->transform()->SetLocalPosition(Vector3::zero());
  go->transform()->SetLocalScale(Vector3::one());
  // A notice shown while another is still rising replaces its text and starts again from the
  // centre with the full time.
  flowTextTime = FLOW_TEXT_SECONDS;
  flowTextMoving = true;
}

void UIManager::ShowFlowTextWithColor(const std::string& text, const Color& colour) {
  flowTextColour = colour;
  ShowFlowText(text, true);
}

void UIManager::Update() {
  if (!flowTextMoving) return;
  GameObject* go = flowText.get();
  if (!go) {
    flowTextMoving = false;
    return;
  }
  // The time is tested before it is reduced, so the last step can overshoot. With frames of 0.3 s
  // the notice moves four times, at 1.0, 0.7, 0.4 and 0.1 s left, and rises 48 units; the fifth
  // frame ends it.
  if (flowTextTime > 0.0f) {
    float dt = Time::deltaTime();
    go->transform()->SetLocalPosition(go->transform()->localPosition() + Vector3(0.0f, FLOW_TEXT_SPEED * dt, 0.0f));
    flowTextTime -= dt;
  } else {
    flowTextMoving = false;
    // Outside the canvas it is no longer drawn.
    go->transform()->SetParent(transform(), false);
  }
}

void UIManager::ShowDialog(const std::string& content, std::function<void()> yes, std::function<void()> no) {
  if (!dialog) {
    if (GameObject* go = InstantiateResource(DIALOG_RESOURCE)) {
      dialog = go->GetComponent<title::Dialog>();
      if (!dialog) {
        Log::Error(std::string("UI resource \"") + DIALOG_RESOURCE + "\" has no dialog component");
        Object::Destroy(go);
      }
    }
  }
  title::Dialog* box = dialog.get();
  if (!box) return;
  box->gameObject()->SetActive(true);
  box->PlayState("Enable");
  // This must be read before `no` is moved into the dialog. With a `no` callback the yes and no
  // buttons show; without one only the confirm button does.
  bool asks = static_cast<bool>(no);
  // Without a `yes` callback, the stored answer just closes the dialog.
  if (!yes) yes = [box] { box->OnClose(); };
  box->m_pYes = std::move(yes);
  box->m_pNo = std::move(no);
  if (Button* b = box->m_pYesButton.get()) b->gameObject()->SetActive(asks);
  if (Button* b = box->m_pNoButton.get()) b->gameObject()->SetActive(asks);
  if (Button* b = box->m_pConfirmButton.get()) b->gameObject()->SetActive(!asks);
  if (Text* t = box->m_pContentText.get()) t->SetText(content);
  PlaceUnder(box->gameObject(), TemplateLibrary::Find(DIALOG_RESOURCE), GetUIRoot());
  box->PlayState("Enable");
}

void UIManager::HideDialog() {
  if (title::Dialog* box = dialog.get()) box->OnClose();
}

}  // namespace fp
