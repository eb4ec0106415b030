#pragma once
// Internal: makes the OpenGL device (gl_backend.cpp).
#include <memory>
#include <string>

#include "engine/render/render_backend.h"

namespace fp::detail {

std::unique_ptr<RenderBackend> CreateGlBackend(bool visible, const std::string& title, int width, int height,
                                               bool fullScreen, std::string& error);
std::string GlRendererName();

}  // namespace fp::detail
