/*
 * Checks how JSON documents become template objects and how those are cloned into a scene.
 * TemplateLoader builds each hierarchy in the template store scene, makes components by registered
 * name, fills their fields through Reflect and enters the result in TemplateLibrary, where it is
 * found by name or GUID. Errors come back in the TemplateLoadResult and also go to the log. The
 * library is shared by the whole process and the tests reuse names such as Squad and A, so the
 * fixture clears it and registers the test components before each test.
 */
#include "engine/serial/template_loader.h"

#include <gtest/gtest.h>

#include "engine/object/component_registry.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/serial/json_serializer.h"
#include "engine/serial/test_records.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

// A component that points at another object and carries a plain record.
class Follower : public MonoBehaviour {
 public:
  // This field and spawnTemplate have the same type, so the string in the document decides how it
  // is resolved: a leading slash is a path inside the document, and a bare word is the name or
  // GUID of a template.
  Ref<GameObject> target;
  Ref<GameObject> spawnTemplate;
  std::vector<Ref<Transform>> waypoints;
  Loadout loadout;
  float speed = 1.0f;
  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("spawnTemplate", spawnTemplate);
    v("waypoints", waypoints);
    v("loadout", loadout, ShowInMapEditor{0});
    v("speed", speed);
  }
};

// Has a single enum field whose default is Eagle, so a test that finds Vorn knows the value came
// from the document.
class Marker : public Component {
 public:
  Team team = Team::Eagle;
  template <class V>
  void Reflect(V& v) {
    v("team", team);
  }
};

class TemplateTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first. Registering the same class again for each test is
    // harmless.
    EngineTest::SetUp();
    ComponentRegistry::Register<Follower>("Follower");
    ComponentRegistry::Register<Marker>("Marker");
    TemplateLibrary::Clear();
  }
};

// Paths start at the document's root object: "/" is Squad itself and "/Leader" its child. The
// Gunner's component therefore refers to its parent and its sibling, while "Grenade" names a
// template from another document.
const char* SQUAD = R"({
  "name": "Squad",
  "guid": "7d1c2f0e-squad",
  "tag": "Team",
  "layer": 8,
  "components": [ { "type": "Marker", "fields": { "team": "Vorn" } } ],
  "children": [
    { "name": "Leader", "transform": { "position": {"x": 1, "y": 0, "z": 2}, "rotation": {"x": 0, "y": 90, "z": 0} } },
    { "name": "Gunner",
      "components": [ { "type": "Follower", "enabled": false,
                        "fields": { "target": "/Leader", "spawnTemplate": "Grenade",
                                    "waypoints": ["/", "/Leader"],
                                    "loadout": { "weapon": "mg", "ammo": 200 }, "speed": 2.5 } } ] }
  ]
})";

// Has no GUID and no fields, so the template is known by its name alone and its Marker keeps the
// defaults.
const char* GRENADE = R"({ "name": "Grenade", "components": [ { "type": "Marker" } ] })";

TEST_F(TemplateTest, LoadsHierarchyIntoTheTemplateStore) {
  // The squad refers to the grenade, which comes later in the batch.
  TemplateLoadResult r = TemplateLoader::LoadDocuments({{"squad.json", SQUAD}, {"grenade.json", GRENADE}});
  ASSERT_TRUE(r.ok()) << r.message();
  ASSERT_EQ(r.templates.size(), 2u);
  GameObject* squad = TemplateLibrary::Find("Squad");
  ASSERT_NE(squad, nullptr);
  // Name and GUID are two keys to the same object.
  EXPECT_EQ(TemplateLibrary::Find("7d1c2f0e-squad"), squad);
  EXPECT_EQ(squad->scene(), SceneManager::TemplateStore());
  EXPECT_EQ(squad->tag(), "Team");
  EXPECT_EQ(squad->layer(), 8);
  EXPECT_EQ(squad->GetComponent<Marker>()->team, Team::Vorn);
  Transform* leader = squad->transform()->Find("Leader");
  ASSERT_NE(leader, nullptr);
  EXPECT_NEAR(leader->localPosition().z, 2.0f, 1e-6f);
  // The document gives the rotation as degrees for each axis, here 90 about y.
  EXPECT_NEAR(leader->localEulerAngles().y, 90.0f, 1e-3f);
  auto* f = squad->transform()->Find("Gunner")->gameObject()->GetComponent<Follower>();
  ASSERT_NE(f, nullptr);
  // "enabled" stands beside "type" in the document, not among the reflected fields.
  EXPECT_FALSE(f->enabled());
  EXPECT_EQ(f->target.get(), leader->gameObject());
  // Squad comes first in the batch, so this reference can be filled only after Grenade has been
  // built too.
  EXPECT_EQ(f->spawnTemplate.get(), TemplateLibrary::Find("Grenade"));
  ASSERT_EQ(f->waypoints.size(), 2u);
  EXPECT_EQ(f->waypoints[0].get(), squad->transform());
  EXPECT_EQ(f->waypoints[1].get(), leader);
  EXPECT_EQ(f->loadout.weapon, "mg");
  EXPECT_EQ(f->loadout.ammo, 200);
  EXPECT_FLOAT_EQ(f->speed, 2.5f);
  // References to templates are written back as their GUID or name.
  EXPECT_NE(ToJson(*f).find("\"spawnTemplate\": \"Grenade\""), std::string::npos);
}

