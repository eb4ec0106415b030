// Data containers: values by id in any letter case, series read as arrays, the zero values and
// the console line of a missing id, and a container read from a document.
#include <gtest/gtest.h>

#include "core/game_content.h"
#include "engine/runtime/log.h"
#include "engine/serial/template_loader.h"
#include "engine/object/template_library.h"
#include "mods/data_container.h"
#include "support/engine_fixture.h"
#include "weapons/weapon_manager.h"

namespace fp::test {
namespace {

template <class E, class T>
E Item(const std::string& id, T value) {
  E e;
  e.id = id;
  e.value = value;
  return e;
}

class DataContainerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
  }
  DataContainer* Container() {
    GameObject* go = GameObject::Create("Data");
    return go->AddComponent<DataContainer>();
  }
};

TEST_F(DataContainerTest, IdsIgnoreLetterCaseAndTheFirstEntryWins) {
  DataContainer* c = Container();
  c->floats = {Item<FloatEntry>("Speed", 4.5f), Item<FloatEntry>("SPEED", 9.0f), Item<FloatEntry>("", 1.5f)};
  c->strings = {Item<StringEntry>("Greeting", std::string("hello"))};
  for (const char* id : {"speed", "SPEED", "Speed"}) EXPECT_EQ(c->GetFloat(id), 4.5f) << id;
  EXPECT_EQ(c->GetFloat(""), 1.5f);  // the empty id is an id too
  EXPECT_TRUE(c->HasFloat("sPeEd"));
  EXPECT_FALSE(c->HasFloat("Greeting"));  // each kind has its own entries
  EXPECT_EQ(c->GetString("greeting"), "hello");
  EXPECT_FALSE(c->HasBool("anything"));  // an empty kind
  // The hash is a quick test only: the ids decide.
  EXPECT_NE(DataEntryBase::IdToHash("Speed"), -1);
  EXPECT_EQ(DataEntryBase::IdToHash("Speed"), DataEntryBase::IdToHash("speed"));
}

TEST_F(DataContainerTest, AMissingIdIsReportedAndGivesTheTypesZero) {
  DataContainer* c = Container();
  LogCapture log;
  const Quaternion q = c->GetRotation("aim");
  EXPECT_EQ(q.x, 0.0f);
  EXPECT_EQ(q.w, 0.0f);  // all four components, not the identity
  EXPECT_TRUE(log.Contains("Could not get value with id aim, no such value exists."));
  EXPECT_EQ(c->GetVector("place").x, 0.0f);
  EXPECT_FALSE(c->GetBool("flag"));
  EXPECT_EQ(c->GetInt("count"), 0);
  EXPECT_EQ(c->GetString("name"), "");
  EXPECT_FALSE(c->GetGameObject("thing"));
  EXPECT_FALSE(c->GetWeaponEntry("gun"));
  EXPECT_THROW(DataContainer::GetValueByIdNoExceptionHandling("count", c->ints), std::out_of_range);
  // Presence queries and arrays never report.
  LogCapture quiet;
  EXPECT_FALSE(c->HasInt("count"));
  EXPECT_TRUE(c->GetIntArray("count").empty());
  EXPECT_TRUE(quiet.Entries().empty());
}

TEST_F(DataContainerTest, SeriesStartAtZeroOrOneAndEndAtTheFirstGap) {
  DataContainer* c = Container();
  c->ints = {Item<IntEntry>("item1", 11), Item<IntEntry>("Item0", 10), Item<IntEntry>("ITEM2", 12),
             Item<IntEntry>("ammo1", 1), Item<IntEntry>("ammo2", 2), Item<IntEntry>("ammo4", 4)};
  EXPECT_EQ(c->GetIntArray("item"), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(c->GetIntArray("ammo"), (std::vector<int>{1, 2}));
  // A series past index 1023 is cut after 1023, from either start.
  DataContainer* big = Container();
  for (int i = 0; i <= 1100; ++i) big->ints.push_back(Item<IntEntry>("n" + std::to_string(i), i));
  EXPECT_EQ(big->GetIntArray("n").size(), 1024u);
  big->ints.erase(big->ints.begin());
  const auto fromOne = big->GetIntArray("n");
  ASSERT_EQ(fromOne.size(), 1023u);
  EXPECT_EQ(fromOne.front(), 1);
  EXPECT_EQ(fromOne.back(), 1023);
}

TEST_F(DataContainerTest, AContainerFromADocumentPreparesItsWeaponEntries) {
  ASSERT_TRUE(TemplateLoader::LoadText(R"({"name": "Crate Gun", "components": [{"type": "Weapon", "fields": {
                  "configuration": {"effectiveRange": 600}}}]})")
                  .ok());
  ASSERT_TRUE(TemplateLoader::LoadText(R"({"name": "Crate", "components": [{"type": "DataContainer", "fields": {
                  "floats": [{"id": "Speed", "value": 2.5}],
                  "vectors": [{"id": "drop", "value": {"x": 1, "y": 2, "z": 3}}],
                  "gameObjects": [{"id": "gun", "value": "Crate Gun"}],
                  "weaponEntries": [{"id": "gun", "value": {"name": "Crate Gun", "prefab": "Crate Gun", "distance": "Auto"}}]}}]})")
                  .ok());
  GameObject* crate = Instantiate(TemplateLibrary::Find("Crate"));
  ASSERT_TRUE(crate);
  crate->SetActive(true);
  DataContainer* c = crate->GetComponent<DataContainer>();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetFloat("speed"), 2.5f);
  EXPECT_EQ(c->GetVector("DROP").z, 3.0f);
  EXPECT_EQ(c->GetGameObject("gun"), TemplateLibrary::Find("Crate Gun"));
  const auto entry = c->GetWeaponEntry("gun");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->distance, WeaponDistance::Far);  // prepared on awakening: 600 m
  EXPECT_TRUE(entry->isAvailableByDefault);
}

}  // namespace
}  // namespace fp::test
