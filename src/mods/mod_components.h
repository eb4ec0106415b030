#pragma once
// Registers the mod manager by name with their reflected fields.

namespace fp {

void RegisterModComponents();

}  // namespace fp
