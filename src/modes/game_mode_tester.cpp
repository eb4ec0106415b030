#include "modes/game_mode_tester.h"

#include "core/game_manager.h"
#include "core/manager_object.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "modes/vs_game_mode.h"
#include "scripting/scripted_game_mode.h"

namespace fp {

void GameModeTester::Awake() {
  if (GameManager::instance) return;
  VsGameMode* marker = FindObjectOfType<VsGameMode>();
  if (!marker) {
    Log::Error("GameModeTester: the scene has no VsGameMode object to test");
    return;
  }
  // The mode object becomes a template: it sleeps under an inactive holder.
  GameObject* holder = GameObject::Create("GameModeTester");
  holder->SetActive(false);
  GameObject* mode = marker->gameObject();
  mode->transform()->SetParent(holder->transform(), true);
  if (!mode->GetComponent<ScriptedGameMode>()) mode->AddComponent<ScriptedGameMode>();
  // The parameters go in once the manager is awake (waking resets them); its match starts on a
  // later frame.
  GameObject* managers = ManagerObject::Create();
  GameManager* gm = managers ? managers->GetComponent<GameManager>() : nullptr;
  if (!gm) return;
  GameModeParameters parameters;
  parameters.gameModePrefab = mode;
  parameters.balance = 0.5f;
  parameters.actorCount = 10;
  gm->session.gameModeParameters = parameters;
  gm->editorTestGameModePrefab = mode;
  gm->session.hasNonDefaultGameModeParameters = true;
}

}  // namespace fp
