/*
 * An empty component that reflects no fields and overrides nothing.
 */
#pragma once
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class ChatController : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
};

}  // namespace fp
