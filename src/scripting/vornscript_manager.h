#pragma once
// The script host. This holds the global event set, which exists before any soldier or weapon.
#include "engine/object/component.h"
#include "scripting/vornscript_events.h"

namespace fp {

class VornscriptManager : public MonoBehaviour {
 public:
  static VornscriptEvents& events();
  // Drops every script listener (a new session of scripts starts clean).
  static void ResetEvents();
};

}  // namespace fp
