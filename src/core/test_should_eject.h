#pragma once
#include "engine/object/component.h"

namespace fp {

// Components with no fields and no effect, kept so the documents that carry them load.
class TestShouldEject : public MonoBehaviour {};

}  // namespace fp
