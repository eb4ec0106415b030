/*
 * Parses a byte stream into a document in one forward pass and then fills in the references. Run
 * checks the header and pulls top-level records through ReadRecord, which calls ReadClass and
 * ReadArray; these call ReadRecord again for nested values. They all advance the shared cursor
 * pos_, so the order of the reads is the order of the bytes. References are only noted during the
 * pass, because their target may come later, and are resolved after the message end. A failed
 * check throws, and the half-built document is dropped with the reader.
 */
#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

#include "engine/io/io_error.h"
#include "engine/io/nrbf.h"
#include "engine/io/nrbf_format.h"

static_assert(std::endian::native == std::endian::little, "the NRBF reader assumes a little-endian host");

namespace fp {
namespace {

using namespace nrbf;

// Layout of a class, shared by the instances that refer back to it. names and types run in
// parallel: types[i] belongs to names[i].
struct ClassMeta {
  std::string name;
  std::string library;
  bool typed = false;
  std::vector<std::string> names;
  std::vector<NrbfType> types;
  size_t nameBytes = 0;  // class, library and member names: copied into every instance
};

// What reading one record gave: a value, a reference still to resolve, or a run of nulls.
struct Slot {
  // Stays null for a plain null, for a reference and for a run of nulls, so a caller can store it
  // as a placeholder.
  NrbfValue value;
  bool isReference = false;
  int32_t referenceId = 0;
  int64_t nullRun = 0;
  bool messageEnd = false;
};

// Where a record is met decides what is allowed: the message end only at TOP, null runs only at
// ELEMENT, and references, typed primitives and nulls not at TOP.
enum class Where { TOP, MEMBER, ELEMENT };

class Reader {
 public:
  // With the default limits the text budget is 16 MiB (16,777,216) up to an input of 262,144
  // bytes; beyond that, 64 bytes per input byte is larger. The span only views the bytes, so they
  // must stay alive until Run returns.
  Reader(std::span<const uint8_t> bytes, const NrbfReadLimits& limits)
      : bytes_(bytes),
        limits_(limits),
        textBudget_(std::max(limits.minTextBytes, limits.textBytesPerInputByte * static_cast<int64_t>(bytes.size()))) {}

  NrbfDocument Run() {
    size_t start = pos_;
    if (U8() != SERIALIZED_STREAM_HEADER) Fail(start, "the stream does not start with a serialization header");
    int32_t rootId = I32();
    I32();  // header id: not used by object graphs
    int32_t major = I32(), minor = I32();
    if (major != 1 || minor != 0)
      Fail(start, "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    // Ends only at a message end record; if the bytes run out first, U8 fails as truncated. Bytes
    // after the message end are not looked at.
    while (true) {
      Slot s = ReadRecord(Where::TOP, 0);
      if (s.messageEnd) break;
    }
    // The ids are all known now, so forward and cyclic references resolve the same way as backward
    // ones.
    for (const auto& f : fixups_) {
      auto it = targets_.find(f.id);
      if (it == targets_.end())
        Fail(f.offset, "reference to object id " + std::to_string(f.id) + " that the stream never defines");
      // Charged before the string is copied: a 1,000-byte string referenced 50 times adds 50,000
      // bytes to the total.
      if (it->second.text) ChargeText(it->second.text->size(), f.offset);
      NrbfValue v = it->second.object ? NrbfValue(it->second.object) : NrbfValue(*it->second.text);
      (f.element ? f.owner->elements[f.index] : f.owner->members[f.index].value) = std::move(v);
    }
    auto root = targets_.find(rootId);
    if (root == targets_.end() || !root->second.object)
      Fail(0, "the root object id " + std::to_string(rootId) + " names no class or array record");
    doc_.root = root->second.object;
    return std::move(doc_);
  }

 private:
  struct Target {
    NrbfObject* object = nullptr;
    const std::string* text = nullptr;
  };
  // A value to fill in later. It holds the owner and an index rather than a pointer to the value,
  // because the element list may move its storage while it grows.
  struct Fixup {
    NrbfObject* owner;
    bool element;
    size_t index;
    int32_t id;
    size_t offset;
  };

  [[noreturn]] void Fail(size_t offset, const std::string& why) const {
    throw IoError("NRBF: " + why + " (at byte " + std::to_string(offset) + " of " + std::to_string(bytes_.size()) +
                  ")");
  }

  size_t Remaining() const { return bytes_.size() - pos_; }

  void Need(size_t n) const {
    if (n > Remaining())
      Fail(pos_, "truncated: " + std::to_string(n) + " bytes needed, " + std::to_string(Remaining()) + " left");
  }

  template <class T>
  T Raw() {
    Need(sizeof(T));
    T v;
    std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return v;
  }
  uint8_t U8() { return Raw<uint8_t>(); }
  int32_t I32() { return Raw<int32_t>(); }

  // A count or length: never negative, and each counted item needs at least minBytes bytes.
  int32_t Count(const char* what, size_t minBytes) {
    size_t at = pos_;
    int32_t n = I32();
    if (n < 0) Fail(at, std::string(what) + " " + std::to_string(n) + " is negative");
    // The product is formed in 64 bits, so it cannot overflow: 2,000,000,000 items of 4 bytes give
    // 8,000,000,000, refused unless that much is left. With minBytes 0 this check is skipped;
    // array lengths are then bounded by CountElements and null counts by the room left in the
    // array.
    if (minBytes > 0 && static_cast<uint64_t>(n) * minBytes > Remaining())
      Fail(at, std::string(what) + " " + std::to_string(n) + " needs more bytes than the " +
                   std::to_string(Remaining()) + " left");
    return n;
  }

  // Reads a length in 7-bit groups, lowest first, where the high bit says that another byte
  // follows, and then that many bytes of text. The bytes AC 02 give 0x2C + (2 << 7) = 300.
  std::string String() {
    size_t at = pos_;
    uint32_t len = 0;
    for (int i = 0;; ++i) {
      if (i == 5) Fail(at, "string length prefix longer than 5 bytes");
      uint8_t b = U8();
      len |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    if (len > 0x7FFFFFFF) Fail(at, "string length " + std::to_string(len) + " exceeds the format's limit");
    // Checked before the string is allocated, so a false length costs no memory.
    Need(len);
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), len);
    pos_ += len;
    return s;
  }

