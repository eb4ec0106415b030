/*
 * Turns an object graph into bytes, walking it breadth first. Run writes the header, queues the
 * root and then writes queued objects until none is left. WriteClass and WriteArray send values to
 * Primitive or ValueRecord; ValueRecord writes value types in place and replaces other objects by
 * a reference, queuing them unless their id is already known. Ids for objects, strings and
 * libraries come from one counter, nextId_. Bytes are only appended to out_, so whatever a record
 * depends on must be written before the record begins.
 */
#include <bit>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "engine/io/io_error.h"
#include "engine/io/nrbf.h"
#include "engine/io/nrbf_format.h"

static_assert(std::endian::native == std::endian::little, "the NRBF writer assumes a little-endian host");

namespace fp {
namespace {

using namespace nrbf;

class Writer {
 public:
  std::vector<uint8_t> Run(const NrbfDocument& doc) {
    if (!doc.root) throw IoError("NRBF write: the document has no root object");
    U8(SERIALIZED_STREAM_HEADER);
    // First use of the counter, so the root gets id 1. As its id is then known, later references
    // to it do not queue it again.
    I32(IdOf(doc.root));
    I32(-1);  // header id
    I32(1);   // major version
    I32(0);   // minor version
    queue_.push_back(doc.root);
    while (!queue_.empty()) {
      const NrbfObject* obj = queue_.front();
      queue_.pop_front();
      WriteObject(obj, IdOf(obj));
    }
    U8(MESSAGE_END);
    return std::move(out_);
  }

