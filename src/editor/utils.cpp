/*
 * Collects the editor's helpers for object trees, colours and the minimap camera. Instantiate and
 * CloneSceneObject both build their copy under an inactive holder, move it to the wanted parent
 * when it is finished and then destroy the holder; the first copies everything and strips it, the
 * second builds new objects and adds chosen components. The colour functions convert between float
 * components and hex text. For the minimap, AdjustZoomAndPosition gathers points and ShowAllPoints
 * fits the camera to them.
 */
#include "editor/utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "editor/map_editor.h"
#include "editor/map_editor_terrain.h"
#include "editor/stairways.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "frontend/minimap_camera.h"
#include "modes/capture_point.h"
#include "engine/render/terrain.h"

namespace fp {

// Layer 3 gives 8. The range ends at 30 because bit 31 is the sign bit of the int.
int Layers::GetMask(int n) {
  if (n < 0 || n > 30) throw std::invalid_argument("Invalid layer number: " + std::to_string(n));
  return 1 << n;
}

// Renderers on inactive objects count too. The box starts from the first renderer, so the world
// origin is not drawn in; with no renderer it is an empty box at the object's position.
Bounds Utils::GetBounds(const GameObject& go) {
  std::vector<Renderer*> renderers = go.GetComponentsInChildren<Renderer>(true);
  if (renderers.empty()) return Bounds(go.transform()->position(), Vector3());
  Bounds b = renderers[0]->bounds();
  for (size_t i = 1; i < renderers.size(); ++i) b.Encapsulate(renderers[i]->bounds());
  return b;
}

// Takes the middle of the box's underside into the object's own space: with no rotation, a
// position at height 5 and a bottom at 3 give -2, or -1 when the object is scaled by 2.
float Utils::GetBottomOffset(const GameObject& go) {
  const Bounds b = GetBounds(go);
  return go.transform()->InverseTransformPoint(Vector3(b.center.x, b.min().y, b.center.z)).y;
}

std::vector<Transform*> Utils::GetChildren(const GameObject& go) { return go.transform()->children(); }

// Depth first, each object ahead of its own children; the object itself is not in the list.
std::vector<Transform*> Utils::GetAllChildren(const GameObject& go) {
  std::vector<Transform*> out;
  std::function<void(Transform*)> walk = [&](Transform* t) {
    for (Transform* c : t->children()) {
      out.push_back(c);
      walk(c);
    }
  };
  walk(go.transform());
  return out;
}

// Reaches the direct children only. GetChildren returns its own vector, so the loop is not
// disturbed if the hierarchy changes meanwhile.
void Utils::SetChildrenActive(GameObject& go, bool active) {
  for (Transform* c : GetChildren(go)) c->gameObject()->SetActive(active);
}

void Utils::DestroyChildren(GameObject& go) {
  for (Transform* c : GetChildren(go)) Object::Destroy(c->gameObject());
}

void Utils::MoveToLayer(GameObject& go, int layer) {
  for (Transform* c : GetAllChildren(go)) c->gameObject()->SetLayer(layer);
  go.SetLayer(layer);
}

void Utils::SetStatic(GameObject& go, bool isStatic) {
  for (Transform* c : GetAllChildren(go)) c->gameObject()->isStatic = isStatic;
  go.isStatic = isStatic;
}

void Utils::CopyLocalTransform(const Transform& from, Transform& to) {
  to.SetLocalPosition(from.localPosition());
  to.SetLocalRotation(from.localRotation());
  to.SetLocalScale(from.localScale());
}

namespace {

bool Kept(const Component& c, const std::vector<ComponentTest>& kept) {
  if (dynamic_cast<const Transform*>(&c)) return true;
  for (const ComponentTest& t : kept)
    if (t(c)) return true;
  return false;
}

// Prunes the children first; true when the object is left with nothing but its transform.
bool Prune(GameObject& go) {
  // Runs over a copy of the child list, because destroying a child at once changes the list
  // itself.
  for (Transform* c : std::vector<Transform*>(go.transform()->children()))
    if (Prune(*c->gameObject())) Object::DestroyImmediate(c->gameObject());
  if (go.transform()->childCount() > 0) return false;
  // One component left means the transform alone.
  return go.GetComponents<Component>().size() <= 1;
}

}  // namespace

GameObject* Utils::Instantiate(const GameObject& original, Transform* parent, const std::vector<ComponentTest>& kept, bool prune) {
  GameObject* holder = GameObject::Create("Holder");
  holder->SetActive(false);
  GameObject* copy = fp::Instantiate(&original, holder->transform());
  // Stairways are built while the copy still has all its components, before the stripping below
  // can remove any of them.
  for (Stairways* s : copy->GetComponentsInChildren<Stairways>(true))
    if (!StairwaysExtensions::IsBuilt(*s)) StairwaysExtensions::Build(*s);
  // Everything is listed before anything is destroyed, Stairways first, so those not kept go
  // before the other components. The second loop passes over them, or they would be destroyed
  // twice.
  std::vector<Component*> all;
  for (Stairways* s : copy->GetComponentsInChildren<Stairways>(true)) all.push_back(s);
  for (Component* c : copy->GetComponentsInChildren<Component>(true))
    if (!dynamic_cast<Stairways*>(c)) all.push_back(c);
  for (Component* c : all)
    if (!Kept(*c, kept)) Object::DestroyImmediate(c);
  // The result is ignored: the copy itself stays even when nothing but its transform is left.
  if (prune) Prune(*copy);
  // The copy has to leave the holder before the holder is destroyed, or it would go with it. Its
  // local transform is then set again from the original.
  copy->transform()->SetParent(parent, false);
  CopyLocalTransform(*original.transform(), *copy->transform());
  Object::DestroyImmediate(holder);
  return copy;
}

namespace {

// Builds the tree anew, object by object, carrying over the name, the local transform and the
// components that pass one of the tests. An object with no wanted component still gets its
// counterpart, so the hierarchy keeps its shape.
GameObject* CloneInto(const GameObject& source, Transform* parent, const std::vector<ComponentTest>& types) {
  GameObject* go = GameObject::Create(source.name());
  go->transform()->SetParent(parent, false);
  for (Component* c : source.GetComponents<Component>()) {
    // The new object already has its transform, whose values are copied at the end.
    if (dynamic_cast<Transform*>(c)) continue;
    bool wanted = false;
    for (const ComponentTest& t : types) wanted = wanted || t(*c);
    if (!wanted) continue;
    std::unique_ptr<Component> copy;
    // A component that fails to copy is logged and left out; the rest of the tree is still cloned.
    try {
      copy = c->Clone();
    } catch (const std::exception& e) {
      Log::Warning(std::string("A component could not be copied: ") + e.what());
    }
    if (!copy) continue;
    Component* added = go->AddComponentInstance(std::move(copy));
    // The excluded properties keep the new component's own values.
    if (auto* filter = dynamic_cast<MeshFilter*>(added)) filter->SetSharedMesh(nullptr);
    if (auto* particles = dynamic_cast<ParticleSystem*>(added)) particles->randomSeed = ParticleSystem().randomSeed;
    if (auto* renderer = dynamic_cast<Renderer*>(added)) renderer->SetSharedMaterials({});
  }
  for (Transform* child : source.transform()->children()) CloneInto(*child->gameObject(), go->transform(), types);
  Utils::CopyLocalTransform(*source.transform(), *go->transform());
  return go;
}

}  // namespace

GameObject* Utils::CloneSceneObject(const GameObject& source, Transform* parent, const std::vector<ComponentTest>& types) {
  GameObject* holder = GameObject::Create("Holder");
  holder->SetActive(false);
  GameObject* go = CloneInto(source, holder->transform(), types);
  go->transform()->SetParent(parent, false);
  CopyLocalTransform(*source.transform(), *go->transform());
  Object::DestroyImmediate(holder);
  return go;
}

// Components are expected in 0 to 1: (1, 0.5, 0, 1) gives #FF8000FF, as 127.5 rounds to 128. The
// mask holds each to two digits, so nine characters and the terminator fill the buffer exactly.
std::string Utils::ColorToHex(const Color& c) {
  auto byte = [](float v) { return static_cast<int>(std::nearbyint(v * 255.0f)) & 0xFF; };
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}

// Takes 3, 6 or 8 digits; in the short form each digit is doubled, so "#f80" reads as FF8800. Text
// of another length yields no pairs and comes out as opaque white, without a log entry.
Color Utils::HexToColor(std::string_view text) {
  auto trimmed = [](char ch) { return ch == '#' || ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
  while (!text.empty() && trimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && trimmed(text.back())) text.remove_suffix(1);
  // The defaults stand for what the text does not give, such as the alpha of a six-digit colour.
  int parts[4] = {255, 255, 255, 255};
  std::vector<std::string> pairs;
  if (text.size() == 3) {
    for (char ch : text) pairs.push_back(std::string(2, ch));
  } else if (text.size() == 6 || text.size() == 8) {
    for (size_t i = 0; i < text.size(); i += 2) pairs.emplace_back(text.substr(i, 2));
  }
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::string& p = pairs[i];
    // Checked first because std::stoi throws on text with no digits and accepts a sign or leading
    // space, as in "+5".
    const bool hex = std::all_of(p.begin(), p.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); });
    if (!hex) {
      Log::Error("\"" + p + "\" is not a hexadecimal number");
      Log::Error("Unable to parse HEX value as color: " + std::string(text));
      // Pairs already read are kept and the rest stay at 255: "12zz56" gives 18, 255, 255, 255
      // before scaling.
      break;
    }
    parts[i] = std::stoi(p, nullptr, 16);
  }
  auto f = [](int v) { return std::clamp(static_cast<float>(v) / 255.0f, 0.0f, 1.0f); };
  return Color(f(parts[0]), f(parts[1]), f(parts[2]), f(parts[3]));
}

