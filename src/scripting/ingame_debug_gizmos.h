#pragma once
// The scene's debug-gizmo switch for scripts, found through `instance`: the game manager enables it
// only while a content mod is being tested. It holds no lines and draws nothing itself.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class IngameDebugGizmos : public SingletonComponent<IngameDebugGizmos, SingletonRule::FirstKept> {
 public:
};

}  // namespace fp
