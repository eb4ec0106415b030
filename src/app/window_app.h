#pragma once
// The app's windowed mode and offscreen screenshots, showing the render test scene: a terrain,
// lit boxes in the two team colours, a sun and a camera the mouse and keys fly.
#include <string>

namespace fp {

// Opens a window and runs until it is closed, Escape is pressed or `frames` frames ran (-1: no
// limit). Returns 0, or 1 when no window could be opened.
int RunWindowed(int frames = -1);
// Renders `frames` frames offscreen (SDL_VIDEODRIVER=offscreen works with no display) and writes
// the last one to `file` as PNG. Returns 0 on success, 1 on failure (reason logged).
int RunScreenshot(const std::string& file, int frames);
// Builds the test scene into the active scene (used by both).
void BuildRenderTestScene();

}  // namespace fp
