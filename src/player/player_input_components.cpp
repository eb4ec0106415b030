/*
 * Binds component classes to the string names they go by in the ComponentRegistry, one call per
 * class. Register takes the class as a template argument and the name as plain text, so the
 * headers above supply the class definitions and nothing in the language ties the text to the
 * type. The function keeps no state of its own and returns nothing. A new component of this group
 * needs both its header and its line here.
 */
#include "player/player_input_components.h"

#include "engine/object/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "player/fire_joy_stick.h"
#include "player/input_aimer_aixs.h"
#include "player/input_cancas_root.h"
#include "player/input_joy_stick.h"
#include "player/keel_input.h"
#include "player/keel_input_binder.h"
#include "player/player_operation.h"
#include "player/scenery_camera.h"
#include "player/super_key.h"
#include "player/input_call.h"
#include "player/input_creep.h"
#include "player/input_fire.h"
#include "player/input_fire_stare.h"
#include "player/input_jump.h"
#include "player/input_kick.h"
#include "player/input_next_weapon.h"
#include "player/input_open_loadout.h"
#include "player/input_prone.h"
#include "player/input_reload.h"
#include "player/input_run.h"
#include "player/input_slowmotion.h"
#include "player/input_squat.h"
#include "player/input_switch_weapon.h"
#include "player/input_tps.h"
#include "player/input_use.h"

namespace fp {

void RegisterPlayerInputComponents() {
  // The name repeats the class identifier letter for letter. Renaming a class does not change its
  // string, so the two have to be edited together on purpose.
  ComponentRegistry::Register<FireJoyStick>("FireJoyStick");
  // The spelling "Aixs" is part of the registered name, as "Cancas" is below; correcting only the
  // string would register the class under a different name.
  ComponentRegistry::Register<InputAimerAixs>("InputAimerAixs");
  ComponentRegistry::Register<InputCancasRoot>("InputCancasRoot");
  ComponentRegistry::Register<InputJoyStick>("InputJoyStick");
  ComponentRegistry::Register<KeelInputBinder>("KeelInputBinder");
  ComponentRegistry::Register<PlayerOperation>("PlayerOperation");
  ComponentRegistry::Register<InputJump>("InputJump");
  ComponentRegistry::Register<InputKick>("InputKick");
  ComponentRegistry::Register<InputTps>("InputTps");
  ComponentRegistry::Register<InputUse>("InputUse");
  ComponentRegistry::Register<InputReload>("InputReload");
  ComponentRegistry::Register<InputNextWeapon>("InputNextWeapon");
  ComponentRegistry::Register<InputOpenLoadout>("InputOpenLoadout");
  ComponentRegistry::Register<InputSlowmotion>("InputSlowmotion");
  ComponentRegistry::Register<InputCall>("InputCall");
  ComponentRegistry::Register<InputRun>("InputRun");
  ComponentRegistry::Register<InputSquat>("InputSquat");
  ComponentRegistry::Register<InputCreep>("InputCreep");
  ComponentRegistry::Register<InputProne>("InputProne");
  ComponentRegistry::Register<InputFireStare>("InputFireStare");
  ComponentRegistry::Register<InputFire>("InputFire");
  ComponentRegistry::Register<InputSwitchWeapon>("InputSwitchWeapon");
  // No header is named after KeelInputPreset; its definition arrives through the other includes.
  ComponentRegistry::Register<KeelInputPreset>("KeelInputPreset");
  ComponentRegistry::Register<SceneryCamera>("SceneryCamera");
  ComponentRegistry::Register<SuperKey>("SuperKey");
}

}  // namespace fp
