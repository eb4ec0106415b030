// The example mod from its sources to a match: the packing script makes the bundle and a saved
// match configuration that sets the mutator's "waves"; the bundle is test-played and its rifle,
// jeep, skin and mutator all show in the match, the mutator's Lua rule with the configured value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "actors/actor_skin.h"
#include "core/game_manager.h"
#include "core/serialized_game_info.h"
#include "engine/math/random.h"
#include "modes/vehicle_spawner.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "frontend/instant_action_maps.h"
#include "mods/load_content_dialog.h"
#include "mods/mod_manager.h"
#include "scripting/script_console.h"
#include "scripting/script_engine.h"
#include "support/menu_boot_fixture.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon_manager.h"

namespace fp::test {
namespace {

constexpr float STEP = 1.0f / 60.0f;

class ExampleModMatch : public MenuBootTest {
 protected:
  // Runs the packing script; the bundle's path.
  std::string Pack(const std::string& extra, const std::string& file = "example.dmc") {
    const std::string bundle = dataDir() + "/Example/" + file;
    const std::string command = std::string("python3 \"") + FP_SOURCE_ROOT + "/tools/make_example_mod.py\" \"" + bundle + "\" " + extra;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return bundle;
  }
  static bool Logged(const LogCapture& log, const std::string& text) {
    for (const LogEntry& e : log.Entries())
      if (e.message.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ExampleModMatch, WeaponVehicleSkinAndConfiguredMutatorRuleAllShow) {
  ASSERT_TRUE(InScene("MainMenu"));
  Engine::RunFrames(2, STEP);
  const std::string config = dataDir() + "/GameConfigurations/example.dgc";
  const std::string bundle = Pack("--config \"" + config + "\" 5");
  LogCapture log;
  GameManager* gm = GameManager::instance.get();
  gm->HandleCommandLineArgument("-testcontentmod", bundle);
  ASSERT_TRUE(GameManager::IsTestingContentMod());
  ASSERT_TRUE(Logged(log, "Loaded content mod: " + bundle));

  // The saved configuration enables the mutator and sets its value.
  SerializedGameInfo info;
  std::vector<std::string> problems;
  ASSERT_TRUE(SerializedGameInfo::DeserializeFile(config, gm->session.teamInfo, info, &problems));
  EXPECT_TRUE(problems.empty());
  MutatorEntry* mutator = ModManager::FindLoadedMutator("Example Mutator", "", 0);
  ASSERT_NE(mutator, nullptr);
  EXPECT_TRUE(mutator->isEnabled);
  EXPECT_EQ(mutator->configuration.integers.at(0).value, 5);

  // The rifle and the skin are the teams'.
  std::shared_ptr<WeaponEntry> rifle;
  for (const auto& e : WeaponManager::allWeapons)
    if (e && e->name == "Example Rifle") rifle = e;
  ASSERT_NE(rifle, nullptr);
  for (int team = 0; team < 2; ++team) {
    const TeamInfo& t = gm->session.teamInfo.team[static_cast<std::size_t>(team)];
    EXPECT_TRUE(t.availableWeapons.count(rifle)) << team;
    ASSERT_NE(t.skin, nullptr) << team;
    EXPECT_EQ(t.skin->name, "Example Skin");
  }

  InstantActionMaps::MapEntry entry;
  entry.name = entry.sceneName = "island";
  GameModeParameters parameters = gm->session.gameModeParameters;
  parameters.gameModePrefab = GameManager::GetGameModePrefab(GameModeType::PointMatch);
  parameters.actorCount = 10;
  parameters.playerTeam = GameManager::SPECTATOR_TEAM;
  Random::InitState(5);
  GameManager::StartLevel(entry, parameters);
  for (int i = 0; i < 900 && !(InScene("island") && gm->ingame); ++i) Engine::RunFrames(1, STEP);
  ASSERT_TRUE(InScene("island"));
  Engine::RunFrames(10 * 60, STEP);

  EXPECT_TRUE(Logged(log, "Spawned mutator Example Mutator"));
  EXPECT_TRUE(Logged(log, "Example Mutator: waves 5, share 0.5, loud true, mood 1"));
  // The jeep is the bundle's, with five times its template's health by the mutator's rule.
  GameObject* jeepPrefab = gm->session.teamInfo.team[0].GetVehicle(VehicleSpawner::VehicleSpawnType::Jeep).get();
  ASSERT_NE(jeepPrefab, nullptr);
  const Vehicle* jeepTemplate = jeepPrefab->GetComponentInChildren<Vehicle>(true);
  ASSERT_NE(jeepTemplate, nullptr);
  EXPECT_EQ(jeepTemplate->name, "EXAMPLE JEEP");
  int jeeps = 0;
  for (Vehicle* v : FindObjectsOfType<Vehicle>()) {
    if (v->name != "EXAMPLE JEEP") continue;
    ++jeeps;
    EXPECT_FLOAT_EQ(v->maxHealth, jeepTemplate->maxHealth * 5);
  }
  EXPECT_GT(jeeps, 0);
  EXPECT_TRUE(Logged(log, "Example Mutator: EXAMPLE JEEP spawned with health"));
}


// The mutator's script packed with a syntax error: the console names the script and its line,
// the mutator still spawns without its rule, and the rest of the mod (rifle, jeep, skin) loads.
TEST_F(ExampleModMatch, ASyntaxErrorInTheMutatorsScriptIsReportedAndTheRestLoads) {
  ASSERT_TRUE(InScene("MainMenu"));
  Engine::RunFrames(2, STEP);
  const std::string bundle = Pack("--break script");
  LogCapture log;
  GameManager* gm = GameManager::instance.get();
  gm->HandleCommandLineArgument("-testcontentmod", bundle);
  ASSERT_TRUE(Logged(log, "Loaded content mod: " + bundle));
  bool rifle = false;
  for (const auto& e : WeaponManager::allWeapons) rifle = rifle || (e && e->name == "Example Rifle");
  EXPECT_TRUE(rifle);
  ASSERT_NE(gm->session.teamInfo.team[0].skin, nullptr);
  EXPECT_EQ(gm->session.teamInfo.team[0].skin->name, "Example Skin");

  InstantActionMaps::MapEntry entry;
  entry.name = entry.sceneName = "island";
  GameModeParameters parameters = gm->session.gameModeParameters;
  parameters.gameModePrefab = GameManager::GetGameModePrefab(GameModeType::PointMatch);
  parameters.actorCount = 10;
  parameters.playerTeam = GameManager::SPECTATOR_TEAM;
  Random::InitState(5);
  GameManager::StartLevel(entry, parameters);
  for (int i = 0; i < 900 && !(InScene("island") && gm->ingame); ++i) Engine::RunFrames(1, STEP);
  ASSERT_TRUE(InScene("island"));
  Engine::RunFrames(5 * 60, STEP);

  EXPECT_TRUE(Logged(log, "Spawned mutator Example Mutator"));
  bool syntaxError = false;
  for (const LogEntry& e : log.Entries())
    syntaxError = syntaxError || (e.level == LogLevel::Error && e.message.find("example_rule:6: ") != std::string::npos);
  EXPECT_TRUE(syntaxError) << "the console names the broken script";
  EXPECT_FALSE(Logged(log, "Example Mutator: waves"));
  int jeeps = 0;
  for (Vehicle* v : FindObjectsOfType<Vehicle>()) jeeps += v->name == "EXAMPLE JEEP";
  EXPECT_GT(jeeps, 0);
}

// A template with a component of no known type, or a weapon entry missing the template it names:
// the loading dialog and the console both get the line, and the jeep, the skin and the mutator
// of the same bundle still load.
TEST_F(ExampleModMatch, ABrokenTemplateIsReportedAndTheRestOfTheModLoads) {
  ASSERT_TRUE(InScene("MainMenu"));
  struct Case {
    const char* broken;
    const char* line;
  };
  const Case cases[] = {
      {"component", "field 'Example Rifle.components[2].type': no component type is registered as 'NoSuchPart'"},
      {"field", ": Did not load broken weapon entry Example Rifle, the entry has no Weapon prefab."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.broken);
    const std::string bundle = Pack(std::string("--break ") + c.broken, std::string(c.broken) + ".dmc");
    LoadContentDialog::ClearErrorPanelText();
    LogCapture log;
    GameManager* gm = GameManager::instance.get();
    gm->HandleCommandLineArgument("-testcontentmod", bundle);
    EXPECT_TRUE(Logged(log, "Loaded content mod: " + bundle));
    EXPECT_NE(LoadContentDialog::errorText.find(c.line), std::string::npos) << LoadContentDialog::errorText;
    bool onConsole = false;
    for (const std::string& l : ScriptConsole::instance->lines()) onConsole = onConsole || l.find(c.line) != std::string::npos;
    EXPECT_TRUE(onConsole);
    bool rifle = false;
    for (const auto& e : WeaponManager::allWeapons) rifle = rifle || (e && e->name == "Example Rifle");
    EXPECT_FALSE(rifle);
    GameObject* jeep = gm->session.teamInfo.team[0].GetVehicle(VehicleSpawner::VehicleSpawnType::Jeep).get();
    ASSERT_NE(jeep, nullptr);
    EXPECT_EQ(jeep->GetComponentInChildren<Vehicle>(true)->name, "EXAMPLE JEEP");
    ASSERT_NE(gm->session.teamInfo.team[0].skin, nullptr);
    EXPECT_EQ(gm->session.teamInfo.team[0].skin->name, "Example Skin");
    EXPECT_NE(ModManager::FindLoadedMutator("Example Mutator", "", 0), nullptr);
  }
}

}  // namespace
}  // namespace fp::test
