#pragma once
// A point squads can be ordered to; enabled and disabled as a component.
#include <string>

#include "engine/object/component.h"

namespace fp {

class SquadOrderPoint : public MonoBehaviour {
 public:
  enum class Type { Attack = 0, Defend = 1, Enter = 2, Exit = 3, Commandeer = 4, Custom = 5 };
  Type type = Type::Attack;
  std::string targetText;

  template <class V>
  void Reflect(V& v) {
    v("type", type);
    v("targetText", targetText);
  }
};

}  // namespace fp
