/*
 * The lamps pull their state through delegates that Awake sets once, while the texts are pushed
 * from the helicopter every frame. Without a helicopter the lamps still update, and the texts keep
 * their last values.
 */
#include "vehicles/helicopter_hud.h"

#include "engine/ui/text.h"
#include "player/fps_actor_controller.h"
#include "vehicles/helicopter.h"

namespace fp {

void HelicopterHud::Awake() {
  autoHover.getValueDelegate = [] {
    FpsActorController* pc = FpsActorController::instance.get();
    return pc && pc->helicopterAutoHoverEnabled;
  };
  countermeasureIndicator.getValueDelegate = [this] { return helicopter && helicopter->CountermeasuresAreReady(); };
}

void HelicopterHud::Update() {
  autoHover.Update();
  countermeasureIndicator.Update();
  Helicopter* h = helicopter.get();
  if (!h) return;
  const Vector3 v = h->Velocity();
  // Height is left out here: a velocity of (3, -2, 4) shows 5 horizontally and -2 vertically.
  if (Text* t = horizontalSpeedText.get()) t->SetText(PlaneHud::RoundedText(Vector3(v.x, 0.0f, v.z).magnitude()));
  if (Text* t = verticalSpeedText.get()) t->SetText(PlaneHud::RoundedText(v.y));
  if (Text* t = altitudeText.get()) t->SetText(PlaneHud::RoundedText(h->altitude));
}

}  // namespace fp
