#pragma once
// The value a script coroutine yields to wait: that many seconds of scaled game time.
namespace fp {

struct WWaitForSeconds {
  float seconds = 0.0f;
};

}  // namespace fp
