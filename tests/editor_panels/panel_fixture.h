#pragma once
// The editor scene of tests/editor with the list templates the panels are made of: a button and
// a toggle with a "Text" label child, and a tree item whose item template is itself, with its
// labels, click and expand buttons and a laid-out container.
#include <string>

#include "editor/controller/editor_fixture.h"
#include "editor/map_editor_object.h"
#include "editor/ui/editor_panel_components.h"
#include "editor/ui/list_view.h"
#include "editor/ui/list_view_toggle.h"
#include "editor/ui/tree_view.h"
#include "engine/object/component_registry.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace fp::test {

// An editor object whose category name the test chooses.
class NamedObject : public MapEditorObject {
 public:
  std::string category;
  std::string GetCategoryName() const override { return category; }
  MapEditorObject* Clone() override { return nullptr; }
};

class PanelTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    RegisterEditorPanelComponents();
    ComponentRegistry::Register<ListViewToggle>("ListViewToggle");
  }
  static RectTransform* Rect(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    if (parent) go->transform()->SetParent(parent, false);
    return static_cast<RectTransform*>(go->transform());
  }
  static Text* Label(const std::string& name, Transform* parent) {
    RectTransform* rt = Rect(name, parent);
    return rt->gameObject()->AddComponent<Text>();
  }
  // Templates are kept inactive, so they never show or run.
  Button* ButtonTemplate() {
    RectTransform* rt = Rect("Item", nullptr);
    Label("Icon caption", rt);  // a text that is not the label
    Label("Text", rt);
    Button* b = rt->gameObject()->AddComponent<Button>();
    rt->gameObject()->SetActive(false);
    return b;
  }
  Toggle* ToggleTemplate() {
    RectTransform* rt = Rect("Toggle Item", nullptr);
    Label("Text", rt);
    Toggle* t = rt->gameObject()->AddComponent<Toggle>();
    t->SetIsOnWithoutNotify(true);
    rt->gameObject()->SetActive(false);
    return t;
  }
  TreeView* TreeTemplate() {
    RectTransform* rt = Rect("Tree Item", nullptr);
    GameObject* go = rt->gameObject();
    TreeView* tv = go->AddComponent<TreeView>();
    tv->itemText = Label("Item Text", rt);
    tv->categoryText = Label("Category Text", rt);
    tv->interactButton = Rect("Interact", rt)->gameObject()->AddComponent<Button>();
    tv->expandButton = Rect("Expand", rt)->gameObject()->AddComponent<Button>();
    RectTransform* container = Rect("Items", rt);
    container->gameObject()->AddComponent<VerticalLayoutGroup>();
    container->gameObject()->AddComponent<ContentSizeFitter>();
    tv->itemContainer = container;
    tv->itemPrefab = tv;
    go->SetActive(false);
    return tv;
  }
  // A tree root (its own object, empty text) growing items from the self-referring template.
  TreeView* TreeRoot() {
    TreeView* templ = TreeTemplate();
    RectTransform* rt = Rect("Tree", nullptr);
    RectTransform* container = Rect("Root Items", rt);
    container->gameObject()->AddComponent<VerticalLayoutGroup>();
    container->gameObject()->AddComponent<ContentSizeFitter>();
    TreeView* root = rt->gameObject()->AddComponent<TreeView>();
    root->itemContainer = container;
    root->itemPrefab = templ;
    root->Awake();  // the container's fitter is taken when the item starts
    return root;
  }
  template <class T>
  T* Make(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    return go->AddComponent<T>();
  }
  NamedObject* Object(const std::string& category, const std::string& name = "") {
    GameObject* go = GameObject::Create(name.empty() ? category : name);
    NamedObject* o = go->AddComponent<NamedObject>();
    o->category = category;
    o->selectableObject = go->AddComponent<SelectableObject>();
    return o;
  }
};

}  // namespace fp::test
