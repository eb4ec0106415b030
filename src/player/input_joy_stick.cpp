/*
 * Turns finger positions into a knob position and a pair of axis values. PointerDown fixes the
 * origin and hands over to Drag, which recomputes angle and direction on each move, and PointerUp
 * recentres the knob and zeroes both axes. Update can override the vertical axis while run is
 * pressed.
 */
#include "player/input_joy_stick.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/screen.h"
#include "engine/runtime/log.h"
#include "engine/ui/image.h"
#include "player/player_operation.h"

namespace fp {
namespace {

Vector2 Flat(const Vector3& v) { return Vector2(v.x, v.y); }

void ShowImage(const Ref<Image>& img, bool on) {
  if (Image* i = img.get()) i->gameObject()->SetActive(on);
}

}  // namespace

void InputJoyStick::Awake() {
  SingletonComponent::Awake();
  if (Instance() != this) return;
  // Only a stored 1 starts with the stick off; an unset preference reads 0 and shows it.
  setMode(PlayerPrefs::GetInt(OPERATION_SETTING, 0) == 1 ? 1 : 2);
}

void InputJoyStick::Start() {
  mPosOrigned = Flat(transform()->position());
  // Scales the radius in place, so it must run just once: 70 on a 2272-wide screen becomes 140.
  mRadius = mRadius * static_cast<float>(Screen::width()) / REFERENCE_WIDTH;
}

void InputJoyStick::setMode(int m) {
  if (m == 1) isUsingStick = false;
  else if (m == 2) isUsingStick = true;
  ShowImage(mImgBg, isUsingStick);
  ShowImage(mImgCenter, isUsingStick);
}

void InputJoyStick::SyncFromSettings() { setMode(PlayerPrefs::GetInt(OPERATION_SETTING, 0) == 2 ? 2 : 1); }

// Drag measures from this point and the knob returns to it, so both must use the same centre.
Vector2 InputJoyStick::BasePosition() const {
  if (Image* bg = mImgBg.get()) return Flat(bg->transform()->position());
  return Flat(transform()->position());
}

void InputJoyStick::PlaceKnob(Vector2 p) {
  if (Image* knob = mImgCenter.get()) knob->transform()->SetPosition(Vector3(p.x, p.y, knob->transform()->position().z));
}

void InputJoyStick::PointerDown(Vector2 p) {
  // A floating stick moves to the finger before Drag measures the offset.
  if (!FixedBackGround) transform()->SetPosition(Vector3(p.x, p.y, transform()->position().z));
  mPosOrigned = Flat(transform()->position());
  mIsDown = true;
  Drag(p);
}

void InputJoyStick::Drag(Vector2 p) {
  const Vector2 c = BasePosition();
  const Vector2 off = p - c;
  // In double and kept to 1/10000 of a degree, so a drag placed exactly on a sector bound (60,
  // 30, ...) lands on it rather than a rounding error either side.
  double deg = std::atan2(static_cast<double>(off.y), static_cast<double>(off.x)) * 180.0 / 3.14159265358979323846;
  if (deg < 0.0) deg += 360.0;
  const float a = static_cast<float>(std::round(deg * 1e4) / 1e4);
  mAngle = a;
  const float len = off.magnitude();
  const float d = std::clamp(len, 0.0f, mRadius);
  // Stops the knob at the rim: with radius 70, an offset of (140, 0) puts it at (70, 0). The
  // length test avoids dividing by zero.
  PlaceKnob(len > 0.0f ? c + off * (d / len) : c);
  mStickX = 0;
  // Strictly greater, so with radius 70 and a critical value of 0.5 a 35-pixel drag gives no
  // direction. An offset of (30, 40) is 50 long at about 53 degrees and gives (1, 1).
  if (mRadius > 0.0f && d / mRadius > criticalValue) {
    mStickY = 0;
    // The sectors in the order they are tested; bounds are inclusive, so a boundary angle goes
    // to the straight direction listed first.
    if (a >= 60 && a <= 120) { mStickX = 0; mStickY = 1; }
    else if (a <= 30 || a >= 330) { mStickX = 1; mStickY = 0; }
    else if (a >= 150 && a <= 210) { mStickX = -1; mStickY = 0; }
    else if (a >= 240 && a <= 300) { mStickX = 0; mStickY = -1; }
    else if (a >= 30 && a <= 60) { mStickX = 1; mStickY = 1; }
    else if (a >= 300 && a <= 330) { mStickX = 1; mStickY = -1; }
    else if (a >= 210 && a <= 240) { mStickX = -1; mStickY = -1; }
    else if (a >= 120 && a <= 150) { mStickX = -1; mStickY = 1; }
    else Log::Error("stick angle error " + std::to_string(a));
  } else if (mStickY < 0) {
    mStickY = 0;
  }
}

void InputJoyStick::Update() {
  if (PlayerOperation::IsRunPressed()) mStickY = 1;
}

void InputJoyStick::PointerUp() {
  PlaceKnob(BasePosition());
  mStickX = 0;
  mStickY = 0;
  transform()->SetPosition(Vector3(mPosOrigned.x, mPosOrigned.y, transform()->position().z));
  mIsDown = false;
}

// Without this, a stick disabled in mid-drag would keep its last direction.
void InputJoyStick::OnDisable() {
  mStickX = 0;
  mStickY = 0;
  mIsDown = false;
}

}  // namespace fp
