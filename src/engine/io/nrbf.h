#pragma once
// The .NET Remoting Binary Format (MS-NRBF): a binary object graph of class records, strings and
// arrays. NrbfDocument holds such a graph; NrbfReader and NrbfWriter turn it into bytes and back.
//
// A document owns all its objects; values point at objects of the same document, so shared and
// cyclic references read back as the same object. Reading checks every length and count against
// the bytes that remain, so truncated or hostile input is an IoError naming the offset, never a
// crash or an allocation the input cannot back.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fp {

// The format's primitive type codes.
enum class NrbfPrimitiveType : uint8_t {
  Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9, SByte = 10,
  Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16, Null = 17, String = 18,
};

// The format's member type codes.
enum class NrbfBinaryType : uint8_t {
  Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5, StringArray = 6,
  PrimitiveArray = 7,
};

// The declared type of a member or of an array's elements.
struct NrbfType {
  NrbfBinaryType kind = NrbfBinaryType::Object;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::Int32;  // Primitive and PrimitiveArray
  std::string className;                                   // SystemClass and Class
  std::string library;                                     // Class: the declaring library's name

  static NrbfType Primitive(NrbfPrimitiveType p) { return {NrbfBinaryType::Primitive, p, {}, {}}; }
  static NrbfType String() { return {NrbfBinaryType::String, NrbfPrimitiveType::Int32, {}, {}}; }
  static NrbfType Object() { return {NrbfBinaryType::Object, NrbfPrimitiveType::Int32, {}, {}}; }
  static NrbfType Class(std::string name, std::string library) {
    return {NrbfBinaryType::Class, NrbfPrimitiveType::Int32, std::move(name), std::move(library)};
  }
  static NrbfType SystemClass(std::string name) {
    return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::Int32, std::move(name), {}};
  }
  static NrbfType PrimitiveArray(NrbfPrimitiveType p) { return {NrbfBinaryType::PrimitiveArray, p, {}, {}}; }
  static NrbfType StringArray() { return {NrbfBinaryType::StringArray, NrbfPrimitiveType::Int32, {}, {}}; }
  static NrbfType ObjectArray() { return {NrbfBinaryType::ObjectArray, NrbfPrimitiveType::Int32, {}, {}}; }
};

struct NrbfChar { char32_t code = 0; bool operator==(const NrbfChar&) const = default; };
struct NrbfDecimal { std::string text; bool operator==(const NrbfDecimal&) const = default; };  // as written, "1.5"
struct NrbfTimeSpan { int64_t ticks = 0; bool operator==(const NrbfTimeSpan&) const = default; };  // 100 ns units
struct NrbfDateTime { uint64_t raw = 0; bool operator==(const NrbfDateTime&) const = default; };  // ticks + kind bits

class NrbfObject;

// One member or element value: null, a primitive, a string, or an object of the document.
using NrbfValue = std::variant<std::monostate, bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t,
                               uint64_t, float, double, NrbfChar, NrbfDecimal, NrbfTimeSpan, NrbfDateTime, std::string,
                               NrbfObject*>;

struct NrbfMember {
  std::string name;
  NrbfType type;
  NrbfValue value;
};

// A class instance or a single-dimension array.
class NrbfObject {
 public:
  bool isArray = false;

  // Class instances. An empty library means a system class (declared by the runtime itself).
  std::string className;
  std::string library;
  // Value types (structs, enums) are written inline where they are used; other objects are written
  // once and referenced.
  bool valueType = false;
  std::vector<NrbfMember> members;

  // Arrays.
  NrbfType elementType;
  std::vector<NrbfValue> elements;

  // The member of that name, or null.
  const NrbfMember* Find(std::string_view name) const;
  NrbfMember* Find(std::string_view name);
  // The value of the member; throws IoError naming the class and member when it is missing or of
  // another type.
  template <class T>
  const T& Get(std::string_view name) const {
    const NrbfValue& v = MemberValue(name);
    if (const T* p = std::get_if<T>(&v)) return *p;
    ThrowWrongType(name);
  }
  void Add(std::string name, NrbfType type, NrbfValue value) {
    members.push_back({std::move(name), std::move(type), std::move(value)});
  }

 private:
  const NrbfValue& MemberValue(std::string_view name) const;
  [[noreturn]] void ThrowWrongType(std::string_view name) const;
};

class NrbfDocument {
 public:
  NrbfDocument() = default;
  NrbfDocument(NrbfDocument&&) = default;
  NrbfDocument& operator=(NrbfDocument&&) = default;

  NrbfObject* NewClass(std::string className, std::string library, bool valueType = false);
  NrbfObject* NewArray(NrbfType elementType);
  // The graph's root object (a class instance or an array).
  NrbfObject* root = nullptr;
  size_t ObjectCount() const { return objects_.size(); }

 private:
  std::vector<std::unique_ptr<NrbfObject>> objects_;
};

struct NrbfReadLimits {
  // Array elements and class members over the whole stream. A run of nulls takes a few bytes for
  // any count and a class record names its members once for every later instance, so this bounds
  // what a small stream can make the reader allocate.
  int64_t maxValues = 1 << 20;
  // Depth of objects written inline inside each other.
  int maxDepth = 64;
  // Bytes of text the document may hold for each byte of input (member names are repeated in
  // every instance of a class, and a string is copied wherever a reference points at it), and
  // at least minTextBytes. Bounds the work and memory a small stream can cause.
  int64_t textBytesPerInputByte = 64;
  int64_t minTextBytes = int64_t(16) << 20;
};

class NrbfReader {
 public:
  // Throws IoError naming the byte offset and what was wrong there.
  static NrbfDocument Read(std::span<const uint8_t> bytes, const NrbfReadLimits& limits = {});
};

class NrbfWriter {
 public:
  // Writes doc.root and everything it reaches. Class metadata is written once per class and
  // referred back to for later instances. Throws IoError when a value does not fit its declared type.
  static std::vector<uint8_t> Write(const NrbfDocument& doc);
};

}  // namespace fp
