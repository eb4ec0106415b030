/*
 * Converts property values to and from map-file text, with one pair of number helpers behind the
 * numeric, colour and vector forms. Colours and vectors are written as small JSON objects by hand
 * but read through the JSON parser. Plain readers report bad text as an empty optional, while the
 * object readers throw, so callers must handle both.
 */
#include "editor/value_serializers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/io/json_limits.h"

namespace fp {

namespace {

template <class T>
std::optional<T> ReadNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The number must fill the whole text: "12" reads, but "12px", " 12", "+12" and out-of-range
  // values give nothing.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

template <class T>
std::string WriteNumber(T v) {
  // The shortest form of a double needs at most 24 characters, so the buffer always suffices.
  char buf[40];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

float ReadComponent(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  // A missing key counts as 0, so {"x":1} reads as (1, 0, 0) and a colour without "a" is fully
  // transparent.
  if (it == j.end()) return 0.0f;
  if (!it->is_number()) throw std::runtime_error(std::string("'") + key + "' is not a number");
  const double d = it->get<double>();
  // Checked while still a double, because narrowing an out-of-range value to float is undefined.
  if (!FitsFloat(d)) throw std::runtime_error(std::string("'") + key + "' does not fit a 32-bit float");
  return static_cast<float>(d);
}

nlohmann::json ParseObject(std::string_view text) {
  nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), JsonDepthGuard<nlohmann::json>());
  // Arrays and bare numbers are valid JSON too, so they are refused here before any key lookup.
  if (!j.is_object()) throw std::runtime_error("the value is not a JSON object");
  return j;
}

float Clamp01(float f) { return f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f; }

}  // namespace

std::optional<bool> BoolSerializer::Deserialize(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::string lower(text);
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

std::optional<int> IntSerializer::Deserialize(std::string_view text) { return ReadNumber<int>(text); }

std::string FloatSerializer::Serialize(float v) { return WriteNumber(v); }
std::optional<float> FloatSerializer::Deserialize(std::string_view text) { return ReadNumber<float>(text); }
std::string DoubleSerializer::Serialize(double v) { return WriteNumber(v); }
std::optional<double> DoubleSerializer::Deserialize(std::string_view text) { return ReadNumber<double>(text); }

std::string ColorSerializer::Serialize(const Color& v) {
  return "{\"r\":" + WriteNumber(v.r) + ",\"g\":" + WriteNumber(v.g) + ",\"b\":" + WriteNumber(v.b) +
         ",\"a\":" + WriteNumber(v.a) + "}";
}

std::optional<Color> ColorSerializer::Deserialize(std::string_view text) {
  const nlohmann::json j = ParseObject(text);
  // Out-of-range components are clamped, not refused: {"r":1.5,"g":-1,"a":1} gives (1, 0, 0, 1).
  return Color(Clamp01(ReadComponent(j, "r")), Clamp01(ReadComponent(j, "g")), Clamp01(ReadComponent(j, "b")),
               Clamp01(ReadComponent(j, "a")));
}

std::string Vector3Serializer::Serialize(const Vector3& v) {
  return "{\"x\":" + WriteNumber(v.x) + ",\"y\":" + WriteNumber(v.y) + ",\"z\":" + WriteNumber(v.z) + "}";
}

std::optional<Vector3> Vector3Serializer::Deserialize(std::string_view text) {
  const nlohmann::json j = ParseObject(text);
  return Vector3(ReadComponent(j, "x"), ReadComponent(j, "y"), ReadComponent(j, "z"));
}

}  // namespace fp
