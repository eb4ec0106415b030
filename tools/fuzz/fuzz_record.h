/*
 * Defines the sample data that the JSON and XML fuzzers read and write. Reflect hands a visitor
 * each field's name and a reference to it, so one list of fields serves any visitor. Record nests
 * Part and Side inside vectors to exercise structure as well as scalars, and EdgeRecord fills it
 * for use as a seed.
 */
#pragma once
// A reflected record with a field of every kind, for the JSON and XML fuzzers.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/reflect.h"

namespace fp::fuzz {

enum class Side { Left, Right, Up };

struct Part {
  std::string name;
  int count = 0;
  float weight = 0;
  // V can be anything callable with a name and a field; a field not listed here stays unseen by
  // visitors.
  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("count", count);
    v("weight", weight);
  }
};

struct Record {
  static constexpr const char* TYPE_NAME = "Record";
  bool on = false;
  int8_t tiny = 0;
  int count = 0;
  uint64_t big = 0;
  int64_t wide = 0;
  float ratio = 0;
  double precise = 0;
  std::string title;
  Side side = Side::Left;
  Vector3 at;
  std::optional<int> maybe;
  std::vector<int> numbers;
  std::vector<Side> sides;
  std::vector<Part> parts;
  std::vector<std::vector<float>> grid;
  template <class V>
  void Reflect(V& v) {
    v("on", on);
    v("tiny", tiny);
    v("count", count);
    v("big", big);
    v("wide", wide);
    v("ratio", ratio);
    v("precise", precise);
    v("title", title);
    v("side", side);
    v("at", at);
    v("maybe", maybe);
    v("numbers", numbers);
    v("sides", sides);
    v("parts", parts);
    v("grid", grid);
  }
};

FP_REFLECT_ENUM(Side, Left, Right, Up)

// A record with values at the edges of their types (the writer's seeds).
inline Record EdgeRecord() {
  Record r;
  r.on = true;
  r.tiny = -128;
  r.count = std::numeric_limits<int>::min();
  r.big = std::numeric_limits<uint64_t>::max();
  r.wide = std::numeric_limits<int64_t>::min();
  // JSON numbers can't express infinity or the NaN below, so these two need a special spelling
  // there.
  r.ratio = std::numeric_limits<float>::infinity();
  r.precise = std::numeric_limits<double>::quiet_NaN();
  // Holds a three-byte UTF-8 character, plus characters that need escaping: < and & in XML text,
  // the quotes in JSON.
  r.title = "snow \xE2\x9D\x84 <&> \"q\"";
  r.side = Side::Up;
  r.at = {1.5f, -2.25f, 3e38f};
  r.maybe = 7;
  r.numbers = {1, -2, 3};
  r.sides = {Side::Right, Side::Left};
  // The second part has an empty name and a negative zero, which compares equal to 0 but keeps its
  // sign bit.
  r.parts = {{"a", 1, 0.1f}, {"", -5, -0.0f}};
  // Rows differ in length, and the empty middle one must stay distinct from a missing row.
  r.grid = {{1, 2}, {}, {3}};
  return r;
}

}  // namespace fp::fuzz
