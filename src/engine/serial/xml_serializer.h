#pragma once
// XML of any reflected record in the layout .NET's XmlSerializer writes and reads: the root element
// is named after the record's type and carries the xsi and xsd namespace declarations; each field
// is a child element named after it, in declaration order; a list holds one child per item named
// after the item's type ("int", "string", "LevelState"); an empty optional, and a null reference,
// are left out; an empty string is an empty element. Booleans are "true"/"false", enums their
// member names, floats the shortest text that reads back exactly ("INF", "-INF", "NaN").
// Reading takes UTF-8 or UTF-16 (with or without a byte-order mark), ignores unknown elements and
// keeps the record's values for missing ones; an error names the file, the field and the line.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/object/reflect.h"
#include "engine/runtime/std_function.h"
#include "engine/serial/json_serializer.h"
#include "engine/serial/file_bytes.h"

namespace fp {

enum class XmlEncoding { Utf8, Utf16 };

struct XmlOptions {
  XmlEncoding encoding = XmlEncoding::Utf8;  // UTF-16 is little-endian
  bool indent = true;                        // two spaces per level; false writes one line
  bool byteOrderMark = true;
};

// Told about a list item that could not be read, when reading item by item: the list's field
// path ("dictionaryKeys"), the item's index and the error. The item keeps its default value and
// reading goes on with the next one, so the caller can drop just the items that failed.
using XmlItemErrorHandler = std::function<void(const std::string& listPath, size_t index, const SerialError& error)>;

// The document's bytes in the chosen encoding.
std::string ToXmlBytes(const void* record, const TypeOps& ops, const XmlOptions& options = {});
SerialResult FromXmlBytes(std::string_view bytes, void* record, const TypeOps& ops, std::string_view source = "<xml>",
                          const RefResolver& resolver = ResolveTemplateRef, const XmlItemErrorHandler* onItemError = nullptr);

// Reads a document whose lists are read item by item: a failing item goes to onItemError instead
// of failing the whole document. Malformed XML or the wrong root element still fail it.
template <class T>
SerialResult FromXmlItemByItem(std::string_view bytes, T& record, std::string_view source,
                               const XmlItemErrorHandler& onItemError) {
  return FromXmlBytes(bytes, &record, OpsOf<T>(), source, ResolveTemplateRef, &onItemError);
}

template <class T>
std::string ToXml(const T& record, const XmlOptions& options = {}) {
  return ToXmlBytes(&record, OpsOf<T>(), options);
}

// On an error the record keeps its earlier values.
template <class T>
SerialResult FromXml(std::string_view bytes, T& record, std::string_view source = "<xml>") {
  if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>) {
    T staged = record;
    SerialResult r = FromXmlBytes(bytes, &staged, OpsOf<T>(), source);
    if (r) record = std::move(staged);
    return r;
  } else {
    return FromXmlBytes(bytes, &record, OpsOf<T>(), source);
  }
}

template <class T>
SerialResult ReadXmlFile(const std::filesystem::path& path, T& record) {
  std::string bytes;
  if (SerialResult r = ReadFileBytes(path, bytes); !r) return r;
  return FromXml(bytes, record, path.string());
}

template <class T>
SerialResult WriteXmlFile(const std::filesystem::path& path, const T& record, const XmlOptions& options = {}) {
  return WriteFileAtomically(path, ToXml(record, options));
}

}  // namespace fp
