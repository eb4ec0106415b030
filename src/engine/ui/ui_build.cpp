#include "engine/ui/ui_build.h"

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace fp {

RectTransform* MakeTopLeftRect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name);
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetParent(parent, false);
  rt->SetAnchors(Vector2(0, 1), Vector2(0, 1));
  rt->SetPivot(Vector2(0, 1));
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(Vector2(pos.x, -pos.y));
  return rt;
}

RectTransform* MakeFillRect(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name);
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetParent(parent, false);
  rt->SetAnchors(Vector2(0, 0), Vector2(1, 1));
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

}  // namespace fp