void DestroyInGame::Start() {
  if (FindObjectOfType<MapEditor>()) return;
  // Destroy does not take effect at once, so the object is switched off for the time until then.
  gameObject()->SetActive(false);
  Object::Destroy(gameObject());
}

void MinimapCameraExtensions::ResizeToIncludeAllTerrain(MinimapCamera& minimap, float terrainWidth) {
  Camera* camera = minimap.gameObject()->GetComponentInChildren<Camera>(true);
  if (!camera) return;
  // Half the width over the minimap's height gives half the angle, doubled and turned into
  // degrees. A width of 200 seen from a height of 100 gives 2 * 45 = 90.
  camera->fieldOfView = 2.0f * std::atan2(terrainWidth / 2.0f, minimap.transform()->position().y) * 57.29578f;
}

// Each point is carried along its line of sight onto the far plane, and the field of view is
// fitted to the spread of the hits there. The spread is taken in x and z, which suits a camera
// looking down.
void MinimapCameraExtensions::ShowAllPoints(MinimapCamera& minimap, const std::vector<Vector3>& points) {
  Camera* camera = minimap.gameObject()->GetComponentInChildren<Camera>(true);
  if (!camera) return;
  Transform* t = camera->transform();
  const Vector3 origin = t->position(), forward = t->forward();
  const float far = camera->farClipPlane;
  const Vector3 planePoint = origin + forward * far;
  const float big = std::numeric_limits<float>::max();
  // The limits start reversed, so the first hit sets both.
  Vector3 lo(big, big, big), hi(-big, -big, -big);
  bool any = false;
  for (const Vector3& p : points) {
    const Vector3 dir = (p - origin).normalized();
    const float denom = Vector3::Dot(dir, forward);
    // Points behind the camera or level with it have no hit ahead on the far plane; written as a
    // negation, the test drops NaN as well.
    if (!(denom > 1e-6f)) continue;
    const float distance = Vector3::Dot(planePoint - origin, forward) / denom;
    if (distance < 0.0f) continue;
    const Vector3 hit = origin + dir * distance;
    lo = Vector3::Min(lo, hit);
    hi = Vector3::Max(hi, hit);
    any = true;
  }
  // With no usable point the camera keeps its position and field of view.
  if (!any) return;
  const Vector3 centre = (lo + hi) / 2.0f, size = hi - lo;
  // Moves over the centre of the hits at an unchanged height. The wider side then sets the angle:
  // with a far plane at 100, a spread of 200 gives 90 degrees.
  t->SetPosition(Vector3(centre.x, origin.y, centre.z));
  camera->fieldOfView = 2.0f * std::atan2(std::max(size.x, size.z) / 2.0f, far) * 57.29578f;
}

void MinimapCameraExtensions::AdjustZoomAndPosition(MinimapCamera& minimap, const MapEditorTerrain* terrain,
                                                    const std::vector<CapturePoint*>* capturePoints) {
  std::vector<Vector3> points;
  if (terrain) {
    const Terrain* t = terrain->GetTerrain();
    const Vector3 p = t ? t->transform()->position() : terrain->transform()->position();
    const float size = static_cast<float>(terrain->GetTerrainSize());
    // The position is taken as one corner of a square, with the others at size along x, z and
    // both.
    points = {p, p + Vector3(size, 0, 0), p + Vector3(0, 0, size), p + Vector3(size, 0, size)};
  }
  if (capturePoints)
    for (const CapturePoint* cp : *capturePoints)
      if (cp) points.push_back(cp->transform()->position());
  // Terrain and capture points may both be null; the list is then empty and the camera is left
  // alone.
  ShowAllPoints(minimap, points);
}

}  // namespace fp
