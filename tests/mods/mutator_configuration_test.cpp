// Mutators: the typed configuration fields and their stored text, the field order, finding the
// stored mutator among the loaded ones, and a saved match configuration (".dgc") that brings back
// the enabled set and the values; a value that does not parse is reported and the rest loads.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_info_container.h"
#include "core/manager_object.h"
#include "core/serialized_game_info.h"
#include "engine/runtime/log.h"
#include "mods/mod_information.h"
#include "mods/mod_manager.h"
#include "mods/mutator_configuration.h"
#include "support/engine_fixture.h"
#include "support/engine_zip_writer.h"

namespace fp::test {
namespace {

// A row reads its text into the field its kind names, then checks both the returned flag and the
// text the field writes back. Failed rows expect False or 0 although the fields start at other
// values, so a failed parse has to reset the field, not leave the old value standing.
TEST(MutatorFieldTest, StoredTextParsesByTheFieldsKind) {
  struct Case {
    const char* kind;
    const char* text;
    std::string value;  // the field's text after reading
    bool parsed;
  };
  // Numbers and bools may have blanks around them, and bools ignore case, but "1" and "yes" are no
  // bools. An integer takes no fraction, and 99999999999, too large for 32 bits, is refused, not
  // wrapped or clamped. A float takes an exponent, but no decimal comma and no infinity. A string
  // keeps its blanks.
  const Case cases[] = {
      {"bool", "True", "True", true},      {"bool", "true", "True", true},    {"bool", "  FALSE ", "False", true},
      {"bool", "yes", "False", false},     {"bool", "1", "False", false},     {"int", "42", "42", true},
      {"int", " -7 ", "-7", true},         {"int", "4.5", "0", false},        {"int", "twelve", "0", false},
      {"int", "99999999999", "0", false},  {"float", "0.5", "0.5", true},     {"float", "1e3", "1000", true},
      {"float", "-0.125", "-0.125", true}, {"float", "0,5", "0", false},      {"float", "", "0", false},
      {"float", "inf", "0", false},        {"range", "0.25", "0.25", true},   {"range", "half", "0", false},
      {"dropdown", "2", "2", true},        {"dropdown", "two", "0", false},   {"string", " as typed ", " as typed ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " '" + c.text + "'");
    BoolConfigurationField b;
    // The start values (true, 9, 9.0, 0.9, index 1) differ from the reset values, which is what
    // makes a missing reset show up.
    b.value = true;
    IntegerConfigurationField i;
    i.value = 9;
    FloatConfigurationField f;
    f.value = 9.0f;
    RangeConfigurationField r;
    // In order: value, min, max, wholeNumbers. wholeNumbers is on, yet the row "0.25" expects 0.25
    // back, so reading does not round to a whole number.
    r.value = {0.9f, -1.0f, 2.0f, true};
    DropdownConfigurationField d;
    d.value = {1, {"a", "b", "c"}};
    StringConfigurationField s;
    const std::string kind = c.kind;
    // The string field is the fallback: a kind that none of the tests below names, a misspelt one
    // included, would be read as a string.
    MutatorConfigurationSortableField* field = &s;
    if (kind == "bool") field = &b;
    if (kind == "int") field = &i;
    if (kind == "float") field = &f;
    if (kind == "range") field = &r;
    if (kind == "dropdown") field = &d;
    EXPECT_EQ(field->DeserializeValue(c.text), c.parsed);
    // Comparing the written text, not the raw value, also checks the normal form: "true" comes
    // back as "True" and "1e3" as "1000".
    EXPECT_EQ(field->SerializeValue(), c.value);
    // Reading touches the value alone.
    EXPECT_EQ(r.value.min, -1.0f);
    // These checks run for every row, so they also cover the range and dropdown rows, where the
    // field that holds the limits or labels is the one being read.
    EXPECT_EQ(r.value.max, 2.0f);
    EXPECT_TRUE(r.value.wholeNumbers);
    EXPECT_EQ(d.value.labels.size(), 3u);
  }
  // Floats are written in their shortest invariant form and read back exactly.
  FloatConfigurationField f;
  // The samples need many digits or a small exponent, and the comparison below is exact, so a
  // writer that drops a needed digit fails here. 123456.789f, for instance, is really
  // 123456.7890625.
  for (float v : {0.1f, 1.0f / 3.0f, 123456.789f, -2.5e-7f}) {
    f.value = v;
    const std::string text = f.SerializeValue();
    // A decimal comma would make the text unreadable, as the "0,5" row above shows.
    EXPECT_EQ(text.find(','), std::string::npos) << text;
    FloatConfigurationField back;
    ASSERT_TRUE(back.DeserializeValue(text));
    EXPECT_EQ(back.value, v) << text;
  }
  // 0.1f is slightly more than 0.1, but "0.1" already reads back as the same float, so no further
  // digits are written.
  EXPECT_EQ(MutatorConfiguration::FloatText(0.1f), "0.1");
}

// The lists are filled in a different order from the expected one, and each id is a single letter,
// so the joined ids spell the order of the kinds: labels, integers, floats, ranges, strings,
// bools, dropdowns. No field sets an orderPriority here.
TEST(MutatorFieldTest, AllFieldsComeInKindOrderAndLabelsCount) {
  MutatorConfiguration c;
  EXPECT_FALSE(c.HasAnyFields());
  c.dropdowns.resize(1);
  c.dropdowns[0].id = "d";
  c.labels.resize(1);
  c.labels[0].id = "l";
  c.integers.resize(1);
  c.integers[0].id = "i";
  c.bools.resize(1);
  c.bools[0].id = "b";
  c.floats.resize(1);
  c.floats[0].id = "f";
  c.strings.resize(1);
  c.strings[0].id = "s";
  c.ranges.resize(1);
  c.ranges[0].id = "r";
  std::string order;
  for (const MutatorConfigurationSortableField* f : c.GetAllFields()) order += f->id;
  EXPECT_EQ(order, "lifrsbd");
  MutatorConfiguration onlyLabel;
  // A label is enough to make the configuration count as having fields, even with no other kind
  // present.
  onlyLabel.labels.resize(1);
  EXPECT_TRUE(onlyLabel.HasAnyFields());
  MutatorEntry entry;
  EXPECT_EQ(entry.name, "New Mutator");
  entry.name = "Fog";
  EXPECT_EQ(entry.ToString(), "Mutator: Fog");
}

// Gives the tests a live ModManager and three mods to use as sources. The two local mods differ in
// folder name alone, while the workshop mod also has a nonzero item id; the lookup rules depend on
// that difference. The mods are fixture members, so they outlive the test body that points entries
// at them.
class MutatorStoreTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ManagerObject::Create();
    mm = ModManager::instance.get();
    ASSERT_TRUE(mm);
    localA.directoryName = "Local A";
    localB.directoryName = "Local B";
    workshop.directoryName = "123";
    workshop.workshopItemId = 77;
  }
  // Use the returned reference before the next Add: push_back may move the entries, as a
  // std::vector does when it grows. The tests therefore index loadedMutators again once the list
  // is complete.
  MutatorEntry& Add(const std::string& name, ModInformation* mod) {
    MutatorEntry m;
    m.name = name;
    m.sourceMod = mod;
    mm->loadedMutators.push_back(std::move(m));
    return mm->loadedMutators.back();
  }
  ModManager* mm = nullptr;
  ModInformation localA, localB, workshop;
};

// An entry needs the same name, and then a built-in entry, an equal workshop id or an equal folder
// name is enough. The list order matters, since the first entry that fits is returned.
TEST_F(MutatorStoreTest, TheStoredMutatorIsFoundByNameAndSourceAsTheRulesSay) {
  mm->loadedMutators.clear();
  Add("Storm", nullptr);
  Add("Storm", &localA);
  Add("Storm", &workshop);
  Add("Swarm", &localA);
  Add("Swarm", &localB);
  Add("Swarm", &workshop);
  // The addresses are taken after the last Add, when the list no longer grows.
  const MutatorEntry* storm = &mm->loadedMutators[0];
  const MutatorEntry* swarmA = &mm->loadedMutators[3];
  const MutatorEntry* swarmB = &mm->loadedMutators[4];
  const MutatorEntry* swarmW = &mm->loadedMutators[5];
  struct Case {
    const char* name;
    const char* directory;
    uint64_t workshopId;
    const MutatorEntry* found;
  };
  // The later Swarm rows separate the two keys. Id 5 belongs to no mod, so the folder "Local B"
  // decides and gives index 4; id 77 finds the workshop mod although the folder is "elsewhere";
  // with neither key matching, the result is null.
  const Case cases[] = {
      {"Storm", "", 0, storm},
      {"Storm", "Local A", 0, storm},  // a local mod's stored mutator named like a built-in one: the built-in one
      {"Storm", "123", 77, nullptr},   // the built-in one ends the search
      {"storm", "", 0, nullptr},       // names compare case-sensitively
      {"Swarm", "Local B", 0, swarmA},  // among local mods any one of the name (both ids are 0)
      {"Swarm", "Local B", 5, swarmB},  // the folder name
      {"Swarm", "elsewhere", 77, swarmW},
      {"Swarm", "elsewhere", 5, nullptr},
      {"Gone", "", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.directory + " " + std::to_string(c.workshopId));
    // A new capture for each row keeps the message of an earlier miss from counting for this one.
    LogCapture log;
    EXPECT_EQ(ModManager::FindLoadedMutator(c.name, c.directory, c.workshopId), c.found);
    // The message must appear exactly when the lookup fails, so a successful lookup that logs it
    // fails too.
    EXPECT_EQ(log.Contains(std::string("Could not deserialize Mutator Info with name ") + c.name), c.found == nullptr);
  }
}

// Saves two enabled mutators to text, disturbs the loaded state and reads the text back, then
// reads a damaged copy and an empty list. Each read starts from a state that differs from the
// expected result, so a read that does nothing cannot pass.
TEST_F(MutatorStoreTest, ASavedConfigurationBringsBackTheEnabledSetAndTheValues) {
  mm->loadedMutators.clear();
  MutatorEntry& gravity = Add("Low Gravity", nullptr);
  gravity.configuration.labels.resize(1);
  gravity.configuration.labels[0].id = "strength";  // shadows the float of the same id
  gravity.configuration.floats.resize(1);
  gravity.configuration.floats[0].id = "strength";
  gravity.configuration.ranges.resize(1);
  gravity.configuration.ranges[0].id = "share";
  gravity.configuration.ranges[0].value = {0.0f, 0.0f, 1.0f, false};
  gravity.configuration.bools.resize(1);
  gravity.configuration.bools[0].id = "jumps";
  gravity.configuration.dropdowns.resize(1);
  gravity.configuration.dropdowns[0].id = "mode";
  gravity.configuration.dropdowns[0].value.labels = {"calm", "wild", "odd"};
  MutatorEntry& fog = Add("Fog", &localA);
  fog.configuration.integers.resize(1);
  fog.configuration.integers[0].id = "density";
  fog.configuration.strings.resize(1);
  fog.configuration.strings[0].id = "colour";
  // Idle is not enabled when the text is saved; it later shows that reading switches off a mutator
  // the file does not list.
  Add("Idle", nullptr);

  auto setValues = [&](MutatorEntry& g, MutatorEntry& f) {
    g.isEnabled = true;
    g.configuration.floats[0].value = 0.35f;
    g.configuration.ranges[0].value.value = 0.75f;
    g.configuration.bools[0].value = true;
    g.configuration.dropdowns[0].value.index = 2;
    f.isEnabled = true;
    f.configuration.integers[0].value = -12;
    f.configuration.strings[0].value = "grey, thick";
  };
  setValues(mm->loadedMutators[0], mm->loadedMutators[1]);
  GameInfoContainer container = GameInfoContainer::Default();
  const std::string text = SerializedGameInfo(container).ToText();
  // Values are stored as quoted text in the form SerializeValue writes. The float is saved
  // although the label shares its id.
  EXPECT_NE(text.find("\"serializedValue\": \"0.35\""), std::string::npos) << text;

  // Change everything, then read the file back.
  for (MutatorEntry& m : mm->loadedMutators) {
    m.isEnabled = false;
    // "0" clears every kind: numbers, range and dropdown become 0, the string becomes "0", and the
    // bool falls to False because "0" does not parse as one. The returned flag is ignored for that
    // reason.
    for (MutatorConfigurationSortableField* f : m.configuration.GetAllFields()) f->DeserializeValue("0");
  }
  mm->loadedMutators[2].isEnabled = true;
  SerializedGameInfo info;
  std::vector<std::string> problems;
  ASSERT_TRUE(SerializedGameInfo::DeserializeText(text, "round.dgc", container, info, &problems).ok());
  EXPECT_TRUE(problems.empty());
  // Both references stay in use through the later reads, which therefore have to change the
  // entries in place and not rebuild the list.
  const MutatorEntry& g = mm->loadedMutators[0];
  const MutatorEntry& f = mm->loadedMutators[1];
  EXPECT_TRUE(g.isEnabled);
  EXPECT_TRUE(f.isEnabled);
  EXPECT_FALSE(mm->loadedMutators[2].isEnabled);
  // The label comes first among the fields of its id: it takes the stored value and ignores it.
  EXPECT_EQ(g.configuration.floats[0].value, 0.0f);
  EXPECT_EQ(g.configuration.ranges[0].value.value, 0.75f);
  // The limit was set up on the loaded mutator; reading back the stored value must leave it as it
  // was.
  EXPECT_EQ(g.configuration.ranges[0].value.max, 1.0f);
  EXPECT_TRUE(g.configuration.bools[0].value);
  EXPECT_EQ(g.configuration.dropdowns[0].value.index, 2);
  EXPECT_EQ(f.configuration.integers[0].value, -12);
  EXPECT_EQ(f.configuration.strings[0].value, "grey, thick");

  // A value that does not parse is reported and reset; the other values and mutators still load.
  std::string damaged = text;
  // The quoted "-12" is 5 characters long, quotes included. If the text did not contain it, find
  // would return npos and replace would throw.
  damaged.replace(damaged.find("\"-12\""), 5, "\"lots\"");
  // Cleared so that the 0.75 checked below has to come from the damaged file, not from the earlier
  // read.
  mm->loadedMutators[0].configuration.ranges[0].value.value = 0.0f;
  ASSERT_TRUE(SerializedGameInfo::DeserializeText(damaged, "damaged.dgc", container, info, &problems).ok());
  // The list was empty after the first read, so the one entry belongs to this one.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "mutator 'Fog': field 'density' has the value 'lots', which does not parse; it is reset to 0");
  EXPECT_EQ(f.configuration.integers[0].value, 0);
  EXPECT_EQ(f.configuration.strings[0].value, "grey, thick");
  EXPECT_EQ(g.configuration.ranges[0].value.value, 0.75f);

  // An empty list disables every loaded mutator.
  ASSERT_TRUE(SerializedGameInfo::DeserializeText(R"({"mutatorInfo": []})", "none.dgc", container, info).ok());
  for (const MutatorEntry& m : mm->loadedMutators) EXPECT_FALSE(m.isEnabled) << m.name;
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

// A bundle's mutator brings its configuration from the document, with every field's value.
TEST_F(MutatorStoreTest, ABundlesMutatorCarriesItsConfigurationFromTheDocument) {
  // The flag is static, so it is set for this one load and cleared before the first assertion that
  // could leave the test early.
  ModManager::testingContentMod = true;
  // The folder name "Weather" serves as the mod's directory name in the lookup and in the stored
  // info below.
  const std::string dir = dataDir() + "/Staging/Weather";
  std::filesystem::create_directories(dir);
  // The documents refer to each other by name: the manifest's root is the name in root.json, and
  // mutatorPrefab is the name in rain.json.
  WriteZip(dir + "/weather.dmc",
           {{"manifest.json", "{\"root\": \"Weather\"}"},
            {"root.json",
             R"({"name": "Weather", "components": [{"type": "MutatorContentMod", "fields": {"mutators": [
                 {"name": "Rain", "description": "Wet", "mutatorPrefab": "Rain Object", "configuration": {
                   "integers": [{"id": "drops", "displayName": "Drops", "orderPriority": 2, "value": 40}],
                   "ranges": [{"id": "wind", "value": {"value": 0.25, "min": 0, "max": 2, "wholeNumbers": true}}],
                   "dropdowns": [{"id": "kind", "value": {"index": 1, "labels": ["Drizzle", "Storm"]}}]}}]}}]})"},
            {"rain.json", "{\"name\": \"Rain Object\"}"}});
  std::string error;
  ModInformation* mod = ModManager::LoadSingleModContentBundle(dir + "/weather.dmc", error);
  ModManager::testingContentMod = false;
  ASSERT_TRUE(mod) << error;
  MutatorEntry* rain = ModManager::FindLoadedMutator("Rain", "Weather", 0);
  ASSERT_TRUE(rain);
  EXPECT_EQ(rain->sourceMod, mod);
  EXPECT_TRUE(rain->isEnabled);
  EXPECT_EQ(rain->description, "Wet");
  ASSERT_EQ(rain->configuration.integers.size(), 1u);
  EXPECT_EQ(rain->configuration.integers[0].value, 40);
  EXPECT_EQ(rain->configuration.integers[0].orderPriority, 2);
  ASSERT_EQ(rain->configuration.ranges.size(), 1u);
  EXPECT_EQ(rain->configuration.ranges[0].value.max, 2.0f);
  EXPECT_TRUE(rain->configuration.ranges[0].value.wholeNumbers);
  ASSERT_EQ(rain->configuration.dropdowns.size(), 1u);
  EXPECT_EQ(rain->configuration.dropdowns[0].value.labels, (std::vector<std::string>{"Drizzle", "Storm"}));
  const SerializedMutatorInfo stored(*rain);
  EXPECT_EQ(stored.sourceDirectory, "Weather");
  ASSERT_EQ(stored.fields.size(), 3u);
  // Fields are stored in kind order, so the range follows the integer and comes before the
  // dropdown. Its 0.25 is kept unrounded although wholeNumbers is true.
  EXPECT_EQ(stored.fields[1].id, "wind");
  EXPECT_EQ(stored.fields[1].serializedValue, "0.25");
  // The bundle's mutator leaves the loaded list here, so rain and mod must not be used after this
  // call.
  ModManager::ClearContentModData();
  EXPECT_FALSE(ModManager::FindLoadedMutator("Rain", "Weather", 0));
}

}  // namespace
}  // namespace fp::test
