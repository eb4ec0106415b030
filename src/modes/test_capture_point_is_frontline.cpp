/*
 * Logs one delayed frontline check; an object without a capture point logs False, like one behind
 * the front.
 */
#include "modes/test_capture_point_is_frontline.h"

#include "engine/runtime/log.h"
#include "modes/capture_point.h"

namespace fp {

void TestCapturePointIsFrontline::Start() {
  RegisterInvokable("Test", [this] {
    const CapturePoint* cp = GetComponent<CapturePoint>();
    Log::Info(std::string(MESSAGE) + (cp && cp->IsFrontLine() ? "True" : "False"));
  });
  Invoke("Test", 1.0f);
}

}  // namespace fp
