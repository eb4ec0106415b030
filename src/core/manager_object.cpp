#include "core/manager_object.h"

#include <string>

#include "actors/actor.h"
#include "core/game_manager.h"
#include "core/options_page.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "modes/placeholder_game_mode.h"
#include "mods/mod_manager.h"
#include "player/input_cancas_root.h"
#include "player/touch_controls_page.h"

namespace fp {
namespace {

struct Templates {
  Ref<GameObject> player, playerRed, hud, gameMode, spectatorCamera;
};

GameObject* MakeTemplate(const std::string& name) { return GameObject::Create(name, SceneManager::TemplateStore()); }

// A loaded soldier template by name, or a bare actor of the team when the content is missing.
Ref<GameObject> SoldierTemplate(const std::string& name, int team) {
  if (GameObject* loaded = TemplateLibrary::Find(name)) return loaded;
  GameObject* bare = MakeTemplate(name);
  bare->AddComponent<Actor>()->team = team;
  return bare;
}

Templates& BuiltInTemplates() {
  static Templates t;
  if (!t.player) t.player = SoldierTemplate("Player Soldier Eagle", 0);
  if (!t.playerRed) t.playerRed = SoldierTemplate("Player Soldier Vorn", 1);
  if (!t.hud) t.hud = MakeTemplate("Ingame UI");
  if (!t.gameMode) {
    t.gameMode = MakeTemplate("Placeholder Game Mode");
    auto* mode = t.gameMode->AddComponent<PlaceholderGameMode>();
    mode->botPrefabs = {TemplateLibrary::Find("Soldier Eagle"), TemplateLibrary::Find("Soldier Vorn")};
  }
  if (!t.spectatorCamera) t.spectatorCamera = MakeTemplate("Spectator Camera");
  return t;
}

}  // namespace

GameObject* ManagerObject::Create() {
  Templates& t = BuiltInTemplates();
  GameObject* root = GameObject::Create("_Managers");
  root->SetActive(false);

  GameObject* echoes = GameObject::Create("Reflection Sources");
  echoes->transform()->SetParent(root->transform(), false);
  for (int i = 0; i < REFLECTION_SOURCE_COUNT; ++i) {
    GameObject* s = GameObject::Create("Reflection Source " + std::to_string(i));
    s->transform()->SetParent(echoes->transform(), false);
    AudioSource* source = s->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 1.0f;
  }

  root->AddComponent<ModManager>();
  GameManager* gm = root->AddComponent<GameManager>();
  gm->playerPrefab = t.player;
  gm->playerPrefabRed = t.playerRed;
  gm->ingameUiPrefab = t.hud;
  gm->defaultGameModePrefab = t.gameMode;
  gm->officialGameModePrefabs[static_cast<size_t>(GameModeType::Test)] = t.gameMode;
  gm->spectatorCameraPrefab = t.spectatorCamera;
  gm->reflectionAudioSourceParent = echoes->transform();

  OptionsPage::Build(root->transform());

  root->SetActive(true);
  // The touch controls come only when the stored touch-stick setting asks for them.
  if (TouchControlsPage::Wanted() && !InputCancasRoot::ins) {
    TouchControlsPage::Build();
    Log::Info("Touch controls are on (the touch-stick setting is stored)");
  }
  return root;
}

}  // namespace fp
