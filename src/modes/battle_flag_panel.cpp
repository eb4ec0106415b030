/*
 * Colours one flag graphic and leaves its blinking to DominationFlagEntry's routine.
 */
#include "modes/battle_flag_panel.h"

#include "core/color_scheme.h"
#include "engine/ui/graphic.h"
#include "modes/domination_flag_entry.h"
#include "modes/spawn_point.h"

namespace fp {

void BattleFlagPanel::SetOwner(int team) {
  if (Graphic* g = targetGraphic.get()) g->CrossFadeColor(ColorScheme::TeamColorBrighter(team), OWNER_FADE_TIME, true, true);
}

void BattleFlagPanel::SetSpawn(SpawnPoint* point) {
  spawnPoint = point;
  if (!point) return;
  SetOwner(point->owner);
  // Without this, a second SetSpawn would leave two blink routines driving the same graphic.
  StopAllRoutines();
  StartRoutine(DominationFlagEntry::Blink(targetGraphic, spawnPoint));
}

}  // namespace fp
