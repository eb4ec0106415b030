#pragma once
// A marker: the scene that carries it is not a gameplay scene, whatever its build number.
#include "engine/object/component.h"

namespace fp {

class NoGameplayScene : public MonoBehaviour {};

}  // namespace fp
