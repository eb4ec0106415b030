#pragma once
// The app's windowed mode, which plays the game's scenes (the title and menus, then the match with
// the player in a soldier), and offscreen screenshots of what that window shows.
#include <functional>
#include <string>

namespace fp {

// Opens a window and runs the loaded scenes until it is closed, Escape is pressed or `frames`
// frames ran (-1: no limit); `eachFrame` runs before every frame. L frees and locks the cursor.
// Escape quits only in frames where `escapeQuits` (asked before the frame; none: always) is true,
// so a scene can keep Escape for itself. Returns 0, or 1 when no window could be opened.
int RunWindowed(int frames = -1, const std::function<void()>& eachFrame = {},
                const std::function<bool()>& escapeQuits = {});
// Runs the loaded scenes for `frames` frames offscreen (SDL_VIDEODRIVER=offscreen works with no
// display), as the window would show them, and writes the last frame to `file` as PNG. Returns 0
// on success, 1 on failure (reason logged).
int RunScreenshot(const std::string& file, int frames);
// Offscreen: runs the game from its first scene until the scene of that name is active, then
// `frames` frames more, and writes the screen to `file` (1 when the scene never came).
int RunSceneScreenshot(const std::string& file, const std::string& scene, int frames);

}  // namespace fp