  // Decodes one UTF-8 sequence: the lead byte gives the number of continuation bytes, and each of
  // those adds six bits. For E2 82 AC, E2 >> 4 is 14, so two bytes follow, and c goes from 2 to
  // 0x82 to 0x20AC.
  NrbfChar Char() {
    size_t at = pos_;
    uint8_t b = U8();
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) Fail(at, "invalid UTF-8 lead byte in a char");
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int i = 0; i < extra; ++i) {
      uint8_t t = U8();
      if ((t & 0xC0) != 0x80) Fail(at, "invalid UTF-8 continuation byte in a char");
      c = (c << 6) | (t & 0x3F);
    }
    return {c};
  }

  NrbfPrimitiveType PrimitiveCode() {
    size_t at = pos_;
    uint8_t code = U8();
    if (!IsValuePrimitive(code)) Fail(at, "invalid primitive type code " + std::to_string(code));
    return static_cast<NrbfPrimitiveType>(code);
  }

  NrbfValue Primitive(NrbfPrimitiveType t) {
    switch (t) {
      case NrbfPrimitiveType::Boolean: {
        size_t at = pos_;
        uint8_t b = U8();
        if (b > 1) Fail(at, "boolean byte " + std::to_string(b) + " is neither 0 nor 1");
        return b == 1;
      }
      case NrbfPrimitiveType::Byte: return Raw<uint8_t>();
      case NrbfPrimitiveType::SByte: return Raw<int8_t>();
      case NrbfPrimitiveType::Char: return Char();
      case NrbfPrimitiveType::Decimal: return NrbfDecimal{String()};
      case NrbfPrimitiveType::Double: return Raw<double>();
      case NrbfPrimitiveType::Single: return Raw<float>();
      case NrbfPrimitiveType::Int16: return Raw<int16_t>();
      case NrbfPrimitiveType::UInt16: return Raw<uint16_t>();
      case NrbfPrimitiveType::Int32: return Raw<int32_t>();
      case NrbfPrimitiveType::UInt32: return Raw<uint32_t>();
      case NrbfPrimitiveType::Int64: return Raw<int64_t>();
      case NrbfPrimitiveType::UInt64: return Raw<uint64_t>();
      case NrbfPrimitiveType::TimeSpan: return NrbfTimeSpan{Raw<int64_t>()};
      case NrbfPrimitiveType::DateTime: return NrbfDateTime{Raw<uint64_t>()};
      default: Fail(pos_, "invalid primitive type " + std::to_string(static_cast<int>(t)));
    }
  }

