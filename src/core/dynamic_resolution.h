#pragma once
// Lowers the screen resolution in steps of 90 %, 80 % and 70 % of the display's native width.
// At start it forces the first step; SampleFrameRate drops one more step after five low frame-rate
// samples in a row; each step drops the oldest three samples, so the next step needs three more.
//
// The steps are measured from the native size, not the current one: the size in use before this
// component first reduced it. A later scene that starts another DynamicResolution therefore keeps
// 90 % of the native width instead of shrinking the screen by another 10 %. When the screen size is
// changed by anything else (the options), that new size becomes the native one.
#include <array>
#include <vector>

#include "engine/object/component.h"

namespace fp {

class DynamicResolution : public MonoBehaviour {
 public:
  static constexpr int LOW_SAMPLES_TO_STEP = 5;
  static constexpr int SAMPLES_DROPPED_PER_STEP = 3;

  float showTime = 1.0f;
  std::vector<float> lowFrameRateSamples;
  std::array<int, 3> stepWidths{};
  int frameRateThreshold = 50;

  template <class V>
  void Reflect(V& v) {
    v("showTime", showTime);
    v("frameRateThreshold", frameRateThreshold);
  }

  void Start() override;
  void ComputeStepWidths();
  void ForceWidth(int width);
  void SampleFrameRate(float framesPerSecond);

  // The native size the steps are measured from (see above).
  static int NativeWidth();
  static int NativeHeight();
  // Forgets the remembered sizes (tests).
  static void ResetNativeSize();

 private:
  static void SetScreen(int width, int height);
  static void RefreshNative();
};

}  // namespace fp
