#pragma once
// Registers the script host, console, debug gizmos and the scripted game mode by name with their reflected fields.

namespace fp {

void RegisterScriptingComponents();

}  // namespace fp
