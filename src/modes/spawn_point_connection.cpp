/*
 * Registers Test by name so that the delayed call scheduled in Start can find it, then logs both
 * connection answers.
 */
#include "modes/spawn_point_connection.h"

#include <string>

#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "modes/spawn_point_neighbor_manager.h"

namespace fp {

namespace {

std::string NameOf(const SpawnPoint* p) { return p ? p->gameObject()->name() : std::string("(none)"); }
const char* Answer(bool b) { return b ? "True" : "False"; }

}  // namespace

void SpawnPointConnection::Awake() {
  if (!HasInvokable("Test")) RegisterInvokable("Test", [this] { Test(); });
}

void SpawnPointConnection::Test() {
  // An unset end is printed as "(none)", and both answers then read True, because the lookups
  // treat a missing point as connected.
  Log::Info("Connection test " + NameOf(a.get()) + " to " + NameOf(b.get()) + ")");
  Log::Info(std::string("Land? ") + Answer(SpawnPointNeighborManager::HasLandConnection(a.get(), b.get())));
  Log::Info(std::string("Water? ") + Answer(SpawnPointNeighborManager::HasWaterConnection(a.get(), b.get())));
}

}  // namespace fp
