#pragma once
// A fire stick: a touch point that follows the finger within the radius, a left / right and up /
// down reading and the time it has been held, with the weapon's ammunition shown beside it.
#include "core/singleton_component.h"
#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/ui/event_system.h"

namespace fp {

class GameObject;
class Image;
class Text;

class FireJoyStick : public SingletonComponent<FireJoyStick, SingletonRule::FirstStays>, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
 public:
  static inline Ref<FireJoyStick>& ins = instance;  // the base's instance

  Ref<Image> mImgBg, mImgCenter, mImgPunch, mImgSingle, mImgMulti, mImgPoint;
  Ref<GameObject> BulletNumObj;
  Ref<Text> LeftNum, TotalNum;
  float mRadius = 70.0f;
  bool FixedBackGround = true;
  bool mDown = false;
  float mDragTime = 0.0f, mAutoDragTime = 0.0f;
  float mAngle = 0.0f;
  int mStickX = 0, mStickY = 0;

  template <class V>
  void Reflect(V& v) {
    v("mImgBg", mImgBg);
    v("mImgPunch", mImgPunch);
    v("mImgSingle", mImgSingle);
    v("mImgMulti", mImgMulti);
    v("mImgPoint", mImgPoint);
    v("BulletNumObj", BulletNumObj);
    v("LeftNum", LeftNum);
    v("TotalNum", TotalNum);
    v("mRadius", mRadius);
    v("FixedBackGround", FixedBackGround);
  }

  bool IsDown() const { return mDown; }
  float DragTime() const { return mDragTime; }
  int StickX() const { return mStickX; }
  int StickY() const { return mStickY; }
  void ResetDragTime() { mDragTime = 0.0f; }

  void Start() override;
  void Update() override;
  void OnPointerDown(PointerEventData& e) override { PointerDown(e.position); }
  void OnDrag(PointerEventData& e) override { Drag(e.position); }
  void OnPointerUp(PointerEventData&) override { PointerUp(); }

  void PointerDown(Vector2 p);
  void Drag(Vector2 p);
  void PointerUp();
  void SetBulletVisible(bool visible);
  void SetBulletNum(int left, int total);
  // Puts the punch, single-fire and multi-fire images back on the base.
  void resetImage();

 private:
};

}  // namespace fp
