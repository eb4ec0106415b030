/*
 * Creates the manager object in Awake unless a game manager already exists.
 */
#include "core/level_tester.h"

#include "core/game_manager.h"
#include "core/manager_object.h"

namespace fp {

void LevelTester::Awake() {
  if (!GameManager::instance) ManagerObject::Create();
}

}  // namespace fp
