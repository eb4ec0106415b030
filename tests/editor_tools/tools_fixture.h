#pragma once
// The editor test scene with what the tools need: the editor terrain model over the ground slab,
// the scene assistant with a capture point rendering, gizmo templates (three handles along the
// axes, a ring about the vertical, and a follow-ground ball) and the tool manager, started, so
// the neutral tool is current. Counts the tool-change events.
#include <string>

#include "editor/controller/editor_fixture.h"
#include "editor/editor_object_components.h"
#include "editor/editor_tool_components.h"
#include "editor/map_editor_assistant.h"
#include "editor/map_editor_terrain.h"
#include "editor/me_gizmos.h"
#include "editor/me_tools.h"
#include "editor/transform_gizmo.h"
#include "editor/transform_gizmo_part.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace fp::test {

class ToolsTest : public EditorTest {
 protected:
  static constexpr float ARM = 10.0f;  // handle length in the gizmo's axes

  void SetUp() override {
    EditorTest::SetUp();
    RegisterEditorObjectComponents();
    RegisterEditorToolComponents();
    GameObject* terrainObject = GameObject::Create("Editor Terrain");
    terrain = terrainObject->AddComponent<MapEditorTerrain>();
    editor->editorTerrain = terrain.get();

    GameObject* a = GameObject::Create("Map Editor Assistant");
    a->SetActive(false);
    assistant = a->AddComponent<MapEditorAssistant>();
    assistant->lateAwake = GameObject::Create("Late Awake");
    assistant->missingPrefab = Cube("Missing Prefab");
    assistant->capturePointRenderingPrefab = Cube("Capture Point Rendering");
    a->SetActive(true);

    GameObject* templates = GameObject::Create("Gizmo Templates");
    templates->SetActive(false);
    GameObject* g = GameObject::Create("Gizmos");
    gizmos = g->AddComponent<MeGizmos>();
    gizmos->translateGizmoPrefab = Gizmo<TranslateGizmo, TranslateGizmoPart>(templates, "Translate Gizmo", true);
    gizmos->scaleGizmoPrefab = Gizmo<ScaleGizmo, ScaleGizmoPart>(templates, "Scale Gizmo", false);
    gizmos->rotateGizmoPrefab = RotateTemplate(templates);
    AddTemplates(templates);

    GameObject* go = GameObject::Create("Tools");
    tools = go->AddComponent<MeTools>();
    tools->onToolChanged.AddListener([this] { ++toolChanges; });
    Step(1);
  }

  // For a test that needs more gizmo templates made before the tools start.
  virtual void AddTemplates(GameObject*) {}

  GameObject* Cube(const std::string& name) {
    GameObject* t = GameObject::Create(name);
    t->SetActive(false);
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(t->transform(), false);
    body->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    body->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Lit(Color::white()));
    return t;
  }
  // A handle part along `axis`, with a box to grab and a rendered shaft below it.
  template <class P>
  static P* Handle(GameObject* parent, const std::string& name, Vector3 axis, Vector3 boxSize, Vector3 boxCentre) {
    GameObject* h = GameObject::Create(name);
    h->transform()->SetParent(parent->transform(), false);
    P* part = h->AddComponent<P>();
    part->forward = axis;
    auto* box = h->AddComponent<BoxCollider>();
    box->SetSize(boxSize);
    box->SetCenter(boxCentre);
    GameObject* shaft = GameObject::Create("Shaft");
    shaft->transform()->SetParent(h->transform(), false);
    shaft->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    shaft->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Lit(Color(0.9f, 0.1f, 0.1f, 1.0f)));
    return part;
  }
  template <class G, class P>
  GameObject* Gizmo(GameObject* templates, const std::string& name, bool followGround) {
    GameObject* root = GameObject::Create(name);
    root->transform()->SetParent(templates->transform(), false);
    root->AddComponent<G>();
    GameObject* handles = GameObject::Create("Handles");
    handles->transform()->SetParent(root->transform(), false);
    Handle<P>(handles, "X", Vector3(1, 0, 0), Vector3(ARM, 1, 1), Vector3(ARM / 2 + 1, 0, 0));
    Handle<P>(handles, "Y", Vector3(0, 1, 0), Vector3(1, ARM, 1), Vector3(0, ARM / 2 + 1, 0));
    Handle<P>(handles, "Z", Vector3(0, 0, 1), Vector3(1, 1, ARM), Vector3(0, 0, ARM / 2 + 1));
    if (followGround) Handle<FollowGroundGizmoPart>(handles, "Follow Ground", Vector3(0, 1, 0), Vector3(1, 1, 1), Vector3::zero());
    return root;
  }
  // One ring about the vertical, grabbed by a box on its +x side.
  GameObject* RotateTemplate(GameObject* templates) {
    GameObject* root = GameObject::Create("Rotate Gizmo");
    root->transform()->SetParent(templates->transform(), false);
    root->AddComponent<RotateGizmo>();
    GameObject* handles = GameObject::Create("Handles");
    handles->transform()->SetParent(root->transform(), false);
    Handle<RotateGizmoPart>(handles, "Y", Vector3(0, 1, 0), Vector3(2, 1, 2), Vector3(ARM, 0, 0));
    return root;
  }

  template <class T>
  static T* Part(AbstractGizmo* g, const std::string& name) {
    for (SelectableGizmoPart* p : g->parts())
      if (p->gameObject()->name() == name) return dynamic_cast<T*>(p);
    return nullptr;
  }
  // A press on a handle, at the screen point of a world point on it.
  void Grab(const Vector3& world) {
    PointAt(ScreenOf(world));
    Press();
  }
  // Moves the held mouse by `delta` pixels in `steps` frames.
  void Drag(Vector2 delta, int steps = 1) {
    Vector3 m = Input::mousePosition();
    Vector2 at(m.x, m.y);
    for (int i = 0; i < steps; ++i) {
      at = at + delta * (1.0f / static_cast<float>(steps));
      PointAt(at);
    }
  }

  Ref<MeTools> tools;
  Ref<MeGizmos> gizmos;
  Ref<MapEditorTerrain> terrain;
  Ref<MapEditorAssistant> assistant;
  int toolChanges = 0;
};

}  // namespace fp::test
