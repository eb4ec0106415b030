// Saved match configurations (".dgc": both teams' equipment and the mutators) read over the
// built-in content, as the set-up page reads a file of the data folder.
#include "core/game_content.h"
#include "core/game_info_container.h"
#include "core/serialized_game_info.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/startup/engine_startup.h"
#include "fuzz_driver.h"

int main(int argc, char** argv) {
  using namespace fp;
  Log::SetEcho(false);
  StartEngineLibraries();
  GameContent::Load();
  // The managers fill the weapon catalogue the configurations name.
  if (GameObject* managers = TemplateLibrary::Find("_Managers")) Instantiate(managers);
  Engine::RunFrames(1, 1.0f / 60.0f);
  fuzz::Target t;
  t.name = "fp_fuzz_gameconfig";
  GameInfoContainer official = GameInfoContainer::Default();
  official.LoadOfficial();
  t.seeds = {fuzz::FromText(SerializedGameInfo(official).ToText()),
             fuzz::FromText(SerializedGameInfo(GameInfoContainer::Default()).ToText())};
  t.dictionary = {"null", "-1", "4294967296", "1e300", "\"\"", "[]", "{}", "\"teamInfo\": ", "\"mutatorInfo\": ",
                  "\"weapons\": [", "\xEF\xBB\xBF"};
  t.read = [](std::span<const uint8_t> in) {
    GameInfoContainer container = GameInfoContainer::Default();
    SerializedGameInfo info;
    std::vector<std::string> problems;
    (void)SerializedGameInfo::DeserializeText(std::string_view(reinterpret_cast<const char*>(in.data()), in.size()),
                                              "fuzz.dgc", container, info, &problems);
  };
  return fuzz::Run(argc, argv, std::move(t));
}
