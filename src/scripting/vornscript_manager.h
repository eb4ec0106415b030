#pragma once
// The script host. This holds the global event set, which exists before any soldier or weapon.
#include <string>

#include "engine/object/component.h"
#include "scripting/vornscript_events.h"

namespace fp {

class VornscriptManager : public MonoBehaviour {
 public:
  static VornscriptEvents& events();
  // Drops every script listener (a new session of scripts starts clean).
  static void ResetEvents();
  // The script test tools for a staged mod: reads its test file. The script debug server is not
  // part of this build, so a found file is only reported.
  static void OnStartTestSession(const std::string& path);
};

}  // namespace fp
