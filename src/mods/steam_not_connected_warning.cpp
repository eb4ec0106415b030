#include "mods/steam_not_connected_warning.h"

#include "core/game_manager.h"

namespace fp {

void SteamNotConnectedWarning::Awake() {
  if (GameObject* t = target.get()) t->SetActive(false);
}

void SteamNotConnectedWarning::Update() {
  if (GameObject* t = target.get()) {
    const bool show = !GameManager::IsConnectedToSteam();
    if (t->activeSelf() != show) t->SetActive(show);
  }
}

}  // namespace fp