TEST_F(TemplateTest, CloneRemapsReferencesIntoTheCopyAndCopiesRecords) {
  // These are two separate loads, so Grenade goes first: the name has to be known by the time
  // Squad is read.
  ASSERT_TRUE(TemplateLoader::LoadText(GRENADE, "grenade.json").ok());
  ASSERT_TRUE(TemplateLoader::LoadText(SQUAD, "squad.json").ok());
  GameObject* squad = TemplateLibrary::Find("Squad");
  GameObject* outside = GameObject::Create("Outside");
  auto* original = squad->transform()->Find("Gunner")->gameObject()->GetComponent<Follower>();
  // Adds a reference that leads out of the template to an ordinary scene object, as the third
  // waypoint after "/" and "/Leader".
  original->waypoints.push_back(Ref<Transform>(outside->transform()));

  // Cloning must redirect references that point into the copied hierarchy to their counterparts in
  // the clone, and keep the others as they are. The checks below cover both kinds, for single
  // references and for those inside a list.
  GameObject* clone = Instantiate(squad, Vector3(5, 0, 0), Quaternion::identity());
  ASSERT_NE(clone, nullptr);
  Step();
  auto* copy = clone->transform()->Find("Gunner")->gameObject()->GetComponent<Follower>();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, original);
  // The sibling reference points to the clone's own leader, not the template's.
  EXPECT_EQ(copy->target.get(), clone->transform()->Find("Leader")->gameObject());
  ASSERT_EQ(copy->waypoints.size(), 3u);
  // The template's root counts as part of the hierarchy, so "/" now means the clone's root.
  EXPECT_EQ(copy->waypoints[0].get(), clone->transform());
  EXPECT_EQ(copy->waypoints[1].get(), clone->transform()->Find("Leader"));
  // References outside the copied hierarchy stay: another template and a scene object.
  EXPECT_EQ(copy->spawnTemplate.get(), TemplateLibrary::Find("Grenade"));
  EXPECT_EQ(copy->waypoints[2].get(), outside->transform());
  // The template itself still points into the template.
  EXPECT_EQ(original->target.get(), squad->transform()->Find("Leader")->gameObject());
  // Each copy has its own record: editing the clone's leaves the template's alone.
  copy->loadout.ammo = 1;
  // extras is a vector inside the record, so growing it would show in the template if the two
  // shared its storage.
  copy->loadout.extras.push_back("bayonet");
  EXPECT_EQ(original->loadout.ammo, 200);
  EXPECT_TRUE(original->loadout.extras.empty());
  // A clone made after the first one was edited still starts from the template's 200.
  GameObject* second = Instantiate(squad, Vector3(), Quaternion::identity());
  EXPECT_EQ(second->transform()->Find("Gunner")->gameObject()->GetComponent<Follower>()->loadout.ammo, 200);
}

// A load that fails must leave no trace: no template in the result, no name in the library and no
// half-built object in the store. The field path starts with the object's name and the component
// type, as in A.Follower.speed.
TEST_F(TemplateTest, BrokenDocumentsReportFileFieldAndLineAndLeaveNothing) {
  struct Case {
    const char* what;
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"malformed", "{\n  \"name\": \"A\",\n  \"children\": [\n}", 4, "malformed JSON"},
      {"unknown component", "{\"name\": \"A\",\n \"components\": [\n {\"type\": \"Nope\"}]}", 3, "'Nope'"},
      {"wrong field type", "{\"name\": \"A\", \"components\": [{\"type\": \"Follower\",\n \"fields\": {\n \"speed\": \"fast\"}}]}",
       3, "A.Follower.speed"},
      {"bad path", "{\"name\": \"A\", \"components\": [{\"type\": \"Follower\", \"fields\": {\n\n\"target\": \"/Nobody\"}}]}",
       3, "no object at 'Nobody'"},
      {"layer range", "{\"name\": \"A\",\n\"layer\": 40}", 2, "0 to 31"},
      {"no name", "{\"tag\": \"x\"}", 1, "needs a name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    // Counted before the load, because the store may already hold objects and only a difference
    // would mean leftovers.
    size_t before = SceneManager::TemplateStore()->objects().size();
    TemplateLoadResult r = TemplateLoader::LoadText(c.text, "broken.json");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_TRUE(r.templates.empty());
    const std::string msg = r.errors[0].ToString();
    EXPECT_EQ(r.errors[0].line, c.line) << msg;
    EXPECT_NE(msg.find("broken.json:" + std::to_string(c.line)), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.message), std::string::npos) << msg;
    // The error is logged as well as returned, so a caller that drops the result still leaves a
    // message behind.
    EXPECT_TRUE(log.Contains("broken.json"));
    EXPECT_EQ(TemplateLibrary::Find("A"), nullptr);
    EXPECT_EQ(SceneManager::TemplateStore()->objects().size(), before);
  }
}

