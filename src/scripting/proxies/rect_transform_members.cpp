#include "scripting/proxies/rect_transform_members.h"

#include <array>
#include <stdexcept>

#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/scene_object_members.h"
#include "scripting/proxies/value_type_proxies.h"

namespace fp {

namespace {

using P = RectTransformProxy;

void AddVector2(LuaTypeBuilder<P>& t, const char* name, Vector2 (RectTransform::*get)() const, void (RectTransform::*set)(Vector2)) {
  t.Property(name, [get](const P& p) { return Vector2Proxy((p.target().*get)()); },
             [set](P& p, const Vector2Proxy& v) { (p.target().*set)(v.value()); });
}

// The four corners written into the script's table as entries 1 to 4 (lower-left, upper-left,
// upper-right, lower-right), so that the caller reads them from the table it passed.
void FillCorners(const LuaValue& corners, const std::array<Vector3, 4>& found) {
  if (!corners.IsTable()) throw std::invalid_argument("argument 'corners' is not a table");
  for (int i = 0; i < 4; ++i) corners.RawSet(i + 1, Vector3Proxy(found[static_cast<std::size_t>(i)]));
}

}  // namespace

void AddMembers(LuaTypeBuilder<P>& t, const LuaState& lua) {
  // A new rectangle: the transform of a new inactive scene object of its own (transforms live on
  // scene objects here). The proxy is new and not the cached one.
  t.Constructor([] {
    GameObject* go = GameObject::CreateWith<RectTransform>("RectTransform");
    go->SetActive(false);
    return std::make_shared<P>(static_cast<RectTransform*>(go->transform()));
  });
  AddTransformMembers(t, lua);
  AddVector2(t, "anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
  AddVector2(t, "anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
  AddVector2(t, "anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
  AddVector2(t, "offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin);
  AddVector2(t, "offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax);
  AddVector2(t, "pivot", &RectTransform::pivot, &RectTransform::SetPivot);
  AddVector2(t, "sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
  // The anchored position with the local depth as its third value.
  t.Property("anchoredPosition3D",
             [](const P& p) {
               const Vector2 a = p.target().anchoredPosition();
               return Vector3Proxy(Vector3(a.x, a.y, p.target().localPosition().z));
             },
             [](P& p, const Vector3Proxy& v) {
               RectTransform& r = p.target();
               r.SetAnchoredPosition(Vector2(v.value().x, v.value().y));
               const Vector3 local = r.localPosition();
               r.SetLocalPosition(Vector3(local.x, local.y, v.value().z));
             });
  t.Method("GetLocalCorners", [](const P& p, const LuaValue& corners) { FillCorners(corners, p.target().GetLocalCorners()); },
           {"corners"});
  t.Method("GetWorldCorners", [](const P& p, const LuaValue& corners) { FillCorners(corners, p.target().GetWorldCorners()); },
           {"corners"});
}

}  // namespace fp
