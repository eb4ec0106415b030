#pragma once
// Record type codes and primitive helpers shared by the NRBF reader and writer (not public).
#include <cstdint>

#include "engine/io/nrbf.h"

namespace fp::nrbf {

enum Record : uint8_t {
  SERIALIZED_STREAM_HEADER = 0,
  CLASS_WITH_ID = 1,
  SYSTEM_CLASS_WITH_MEMBERS = 2,
  CLASS_WITH_MEMBERS = 3,
  SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES = 4,
  CLASS_WITH_MEMBERS_AND_TYPES = 5,
  BINARY_OBJECT_STRING = 6,
  BINARY_ARRAY = 7,
  MEMBER_PRIMITIVE_TYPED = 8,
  MEMBER_REFERENCE = 9,
  OBJECT_NULL = 10,
  MESSAGE_END = 11,
  BINARY_LIBRARY = 12,
  OBJECT_NULL_MULTIPLE_256 = 13,
  OBJECT_NULL_MULTIPLE = 14,
  ARRAY_SINGLE_PRIMITIVE = 15,
  ARRAY_SINGLE_OBJECT = 16,
  ARRAY_SINGLE_STRING = 17,
};

// Fixed encoded size of a primitive; 0 for the variable ones (Char, Decimal) and the invalid ones.
inline int PrimitiveSize(NrbfPrimitiveType t) {
  switch (t) {
    case NrbfPrimitiveType::Boolean: case NrbfPrimitiveType::Byte: case NrbfPrimitiveType::SByte: return 1;
    case NrbfPrimitiveType::Int16: case NrbfPrimitiveType::UInt16: return 2;
    case NrbfPrimitiveType::Int32: case NrbfPrimitiveType::UInt32: case NrbfPrimitiveType::Single: return 4;
    case NrbfPrimitiveType::Int64: case NrbfPrimitiveType::UInt64: case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::TimeSpan: case NrbfPrimitiveType::DateTime: return 8;
    default: return 0;
  }
}

// True for the codes that may stand for a value (not Null, String or a gap in the numbering).
inline bool IsValuePrimitive(uint8_t code) {
  return (code >= 1 && code <= 16 && code != 4);
}

}  // namespace fp::nrbf