  const std::string& LibraryName(int32_t id, size_t at) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) Fail(at, "library id " + std::to_string(id) + " was not declared before its use");
    return it->second;
  }

  // Reads the extra data that follows a type code; String, Object, ObjectArray and StringArray
  // have none. For Class, the library must have been declared by an earlier record.
  NrbfType TypeInfo(NrbfBinaryType kind) {
    NrbfType t;
    t.kind = kind;
    switch (kind) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray: t.primitive = PrimitiveCode(); break;
      case NrbfBinaryType::SystemClass: t.className = String(); break;
      case NrbfBinaryType::Class: {
        t.className = String();
        size_t at = pos_;
        t.library = LibraryName(I32(), at);
        break;
      }
      default: break;
    }
    return t;
  }

  NrbfBinaryType BinaryTypeCode() {
    size_t at = pos_;
    uint8_t code = U8();
    if (code > 7) Fail(at, "invalid member type code " + std::to_string(code));
    return static_cast<NrbfBinaryType>(code);
  }

  // Objects, arrays and strings share one id space, so a string cannot reuse the id of an array.
  void Register(int32_t id, Target t, size_t at) {
    if (!targets_.emplace(id, t).second) Fail(at, "object id " + std::to_string(id) + " is defined twice");
  }

  // Text the document holds beyond what the input spells out once.
  void ChargeText(size_t bytes, size_t at) {
    textBytes_ += static_cast<int64_t>(bytes);
    if (textBytes_ > textBudget_)
      Fail(at, "the stream would make the document hold more than " + std::to_string(textBudget_) +
                   " bytes of text (repeated member names and referenced strings)");
  }

  void CountElements(int64_t n, size_t at) {
    elements_ += n;
    if (elements_ > limits_.maxValues)
      Fail(at, "more than " + std::to_string(limits_.maxValues) + " values (array elements and class members) in the stream");
  }

  // ClassInfo, then MemberTypeInfo when typed, then the library id when the class has one.
  std::shared_ptr<ClassMeta> ReadMeta(uint8_t record, int32_t& objectId) {
    auto meta = std::make_shared<ClassMeta>();
    objectId = I32();
    meta->name = String();
    // Each name takes at least its one length byte, hence the minimum of 1; this keeps the reserve
    // within what the input can back.
    int32_t count = Count("member count", 1);
    meta->names.reserve(count);
    for (int32_t i = 0; i < count; ++i) meta->names.push_back(String());
    meta->typed = record == CLASS_WITH_MEMBERS_AND_TYPES || record == SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES;
    if (meta->typed) {
      Need(count);
      std::vector<NrbfBinaryType> kinds;
      kinds.reserve(count);
      // The type codes of all members come first and their extra data afterwards, so two loops are
      // needed.
      for (int32_t i = 0; i < count; ++i) kinds.push_back(BinaryTypeCode());
      meta->types.reserve(count);
      for (auto k : kinds) meta->types.push_back(TypeInfo(k));
    } else {
      meta->types.assign(count, NrbfType::Object());
    }
    if (record == CLASS_WITH_MEMBERS || record == CLASS_WITH_MEMBERS_AND_TYPES) {
      size_t at = pos_;
      meta->library = LibraryName(I32(), at);
    }
    meta->nameBytes = meta->name.size() + meta->library.size();
    for (const std::string& n : meta->names) meta->nameBytes += n.size();
    return meta;
  }

  NrbfObject* ReadClass(uint8_t record, size_t at, int depth) {
    int32_t objectId = 0;
    std::shared_ptr<ClassMeta> meta;
    if (record == CLASS_WITH_ID) {
      objectId = I32();
      size_t metaAt = pos_;
      int32_t metadataId = I32();
      auto it = metas_.find(metadataId);
      if (it == metas_.end())
        Fail(metaAt, "class metadata id " + std::to_string(metadataId) + " names no earlier class record");
      meta = it->second;
    } else {
      meta = ReadMeta(record, objectId);
      // Stored under the id of this first instance before its members are read, so that a nested
      // instance of the same class can refer to it. The local meta keeps the layout alive during
      // the loop below, whatever nested records do to the map.
      metas_[objectId] = meta;
    }
    CountElements(static_cast<int64_t>(meta->names.size()), at);
    // Charged per instance: class A in library Lib with members x and yy costs 1 + 3 + 1 + 2 = 7
    // bytes each time.
    ChargeText(meta->nameBytes, at);
    NrbfObject* obj = doc_.NewClass(meta->name, meta->library);
    Register(objectId, {obj, nullptr}, at);
    obj->members.reserve(meta->names.size());
    for (size_t i = 0; i < meta->names.size(); ++i) {
      const NrbfType& type = meta->types[i];
      obj->members.push_back({meta->names[i], type, {}});
      // Members declared primitive are stored as bare bytes with no record type in front, so
      // ReadRecord would misread them.
      if (type.kind == NrbfBinaryType::Primitive) {
        obj->members.back().value = Primitive(type.primitive);
        continue;
      }
      size_t valueAt = pos_;
      Slot s = ReadRecord(Where::MEMBER, depth + 1);
      if (s.isReference)
        fixups_.push_back({obj, false, i, s.referenceId, valueAt});
      else
        obj->members[i].value = std::move(s.value);
      // Without declared types, the type is taken from the value. A reference is still null at
      // this point, so its member stays Object even if the target turns out to be a string.
      if (!meta->typed) obj->members[i].type = InferType(obj->members[i].value);
    }
    return obj;
  }

  static NrbfType InferType(const NrbfValue& v) {
    if (std::holds_alternative<std::string>(v)) return NrbfType::String();
    // Indices 1 to 15 of NrbfValue are the primitives, bool to NrbfDateTime; 0 is null, 16 a
    // string and 17 an object.
    if (v.index() >= 1 && v.index() <= 15) return NrbfType::Primitive(PrimitiveOfIndex(v.index()));
    return NrbfType::Object();
  }

  // ORDER follows the alternatives of NrbfValue one by one, so a change to the variant needs the
  // same change here and in the writer's PrimitiveOf. Index 6, for example, is int32_t and gives
  // Int32.
  static NrbfPrimitiveType PrimitiveOfIndex(size_t index) {
    static constexpr NrbfPrimitiveType ORDER[] = {
        NrbfPrimitiveType::Null,   NrbfPrimitiveType::Boolean, NrbfPrimitiveType::Byte,    NrbfPrimitiveType::SByte,
        NrbfPrimitiveType::Int16,  NrbfPrimitiveType::UInt16,  NrbfPrimitiveType::Int32,   NrbfPrimitiveType::UInt32,
        NrbfPrimitiveType::Int64,  NrbfPrimitiveType::UInt64,  NrbfPrimitiveType::Single,  NrbfPrimitiveType::Double,
        NrbfPrimitiveType::Char,   NrbfPrimitiveType::Decimal, NrbfPrimitiveType::TimeSpan, NrbfPrimitiveType::DateTime};
    return ORDER[index];
  }

  void ReadElements(NrbfObject* arr, int64_t length, int depth) {
    const NrbfType& et = arr->elementType;
    if (et.kind == NrbfBinaryType::Primitive) {
      // Chars and Decimals have no fixed size and are counted as at least one byte each. 1,000
      // Int32 elements need 4,000 bytes.
      int size = PrimitiveSize(et.primitive);
      if (static_cast<uint64_t>(length) * (size > 0 ? size : 1) > Remaining())
        Fail(pos_, "array of " + std::to_string(length) + " elements needs more bytes than the " +
                       std::to_string(Remaining()) + " left");
      arr->elements.reserve(length);
      for (int64_t i = 0; i < length; ++i) arr->elements.push_back(Primitive(et.primitive));
      return;
    }
    // Each element record takes at least one byte, so reserving what the bytes can back is safe;
    // null runs grow the vector beyond that only up to the stream's element limit.
    arr->elements.reserve(static_cast<size_t>(std::min<int64_t>(length, static_cast<int64_t>(Remaining()))));
    while (static_cast<int64_t>(arr->elements.size()) < length) {
      size_t at = pos_;
      Slot s = ReadRecord(Where::ELEMENT, depth + 1);
      if (s.nullRun > 0) {
        if (s.nullRun > length - static_cast<int64_t>(arr->elements.size()))
          Fail(at, "a run of " + std::to_string(s.nullRun) + " nulls overruns the array");
        arr->elements.resize(arr->elements.size() + s.nullRun);
        continue;
      }
      // Must come before the push: size() is then the index that the placeholder will get.
      if (s.isReference) fixups_.push_back({arr, true, arr->elements.size(), s.referenceId, at});
      arr->elements.push_back(std::move(s.value));
    }
  }

  NrbfObject* ReadArray(uint8_t record, size_t at, int depth) {
    int32_t objectId = I32();
    NrbfType elementType;
    int64_t length = 0;
    if (record == BINARY_ARRAY) {
      size_t typeAt = pos_;
      uint8_t arrayType = U8();
      if (arrayType > 5) Fail(typeAt, "invalid array type " + std::to_string(arrayType));
      int32_t rank = Count("array rank", 4);
      // Elements live in one flat list, so only single-dimension arrays (and jagged ones: arrays
      // of arrays) are kept.
      if (rank != 1 || arrayType == 2 || arrayType == 5)
        Fail(typeAt, "multi-dimensional arrays are not supported");
      // The minimum is 0 because a null run can stand for many elements in a few bytes.
      length = Count("array length", 0);
      if (arrayType == 3 || arrayType == 4) {
        size_t boundAt = pos_;
        if (I32() != 0) Fail(boundAt, "arrays with a lower bound other than 0 are not supported");
      }
      elementType = TypeInfo(BinaryTypeCode());
    } else {
      length = Count("array length", 0);
      if (record == ARRAY_SINGLE_PRIMITIVE)
        elementType = NrbfType::Primitive(PrimitiveCode());
      else
        elementType = record == ARRAY_SINGLE_STRING ? NrbfType::String() : NrbfType::Object();
    }
    CountElements(length, at);
    NrbfObject* arr = doc_.NewArray(elementType);
    Register(objectId, {arr, nullptr}, at);
    ReadElements(arr, length, depth);
    return arr;
  }

  // Returns the next record that yields a value, or the message end. Nested objects recurse
  // through here, so the depth check bounds the use of the stack; with the default limit, depth 64
  // is accepted and 65 fails.
  Slot ReadRecord(Where where, int depth) {
    if (depth > limits_.maxDepth) Fail(pos_, "objects nested deeper than " + std::to_string(limits_.maxDepth));
    while (true) {
      size_t at = pos_;
      uint8_t record = U8();
      Slot s;
      switch (record) {
        case BINARY_LIBRARY: {
          int32_t id = I32();
          std::string name = String();
          if (!libraries_.emplace(id, std::move(name)).second)
            Fail(at, "library id " + std::to_string(id) + " is declared twice");
          continue;  // a library record comes before the record that uses it
        }
        case CLASS_WITH_ID:
        case SYSTEM_CLASS_WITH_MEMBERS:
        case CLASS_WITH_MEMBERS:
        case SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
        case CLASS_WITH_MEMBERS_AND_TYPES: {
          // A class record in place of a value (not behind a reference) is a value type.
          NrbfObject* obj = ReadClass(record, at, depth);
          obj->valueType = where != Where::TOP;
          s.value = obj;
          return s;
        }
        case BINARY_ARRAY:
        case ARRAY_SINGLE_PRIMITIVE:
        case ARRAY_SINGLE_OBJECT:
        case ARRAY_SINGLE_STRING: s.value = ReadArray(record, at, depth); return s;
        case BINARY_OBJECT_STRING: {
          int32_t id = I32();
          // The text has its own allocation, so the pointer given to Register stays valid when
          // strings_ grows.
          auto text = std::make_unique<std::string>(String());
          Register(id, {nullptr, text.get()}, at);
          s.value = *text;
          strings_.push_back(std::move(text));
          return s;
        }
        case MESSAGE_END:
          if (where != Where::TOP) Fail(at, "message end inside an object");
          s.messageEnd = true;
          return s;
        default: break;
      }
      if (where == Where::TOP) Fail(at, "record type " + std::to_string(record) + " cannot stand at the top level");
      switch (record) {
        case MEMBER_PRIMITIVE_TYPED: s.value = Primitive(PrimitiveCode()); return s;
        case MEMBER_REFERENCE:
          s.isReference = true;
          s.referenceId = I32();
          return s;
        case OBJECT_NULL: return s;
        case OBJECT_NULL_MULTIPLE_256:
        case OBJECT_NULL_MULTIPLE:
          if (where != Where::ELEMENT) Fail(at, "a run of nulls outside an array");
          s.nullRun = record == OBJECT_NULL_MULTIPLE_256 ? U8() : Count("null count", 0);
          // An empty run would hand back nullRun 0, which ReadElements takes for a single null.
          if (s.nullRun == 0) Fail(at, "an empty run of nulls");
          return s;
        default: Fail(at, "unsupported record type " + std::to_string(record));
      }
    }
  }

  std::span<const uint8_t> bytes_;
  NrbfReadLimits limits_;
  size_t pos_ = 0;
  int64_t elements_ = 0;
  int64_t textBudget_ = 0;
  int64_t textBytes_ = 0;
  NrbfDocument doc_;
  std::unordered_map<int32_t, std::string> libraries_;
  std::unordered_map<int32_t, std::shared_ptr<ClassMeta>> metas_;
  std::unordered_map<int32_t, Target> targets_;
  // Keeps the texts that targets_ points at alive until the references are resolved.
  std::vector<std::unique_ptr<std::string>> strings_;
  std::vector<Fixup> fixups_;
};

}  // namespace

NrbfDocument NrbfReader::Read(std::span<const uint8_t> bytes, const NrbfReadLimits& limits) {
  return Reader(bytes, limits).Run();
}

}  // namespace fp
