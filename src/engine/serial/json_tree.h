#pragma once
// Internal to the serial library: a parsed JSON document that remembers the line of every value,
// and the reflection reader over it (shared by records and object templates).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/reflect.h"
#include "engine/serial/json_serializer.h"
#include "engine/serial/serial_error.h"

namespace fp::serial_detail {

struct JsonNode {
  enum class Type { Null, Bool, Int, UInt, Float, String, Array, Object };
  Type type = Type::Null;
  bool b = false;
  int64_t i = 0;
  uint64_t u = 0;
  double d = 0.0;
  std::string s;
  std::vector<JsonNode> items;
  std::vector<std::pair<std::string, JsonNode>> members;
  int line = 0;

  const JsonNode* Member(std::string_view name) const {
    for (auto& [k, v] : members)
      if (k == name) return &v;
    return nullptr;
  }
  bool IsNumber() const { return type == Type::Int || type == Type::UInt || type == Type::Float; }
};

const char* TypeWord(JsonNode::Type t);

struct SerialException : std::runtime_error {
  explicit SerialException(SerialError e) : std::runtime_error(e.ToString()), error(std::move(e)) {}
  SerialError error;
};

// Parses a whole document; false with the file and line in `error` when it is malformed.
bool ParseJson(std::string_view text, std::string_view source, JsonNode& out, SerialError& error);

struct JsonReadContext {
  std::string file;
  const RefResolver* resolver = nullptr;
  [[noreturn]] void Fail(const std::string& field, int line, const std::string& message) const {
    throw SerialException(SerialError{file, field, line, message});
  }
};

// Reads a node into a value of the given type; throws SerialException on a mismatch.
void ReadJsonValue(const JsonNode& node, void* value, const TypeOps& ops, const std::string& path,
                   const JsonReadContext& ctx);

}  // namespace fp::serial_detail
