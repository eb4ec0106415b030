#pragma once
// The pause menu of a match: a canvas with buttons to resume, restart, open the options, return to
// the main menu or the map editor, surrender (campaign only) and quit. Opening it pauses the game
// (time scale 0); it is open exactly while its canvas is enabled, which soldiers, vehicles and the
// player's controller ask.
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"

namespace fp {

class IngameMenuUi : public SingletonComponent<IngameMenuUi, SingletonRule::LastWins> {
 public:
  template <class V>
  void Reflect(V& v) {
    v("backToEditorButton", backToEditorButton);
    v("surrenderButton", surrenderButton);
    v("canvas", canvas);
    v("unavailableInCampaign", unavailableInCampaign);
    v("resumeButton", resumeButton);
    v("restartButton", restartButton);
    v("optionsButton", optionsButton);
    v("menuButton", menuButton);
    v("quitButton", quitButton);
  }

  // Enables the canvas and pauses the game.
  static void Show();
  // Disables the canvas, saves and closes an open options screen, and unpauses the game.
  static void Hide();
  // The scene's pause menu has its canvas enabled; false without a menu.
  static bool IsOpen() {
    IngameMenuUi* menu = instance.get();
    Canvas* c = menu ? menu->canvas.get() : nullptr;
    return c && c->enabled();
  }

  // The button handlers.
  void Resume();
  void Restart();
  void ShowOptions();
  void Menu();
  void Surrender();
  void BackToEditor();
  void Quit();

  void Awake() override;

  Ref<GameObject> backToEditorButton;
  Ref<GameObject> surrenderButton;
  Ref<Canvas> canvas;
  std::vector<Ref<GameObject>> unavailableInCampaign;
  // The buttons whose clicks the menu handles (any may be absent on a template).
  Ref<Button> resumeButton, restartButton, optionsButton, menuButton, quitButton;
};

}  // namespace fp
