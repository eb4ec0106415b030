// Every registered component type, through its reflected fields: made from a template document
// with values other than its defaults, copied by Instantiate with each reference into the template
// re-pointed to the copy, and written back to the same document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_content.h"
#include "core/quality_switcher.h"
#include "engine/object/component_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/scene/scene.h"
#include "engine/serial/json_serializer.h"
#include "engine/serial/template_loader.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Moves every plain field away from its default, so a field the copy or the document loses shows.
class Perturb : public FieldVisitor {
 public:
  void Field(const FieldInfo&, void* value, const TypeOps& ops) override { Change(value, ops); }

  static void Change(void* value, const TypeOps& ops) {
    switch (ops.kind) {
      case FieldKind::Bool: ops.setBool(value, !ops.getBool(value)); break;
      case FieldKind::Int: ops.setInt(value, ops.getInt(value) + 1); break;
      case FieldKind::Float:
      case FieldKind::Double: ops.setFloat(value, ops.getFloat(value) + 0.5); break;
      case FieldKind::String: *static_cast<std::string*>(value) += "x"; break;
      case FieldKind::Enum: {
        const EnumInfo* info = ops.enumInfo ? ops.enumInfo() : nullptr;
        if (info && !info->members.empty()) ops.setInt(value, info->members.back().first);
        else ops.setInt(value, ops.getInt(value) + 1);
        break;
      }
      case FieldKind::Record: {
        Perturb inner;
        ops.visit(value, inner);
        break;
      }
      case FieldKind::List:
        if (ops.item().kind != FieldKind::Ref && ops.count(value) == 0) ops.resize(value, 1);
        for (size_t i = 0; i < ops.count(value); ++i) Change(ops.at(value, i), ops.item());
        break;
      case FieldKind::Ref:
      case FieldKind::Optional: break;
    }
  }
};

// Gives every empty list of references one entry, so references held in lists are re-pointed too.
class GrowRefLists : public FieldVisitor {
 public:
  void Field(const FieldInfo&, void* value, const TypeOps& ops) override {
    if (ops.kind == FieldKind::List && ops.item().kind == FieldKind::Ref && ops.count(value) == 0) ops.resize(value, 1);
  }
};

std::string FieldsJson(Component& c, const ComponentType& type) { return ToJsonText(&c, *type.ops); }

// Points every reference that can take `target` at it; returns which ones (in walk order) did.
std::vector<bool> PointRefsAt(Component& c, const ComponentType& type, GameObject* target) {
  struct State {
    GameObject* target;
    std::vector<bool> set;
  } state{target, {}};
  ForEachRef(
      &c, *type.ops,
      [](void* ref, const TypeOps& ops, void* user) {
        auto* s = static_cast<State*>(user);
        s->set.push_back(ops.setRef(ref, s->target));
      },
      &state);
  return state.set;
}

std::vector<const GameObject*> RefTargets(Component& c, const ComponentType& type) {
  std::vector<const GameObject*> out;
  ForEachRef(
      &c, *type.ops,
      [](void* ref, const TypeOps& ops, void* user) {
        Object* o = ops.getRef(ref);
        const GameObject* go = dynamic_cast<const GameObject*>(o);
        if (!go)
          if (auto* comp = dynamic_cast<const Component*>(o)) go = comp->gameObject();
        static_cast<std::vector<const GameObject*>*>(user)->push_back(go);
      },
      &out);
  return out;
}

class ComponentReflectionTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    GameContent::RegisterComponents();
    holder = GameObject::Create("Holder");
    holder->SetActive(false);  // copies made under it run no callbacks
  }
  GameObject* holder = nullptr;
};

TEST_F(ComponentReflectionTest, EveryTypeRoundTripsThroughATemplateAndACopy) {
  std::vector<const ComponentType*> types = ComponentRegistry::All();
  ASSERT_FALSE(types.empty());
  int index = 0;
  for (const ComponentType* type : types) {
    SCOPED_TRACE(type->name);
    // The document: a component of the type with non-default values, and a child to point at.
    GameObject* probe = GameObject::Create("Probe", SceneManager::TemplateStore());
    Component* fresh = type->add(*probe);
    ASSERT_NE(fresh, nullptr);
    GrowRefLists grow;
    type->ops->visit(fresh, grow);
    Perturb perturb;
    type->ops->visit(fresh, perturb);
    const std::string fields = FieldsJson(*fresh, *type);
    const std::string name = "Reflection Probe " + std::to_string(index++);
    const std::string doc = "{ \"name\": \"" + name + "\", \"components\": [ { \"type\": \"" + type->name +
                            "\", \"fields\": " + fields + " } ], \"children\": [ { \"name\": \"Child\" } ] }";
    TemplateLoadResult loaded = TemplateLoader::LoadText(doc, type->name + ".json");
    ASSERT_TRUE(loaded.ok()) << loaded.message() << "\n" << doc;
    ASSERT_EQ(loaded.templates.size(), 1u);
    GameObject* tmpl = loaded.templates[0];
    Component* inTemplate = nullptr;
    for (auto& c : tmpl->components())
      if (c.get() != tmpl->transform() && ComponentRegistry::Find(*c) == type) inTemplate = c.get();
    ASSERT_NE(inTemplate, nullptr);
    EXPECT_EQ(FieldsJson(*inTemplate, *type), fields);

    // References into the template go to the copy's own child; values are copied as they are.
    GameObject* child = tmpl->transform()->children().at(0)->gameObject();
    std::vector<bool> pointed = PointRefsAt(*inTemplate, *type, child);
    GameObject* copy = Instantiate(tmpl, holder->transform());
    ASSERT_NE(copy, nullptr);
    Component* copied = nullptr;
    for (auto& c : copy->components())
      if (c.get() != copy->transform() && ComponentRegistry::Find(*c) == type) copied = c.get();
    ASSERT_NE(copied, nullptr) << "the copy lost the component";
    EXPECT_EQ(FieldsJson(*copied, *type), FieldsJson(*inTemplate, *type));
    const GameObject* copyChild = copy->transform()->children().at(0)->gameObject();
    std::vector<const GameObject*> targets = RefTargets(*copied, *type);
    ASSERT_EQ(targets.size(), pointed.size());
    for (size_t i = 0; i < targets.size(); ++i)
      if (pointed[i]) {
        EXPECT_EQ(targets[i], copyChild) << "reference " << i << " still points into the template";
      }
  }
}

// The case that showed the gap: a switcher whose variants are its own children, from a document.
TEST_F(ComponentReflectionTest, QualitySwitcherCopyPointsAtItsOwnVariants) {
  TemplateLoadResult r = TemplateLoader::LoadText(R"({
    "name": "Tree",
    "components": [ { "type": "QualitySwitcher", "fields": { "hqLevel": 3, "hqObject": "/HQ", "lqObject": "/LQ" } } ],
    "children": [ { "name": "HQ" }, { "name": "LQ" } ] })", "tree.json");
  ASSERT_TRUE(r.ok()) << r.message();
  GameObject* copy = Instantiate(r.templates[0], holder->transform());
  auto* s = copy->GetComponent<QualitySwitcher>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->hqLevel, 3);
  EXPECT_EQ(s->hqObject.get(), copy->transform()->Find("HQ")->gameObject());
  EXPECT_EQ(s->lqObject.get(), copy->transform()->Find("LQ")->gameObject());
}

}  // namespace
}  // namespace fp
