/*
 * Implements member lookup on objects and the creation of objects in a document. The document
 * holds each object through a unique_ptr, so the raw pointers that NewClass and NewArray return
 * stay valid while the list grows or the document is moved, and end with the document.
 */
#include "engine/io/io_error.h"
#include "engine/io/nrbf.h"

namespace fp {

const NrbfMember* NrbfObject::Find(std::string_view name) const {
  // Scans in order, so with duplicate names the first member wins.
  for (const auto& m : members)
    if (m.name == name) return &m;
  return nullptr;
}

NrbfMember* NrbfObject::Find(std::string_view name) {
  for (auto& m : members)
    if (m.name == name) return &m;
  return nullptr;
}

const NrbfValue& NrbfObject::MemberValue(std::string_view name) const {
  const NrbfMember* m = Find(name);
  // Unlike Find, a missing member is an error here, so Get never sees null.
  if (!m) throw IoError("NRBF: class '" + className + "' has no member '" + std::string(name) + "'");
  return m->value;
}

void NrbfObject::ThrowWrongType(std::string_view name) const {
  throw IoError("NRBF: member '" + std::string(name) + "' of class '" + className + "' holds another type");
}

NrbfObject* NrbfDocument::NewClass(std::string className, std::string library, bool valueType) {
  auto obj = std::make_unique<NrbfObject>();
  obj->className = std::move(className);
  obj->library = std::move(library);
  obj->valueType = valueType;
  objects_.push_back(std::move(obj));
  return objects_.back().get();
}

NrbfObject* NrbfDocument::NewArray(NrbfType elementType) {
  auto obj = std::make_unique<NrbfObject>();
  obj->isArray = true;
  obj->elementType = std::move(elementType);
  objects_.push_back(std::move(obj));
  return objects_.back().get();
}

}  // namespace fp
