/*
 * Turns touches on a stick into a left or right and up or down reading, an angle and a hold time.
 * A press restarts the timer and is read at once as a drag; further drags update the reading, and
 * release clears it. Start must run first, because it fits the radius to the screen and picks the
 * centre image.
 */
#include "player/fire_joy_stick.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/screen.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "player/input_joy_stick.h"

namespace fp {
namespace {

// Screen position of the image, or the fallback when the image is not set.
Vector2 PositionOf(const Ref<Image>& img, Vector2 fallback) {
  if (Image* i = img.get()) return Vector2(i->transform()->position().x, i->transform()->position().y);
  return fallback;
}

void MoveTo(const Ref<Image>& img, Vector2 p) {
  if (Image* i = img.get()) i->transform()->SetPosition(Vector3(p.x, p.y, i->transform()->position().z));
}

void SetAlpha(const Ref<Image>& img, float a) {
  if (Image* i = img.get()) {
    Color c = i->color();
    c.a = a;
    i->SetColor(c);
  }
}

}  // namespace

void FireJoyStick::Start() {
  // Scales the radius in place, so this must run just once: on a screen twice the reference width,
  // 70 becomes 140.
  mRadius = mRadius * static_cast<float>(Screen::width()) / InputJoyStick::REFERENCE_WIDTH;
  mImgCenter = mImgPunch;
  SetAlpha(mImgPunch, 0.0f);
  SetAlpha(mImgSingle, 0.0f);
  SetAlpha(mImgMulti, 0.0f);
  // mImgCenter is the punch image here, so this must come after the punch alpha is cleared or no
  // image would show.
  SetAlpha(mImgCenter, 1.0f);
}

void FireJoyStick::Update() {
  if (mDown) mDragTime += Time::deltaTime();
}

void FireJoyStick::PointerDown(Vector2 p) {
  if (Image* point = mImgPoint.get()) point->gameObject()->SetActive(true);
  MoveTo(mImgPoint, p);
  mDown = true;
  mDragTime = 0.0f;
  mAutoDragTime = 0.0f;
  // A floating stick moves its base under the finger before the first reading is taken from it.
  if (!FixedBackGround) transform()->SetPosition(Vector3(p.x, p.y, transform()->position().z));
  Drag(p);
}

void FireJoyStick::Drag(Vector2 p) {
  const Vector2 c = PositionOf(mImgBg, Vector2(transform()->position().x, transform()->position().y));
  const Vector2 off = p - c;
  float a = std::atan2(off.y, off.x) * 57.29578f;
  // atan2 gives -180 to 180; negative angles are shifted so that the range tests below can use 0
  // to 360.
  if (a < 0.0f) a += 360.0f;
  mAngle = a;
  const float len = off.magnitude();
  const float d = std::min(len, mRadius);
  // The point stops at the radius while the finger may go further; the length test avoids dividing
  // by zero at the exact centre.
  MoveTo(mImgPoint, len > 0.0f ? c + off * (d / len) : c);
  // Within a tenth of the radius the last reading stays. Beyond it x is -1 or 1, never 0: an
  // offset of (-30, -40) has an angle of about 233, which gives x -1 and y -1.
  if (mRadius > 0.0f && len > 0.1f * mRadius) {
    mStickX = off.x > 0.0f ? 1 : -1;
    if (a >= 225.0f && a <= 315.0f) mStickY = -1;
    else if (a >= 45.0f && a <= 135.0f) mStickY = 1;
    else mStickY = 0;
  }
  Log::Error(std::to_string(mStickX) + "   " + std::to_string(mStickY) + "   " + std::to_string(a));
}

void FireJoyStick::PointerUp() {
  MoveTo(mImgCenter, PositionOf(mImgBg, Vector2(transform()->position().x, transform()->position().y)));
  if (Image* point = mImgPoint.get()) point->gameObject()->SetActive(false);
  // Only the direction is cleared; the angle and hold time stay readable until the next press.
  mStickX = 0;
  mStickY = 0;
  mDown = false;
}

void FireJoyStick::SetBulletVisible(bool visible) {
  if (GameObject* g = BulletNumObj.get()) g->SetActive(visible);
}

void FireJoyStick::SetBulletNum(int left, int total) {
  if (Text* t = LeftNum.get()) t->SetText(std::to_string(left));
  if (Text* t = TotalNum.get()) {
    std::string label = "/";  // appended, not prefixed: GCC 12 warns falsely on "/" + std::string
    label += std::to_string(total);
    t->SetText(label);
  }
}

void FireJoyStick::resetImage() {
  const Vector2 c = PositionOf(mImgBg, Vector2(transform()->position().x, transform()->position().y));
  MoveTo(mImgPunch, c);
  MoveTo(mImgSingle, c);
  MoveTo(mImgMulti, c);
}

}  // namespace fp
