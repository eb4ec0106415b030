/*
 * Keeps the retry allowance and the completion flag that the adapters build on; a retry logs the
 * allowance before lowering it.
 */
#include "ads/cad_manager.h"

#include "engine/object/game_object.h"
#include "engine/runtime/log.h"

namespace fp {

void CADManager::ADLoad(const std::string&, bool retry) {
  if (retry) {
    Log::Info("ADLoad Times:" + std::to_string(m_WhenLoadFailTimes) + " Name:" + gameObject()->name());
    --m_WhenLoadFailTimes;
  } else {
    m_WhenLoadFailTimes = m_WhenLoadFailCount;
  }
}

bool CADManager::ADShow() {
  m_IsCompleted = false;
  return false;
}

}  // namespace fp
