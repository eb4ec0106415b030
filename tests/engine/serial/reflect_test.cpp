/*
 * Checks what the reflection layer reports about records, enums and components, without any
 * serializer. VisitFields runs a record's Reflect method with a visitor, OpsOf describes a type,
 * and ComponentRegistry links a component class to a name so that it can be made and visited
 * through a plain Component. A small collecting visitor gathers the reported fields for
 * comparison.
 */
#include "engine/object/reflect.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/object/component_registry.h"
#include "engine/serial/test_records.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

// Keeps a copy of each FieldInfo and ignores the value and its TypeOps, so it works on a record of
// any shape. Fields pile up over several visits, hence a fresh collector for each record.
struct InfoCollector : FieldVisitor {
  std::vector<FieldInfo> fields;
  void Field(const FieldInfo& info, void*, const TypeOps&) override { fields.push_back(info); }
};

TEST(Reflect, FieldsComeInDeclarationOrderWithTheirAttributes) {
  Settings s;
  InfoCollector c;
  VisitFields(s, c);
  // Equals the number of v calls in Settings::Reflect, so adding a field there means changing this
  // number.
  ASSERT_EQ(c.fields.size(), 23u);
  EXPECT_EQ(c.fields.front().name, "enabled");
  EXPECT_EQ(c.fields.back().name, "target");
  std::map<std::string_view, FieldInfo> byName;
  for (auto& f : c.fields) byName[f.name] = f;
  EXPECT_TRUE(byName["count"].shownInMapEditor());
  EXPECT_EQ(byName["count"].displayOrder, 1);
  // The label is the text given to ShowInMapEditor; team gives only an order, so its label falls
  // back to the field name.
  EXPECT_EQ(byName["count"].label(), "Count");
  EXPECT_EQ(byName["team"].label(), "team");
  EXPECT_FALSE(byName["title"].shownInMapEditor());
  EXPECT_TRUE(byName["scores"].hidden);

  Loadout l;
  InfoCollector lc;
  VisitFields(l, lc);
  // Index 1 is ammo, declared with Range{0, 300}.
  ASSERT_TRUE(lc.fields[1].hasRange);
  EXPECT_EQ(lc.fields[1].rangeMax, 300.0f);
}

TEST(Reflect, EnumsAndTypeNames) {
  const TypeOps& team = OpsOf<Team>();
  // enumInfo is null for an enum without FP_REFLECT_ENUM, such as Unnamed below, so it must be
  // tested before it is called.
  ASSERT_NE(team.enumInfo, nullptr);
  EXPECT_EQ(team.typeName(), "Team");
  EXPECT_EQ(*team.enumInfo()->NameOf(1), "Vorn");
  EXPECT_EQ(team.enumInfo()->ValueOf("Eagle"), 0);
  EXPECT_EQ(OpsOf<Unnamed>().enumInfo, nullptr);
  EXPECT_EQ(OpsOf<std::vector<int>>().item().typeName(), "int");
  // The XML Schema name of the type rather than the C++ one.
  EXPECT_EQ(OpsOf<uint64_t>().typeName(), "unsignedLong");
  EXPECT_EQ(OpsOf<Loadout>().typeName(), "Loadout");
  EXPECT_EQ(OpsOf<Settings>().typeName(), "Settings");
}

class Crate : public MonoBehaviour {
 public:
  int contents = 3;
  template <class V>
  void Reflect(V& v) {
    v("contents", contents);
  }
};

TEST(Reflect, ComponentsAreMadeByRegisteredName) {
  ComponentRegistry::Register<Crate>("Crate");
  ComponentRegistry::Register<Crate>("Crate");  // again: harmless
  const ComponentType* type = ComponentRegistry::Find("Crate");
  ASSERT_NE(type, nullptr);
  // Lookup by name and by type must lead to the same ComponentType object, not to two equal ones.
  EXPECT_EQ(ComponentRegistry::Find(typeid(Crate)), type);
  EXPECT_EQ(ComponentRegistry::Find("Nothing"), nullptr);
}

// Never registered: the registry knows nothing of it.
class Unlisted : public MonoBehaviour {};

class RegistryTest : public EngineTest {};

TEST_F(RegistryTest, AddsAndVisitsByName) {
  ComponentRegistry::Register<Crate>("Crate");
  GameObject* go = GameObject::Create("Box");
  Component* c = ComponentRegistry::Find("Crate")->add(*go);
  ASSERT_EQ(go->GetComponent<Crate>(), c);
  InfoCollector fields;
  // c is a plain Component here, so the Crate fields have to be found through the object's dynamic
  // type. A class that was not registered gives false.
  ASSERT_TRUE(ComponentRegistry::VisitFields(*c, fields));
  ASSERT_EQ(fields.fields.size(), 1u);
  EXPECT_EQ(fields.fields[0].name, "contents");
  EXPECT_FALSE(ComponentRegistry::VisitFields(*go->AddComponent<Unlisted>(), fields));
}

}  // namespace
}  // namespace fp::test