// Each hierarchy level adds two levels of JSON, an object and its children array. With 100 levels
// the leaf is 201 deep, the same depth the JSON reader accepts in its own test, so it is the
// hierarchy limit that stops it. Both limits use the words searched for below.
TEST_F(TemplateTest, ChildrenNestedTooDeepAreRefusedWithAMessage) {
  // 30,000 levels stop at the document's nesting limit, 100 at the hierarchy's.
  for (int levels : {30000, 100}) {
    SCOPED_TRACE(levels);
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"name\": \"A\", \"children\": [";
    text += "{\"name\": \"leaf\"}";
    for (int i = 0; i < levels; ++i) text += "]}";
    LogCapture log;
    TemplateLoadResult r = TemplateLoader::LoadText(text, "deep.json");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].ToString().find("nested deeper than"), std::string::npos) << r.errors[0].ToString();
    EXPECT_EQ(TemplateLibrary::Find("A"), nullptr);
  }
}

TEST_F(TemplateTest, FolderLoadsEveryDocumentAndReportsTheBrokenOnes) {
  TempDir dir;
  // ASSERT_TRUE leaves the enclosing function with a bare return, which works here because the
  // lambda returns void.
  auto write = [&](const char* name, const char* text) {
    ASSERT_TRUE(WriteFileAtomically(std::filesystem::path(dir.path()) / name, text));
  };
  write("a_squad.json", SQUAD);
  write("b_grenade.json", GRENADE);
  write("c_broken.json", "{\"name\": \"Broken\", ");
  // Names a template whose own document cannot be parsed, so the reference has nothing to resolve
  // to.
  write("d_user.json", R"({"name": "User", "components": [{"type": "Follower", "fields": {"spawnTemplate": "Broken"}}]})");
  LogCapture log;
  TemplateLoadResult r = TemplateLoader::LoadFolder(dir.path());
  // The broken document takes only itself down: the one naming it loads with that field empty.
  EXPECT_EQ(r.templates.size(), 3u);
  // Only the unreadable document counts as an error. The unresolved name in d_user.json is logged
  // instead, and User is still among the three templates.
  ASSERT_EQ(r.errors.size(), 1u) << r.message();
  EXPECT_NE(r.errors[0].ToString().find("c_broken.json"), std::string::npos) << r.message();
  EXPECT_NE(TemplateLibrary::Find("Squad"), nullptr);
  EXPECT_EQ(TemplateLibrary::Find("Broken"), nullptr);
  GameObject* user = TemplateLibrary::Find("User");
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->GetComponent<Follower>()->spawnTemplate.get(), nullptr);
  EXPECT_TRUE(log.Contains("d_user.json:1: field 'User.Follower.spawnTemplate': no template has the name or GUID 'Broken'"));
}

// A name no loaded template has leaves the field empty with a message naming the file, line and
// field; the rest of the document loads.
TEST_F(TemplateTest, AMissingTemplateNameLeavesTheFieldEmpty) {
  LogCapture log;
  TemplateLoadResult r = TemplateLoader::LoadText(
      "{\"name\": \"A\", \"components\": [{\"type\": \"Follower\", \"fields\": {\n\"speed\": 3,\n\"spawnTemplate\": \"Ghost\"}}]}",
      "user.json");
  // An unresolved template name does not make the load fail, in contrast to a bad path such as
  // "/Nobody", which does.
  ASSERT_TRUE(r.ok()) << r.message();
  GameObject* a = TemplateLibrary::Find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetComponent<Follower>()->spawnTemplate.get(), nullptr);
  EXPECT_FLOAT_EQ(a->GetComponent<Follower>()->speed, 3.0f);
  EXPECT_TRUE(log.Contains("user.json:3: field 'A.Follower.spawnTemplate': no template has the name or GUID 'Ghost'"));
}

}  // namespace
}  // namespace fp::test
