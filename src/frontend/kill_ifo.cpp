/*
 * Puts a killer's and a victim's name on one line and turns on its backgrounds, without starting
 * the base class's timed routine.
 */
#include "frontend/kill_ifo.h"

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace fp {

// The base call closes the mask to zero width; the first Update opens it again.
void KillIfo::Awake() {
  KillIndicator::Awake();
  if (Text* t = killertext.get()) t->SetText("");
  if (Text* t = victimtext.get()) t->SetText("");
  if (GameObject* bg = Bg.get()) bg->SetActive(false);
}

void KillIfo::Show(const std::string& killer, const std::string& victim) {
  if (GameManager::gameOver) return;
  if (Text* t = killertext.get()) t->SetText(killer);
  if (Text* t = victimtext.get()) t->SetText(victim);
  if (Image* bg = background.get()) {
    bg->gameObject()->SetActive(true);
    bg->SetColor(Color::white());
  }
  if (GameObject* bg = Bg.get()) bg->SetActive(true);
}

// Its timer never runs, so the mask stays fully open.
void KillIfo::Update() { ApplyWipe(); }

}  // namespace fp
