/*
 * Assembles common UI pieces from rects and components. The two Make functions create a parented
 * object with its anchors set; the Add functions put components on the object of a given rect, and
 * the composite ones combine both to build children. Child graphics have raycastTarget off, which
 * leaves the background image as the one to receive the pointer.
 */
#include "engine/ui/ui_build.h"

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace fp {

RectTransform* MakeTopLeftRect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name);
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetParent(parent, false);
  rt->SetAnchors(Vector2(0, 1), Vector2(0, 1));
  rt->SetPivot(Vector2(0, 1));
  // Both anchors are the same point, so the size delta is the size itself.
  rt->SetSizeDelta(size);
  // pos counts y downwards while anchored positions go up: (10, 20) becomes (10, -20).
  rt->SetAnchoredPosition(Vector2(pos.x, -pos.y));
  return rt;
}

RectTransform* MakeFillRect(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name);
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetParent(parent, false);
  rt->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  // With anchors at opposite corners, the size delta is the difference from the parent's size, so
  // zero means an exact fill.
  rt->SetSizeDelta(Vector2::zero());
  rt->SetAnchoredPosition(Vector2::zero());
  return rt;
}

Text* AddLabel(RectTransform* rt, const std::string& text, int size, TextAnchor alignment, const Color& color) {
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->fontSize = size;
  t->alignment = alignment;
  t->SetColor(color);
  t->SetText(text);
  t->raycastTarget = false;
  return t;
}

Image* AddImage(RectTransform* rt, const Color& color) {
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetColor(color);
  return img;
}

Button* AddTextButton(RectTransform* rt, const Color& background, const std::string& label, int fontSize) {
  Image* img = AddImage(rt, background);
  auto* button = rt->gameObject()->AddComponent<Button>();
  button->targetGraphic = img;
  AddLabel(MakeFillRect("Text", rt), label, fontSize, TextAnchor::MiddleCenter);
  return button;
}

Toggle* AddCheckToggle(RectTransform* box, const Color& boxColor, const Color& checkColor) {
  Image* boxImage = AddImage(box, boxColor);
  // This is the box's real size only if its anchors coincide, as MakeTopLeftRect sets them. A 20
  // by 20 box gets a 12 by 12 check mark, 4 in from each side.
  const Vector2 size = box->sizeDelta();
  RectTransform* check = MakeTopLeftRect("Checkmark", box, size * 0.2f, size * 0.6f);
  Image* checkImage = AddImage(check, checkColor);
  checkImage->raycastTarget = false;
  auto* toggle = box->gameObject()->AddComponent<Toggle>();
  toggle->targetGraphic = boxImage;
  toggle->graphic = checkImage;
  // The toggle is returned switched on, the default of isOn_.
  return toggle;
}

Slider* AddTrackSlider(RectTransform* track, const Color& trackColor, const Color& fillColor, float min, float max,
                       bool wholeNumbers) {
  Image* trackImage = AddImage(track, trackColor);
  RectTransform* fillArea = MakeFillRect("Fill Area", track);
  RectTransform* fill = MakeFillRect("Fill", fillArea);
  AddImage(fill, fillColor)->raycastTarget = false;
  RectTransform* handleArea = MakeFillRect("Handle Area", track);
  // Needs a track with coinciding vertical anchors, as a stretched one reports no height here. For
  // h = 16 the handle is 14 by 28 and starts 6 above the track, so it is centred vertically.
  const float h = track->sizeDelta().y;
  RectTransform* handle = MakeTopLeftRect("Handle", handleArea, {0, -h * 0.375f}, {h * 0.875f, h * 1.75f});
  AddImage(handle, Color::white())->raycastTarget = false;
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->targetGraphic = trackImage;
  slider->fillRect = fill;
  slider->handleRect = handle;
  slider->SetMinValue(min);
  slider->SetMaxValue(max);
  slider->SetWholeNumbers(wholeNumbers);
  return slider;
}

}  // namespace fp
