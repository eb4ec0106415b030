#include "support/engine_template_round_trip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <typeindex>

#include "engine/object/component_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/serial/json_serializer.h"
#include "engine/serial/template_loader.h"

namespace fp::test {
namespace {

// A reference field at the top of a component's list: a Ref, or a list of Refs.
struct RefField {
  std::string name;
  bool list = false;
};

struct RefFieldFinder : FieldVisitor {
  std::vector<RefField> found;
  void Field(const FieldInfo& info, void*, const TypeOps& ops) override {
    if (ops.kind == FieldKind::Ref) found.push_back({std::string(info.name), false});
    else if (ops.kind == FieldKind::List && ops.item().kind == FieldKind::Ref) found.push_back({std::string(info.name), true});
  }
};

// Whether the named field accepts `candidate`; the field is left empty again.
struct RefFieldProbe : FieldVisitor {
  std::string name;
  Object* candidate = nullptr;
  bool accepted = false;
  void Field(const FieldInfo& info, void* value, const TypeOps& ops) override {
    if (info.name != name) return;
    if (ops.kind == FieldKind::Ref) {
      accepted = ops.setRef(value, candidate);
      ops.setRef(value, nullptr);
    } else {
      ops.resize(value, 1);
      accepted = ops.item().setRef(ops.at(value, 0), candidate);
      ops.resize(value, 0);
    }
  }
};

// What the named field points at (the first item of a list), or null.
struct RefFieldReader : FieldVisitor {
  std::string name;
  Object* target = nullptr;
  void Field(const FieldInfo& info, void* value, const TypeOps& ops) override {
    if (info.name != name) return;
    if (ops.kind == FieldKind::Ref) target = ops.getRef(value);
    else if (ops.count(value) > 0) target = ops.item().getRef(ops.at(value, 0));
  }
};

// Moves every plain value of a record away from what it was (numbers up a little, flags
// flipped, named enums to their next member, text extended), so a copy or a reading that drops a
// field cannot hide behind a default. References and lists are left alone.
struct Perturber : FieldVisitor {
  bool changedAny = false;
  void Field(const FieldInfo&, void* value, const TypeOps& ops) override { Perturb(value, ops); }
  void Perturb(void* value, const TypeOps& ops) {
    bool plain = ops.kind == FieldKind::Bool || ops.kind == FieldKind::Int || ops.kind == FieldKind::String;
    changedAny |= plain;
    switch (ops.kind) {
      case FieldKind::Bool: ops.setBool(value, !ops.getBool(value)); break;
      case FieldKind::Int: ops.setInt(value, ops.getInt(value) + 1); break;
      case FieldKind::Float:
      case FieldKind::Double: {
        double d = ops.getFloat(value);
        if (std::isfinite(d)) {
          ops.setFloat(value, d + 0.25);
          changedAny = true;
        }
        break;
      }
      case FieldKind::String: *static_cast<std::string*>(value) += "x"; break;
      case FieldKind::Enum: {
        const EnumInfo* info = ops.enumInfo ? ops.enumInfo() : nullptr;
        if (!info || info->members.size() < 2) break;
        int64_t now = ops.getInt(value);
        size_t i = 0;
        while (i < info->members.size() && info->members[i].first != now) ++i;
        ops.setInt(value, info->members[(i + 1) % info->members.size()].first);
        changedAny = true;
        break;
      }
      case FieldKind::Record:
        ops.visit(value, *this);
        break;
      default: break;
    }
  }
};

// An object outside every scene carrying one component of `type` (as its transform for a
// transform type), or a bare object for null.
GameObject* Holder(const ComponentType* type) {
  Scene* store = SceneManager::TemplateStore();
  if (type && type->makeTransform) return GameObject::CreateWithTransform("probe", type->makeTransform(), store);
  GameObject* go = GameObject::Create("probe", store);
  if (type) type->add(*go);
  return go;
}

Component* ComponentOf(const GameObject& go, const ComponentType& type) {
  for (auto& c : go.components())
    if (std::type_index(typeid(*c)) == type.type) return c.get();
  return nullptr;
}

GameObject* GameObjectOf(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
  return nullptr;
}

// The types an object needs so that each reference field of `type` can point at it (none when a
// bare object will do); a field no registered type satisfies is left out of `fields`.
std::vector<const ComponentType*> TargetTypes(const ComponentType& type, std::vector<RefField>& fields) {
  GameObject* probe = Holder(&type);
  Component* c = ComponentOf(*probe, type);
  RefFieldFinder finder;
  type.ops->visit(c, finder);
  std::vector<const ComponentType*> needs;
  std::vector<RefField> usable;
  for (const RefField& f : finder.found) {
    RefFieldProbe p;
    p.name = f.name;
    GameObject* bare = Holder(nullptr);
    p.candidate = bare;
    type.ops->visit(c, p);
    Object::DestroyImmediate(bare);
    const ComponentType* need = nullptr;
    for (const ComponentType* u : p.accepted ? std::vector<const ComponentType*>{} : ComponentRegistry::All()) {
      GameObject* holder = Holder(u);
      p.candidate = holder;
      type.ops->visit(c, p);
      Object::DestroyImmediate(holder);
      if (p.accepted) {
        need = u;
        break;
      }
    }
    if (!p.accepted) {
      ADD_FAILURE() << type.name << "." << f.name << ": no registered type can be its target";
      continue;
    }
    usable.push_back(f);
    if (need && std::find(needs.begin(), needs.end(), need) == needs.end()) needs.push_back(need);
  }
  Object::DestroyImmediate(probe);
  fields = std::move(usable);
  return needs;
}

// The fields of the root's component as JSON, each reference written as the name of the object
// it points at with whether that object is of this hierarchy, so a template and its copy compare.
std::string FieldsOf(const GameObject& root, const ComponentType& type) {
  auto refText = [&root](const Object* target) {
    GameObject* go = GameObjectOf(const_cast<Object*>(target));
    bool inside = false;
    for (const GameObject* g = go; g; g = g->Parent()) inside |= g == &root;
    return (inside ? "inside:" : "outside:") + (go ? go->name() : target->name());
  };
  return ToJsonText(ComponentOf(root, type), *type.ops, refText);
}

std::string Document(const ComponentType& type, const std::vector<RefField>& fields,
                     const std::vector<const ComponentType*>& targetTypes) {
  std::string refs;
  for (const RefField& f : fields) {
    if (!refs.empty()) refs += ", ";
    refs += "\"" + f.name + "\": " + (f.list ? "[\"/Target\"]" : "\"/Target\"");
  }
  std::string targetComponents;
  for (const ComponentType* t : targetTypes) {
    if (!targetComponents.empty()) targetComponents += ", ";
    targetComponents += "{ \"type\": \"" + t->name + "\" }";
  }
  return "{ \"name\": \"Root\", \"components\": [ { \"type\": \"" + type.name + "\", \"fields\": { " + refs +
         " } } ], \"children\": [ { \"name\": \"Target\", \"components\": [ " + targetComponents + " ] } ] }";
}

// Every reference field of the root's component points into this same hierarchy, at "Target".
void ExpectRefsInto(const GameObject& root, const ComponentType& type, const std::vector<RefField>& fields,
                    const char* stage) {
  Component* c = ComponentOf(root, type);
  ASSERT_NE(c, nullptr) << stage << ": the component is missing";
  Transform* target = root.transform()->Find("Target");
  ASSERT_NE(target, nullptr) << stage << ": the child is missing";
  for (const RefField& f : fields) {
    RefFieldReader r;
    r.name = f.name;
    type.ops->visit(c, r);
    EXPECT_EQ(GameObjectOf(r.target), target->gameObject())
        << stage << ": '" << f.name << "' does not point at this hierarchy's own child";
  }
}

void CheckType(const ComponentType& type) {
  std::vector<RefField> fields;
  std::vector<const ComponentType*> targetTypes = TargetTypes(type, fields);
  std::string doc = Document(type, fields, targetTypes);

  TemplateLoadResult loaded = TemplateLoader::LoadText(doc, type.name + ".json");
  ASSERT_TRUE(loaded.ok()) << loaded.message() << "\n" << doc;
  ASSERT_EQ(loaded.templates.size(), 1u);
  GameObject* original = loaded.templates[0];
  ExpectRefsInto(*original, type, fields, "template");
  std::string defaults = FieldsOf(*original, type);
  Perturber perturb;
  type.ops->visit(ComponentOf(*original, type), perturb);
  std::string perturbed = FieldsOf(*original, type);
  EXPECT_EQ(perturbed != defaults, perturb.changedAny) << "changed values must show in the fields";

  // The copy is compared before it wakes: a component's creation hook may change its own fields
  // or add components (a manager resetting its settings, adding the service it drives).
  GameObject* asleep = GameObject::Create("Asleep");
  asleep->SetActive(false);
  GameObject* copy = Instantiate(original, asleep->transform());
  ASSERT_NE(copy, nullptr);
  ExpectRefsInto(*copy, type, fields, "copy");
  EXPECT_EQ(copy->components().size(), original->components().size()) << "a component was not copied";
  EXPECT_EQ(FieldsOf(*copy, type), perturbed) << "the copy's fields differ from its template's";

  std::string written = TemplateLoader::WriteText(*copy);
  TemplateLoadResult again = TemplateLoader::LoadText(written, type.name + " written.json");
  ASSERT_TRUE(again.ok()) << again.message() << "\n" << written;
  ASSERT_EQ(again.templates.size(), 1u);
  ExpectRefsInto(*again.templates[0], type, fields, "read back");
  EXPECT_EQ(TemplateLoader::WriteText(*again.templates[0]), written);

  // The copy wakes and lives a frame in the scene with those values (it may end itself, as a trail
  // that destroys its object when empty does).
  Ref<GameObject> live(copy);
  copy->transform()->SetParent(nullptr, false);
  Object::DestroyImmediate(asleep);
  Engine::RunFrames(1, 0.02f);
  if (live) ExpectRefsInto(*live, type, fields, "copy after a frame");
  // Gone before the next type, so one type's copy cannot meet the next (a singleton's second copy
  // removes itself).
  if (live) Object::DestroyImmediate(live.get());
}

}  // namespace

std::vector<std::string> CheckEveryRegisteredTemplateRoundTrip() {
  std::vector<std::string> names;
  for (const ComponentType* type : ComponentRegistry::All()) {
    SCOPED_TRACE("component type " + type->name);
    names.push_back(type->name);
    CheckType(*type);
  }
  return names;
}

}  // namespace fp::test
