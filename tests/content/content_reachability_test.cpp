// Everything the game ships is in the game: every template under content/templates/ and every
// component type the game registers is reached from a document the program opens (a scene, a map,
// the campaign board, a dialog), from the templates the program names at start-up, or from another
// reached template. What is not reached yet is listed once below with the reason, and the list may
// only shrink: an entry that has become reached, or that names nothing, fails the test.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "engine/io/file.h"
#include "engine/object/component_registry.h"
#include "engine/runtime/application.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Templates the program looks up by name in its own code.
const char* const kProgramNamedTemplates[] = {"_Managers", "Soldier Eagle", "Soldier Vorn",
                                              // the title panel manager's notice line and question box
                                              "UI/FlowText", "UI/Dialog"};

struct Unreached {
  const char* name;
  const char* reason;
};

// Templates no shipped document reaches yet.
const Unreached kUnreachedTemplates[] = {
    {"Automatic Rifle", "bare test weapon of the duel and bot tests; soldiers carry the catalogue's rifles"},
    {"Shotgun", "bare test weapon; soldiers carry the catalogue's shotguns"},
    {"Rocket Launcher", "bare test weapon; soldiers carry the catalogue's launchers"},
    {"Medipack", "bare test item; soldiers carry the catalogue's medipack"},
    {"Remote Charge", "bare test item; soldiers carry the catalogue's charges"},
    {"Sword", "bare test weapon; soldiers carry the catalogue's sword"},
    {"Flak Cannon", "bare test vehicle gun; the vehicles carry their own mounted guns"},
    {"Resupply Crate", "not yet placed at the bases of the built-in maps"},
    {"Anti Ufo Projectile", "used only by the unidentified-craft event's own tests"},
};

// Component types that no document names. Those added by the program's code are reached through
// that code; the rest wait for their placement.
const Unreached kUnreachedComponents[] = {
#include "content_reachability_components.inc"
};

// Every string value, but not the "type" of a component: "Car" there names a component type, not
// the template of that name.
void CollectStrings(const json& j, std::set<std::string>& out) {
  if (j.is_string()) {
    out.insert(j.get<std::string>());
  } else if (j.is_object()) {
    for (const auto& [key, v] : j.items())
      if (key != "type" || !v.is_string() || !j.contains("fields")) CollectStrings(v, out);
  } else if (j.is_array()) {
    for (const auto& v : j) CollectStrings(v, out);
  }
}

// The "type" of every component of an object and its children.
void CollectTypes(const json& obj, std::set<std::string>& out) {
  if (!obj.is_object()) return;
  if (auto c = obj.find("components"); c != obj.end() && c->is_array())
    for (const auto& comp : *c)
      if (comp.is_object() && comp.contains("type") && comp["type"].is_string()) out.insert(comp["type"].get<std::string>());
  if (auto ch = obj.find("children"); ch != obj.end() && ch->is_array())
    for (const auto& child : *ch) CollectTypes(child, out);
}

struct ContentWalk {
  std::map<std::string, std::string> fileOf;     // template name -> document
  std::map<std::string, std::string> nameOfKey;  // template name or GUID -> name
  std::map<std::string, const json*> body;       // template name -> its document object
  std::vector<json> documents;
  std::set<std::string> reached;
  std::set<std::string> usedTypes;

  void Visit(const json& j) {
    for (const json& obj : j.is_array() ? j : json::array({j})) CollectTypes(obj, usedTypes);
    std::set<std::string> strings;
    CollectStrings(j, strings);
    for (const std::string& s : strings) {
      auto key = nameOfKey.find(s);
      if (key != nameOfKey.end() && reached.insert(key->second).second) Visit(*body[key->second]);
    }
  }
};

class ContentReachabilityTest : public test::EngineTest {};

TEST_F(ContentReachabilityTest, EveryTemplateAndComponentTypeIsReachedOrListedWithAReason) {
  const fs::path content = Application::dataPath();
  ContentWalk walk;
  std::vector<fs::path> templateFiles, rootFiles;
  for (const auto& e : fs::recursive_directory_iterator(content)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    const fs::path rel = fs::relative(e.path(), content);
    (*rel.begin() == "templates" ? templateFiles : rootFiles).push_back(e.path());
  }
  walk.documents.reserve(templateFiles.size() + rootFiles.size());
  for (const fs::path& f : templateFiles) {
    walk.documents.push_back(json::parse(File::ReadAllText(f.string())));
    const json& doc = walk.documents.back();
    // Index the document's own objects (not copies) so the walk can visit them.
    const json* list = &doc;
    auto index = [&](const json& t) {
      const std::string name = t.at("name").get<std::string>();
      ASSERT_EQ(walk.fileOf.count(name), 0u) << name << " is defined in " << walk.fileOf[name] << " and " << f;
      walk.fileOf[name] = fs::relative(f, content).string();
      walk.nameOfKey[name] = name;
      if (t.contains("guid")) walk.nameOfKey[t["guid"].get<std::string>()] = name;
      walk.body[name] = &t;
    };
    if (list->is_array())
      for (const json& t : *list) index(t);
    else
      index(*list);
  }
  for (const char* name : kProgramNamedTemplates) {
    ASSERT_TRUE(walk.body.count(name)) << name << " is named by the program but no template defines it";
    if (walk.reached.insert(name).second) walk.Visit(*walk.body[name]);
  }
  for (const fs::path& f : rootFiles) walk.Visit(json::parse(File::ReadAllText(f.string())));

  std::set<std::string> allowedTemplates;
  for (const Unreached& u : kUnreachedTemplates) {
    EXPECT_TRUE(allowedTemplates.insert(u.name).second) << u.name << " is listed twice";
    EXPECT_TRUE(walk.body.count(u.name)) << u.name << " is listed as unreached but no template defines it";
    EXPECT_FALSE(walk.reached.count(u.name)) << u.name << " is reached now: take it off the list";
  }
  for (const auto& [name, file] : walk.fileOf)
    if (!walk.reached.count(name) && !allowedTemplates.count(name))
      ADD_FAILURE() << "template \"" << name << "\" (" << file << ") is reached from no scene, map, catalogue or template";

  GameContent::RegisterComponents();
  app::RegisterScenes();  // the scene catalogue registers the title scene's own component
  std::set<std::string> registered;
  for (const ComponentType* t : ComponentRegistry::All()) registered.insert(t->name);
  std::set<std::string> allowedComponents;
  for (const Unreached& u : kUnreachedComponents) {
    EXPECT_TRUE(allowedComponents.insert(u.name).second) << u.name << " is listed twice";
    EXPECT_TRUE(registered.count(u.name)) << u.name << " is listed as unreached but is not a registered component type";
    EXPECT_FALSE(walk.usedTypes.count(u.name)) << u.name << " is placed now: take it off the list";
    EXPECT_STRNE(u.reason, "") << u.name;
  }
  for (const std::string& name : registered)
    if (!walk.usedTypes.count(name) && !allowedComponents.count(name))
      ADD_FAILURE() << "component type " << name << " is placed in no reached document";
  for (const std::string& name : walk.usedTypes)
    EXPECT_TRUE(registered.count(name)) << "a reached document uses the unregistered component type " << name;
}

}  // namespace
}  // namespace fp
