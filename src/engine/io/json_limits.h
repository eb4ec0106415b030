#pragma once
// Limits shared by the JSON readers.
//
// Nesting: a document nested deeper than MAX_JSON_DEPTH is refused with a message instead of
// being parsed: deep trees cost stack in every recursive walk over them (reading, building
// objects, destroying), and no document of the game needs more than a few dozen levels.
#include <cmath>
#include <stdexcept>
#include <string>

namespace fp {

// True when a finite double rounds to a finite float: up to just below FLT_MAX plus half its
// last step, so the shortest text of FLT_MAX ("3.4028235e+38", a little above it) reads back.
inline bool FitsFloat(double d) {
  return std::isfinite(d) && std::fabs(d) < std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
}

inline constexpr int MAX_JSON_DEPTH = 256;

// A parser callback for nlohmann::json::parse that stops the parse of a document nested deeper
// than MAX_JSON_DEPTH (templated so this header needs no JSON header).
template <class Json>
typename Json::parser_callback_t JsonDepthGuard() {
  return [](int depth, typename Json::parse_event_t, Json&) {
    if (depth > MAX_JSON_DEPTH)
      throw std::runtime_error("values are nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels");
    return true;
  };
}

}  // namespace fp
