#pragma once
// Registers the HUD and bot-panel components by name with their reflected fields.

namespace fp {

void RegisterFrontendComponents();

}  // namespace fp
