/*
 * Takes a single picture of the killer and shows it with a text after the player's death.
 * RenderKillCamera frames the target and draws it into a square texture that Awake links to the
 * on-screen image, while Show sets the texts and starts the timer that LateUpdate turns into a
 * zoom and a spinning splat. The two are separate static calls that work on the one instance. A
 * suicide shows text alone.
 */
#include "frontend/kill_camera.h"

#include <cmath>
#include <utility>
#include <vector>

#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "core/color_scheme.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "core/multi_lang_const.h"
#include "player/fps_actor_controller.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"

namespace fp {

// Half the screen height, raised to a power of two: a height of 1080 gives 540 and then 1024.
int KillCamera::RenderTextureSide(int screenHeight) { return Mathf::NextPowerOfTwo(screenHeight / 2); }

void KillCamera::Awake() {
  SingletonComponent::Awake();
  if (Camera* cam = killCamera.get()) {
    // The target texture is square, so the aspect is fixed at 1 to keep the picture from being
    // stretched.
    cam->SetAspect(1.0f);
    cam->useOcclusionCulling = false;
    const int side = RenderTextureSide(Screen::height());
    renderTexture = RenderTexture::Create(side, side, 24);
    cam->SetTargetTexture(renderTexture);
    // A disabled camera does not draw by itself each frame; RenderKillCamera asks for its one
    // picture with Render.
    cam->SetEnabled(false);
    if (RawImage* img = killcamImage.get()) img->texture = renderTexture;
  }
  SetShown(false, false);
}

// The picture and the splat are never marked as shown without the canvas, whatever the second
// argument says.
void KillCamera::SetShown(bool canvasShown, bool picture) {
  shown = canvasShown;
  pictureShown = canvasShown && picture;
  if (Canvas* c = canvas.get()) c->SetEnabled(canvasShown);
  if (RawImage* img = killcamImage.get()) img->gameObject()->SetActive(pictureShown);
  if (RawImage* img = splatImage.get()) img->gameObject()->SetActive(pictureShown);
}

void KillCamera::HideCanvas() { SetShown(false, false); }

void KillCamera::Show(Actor* killer, const std::string& info) {
  KillCamera* k = instance.get();
  if (!k || !killer) return;
  if (Text* t = k->killerText.get())
    t->SetText(multiLangConst::GetValue("被 ") + killer->gameObject()->name() + multiLangConst::GetValue(" 击败"));
  if (Text* t = k->infoText.get()) t->SetText(info);
  k->SetShown(true, true);
  if (RawImage* splat = k->splatImage.get()) {
    splat->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, Random::Range(0.0f, 360.0f)));
    Color c = Color::Lerp(ColorScheme::TeamColor(killer->team), Color::white(), 0.2f);
    // Set after the blend, because Lerp mixes the alpha as well and would overwrite it.
    c.a = 0.95f;
    splat->SetColor(c);
  }
  k->showAction.Start();
}

void KillCamera::ShowSuicide() {
  KillCamera* k = instance.get();
  if (!k) return;
  if (Text* t = k->killerText.get()) t->SetText(multiLangConst::GetValue("哎呦..."));
  // Shows the canvas without a picture and does not start showAction, as there is nothing to
  // animate.
  k->SetShown(true, false);
}

void KillCamera::LateUpdate() {
  if (showAction.TrueDone()) return;
  const float r = showAction.Ratio();
  // The picture shrinks from 1.5 to 1.0 times its size. It holds until the ratio passes 0.15 and
  // is finished at 0.65; at 0.4, q is 0.5 and the scale 1.375.
  const float q = Mathf::Clamp01(2.0f * r - 0.3f);
  if (RawImage* img = killcamImage.get()) img->transform()->SetLocalScale(Vector3::one() * (1.5f - 0.5f * q * q));
  // The splat starts in the second half: its scale is 0 up to ratio 0.5, 0.25 at 0.75 and 1 at the
  // end. It turns 200 degrees per second until it is full size.
  const float q2 = Mathf::Clamp01(2.0f * r - 1.0f);
  if (RawImage* splat = splatImage.get()) {
    Transform* t = splat->transform();
    if (q2 < 1.0f) t->SetLocalEulerAngles(t->localEulerAngles() + Vector3(0.0f, 0.0f, 200.0f * Time::deltaTime()));
    t->SetLocalScale(Vector3::one() * (q2 * q2));
  }
}

