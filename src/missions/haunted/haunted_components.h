#pragma once
// Registers the haunted mode's and the halloween content's components for content documents.
namespace fp {
void RegisterHauntedComponents();
}
