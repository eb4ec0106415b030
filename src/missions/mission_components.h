#pragma once
// Registers the components of the special game modes under their template type names.
namespace fp {
void RegisterMissionComponents();
}
