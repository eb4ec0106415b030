#pragma once
// Registers the HUD components by name with their reflected fields.

namespace fp {

void RegisterFrontendComponents();

}  // namespace fp