KillCamera::Framing KillCamera::FrameTarget(const Bounds& bounds, const Vector3& playerCenter, bool seatedOrRagdoll,
                                            bool parachuteDeployed, float fieldOfView) {
  const Vector3 v = (bounds.center - playerCenter).normalized();
  const Vector3 g = Vector3(v.x, 0.0f, v.z).normalized();
  // Adding 2.5 parts of the level direction flattens the view: a line from the player falling at
  // 45 degrees becomes one falling at about 12.
  Vector3 w = (v + g * 2.5f).normalized();
  const Vector3 e = bounds.extents;
  const float size = 2.0f * Mathf::Max(e.x, Mathf::Max(e.y, e.z));
  float c = 0.35f * size;
  float h = seatedOrRagdoll ? 0.25f * c : 0.5f * c;
  // For an open parachute the view points steeply upwards, two up for one along, and c is doubled
  // to move the camera further back.
  if (parachuteDeployed) {
    w = Vector3(g.x, 2.0f, g.z).normalized();
    h = 4.0f;
    c = 0.7f * size;
  }
  const float halfFov = 0.5f * fieldOfView * Mathf::Deg2Rad;
  // Dividing by the sine of half the field of view gives the distance at which a sphere of radius
  // c just fits. With size 2, standing and 60 degrees, c is 0.7, the distance 1.4 and the lift 0.2
  // + 0.35.
  const Vector3 position = bounds.center + Vector3(0.0f, 0.1f * size + h, 0.0f) - w * (c / std::sin(halfFov));
  return {position, w};
}

void KillCamera::RenderKillCamera(Actor* killer) {
  KillCamera* k = instance.get();
  Camera* cam = k ? k->killCamera.get() : nullptr;
  if (!cam || !killer) return;
  Weapon* held = killer->activeWeapon.get();
  const bool showWeapon = held && killer->ShouldDistanceCull();
  if (showWeapon) held->Show();
  Transform* target = killer->transform();
  // A killer in a vehicle is shown with the whole vehicle, so drawing and measuring start from its
  // transform.
  if (Seat* seat = killer->seat.get(); seat && seat->vehicle) target = seat->vehicle->transform();
  // Everything drawn of the target goes on the kill camera's layer for the one shot.
  std::vector<std::pair<Ref<GameObject>, int>> layers;
  for (Renderer* r : target->GetComponentsInChildren<Renderer>(true)) {
    GameObject* go = r->gameObject();
    layers.emplace_back(Ref<GameObject>(go), go->layer());
    go->SetLayer(KILL_CAMERA_LAYER);
  }
  const bool ragdoll = killer->fallenOver && killer->ragdoll;
  // A fallen killer is measured at the ragdoll, since the body may lie away from the actor's own
  // transform.
  Transform* measured = ragdoll ? killer->ragdoll->transform() : target;
  Bounds bounds(measured->position(), Vector3::zero());
  std::vector<Collider*> colliders = measured->GetComponentsInChildren<Collider>(false);
  if (!colliders.empty()) {
    // Starts from a real collider, so the transform's origin does not widen the box. Without
    // colliders the bounds stay a point at that position.
    bounds = colliders.front()->bounds();
    for (Collider* c : colliders) {
      const Bounds b = c->bounds();
      bounds.Encapsulate(b.min());
      bounds.Encapsulate(b.max());
    }
  }
  FpsActorController* player = FpsActorController::instance.get();
  // Without a player the camera's own position gives the direction, so this must be read before
  // the camera is moved below.
  const Vector3 from = player && player->actor ? player->actor->CenterPosition() : cam->transform()->position();
  const Framing f = FrameTarget(bounds, from, static_cast<bool>(killer->seat) || ragdoll, killer->parachuteDeployed,
                                cam->fieldOfView);
  // Detached first, so that no parent carries the camera along after it is placed in world space.
  cam->transform()->SetParent(nullptr, true);
  cam->transform()->SetPositionAndRotation(f.position, Quaternion::LookRotation(f.direction));
  // Draws at once, so the held weapon has to stay shown until this returns.
  cam->Render();
  if (showWeapon) held->Hide();
  for (auto& [go, layer] : layers)
    if (GameObject* g = go.get()) g->SetLayer(layer);
}

}  // namespace fp
