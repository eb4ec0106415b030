/*
 * Carries pointer events from the main camera to room objects, which react by showing a hover
 * object, flying to a viewpoint or calling named operations. Awake must collect the colliders
 * before Start registers the clickable, since registration switches them on or off straight away.
 * Hover start and end bracket a timer that Update polls for the delayed hover-stay.
 */
#include "campaign/ui/command_room_clickable.h"

#include "campaign/ui/clickable_manager.h"
#include "campaign/ui/command_room_camera.h"
#include "campaign/ui/command_room_main_camera.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/runtime/log.h"

namespace fp {

void CommandRoomClickable::Awake() {
  if (GameObject* go = hoverActivate.get()) go->SetActive(false);
  clickableColliders.clear();
  for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true)) {
    clickableColliders.emplace_back(c);
    // The main camera accepts hits only on this layer, so each collider's own object has to be on
    // it.
    c->gameObject()->SetLayer(LAYER);
  }
}

void CommandRoomClickable::Start() { ClickableManager::RegisterClickable(this); }

void CommandRoomClickable::Update() {
  if (!hoverStayFired && userIsHovering && hoverStayTimer.TrueDone()) {
    // Set before the call, so the hover-stay is raised once until the next hover start clears it.
    hoverStayFired = true;
    OnHoverStay();
  }
}

void CommandRoomClickable::OnStartHover() {
  if (GameObject* go = hoverActivate.get()) go->SetActive(true);
  userIsHovering = true;
  hoverStayFired = false;
  hoverStayTimer.Start();
}

void CommandRoomClickable::OnEndHover() {
  if (GameObject* go = hoverActivate.get()) go->SetActive(false);
  // Enough to stop a pending hover-stay, as Update tests it; the timer can be left running.
  userIsHovering = false;
}

void CommandRoomClickable::SetCollidersEnabled(bool on) {
  for (const Ref<Collider>& c : clickableColliders)
    if (Collider* collider = c.get()) collider->SetEnabled(on);
}

void CommandRoomClickableCameraTarget::OnClick() {
  if (CommandRoomMainCamera* main = CommandRoomMainCamera::instance.get(); main && target) main->TransitionToTarget(target.get());
}

bool ClickAction::Invoke() const {
  GameObject* go = target.get();
  if (!go) return false;
  // Returns at the first component that has the operation, so later ones with the same name are
  // not called.
  for (const auto& c : go->components())
    if (c->HasInvokable(method)) return c->CallByName(method);
  Log::Warning("Object '" + go->name() + "' has no operation '" + method + "' to call");
  return false;
}

void CommandRoomClickableEvent::OnClick() {
  // Actions run in list order and their results are ignored, so one that fails does not stop the
  // rest.
  for (const ClickAction& a : OnClickEvent) a.Invoke();
}

}  // namespace fp
