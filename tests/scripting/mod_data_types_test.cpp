// The script types of mod data: a mutator's configured values as its scripts read them (exact
// ids, single-precision integers, the console line of a missing id), the behaviour's `mutator`
// link the mod manager sets, and data containers read by id from a script.
#include <gtest/gtest.h>

#include <string>

#include "actors/actor_skin.h"
#include "mods/data_container.h"
#include "mods/mod_manager.h"
#include "mods/mutator_entry.h"
#include "scripting/proxies/proxy_classes.h"
#include "scripting_fixture.h"

namespace fp::test {
namespace {

// Offers one mutator to the scripts as `m`. The entry is a member of the fixture, so the pointer
// handed to the engine stays valid for the whole test.
class ModDataTypes : public ScriptingTest {
 protected:
  // Fills one entry of each kind, and two integers, under ids that differ between kinds, so that a
  // read from the wrong list finds nothing. Range and dropdown entries wrap their number in a
  // further struct, which is why these two are set one level deeper.
  void SetUp() override {
    ScriptingTest::SetUp();
    ClearScriptLog();
    mutator.name = "Storm";
    mutator.description = "Wind and rain";
    auto& c = mutator.configuration;
    c.integers.resize(2);
    c.integers[0].id = "waves";
    c.integers[0].value = 3;
    c.integers[1].id = "big";
    // Above 2^24 single-precision numbers are 2 apart. 16777217 lies midway between 16777216 and
    // 16777218, and the tie goes to the one with the even mantissa, 16777216.
    c.integers[1].value = 16777217;  // 2^24 + 1: no single-precision number holds it
    c.floats.resize(1);
    c.floats[0].id = "gust";
    c.floats[0].value = 2.5f;
    c.ranges.resize(1);
    c.ranges[0].id = "share";
    c.ranges[0].value.value = 0.75f;
    c.strings.resize(1);
    c.strings[0].id = "motto";
    c.strings[0].value = "hold";
    c.bools.resize(1);
    c.bools[0].id = "loud";
    c.bools[0].value = true;
    c.dropdowns.resize(1);
    c.dropdowns[0].id = "mood";
    c.dropdowns[0].value.index = 2;
    // Passes the address of the member and not a copy, which lets a test change the mutator later
    // and see the change through `m`.
    Engine().Set("m", Engine().CreateScriptValue(&mutator));
  }
  MutatorEntry mutator;
};

TEST_F(ModDataTypes, MutatorReadsEachKindByItsExactId) {
  // An expression, its printed result and the id that the console must complain about. A null id
  // means the read must succeed without any such line.
  struct Case {
    const char* expr;
    const char* expected;
    const char* missingId;  // the id the console must name, or none
  };
  // A missing id is not a script error: the read returns the empty value of its kind, 0, false or
  // an empty string, and leaves a console line. 'waves' exists as an integer and 'gust' as a
  // float, so asking for them as another kind must miss.
  const Case cases[] = {
      {"m.name .. '|' .. m.description .. '|' .. tostring(m)", "Storm|Wind and rain|Mutator: Storm", nullptr},
      {"m:GetConfigurationInt('waves')", "3", nullptr},
      // Single precision: 2^24 + 1 reads as 2^24.
      {"string.format('%d', m:GetConfigurationInt('big'))", "16777216", nullptr},
      {"m:GetConfigurationFloat('gust')", "2.5", nullptr},
      {"m:GetConfigurationRange('share')", "0.75", nullptr},
      {"m:GetConfigurationString('motto')", "hold", nullptr},
      {"m:GetConfigurationBool('loud')", "true", nullptr},
      {"m:GetConfigurationDropdown('mood')", "2", nullptr},
      // Ids are case-sensitive, and each read searches only its own kind.
      {"m:GetConfigurationInt('Waves')", "0", "Waves"},
      {"m:GetConfigurationFloat('waves')", "0", "waves"},
      {"m:GetConfigurationString('gust')", "", "gust"},
      {"m:GetConfigurationBool('LOUD')", "false", "LOUD"},
      {"m:GetConfigurationDropdown('none')", "0", "none"},
      {"m:GetConfigurationRange('Share')", "0", "Share"},
  };
  for (const Case& c : cases) {
    // The console keeps the lines of earlier cases. Remembering the count before the call limits
    // the search to what this case added; without it a line from one miss could satisfy or fail a
    // later case.
    const std::size_t before = console->lines().size();
    LuaValue v = Run(std::string("return tostring(") + c.expr + ")");
    EXPECT_EQ(v.ToString(), c.expected) << c.expr;
    const auto& lines = console->lines();
    std::string added;
    for (std::size_t i = before; i < lines.size(); ++i) added += lines[i] + "\n";
    if (c.missingId) {
      // The line must repeat the id exactly as the script wrote it, capitals included, since a
      // wrong capital may be the very reason for the miss.
      EXPECT_NE(added.find(std::string("No configuration found with id ") + c.missingId), std::string::npos) << c.expr << ": " << added;
    } else {
      EXPECT_EQ(added.find("No configuration found"), std::string::npos) << c.expr << ": " << added;
    }
  }
}

TEST_F(ModDataTypes, ReadsAreTheLiveValuesAndOneProxyPerMutator) {
  // Changed after `m` was created, so a value copied at that moment would still read 3.
  mutator.configuration.integers[0].value = 9;  // as the configuration menu would set it
  EXPECT_EQ(Run("return tostring(m:GetConfigurationInt('waves'))").ToString(), "9");
  Engine().Set("m2", Engine().CreateScriptValue(&mutator));
  // Converting the same entry twice must give values that compare equal in a script, so that a
  // mutator can be recognised by comparison.
  EXPECT_EQ(Run("return tostring(m == m2)").ToString(), "true");
}

TEST_F(ModDataTypes, BehaviourMutatorIsSetFromTheMutatorTemplateAndNilElsewhere) {
  // The script looks at its mutator in Awake, so the link has to be present on the spawned copy
  // before that call; setting it after the spawn would log "none".
  AddTextAsset("Rule", R"(
    behaviour("Rule")
    function Rule:Awake()
      local m = self.script.mutator
      if m == nil then table.insert(log, "none") else table.insert(log, m.name .. " " .. tostring(m:GetConfigurationInt("waves"))) end
    end
  )");
  Behaviour("Rule");  // not from a mutator
  // A mutator template with the behaviour on a child, kept where the mod manager keeps its
  // entries; the copies the match start makes keep the link.
  GameObject* prefab = GameObject::Create("Storm Prefab");
  // The template is switched off before the behaviour is added, so the template itself never runs
  // the script. If it did, the log at the end would hold a third line.
  prefab->SetActive(false);
  // The behaviour sits below the root, so linking just the root object's behaviours would not
  // reach it.
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(prefab->transform());
  ScriptedBehaviour* onTemplate = child->AddComponent<ScriptedBehaviour>();
  onTemplate->source = "Rule";
  GameObject* modManagerObject = GameObject::Create("Mods");
  ModManager* mm = modManagerObject->AddComponent<ModManager>();
  ModManager::instance = mm;
  // The list stores its own copy of the entry. From here on the link is expected to point at that
  // copy, not at the fixture's member.
  mm->loadedMutators.push_back(mutator);
  mm->loadedMutators.back().mutatorPrefab = prefab;
  mm->loadedMutators.back().isEnabled = true;
  // Must come after the entry has reached its place in the list, since the behaviour keeps the
  // entry's address.
  ModManager::SetupMutatorPrefabs(mm->loadedMutators.back());
  EXPECT_EQ(onTemplate->sourceMutator, &mm->loadedMutators.back());
  // Later entries do not move the earlier ones.
  for (int i = 0; i < 100; ++i) mm->loadedMutators.emplace_back();
  EXPECT_EQ(onTemplate->sourceMutator, &mm->loadedMutators[0]);
  ModManager::SpawnAllEnabledMutatorPrefabs();
  // "none" comes from the behaviour made directly, and "Storm 3" from the spawned copy, which read
  // both the name and the `waves` value through the link. The blank entries add nothing.
  EXPECT_EQ(ScriptLog(), (std::vector<std::string>{"none", "Storm 3"}));
  // The instance is static and would otherwise stay set after this test.
  ModManager::instance.reset();
}

// Offers a container with a few entries of several kinds to the scripts as `dc`. The fixture keeps
// pointers to the objects behind it so that tests can destroy or compare them.
class DataContainerTypes : public ScriptingTest {
 protected:
  // Builds an entry of any kind from its id and value. The entry type is named by the caller and
  // the value type is deduced; the entry needs only assignable `id` and `value` members.
  template <class E, class T>
  static E Item(const std::string& id, T value) {
    E e;
    e.id = id;
    e.value = value;
    return e;
  }
  void SetUp() override {
    ScriptingTest::SetUp();
    holder = GameObject::Create("Holder");
    dc = holder->AddComponent<DataContainer>();
    dc->floats.push_back(Item<FloatEntry>("Speed", 4.5f));
    // The series leaves out ammo3 on purpose, so that array reads meet a gap while ammo4 can still
    // be found by its full id.
    dc->ints = {Item<IntEntry>("ammo1", 10), Item<IntEntry>("ammo2", 20), Item<IntEntry>("ammo4", 40)};
    dc->bools.push_back(Item<BoolEntry>("on", true));
    dc->strings.push_back(Item<StringEntry>("", std::string("empty id")));
    dc->vectors.push_back(Item<VectorEntry>("up", Vector3(0, 1, 0)));
    gone = GameObject::Create("Gone");
    // Both entries refer to scene objects through Ref. One of them is there to be destroyed, which
    // leaves its id in the container without a living object.
    dc->gameObjects = {Item<SceneObjectEntry>("self", Ref<GameObject>(holder)), Item<SceneObjectEntry>("gone", Ref<GameObject>(gone))};
    skin = std::make_shared<ActorSkin>();
    skin->name = "Desert";
    dc->skins.push_back(Item<ActorSkinEntry>("camo", skin));
    Engine().Set("dc", Engine().CreateScriptValue(dc));
  }
  GameObject* holder = nullptr;
  GameObject* gone = nullptr;
  DataContainer* dc = nullptr;
  std::shared_ptr<ActorSkin> skin;
};

TEST_F(DataContainerTypes, ScriptReadsValuesById) {
  struct Case {
    const char* expr;
    const char* expected;
  };
  // Unlike the mutator's ids, these are matched without regard to case. An array read appends 1,
  // 2, 3 and so on to the given name and stops at the first number missing, so 'ammo' gives 10 and
  // 20 but never reaches the 40.
  const Case cases[] = {
      {"dc:GetFloat('speed') .. ' ' .. dc:GetFloat('SPEED') .. ' ' .. dc:GetFloat('Speed')", "4.5 4.5 4.5"},
      {"table.concat(dc:GetIntArray('ammo'), ',')", "10,20"},  // the gap at 3 ends the series
      {"#dc:GetFloatArray('nothing')", "0"},
      {"dc:GetBool('ON')", "true"},
      {"dc:GetString('')", "empty id"},
      {"dc:GetVector('up').y", "1"},
      {"dc:HasObject('self') and not dc:HasInt('ammo3') and dc:HasInt('AMMO4')", "true"},
      {"dc:GetGameObject('self') == dc.gameObject", "true"},
      {"tostring(dc:GetActorSkin('CAMO')) .. ' ' .. tostring(dc:GetActorSkin('camo') == dc:GetActorSkin('Camo'))", "Desert true"},
      {"dc.gameObject.name .. ' ' .. dc.transform.gameObject.name", "Holder Holder"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(std::string("return tostring(") + c.expr + ")").ToString(), c.expected) << c.expr;
  // The cases above include a series that ends, a series with no entries and a HasInt that answers
  // false. None of them counts as a failed read, so the console must stay quiet.
  EXPECT_FALSE(ConsoleHas("Could not get value"));
}

TEST_F(DataContainerTypes, MissingIdsGiveZerosAndTheConsoleLine) {
  LuaValue q = Run("local q = dc:GetRotation('turn') return q.x .. ' ' .. q.y .. ' ' .. q.z .. ' ' .. q.w");
  // A missing rotation is four zeros and not the identity, whose w is 1. A script that uses it
  // unchecked does not get a valid rotation.
  EXPECT_EQ(q.ToString(), "0 0 0 0");
  EXPECT_TRUE(ConsoleHas("Could not get value with id turn, no such value exists."));
  EXPECT_EQ(Run("return tostring(dc:GetInt('ammo3'))").ToString(), "0");
  EXPECT_TRUE(ConsoleHas("Could not get value with id ammo3, no such value exists."));
  // Kinds that are objects rather than plain values have no zero to return, so a missing one reads
  // as nil.
  EXPECT_EQ(Run("return tostring(dc:GetWeaponEntry('rifle'))").ToString(), "nil");
}

TEST_F(DataContainerTypes, DestroyedSceneObjectReadsAsNil) {
  // No Step follows: the read must give nil as soon as the object is marked destroyed.
  Object::Destroy(gone);
  EXPECT_EQ(Run("return tostring(dc:GetGameObject('gone'))").ToString(), "nil");
  EXPECT_FALSE(ConsoleHas("Could not get value"));  // the id exists: no message
}

}  // namespace
}  // namespace fp::test
