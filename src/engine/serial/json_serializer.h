#pragma once
// JSON of any reflected record: fields by their declared names, in declaration order, pretty
// printed. Reading ignores unknown fields and keeps the record's values for missing ones; a wrong
// type or a malformed document is an error naming the file, the field and the line, and leaves
// the record as it was.
//
// Values: numbers, true/false, strings; enums by member name (a number is accepted too); records
// and engine value types (Vector3, Color ...) as objects; lists as arrays; an empty optional as
// null; a reference as the name (or GUID) of a template, or null.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "engine/object/reflect.h"
#include "engine/runtime/std_function.h"
#include "engine/serial/file_bytes.h"

namespace fp {

// A reference field met while reading: resolve `text` and set it through ops.setRef, or return false
// with a message in `error`.
struct RefRequest {
  std::string text;
  void* ref;
  const TypeOps* ops;
  std::string file;
  std::string field;
  int line;
};
using RefResolver = std::function<bool(const RefRequest& request, std::string& error)>;

// Looks the text up as a template GUID or name (TemplateLibrary).
bool ResolveTemplateRef(const RefRequest& request, std::string& error);
// How a reference is written: a template's GUID (or name when it has none), else the object's name.
std::string RefText(const Object* target);

std::string ToJsonText(const void* record, const TypeOps& ops);
// The same with every reference written as refText(target) says (never called for null).
std::string ToJsonText(const void* record, const TypeOps& ops, const std::function<std::string(const Object*)>& refText);
SerialResult FromJsonText(std::string_view text, void* record, const TypeOps& ops, std::string_view source = "<json>",
                          const RefResolver& resolver = ResolveTemplateRef);

template <class T>
std::string ToJson(const T& record) {
  return ToJsonText(&record, OpsOf<T>());
}

// On an error the record keeps its earlier values.
template <class T>
SerialResult FromJson(std::string_view text, T& record, std::string_view source = "<json>") {
  if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>) {
    T staged = record;
    SerialResult r = FromJsonText(text, &staged, OpsOf<T>(), source);
    if (r) record = std::move(staged);
    return r;
  } else {
    return FromJsonText(text, &record, OpsOf<T>(), source);
  }
}

template <class T>
SerialResult ReadJsonFile(const std::filesystem::path& path, T& record) {
  std::string bytes;
  if (SerialResult r = ReadFileBytes(path, bytes); !r) return r;
  return FromJson(bytes, record, path.string());
}

template <class T>
SerialResult WriteJsonFile(const std::filesystem::path& path, const T& record) {
  return WriteFileAtomically(path, ToJson(record) + "\n");
}

}  // namespace fp
