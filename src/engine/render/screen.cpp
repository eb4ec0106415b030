/*
 * Keeps the screen size, full-screen flag and refresh rate in one state shared by the whole
 * process, which the getters read. SetFullScreen and SetResolution store the new mode first and
 * then pass it to the render backend; SetRefreshRate and Reset change the stored state alone.
 */
#include "engine/render/screen.h"

#include <algorithm>

#include "engine/render/render_backend.h"

namespace fp {
namespace {
struct ScreenState {
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  int refreshRate = 60;
};
ScreenState& S() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
bool Screen::fullScreen() { return S().fullScreen; }
void Screen::SetFullScreen(bool f) { SetResolution(S().width, S().height, f); }

void Screen::SetResolution(int w, int h, bool f) {
  auto& s = S();
  // A size of 0 or less becomes 1, so an aspect ratio worked out from it never divides by zero.
  s.width = std::max(1, w);
  s.height = std::max(1, h);
  s.fullScreen = f;
  detail::Backend().OnScreenResized(s.width, s.height, f);
}

Resolution Screen::currentResolution() { return {S().width, S().height, S().refreshRate}; }

void Screen::SetRefreshRate(int hz) { S().refreshRate = std::max(1, hz); }

const std::vector<Resolution>& Screen::resolutions() {
  static const std::vector<Resolution> list = {{640, 480, 60},   {800, 600, 60},   {1024, 768, 60},  {1280, 720, 60},
                                               {1366, 768, 60},  {1600, 900, 60},  {1920, 1080, 60}, {2560, 1440, 60}};
  return list;
}

void Screen::Reset() {
  S() = ScreenState{};
}

}  // namespace fp
