#include "engine/render/gl_device.h"

namespace fp::detail {

std::unique_ptr<RenderBackend> CreateGlBackend(bool, const std::string&, int, int, bool, std::string& error) {
  error = "the GL device is not built yet";
  return nullptr;
}
std::string GlRendererName() { return "none"; }

}  // namespace fp::detail
