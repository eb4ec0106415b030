/*
 * Swaps two objects' active states on waking; without the preference key both stay as the scene
 * set them.
 */
#include "frontend/menus/music_switch.h"

#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"

namespace fp {

void MusicSwitch::Awake() {
  if (!PlayerPrefs::HasKey(KEY)) return;
  if (GameObject* sound = backgroundSound.get()) sound->SetActive(false);
  if (GameObject* music = backgroundMusic.get()) music->SetActive(true);
}

}  // namespace fp