 private:
  void U8(uint8_t v) { out_.push_back(v); }
  template <class T>
  void Raw(T v) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out_.insert(out_.end(), b, b + sizeof(T));
  }
  void I32(int32_t v) { Raw(v); }
  // Writes the length in 7-bit groups, lowest first, with the high bit set on all but the last.
  // 300 becomes AC 02; an empty string still writes one zero byte, which is why the loop tests at
  // its end.
  void String(std::string_view s) {
    if (s.size() > 0x7FFFFFFF) throw IoError("NRBF write: a string is longer than the format allows");
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      U8(n ? (b | 0x80) : b);
    } while (n);
    out_.insert(out_.end(), s.begin(), s.end());
  }
  // Encodes a code point as UTF-8 in one to four bytes: U+00E9 gives C3 A9, as 0xE9 >> 6 is 3 and
  // the low six bits are 0x29.
  void Char(char32_t c) {
    if (c < 0x80) {
      U8(static_cast<uint8_t>(c));
    } else if (c < 0x800) {
      U8(0xC0 | (c >> 6));
      U8(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      U8(0xE0 | (c >> 12));
      U8(0x80 | ((c >> 6) & 0x3F));
      U8(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
      U8(0xF0 | (c >> 18));
      U8(0x80 | ((c >> 12) & 0x3F));
      U8(0x80 | ((c >> 6) & 0x3F));
      U8(0x80 | (c & 0x3F));
    } else {
      throw IoError("NRBF write: char U+" + std::to_string(static_cast<uint32_t>(c)) + " is not a code point");
    }
  }

  int32_t IdOf(const NrbfObject* obj) {
    auto [it, added] = ids_.emplace(obj, nextId_);
    if (added) ++nextId_;
    return it->second;
  }

  // Writes a library record on first use, so it may only be called between records, not in the
  // middle of one.
  int32_t LibraryId(const std::string& name) {
    auto it = libraries_.find(name);
    if (it != libraries_.end()) return it->second;
    int32_t id = nextId_++;
    libraries_.emplace(name, id);
    U8(BINARY_LIBRARY);
    I32(id);
    String(name);
    return id;
  }

  // Text key for a class layout. Member types are part of it, because two instances of one class
  // may declare different types for the same member; each such layout then gets its own metadata.
  static std::string MetaKey(const NrbfObject& obj) {
    std::string key = obj.library + '\n' + obj.className;
    for (const auto& m : obj.members) {
      key += '\n' + m.name + '\t' + std::to_string(static_cast<int>(m.type.kind)) + '\t' +
             std::to_string(static_cast<int>(m.type.primitive)) + '\t' + m.type.className + '\t' + m.type.library;
    }
    return key;
  }

  [[noreturn]] static void Mismatch(const std::string& where) {
    throw IoError("NRBF write: " + where + " holds a value that does not match its declared type");
  }

  // No conversion takes place: an int32_t in a member declared Int64 is an error, even though the
  // number would fit.
  template <class T>
  static const T& Get(const NrbfValue& v, const std::string& where) {
    if (const T* p = std::get_if<T>(&v)) return *p;
    Mismatch(where);
  }

  void Primitive(NrbfPrimitiveType t, const NrbfValue& v, const std::string& where) {
    switch (t) {
      case NrbfPrimitiveType::Boolean: U8(Get<bool>(v, where) ? 1 : 0); return;
      case NrbfPrimitiveType::Byte: Raw(Get<uint8_t>(v, where)); return;
      case NrbfPrimitiveType::SByte: Raw(Get<int8_t>(v, where)); return;
      case NrbfPrimitiveType::Char: Char(Get<NrbfChar>(v, where).code); return;
      case NrbfPrimitiveType::Decimal: String(Get<NrbfDecimal>(v, where).text); return;
      case NrbfPrimitiveType::Double: Raw(Get<double>(v, where)); return;
      case NrbfPrimitiveType::Single: Raw(Get<float>(v, where)); return;
      case NrbfPrimitiveType::Int16: Raw(Get<int16_t>(v, where)); return;
      case NrbfPrimitiveType::UInt16: Raw(Get<uint16_t>(v, where)); return;
      case NrbfPrimitiveType::Int32: Raw(Get<int32_t>(v, where)); return;
      case NrbfPrimitiveType::UInt32: Raw(Get<uint32_t>(v, where)); return;
      case NrbfPrimitiveType::Int64: Raw(Get<int64_t>(v, where)); return;
      case NrbfPrimitiveType::UInt64: Raw(Get<uint64_t>(v, where)); return;
      case NrbfPrimitiveType::TimeSpan: Raw(Get<NrbfTimeSpan>(v, where).ticks); return;
      case NrbfPrimitiveType::DateTime: Raw(Get<NrbfDateTime>(v, where).raw); return;
      default: throw IoError("NRBF write: " + where + " declares primitive type " + std::to_string(static_cast<int>(t)) +
                             ", which is not a value type");
    }
  }

  // Only for values at variant index 1 to 15. ValueRecord has dealt with null, strings and objects
  // before calling it; the indices of the latter two lie past the end of ORDER.
  static NrbfPrimitiveType PrimitiveOf(const NrbfValue& v) {
    static constexpr NrbfPrimitiveType ORDER[] = {
        NrbfPrimitiveType::Null,   NrbfPrimitiveType::Boolean, NrbfPrimitiveType::Byte,    NrbfPrimitiveType::SByte,
        NrbfPrimitiveType::Int16,  NrbfPrimitiveType::UInt16,  NrbfPrimitiveType::Int32,   NrbfPrimitiveType::UInt32,
        NrbfPrimitiveType::Int64,  NrbfPrimitiveType::UInt64,  NrbfPrimitiveType::Single,  NrbfPrimitiveType::Double,
        NrbfPrimitiveType::Char,   NrbfPrimitiveType::Decimal, NrbfPrimitiveType::TimeSpan, NrbfPrimitiveType::DateTime};
    return ORDER[v.index()];
  }

  // A value that is not a raw primitive: a record of its own, a reference, or an inline value type.
  void ValueRecord(const NrbfValue& v, const std::string& where) {
    if (std::holds_alternative<std::monostate>(v)) {
      U8(OBJECT_NULL);
    } else if (const auto* s = std::get_if<std::string>(&v)) {
      U8(BINARY_OBJECT_STRING);
      I32(nextId_++);
      String(*s);
    } else if (const auto* o = std::get_if<NrbfObject*>(&v)) {
      const NrbfObject* obj = *o;
      if (!obj) {
        U8(OBJECT_NULL);
      } else if (obj->valueType && !obj->isArray) {
        // Each use of a value type is a full copy with a fresh id, which is not put into ids_.
        WriteObject(obj, nextId_++);
      } else {
        // Asked before IdOf, which adds the object and would make it look known.
        bool known = ids_.count(obj) > 0;
        U8(MEMBER_REFERENCE);
        I32(IdOf(obj));
        if (!known) queue_.push_back(obj);
      }
    } else {
      NrbfPrimitiveType t = PrimitiveOf(v);
      U8(MEMBER_PRIMITIVE_TYPED);
      U8(static_cast<uint8_t>(t));
      Primitive(t, v, where);
    }
  }

  void TypeInfo(const NrbfType& t) {
    switch (t.kind) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray: U8(static_cast<uint8_t>(t.primitive)); break;
      case NrbfBinaryType::SystemClass: String(t.className); break;
      case NrbfBinaryType::Class:
        String(t.className);
        // The id must already exist, as a library record cannot be written inside a class or array
        // record; WriteClass and WriteArray call LibraryId first.
        I32(libraries_.at(t.library));
        break;
      default: break;
    }
  }

  void WriteObject(const NrbfObject* obj, int32_t id) {
    // Value types pass even when already written, since each use is a copy of its own.
    if (!written_.insert(obj).second && !obj->valueType) return;
    // Only value types nest; referenced objects go through the queue, so a long chain of
    // references adds no depth. The limit also ends the recursion for a value type that contains
    // itself.
    if (++depth_ > 64) throw IoError("NRBF write: value types nested deeper than 64");
    if (obj->isArray)
      WriteArray(*obj, id);
    else
      WriteClass(*obj, id);
    --depth_;
  }

  void WriteClass(const NrbfObject& obj, int32_t id) {
    // Libraries must be declared before the record that names them.
    for (const auto& m : obj.members)
      if (m.type.kind == NrbfBinaryType::Class) LibraryId(m.type.library);
    int32_t libraryId = obj.library.empty() ? 0 : LibraryId(obj.library);
    std::string key = MetaKey(obj);
    auto meta = metas_.find(key);
    if (meta != metas_.end()) {
      U8(CLASS_WITH_ID);
      I32(id);
      I32(meta->second);
    } else {
      // Recorded before the members are written, so a value type of the same layout nested inside
      // refers back to this id.
      metas_.emplace(key, id);
      U8(obj.library.empty() ? SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES : CLASS_WITH_MEMBERS_AND_TYPES);
      I32(id);
      String(obj.className);
      I32(static_cast<int32_t>(obj.members.size()));
      for (const auto& m : obj.members) String(m.name);
      for (const auto& m : obj.members) U8(static_cast<uint8_t>(m.type.kind));
      for (const auto& m : obj.members) TypeInfo(m.type);
      if (!obj.library.empty()) I32(libraryId);
    }
    for (const auto& m : obj.members) {
      std::string where = "member '" + m.name + "' of class '" + obj.className + "'";
      if (m.type.kind == NrbfBinaryType::Primitive)
        Primitive(m.type.primitive, m.value, where);
      else
        ValueRecord(m.value, where);
    }
  }

  void WriteArray(const NrbfObject& arr, int32_t id) {
    const NrbfType& et = arr.elementType;
    if (arr.elements.size() > 0x7FFFFFFF) throw IoError("NRBF write: an array is longer than the format allows");
    int32_t length = static_cast<int32_t>(arr.elements.size());
    if (et.kind == NrbfBinaryType::Class) LibraryId(et.library);
    switch (et.kind) {
      case NrbfBinaryType::Primitive:
        U8(ARRAY_SINGLE_PRIMITIVE);
        I32(id);
        I32(length);
        U8(static_cast<uint8_t>(et.primitive));
        for (const auto& e : arr.elements) Primitive(et.primitive, e, "an array element");
        return;
      case NrbfBinaryType::String:
      case NrbfBinaryType::Object:
        U8(et.kind == NrbfBinaryType::String ? ARRAY_SINGLE_STRING : ARRAY_SINGLE_OBJECT);
        I32(id);
        I32(length);
        break;
      // The other kinds go into a BINARY_ARRAY, which carries a full element type; the fields
      // stand in the order in which the reader's ReadArray takes them.
      default:
        U8(BINARY_ARRAY);
        I32(id);
        U8(0);  // single dimension
        I32(1);  // rank
        I32(length);
        U8(static_cast<uint8_t>(et.kind));
        TypeInfo(et);
        break;
    }
    // Folds adjacent nulls into one record: a single null takes 1 byte, 2 to 255 take 2 bytes and
    // longer runs take 5. For null, null, null, x the first pass writes a run of 3 and moves i to
    // 3; the second finds run 0 and writes x.
    for (size_t i = 0; i < arr.elements.size();) {
      size_t run = 0;
      while (i + run < arr.elements.size() && IsNull(arr.elements[i + run])) ++run;
      if (run == 0) {
        ValueRecord(arr.elements[i++], "an array element");
      } else if (run == 1) {
        U8(OBJECT_NULL);
      } else if (run < 256) {
        U8(OBJECT_NULL_MULTIPLE_256);
        U8(static_cast<uint8_t>(run));
      } else {
        U8(OBJECT_NULL_MULTIPLE);
        I32(static_cast<int32_t>(run));
      }
      i += run;
    }
  }

  // A null object pointer counts as null too, matching ValueRecord, which writes OBJECT_NULL for
  // both.
  static bool IsNull(const NrbfValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return true;
    const auto* o = std::get_if<NrbfObject*>(&v);
    return o && !*o;
  }

  std::vector<uint8_t> out_;
  int32_t nextId_ = 1;
  int depth_ = 0;
  std::unordered_map<const NrbfObject*, int32_t> ids_;
  std::unordered_map<std::string, int32_t> libraries_;
  std::unordered_map<std::string, int32_t> metas_;
  std::unordered_set<const NrbfObject*> written_;
  std::deque<const NrbfObject*> queue_;
};

}  // namespace

std::vector<uint8_t> NrbfWriter::Write(const NrbfDocument& doc) { return Writer().Run(doc); }

}  // namespace fp
