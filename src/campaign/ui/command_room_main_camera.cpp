/*
 * Runs the room's single camera in two steps: Update turns the pointer into hover and clicks, and
 * LateUpdate places the camera at the active viewpoint. A click may activate another viewpoint,
 * which also hands its clickable groups to ClickableManager, and the transition timer then decides
 * whether LateUpdate blends or follows. The static methods work on the singleton instance, so its
 * Awake must have run first.
 */
#include "campaign/ui/command_room_main_camera.h"

#include <algorithm>

#include "campaign/campaign_base.h"
#include "campaign/ui/clickable_manager.h"
#include "campaign/ui/command_room_camera.h"
#include "campaign/ui/command_room_clickable.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/ray.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

namespace fp {

void CommandRoomMainCamera::Awake() {
  // This override hides the base version, so it has to be called explicitly.
  SingletonComponent::Awake();
  camera = GetComponent<Camera>();
}

void CommandRoomMainCamera::Start() { StartRoutine(ActivateDefaultAtEndOfFirstFrame()); }

Routine CommandRoomMainCamera::ActivateDefaultAtEndOfFirstFrame() {
  // Until a viewpoint is active, LateUpdate leaves the camera where it stands and every group
  // counts as shown.
  co_await Wait::EndOfFrame();
  if (defaultTarget) ActivateTargetWithoutTransition(defaultTarget.get());
}

void CommandRoomMainCamera::TransitionToTarget(CommandRoomCamera* target) {
  if (!target) return;
  ActivateTarget(target);
  // Taken from the camera's present pose, not the old viewpoint's, so a new flight begun during
  // another starts without a jump.
  transitionStartPosition = transform()->position();
  transitionStartRotation = transform()->rotation();
  if (Camera* c = camera.get()) transitionStartFieldOfView = c->fieldOfView;
  transitionTimer.Start();
}

void CommandRoomMainCamera::GoBack() {
  CommandRoomCamera* current = activeTarget.get();
  if (current && current->backTarget) TransitionToTarget(current->backTarget.get());
}

void CommandRoomMainCamera::ActivateTarget(CommandRoomCamera* target) {
  CommandRoomMainCamera* self = instance.get();
  if (!self || !target) return;
  // The old viewpoint is switched off first, so activating the current one again still ends with
  // it active.
  if (CommandRoomCamera* old = self->activeTarget.get()) old->isActive = false;
  self->activeTarget = target;
  // Runs while the target is still inactive; the pan viewpoint uses it to choose its starting
  // offset.
  target->OnActivated();
  target->isActive = true;
  ClickableManager::OnClickableGroupsChanged(target->clickableGroups);
}

bool CommandRoomMainCamera::IsGroupShownByTarget(int group) {
  const CommandRoomMainCamera* self = instance.get();
  const CommandRoomCamera* current = self ? self->activeTarget.get() : nullptr;
  if (!current) return true;
  return std::find(current->clickableGroups.begin(), current->clickableGroups.end(), group) != current->clickableGroups.end();
}

bool CommandRoomMainCamera::IsTransitioning() {
  const CommandRoomMainCamera* self = instance.get();
  return self && !self->transitionTimer.TrueDone();
}

void CommandRoomMainCamera::Update() {
  Camera* cam = camera.get();
  if (!cam) return;
  const Ray ray = cam->ScreenPointToRay(Input::mousePosition());
  EventSystem* events = EventSystem::current();
  const bool overUi = events && events->IsPointerOverGameObject();
  const bool flying = IsTransitioning();

  bool validHit = false;
  bool inGroup = false;
  if (!overUi && !isLocked && !flying) {
    RaycastHit hit;
    // The mask also includes layer 0, so an ordinary object in front blocks the clickable behind
    // it; such a hit is not valid.
    if (Physics::Raycast(ray, hit, RAY_LENGTH, RAY_LAYER_MASK) && hit.collider &&
        hit.collider->gameObject()->layer() == CommandRoomClickable::LAYER) {
      validHit = true;
      // Kept for the pan viewpoint, which opens towards this point.
      hoverRayPoint = hit.point;
      CommandRoomClickable* clickable = hit.collider->gameObject()->GetComponentInParent<CommandRoomClickable>();
      inGroup = clickable && IsGroupShownByTarget(clickable->clickableGroup);
      if (clickable && clickable != hoveredClickable.get()) {
        // The old clickable's hover ends before the new one's begins, so two are never hovered
        // together.
        if (CommandRoomClickable* old = hoveredClickable.get()) old->OnEndHover();
        hoveredClickable = clickable;
        clickable->OnStartHover();
      }
    }
  }
  // Also ends the hover when the pointer is over the UI, the camera is locked or a flight is under
  // way, since no ray is cast then. A clickable whose group the viewpoint does not show is
  // released here in the same frame.
  if ((!validHit || !inGroup) && hoveredClickable) {
    CommandRoomClickable* old = hoveredClickable.get();
    // Cleared before the call, so OnEndHover already sees no hovered clickable.
    hoveredClickable.reset();
    old->OnEndHover();
  }
  if (flying || overUi) return;

  if (CommandRoomClickable* hovered = hoveredClickable.get()) {
    if (Input::GetMouseButtonDown(0)) hovered->OnClick();
    else if (Input::GetMouseButtonDown(1)) hovered->OnRightClick();
  } else if (Input::GetMouseButtonDown(1)) {
    CampaignBase* board = CampaignBase::instance.get();
    // The board is asked first, and a true answer means it used the click and the camera stays.
    if (!board || !board->OnNothingRightClicked()) GoBack();
  }
}

void CommandRoomMainCamera::LateUpdate() {
  CommandRoomCamera* target = activeTarget.get();
  if (!target) return;
  Camera* cam = camera.get();
  Transform* viewpoint = target->transform();
  if (transitionTimer.TrueDone()) {
    // Copied every frame, so the camera keeps up with a panning or swivelling viewpoint.
    transform()->SetPositionAndRotation(viewpoint->position(), viewpoint->rotation());
    if (cam) cam->fieldOfView = target->fieldOfView;
    return;
  }
  // Eases both ends of the flight: a ratio of 0.25 becomes about 0.16 and 0.5 stays 0.5.
  const float t = Mathf::SmoothStep(0.0f, 1.0f, transitionTimer.Ratio());
  // The end pose is read afresh each frame, so the flight lands correctly even if the viewpoint
  // moves meanwhile.
  transform()->SetPositionAndRotation(Vector3::Lerp(transitionStartPosition, viewpoint->position(), t),
                                      Quaternion::Slerp(transitionStartRotation, viewpoint->rotation(), t));
  if (cam) cam->fieldOfView = Mathf::Lerp(transitionStartFieldOfView, target->fieldOfView, t);
}

}  // namespace fp
