#pragma once
// Registers the level components described by data (primitive parts, heightfield ground).

namespace fp {

void RegisterWorldComponents();

}  // namespace fp
