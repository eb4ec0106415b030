/*
 * Ties each scripting component type to a name in the engine's component registry; the names equal
 * the class names, and a renamed class needs its string considered separately, since the two are
 * not linked.
 */
#include "scripting/scripting_components.h"

#include "engine/object/component_registry.h"
#include "scripting/ingame_debug_gizmos.h"
#include "scripting/script_console.h"
#include "scripting/scripted_behaviour.h"
#include "scripting/scripted_game_mode.h"
#include "scripting/vornscript_manager.h"

namespace fp {

void RegisterScriptingComponents() {
  ComponentRegistry::Register<ScriptedGameMode>("ScriptedGameMode");
  ComponentRegistry::Register<IngameDebugGizmos>("IngameDebugGizmos");
  ComponentRegistry::Register<ScriptConsole>("ScriptConsole");
  ComponentRegistry::Register<ScriptedBehaviour>("ScriptedBehaviour");
  ComponentRegistry::Register<VornscriptManager>("VornscriptManager");
}

}  // namespace fp
