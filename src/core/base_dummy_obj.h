#pragma once
#include <string>

#include "engine/object/component.h"

namespace fp {

class BaseDummyObj : public MonoBehaviour {
 public:
  // Renames its scene object.
  void SetName(const std::string& name);
};

}  // namespace fp
