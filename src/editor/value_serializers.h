#pragma once
// The texts of edited property values in map files, one serializer per value type. Numbers are
// written in the C locale with the shortest text that reads back to the same value, so files
// read the same on every machine. Deserialize returns nothing for a text that does not read
// (the property then keeps its value); the colour and vector readers raise the JSON reader's
// error for a text that is not such an object.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace fp {

struct BoolSerializer {
  static std::string Serialize(bool v) { return v ? "True" : "False"; }
  // "true" or "false" in any letter case, blanks around allowed.
  static std::optional<bool> Deserialize(std::string_view text);
};

struct IntSerializer {
  static std::string Serialize(int v) { return std::to_string(v); }
  static std::optional<int> Deserialize(std::string_view text);
};

struct FloatSerializer {
  static std::string Serialize(float v);
  static std::optional<float> Deserialize(std::string_view text);
};

struct DoubleSerializer {
  static std::string Serialize(double v);
  static std::optional<double> Deserialize(std::string_view text);
};

struct StringSerializer {
  static std::string Serialize(const std::string& v) { return v; }
  static std::optional<std::string> Deserialize(std::string_view text) { return std::string(text); }
};

struct ColorSerializer {
  // The components as they are; reading clamps each into 0..1.
  static std::string Serialize(const Color& v);
  static std::optional<Color> Deserialize(std::string_view text);
};

struct Vector3Serializer {
  static std::string Serialize(const Vector3& v);
  static std::optional<Vector3> Deserialize(std::string_view text);
};

}  // namespace fp
