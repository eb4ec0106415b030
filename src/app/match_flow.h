#pragma once
// The program's way into a match: the first time the main menu is reached it starts a match on
// the chosen built-in map ("island" unless told otherwise) with the default parameters. Headless runs let the match end and report its winner;
// the window keeps the match going until the player quits.
#include <functional>
#include <string>

namespace fp::app {

// `endless`: the placeholder game mode never declares a winner. `backInMenu` runs on every later
// visit of the main menu (after the match ended).
// `night`: the map's night version. `mapFromCommandLine`: a map switch was given, so the game
// manager starts that map itself and the first menu visit starts nothing. `matchFrames` above 0
// (and not endless): the placeholder game mode ends the match after that many frames.
void StartMatchOnFirstMenu(const std::string& map, bool night, bool endless, std::function<void()> backInMenu = {},
                           bool mapFromCommandLine = false, int matchFrames = 0);
// Locks the cursor to the view once each time the player's first-person camera comes on (the
// window calls it every frame).
void LockCursorToPlayerView();
// Renders the loaded scenes offscreen until the player's soldier stands in a map scene (at most
// `waitFrames` frames), renders `frames` more, opens the in-game minimap and writes the next frame
// to `file` as PNG: a picture of the match as the player sees it, the HUD with the weapon bag
// and the map with its letters and blips. Returns 0 on success, 1 on failure (reason logged).
int RunMatchScreenshot(const std::string& file, int frames, int waitFrames = 3600);

}  // namespace fp::app
