#pragma once
// Registers the mobile edition's service components that scene documents place by name.

namespace fp {

void RegisterServicesComponents();

}  // namespace fp
