#include "modes/test_capture_point_is_frontline.h"

#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "engine/anim/human_body_bones.h"
#include "engine/input/input.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "modes/capture_point.h"
#include "modes/objective_ui.h"
#include "modes/scoreboard_ui.h"

namespace fp {

void TestCapturePointIsFrontline::Start() {
  RegisterInvokable("Test", [this] {
    const CapturePoint* cp = GetComponent<CapturePoint>();
    Log::Info(std::string(MESSAGE) + (cp && cp->IsFrontLine() ? "True" : "False"));
  });
  Invoke("Test", 1.0f);
}

}  // namespace fp
