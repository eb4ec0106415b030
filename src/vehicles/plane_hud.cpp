/*
 * Copies a plane's state onto its HUD each frame: three lamps polled through delegates that Awake
 * installs, and two number labels.
 */
#include "vehicles/plane_hud.h"

#include "engine/math/mathf.h"
#include "engine/ui/text.h"
#include "vehicles/plane.h"

namespace fp {

// A lamp without a delegate counts as false and shows its waiting object.
void PlaneHud::Indicator::Update() const {
  const bool on = getValueDelegate && getValueDelegate();
  if (GameObject* r = ready.get()) r->SetActive(on);
  if (GameObject* w = waiting.get()) w->SetActive(!on);
}

// 2.5 gives "2" and 3.5 gives "4".
std::string PlaneHud::RoundedText(float value) { return std::to_string(Mathf::RoundToInt(value)); }

void PlaneHud::Awake() {
  // The delegates look the plane up on every call, so it may be assigned later; without one, all
  // three lamps read false.
  gearIndicator.getValueDelegate = [this] { return plane && !plane->gearsRetracted; };
  airbrakeIndicator.getValueDelegate = [this] { return plane && plane->airbrake; };
  countermeasureIndicator.getValueDelegate = [this] { return plane && plane->CountermeasuresAreReady(); };
}

void PlaneHud::Update() {
  gearIndicator.Update();
  airbrakeIndicator.Update();
  countermeasureIndicator.Update();
  Plane* p = plane.get();
  // Without a plane the labels keep their last text.
  if (!p) return;
  if (Text* t = speedLabel.get()) t->SetText(RoundedText(Mathf::Max(0.0f, p->LocalVelocity().z)));
  if (Text* t = altitudeLabel.get()) t->SetText(RoundedText(p->altitude));
}

}  // namespace fp
