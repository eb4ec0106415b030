#include "core/take_screenshot.h"

#include "engine/input/input.h"
#include "engine/render/render_system.h"

namespace fp {

void TakeScreenshot::Update() {
  if (Input::GetKeyDown(KeyCode::L)) ScreenCapture::CaptureScreenshot(FILE_NAME);
}

}  // namespace fp
