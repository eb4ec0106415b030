#pragma once
// Registers the level components described by data (primitive parts, heightfield ground).

namespace fp {

void RegisterWorldComponents();
// The level rules, water, physics, transform and procedural components; RegisterWorldComponents
// calls it.
void RegisterWorldRuleComponents();

}  // namespace fp
