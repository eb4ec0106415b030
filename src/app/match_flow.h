#pragma once
// The program's way into a match: the first time the main menu is reached it starts a match on
// the chosen built-in map ("island" unless told otherwise) as the play page starts it, with the
// page's default parameters, the chosen game mode and actor count. The match plays to its end;
// headless runs and tests can deploy the player from the loadout screen as a player would.
#include <functional>
#include <string>

#include "app/match_settings.h"

namespace fp::app {

// `backInMenu` runs on every later visit of the main menu (after the match ended). `night`: the
// map's night version. `mapFromCommandLine`: a map switch was given, so the game manager starts
// that map itself and the first menu visit starts nothing (the settings still apply to it).
void StartMatchOnFirstMenu(const std::string& map, bool night, std::function<void()> backInMenu = {},
                           bool mapFromCommandLine = false, MatchSettings settings = {});
// What a player at the keyboard would do to keep playing: deploys from the loadout screen while
// the player's soldier is dead, and asks to respawn once dead (the fire button). Call once a frame.
void DeployPlayerWhenDead();
// Locks the cursor to the view once each time the player's first-person camera comes on (the
// window calls it every frame).
void LockCursorToPlayerView();
// Renders the loaded scenes offscreen until the player's soldier stands in a map scene (at most
// `waitFrames` frames), renders `frames` more, opens the in-game minimap and writes the next frame
// to `file` as PNG: a picture of the match as the player sees it, the HUD with the weapon bag
// and the map with its letters and blips. Returns 0 on success, 1 on failure (reason logged).
int RunMatchScreenshot(const std::string& file, int frames, int waitFrames = 3600);

// With the map's match started (StartMatchOnFirstMenu), renders the minimap camera's picture of
// the map offscreen once the match is in game and writes it to `file` as PNG (the play page's map
// tiles show it). Returns 0, or 1 with the fault logged.
int RunMapPreview(const std::string& file, int waitFrames = 1800);

}  // namespace fp::app
