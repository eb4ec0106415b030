/*
 * Steps the screen width down when the frame rate stays low, keeping the native aspect ratio.
 * Start works out the step widths and forces the first; SampleFrameRate then picks the next
 * smaller one. Both change the screen through SetScreen, which records the size it set so that
 * RefreshNative can tell it from a size set elsewhere. That record is shared by all instances and
 * outlives them.
 */
#include "core/dynamic_resolution.h"

#include <string>

#include "engine/render/screen.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"

namespace fp {
namespace {
struct NativeSize {
  int nativeWidth = 0, nativeHeight = 0;
  // The size this component last set; 0 while it has set none.
  int forcedWidth = 0, forcedHeight = 0;
};
NativeSize& N() {
  static NativeSize n;
  return n;
}
std::string Size(int w, int h) { return std::to_string(w) + " " + std::to_string(h); }
}  // namespace

void DynamicResolution::RefreshNative() {
  NativeSize& n = N();
  // A screen still at the size last forced says nothing about the native size, so the remembered
  // one is kept. Taking it as native would turn 1920 into 1728 and the next first step into 1556.
  const bool stillOurs = n.forcedWidth != 0 && Screen::width() == n.forcedWidth && Screen::height() == n.forcedHeight;
  if (!stillOurs) {
    n.nativeWidth = Screen::width();
    n.nativeHeight = Screen::height();
    n.forcedWidth = n.forcedHeight = 0;
  }
}

int DynamicResolution::NativeWidth() {
  RefreshNative();
  return N().nativeWidth;
}

int DynamicResolution::NativeHeight() {
  RefreshNative();
  return N().nativeHeight;
}

void DynamicResolution::ResetNativeSize() { N() = NativeSize{}; }

void DynamicResolution::SetScreen(int width, int height) {
  // The native size must be captured before the resolution changes, or a first reduction would be
  // remembered as native.
  RefreshNative();
  Screen::SetResolution(width, height, true);
  // Reads the size back from Screen instead of storing the arguments, because RefreshNative
  // compares against what Screen reports.
  N().forcedWidth = Screen::width();
  N().forcedHeight = Screen::height();
}

void DynamicResolution::Start() {
  ComputeStepWidths();
  ForceWidth(stepWidths[0]);
}

void DynamicResolution::ComputeStepWidths() {
  const int w = NativeWidth();
  // The cut is truncated to whole pixels: a native width of 1920 gives 1728, 1536 and 1344.
  for (int i = 0; i < 3; ++i) stepWidths[static_cast<size_t>(i)] = w - static_cast<int>(w * (i + 1) * 0.1);
}

void DynamicResolution::ForceWidth(int width) {
  const int w = NativeWidth(), h = NativeHeight();
  const int curW = Screen::width(), curH = Screen::height();
  // Multiplies before dividing, since width / w in integers would be 0: 1080 * 1728 / 1920 = 972.
  // Without a native width the current height is kept.
  const int newH = w > 0 ? h * width / w : curH;
  Log::Info("强制降低分辨率 目标分辨率为：" + Size(width, newH) + "  当前分辨率：" + Size(curW, curH));
  SetScreen(width, newH);
}

void DynamicResolution::SampleFrameRate(float framesPerSecond) {
  // Covers samples that arrive before Start has filled the steps.
  if (stepWidths[0] == 0) ComputeStepWidths();
  // One sample at or above the threshold empties the list, so only an unbroken run of low ones
  // counts.
  if (framesPerSecond < static_cast<float>(frameRateThreshold)) lowFrameRateSamples.push_back(framesPerSecond);
  else lowFrameRateSamples.clear();
  if (static_cast<int>(lowFrameRateSamples.size()) < LOW_SAMPLES_TO_STEP) return;
  // Done before the lowest-step check, so the list stays short even when no step is left.
  lowFrameRateSamples.erase(lowFrameRateSamples.begin(), lowFrameRateSamples.begin() + SAMPLES_DROPPED_PER_STEP);

  const int w = Screen::width(), h = Screen::height();
  if (w < stepWidths.back()) return;  // already at the lowest step
  // The widths run from large to small, so the first one below the current width is the next step
  // down: from 1728 it picks 1536. At exactly the last width none matches and nothing changes.
  for (int s : stepWidths) {
    if (s < w) {
      const int nw = NativeWidth(), nh = NativeHeight();
      const int newH = nw > 0 ? nh * s / nw : h;
      Log::Info("由于帧率太低，强制降低分辨率 目标分辨率为：" + Size(s, newH) + "  当前分辨率：" + Size(w, h));
      SetScreen(s, newH);
      return;
    }
  }
}

namespace {
// The run's reset forgets the native screen size.
const bool kDynamicResolutionReset = RunReset::Add("DynamicResolution", [] {
  DynamicResolution::ResetNativeSize();
});
}  // namespace

}  // namespace fp
