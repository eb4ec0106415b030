#include "core/test_override_spawn_ui.h"

#include "engine/runtime/log.h"
#include "engine/runtime/routine.h"
#include "frontend/loadout_ui.h"

namespace fp {

void TestOverrideSpawnUI::Start() { StartRoutine(OverrideAfterDelay()); }

Routine TestOverrideSpawnUI::OverrideAfterDelay() {
  co_await Wait::Seconds(0.5f);
  Log::Info("Override");
  if (LoadoutUi* ui = LoadoutUi::instance.get()) ui->SetLoadoutOverride(gameObject());
}

}  // namespace fp
