/*
 * Carries cover points to and from their cache bytes by way of plain entries. Writing copies the
 * live points into entries, and ToBytes builds the object graph from them. Reading runs the other
 * way: FromBytes checks the graph and has ReadEntry check each record, then Instantiate makes the
 * objects. A failed check throws through Refuse, and the overloads taking a path or an asset turn
 * exceptions into a logged false.
 */
#include "ai/cover_point_list.h"

#include <cmath>

#include "engine/io/file.h"
#include "engine/io/io_error.h"
#include "engine/io/nrbf.h"
#include "engine/io/text_asset.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"

namespace fp {
namespace {

constexpr const char* ROOT_CLASS = "CoverPointList";
constexpr const char* ENTRY_CLASS = "CoverPointList+Entry";
constexpr const char* TYPE_CLASS = "CoverPoint+Type";
// This order is the record layout. The value array in ToBytes and the pointer array in ReadEntry
// are matched to it by index, so all three must change together.
constexpr const char* FLOAT_NAMES[] = {"px", "py", "pz", "qx", "qy", "qz", "qw"};

[[noreturn]] void Refuse(const std::string& what) { throw IoError("not a cover point cache: " + what); }

// The member at `index` must have this name and declared kind.
const NrbfMember& Member(const NrbfObject& o, size_t index, const char* name, NrbfBinaryType kind) {
  // The bounds test comes first, so a short member list is refused before an element is touched.
  if (index >= o.members.size() || o.members[index].name != name || o.members[index].type.kind != kind)
    Refuse(std::string(o.className) + " member " + std::to_string(index) + " is not \"" + name + "\"");
  return o.members[index];
}

CoverPointList::Entry ReadEntry(const NrbfValue& value, size_t index) {
  // get_if gives null when the value holds another kind, and the stored object pointer may itself
  // be null; both end up as a null o and are refused.
  const NrbfObject* const* po = std::get_if<NrbfObject*>(&value);
  const NrbfObject* o = po ? *po : nullptr;
  if (!o || o->isArray || o->className != ENTRY_CLASS)
    Refuse("entry " + std::to_string(index) + " is not a " + ENTRY_CLASS);
  if (o->members.size() != 9) Refuse("entry " + std::to_string(index) + " has " + std::to_string(o->members.size()) + " members");
  CoverPointList::Entry e;
  float* floats[] = {&e.px, &e.py, &e.pz, &e.qx, &e.qy, &e.qz, &e.qw};
  for (size_t k = 0; k < 7; ++k) {
    const NrbfMember& m = Member(*o, k, FLOAT_NAMES[k], NrbfBinaryType::Primitive);
    const float* f = std::get_if<float>(&m.value);
    // NaN and infinity are refused here, before they could reach a transform.
    if (!f || !std::isfinite(*f)) Refuse("entry " + std::to_string(index) + " member " + FLOAT_NAMES[k] + " is not a finite float");
    *floats[k] = *f;
  }
  // Compares the squared length, so a rotation need not be of unit length: (0, 0, 0, 1) gives 1
  // and passes, while (0, 0, 0, 0.0005) gives 0.00000025 and is refused.
  if (e.qx * e.qx + e.qy * e.qy + e.qz * e.qz + e.qw * e.qw < 1e-6f)
    Refuse("entry " + std::to_string(index) + " has no rotation");
  const NrbfMember& t = Member(*o, 7, "type", NrbfBinaryType::Class);
  const NrbfObject* const* pt = std::get_if<NrbfObject*>(&t.value);
  const NrbfObject* type = pt ? *pt : nullptr;
  if (!type || t.type.className != TYPE_CLASS || type->className != TYPE_CLASS || type->members.size() != 1 || type->members[0].name != "value__")
    Refuse("entry " + std::to_string(index) + " type is not a " + TYPE_CLASS);
  const int32_t* v = std::get_if<int32_t>(&type->members[0].value);
  // The range must match CoverPoint::Type, 0 to 2, and is checked before the cast. A new enum
  // value needs this limit raised, or caches holding it will be refused.
  if (!v || *v < 0 || *v > 2) Refuse("entry " + std::to_string(index) + " has an unknown cover type");
  e.type = static_cast<CoverPoint::Type>(*v);
  const NrbfMember& c = Member(*o, 8, "coverage", NrbfBinaryType::Primitive);
  const uint8_t* cov = std::get_if<uint8_t>(&c.value);
  if (!cov) Refuse("entry " + std::to_string(index) + " coverage is not a byte");
  e.coverage = *cov;
  return e;
}

}  // namespace

// Null points are skipped, so entries can be shorter than points and their indices need not agree.
CoverPointList::CoverPointList(const std::vector<CoverPoint*>& points) {
  entries.reserve(points.size());
  for (const CoverPoint* p : points) {
    if (!p) continue;
    Vector3 at = p->transform()->position();
    Quaternion q = p->transform()->rotation();
    entries.push_back({at.x, at.y, at.z, q.x, q.y, q.z, q.w, p->type, p->coverage});
  }
}

std::vector<uint8_t> CoverPointList::ToBytes() const {
  NrbfDocument doc;
  doc.root = doc.NewClass(ROOT_CLASS, LIBRARY);
  NrbfObject* array = doc.NewArray(NrbfType::Class(ENTRY_CLASS, LIBRARY));
  // FromBytes compares this declared type name, brackets included, as well as the element type of
  // the array itself.
  doc.root->Add("entries", NrbfType::Class(std::string(ENTRY_CLASS) + "[]", LIBRARY), array);
  const auto single = NrbfType::Primitive(NrbfPrimitiveType::Single);
  for (const Entry& e : entries) {
    NrbfObject* o = doc.NewClass(ENTRY_CLASS, LIBRARY);
    const float values[] = {e.px, e.py, e.pz, e.qx, e.qy, e.qz, e.qw};
    for (size_t k = 0; k < 7; ++k) o->Add(FLOAT_NAMES[k], single, values[k]);
    NrbfObject* type = doc.NewClass(TYPE_CLASS, LIBRARY, true);
    // The enum is written as an object with one int32 member, the form .NET serialization gives an
    // enum, and ReadEntry expects exactly that.
    type->Add("value__", NrbfType::Primitive(NrbfPrimitiveType::Int32), static_cast<int32_t>(e.type));
    o->Add("type", NrbfType::Class(TYPE_CLASS, LIBRARY), type);
    o->Add("coverage", NrbfType::Primitive(NrbfPrimitiveType::Byte), e.coverage);
    array->elements.push_back(o);
  }
  return NrbfWriter::Write(doc);
}

CoverPointList CoverPointList::FromBytes(std::span<const uint8_t> bytes) {
  NrbfReadLimits limits;
  // Nine members and one element per entry, plus the enum's member; a little room for the root.
  limits.maxValues = static_cast<int64_t>(MAX_ENTRIES) * 11 + 16;
  // The graph nests four levels: root, array, entry and the entry's type object.
  limits.maxDepth = 4;
  NrbfDocument doc = NrbfReader::Read(bytes, limits);
  const NrbfObject* root = doc.root;
  if (!root || root->isArray || root->className != ROOT_CLASS) Refuse("the root is not a " + std::string(ROOT_CLASS));
  if (root->members.size() != 1) Refuse("the root has " + std::to_string(root->members.size()) + " members");
  const NrbfMember& m = Member(*root, 0, "entries", NrbfBinaryType::Class);
  const NrbfObject* const* pa = std::get_if<NrbfObject*>(&m.value);
  const NrbfObject* array = pa ? *pa : nullptr;
  if (!array || !array->isArray || array->elementType.className != ENTRY_CLASS ||
      m.type.className != std::string(ENTRY_CLASS) + "[]")
    Refuse("\"entries\" is not an array of " + std::string(ENTRY_CLASS));
  // The value limit above bounds the stream as a whole; this bounds the entry count itself, before
  // memory is reserved for the list.
  if (array->elements.size() > MAX_ENTRIES)
    Refuse(std::to_string(array->elements.size()) + " entries is more than " + std::to_string(MAX_ENTRIES));
  CoverPointList list;
  list.entries.reserve(array->elements.size());
  for (size_t i = 0; i < array->elements.size(); ++i) list.entries.push_back(ReadEntry(array->elements[i], i));
  return list;
}

std::vector<uint8_t> CoverPointList::Serialize(const std::vector<CoverPoint*>& points) {
  return CoverPointList(points).ToBytes();
}

std::vector<CoverPoint*> CoverPointList::Deserialize(Transform* parent, std::span<const uint8_t> bytes) {
  // Every entry is checked before the first point is made, so a bad stream adds nothing.
  return FromBytes(bytes).Instantiate(parent);
}

std::vector<CoverPoint*> CoverPointList::Instantiate(Transform* parent) const {
  std::vector<CoverPoint*> made;
  made.reserve(entries.size());
  for (const Entry& e : entries) {
    GameObject* go = GameObject::Create("Cover Point");
    go->transform()->SetPositionAndRotation(Vector3(e.px, e.py, e.pz), Quaternion(e.qx, e.qy, e.qz, e.qw));
    auto* p = go->AddComponent<CoverPoint>();
    p->type = e.type;
    p->coverage = e.coverage;
    // With a null parent the object keeps the pose just set and is not attached to anything.
    if (parent) go->transform()->SetParent(parent, true);
    made.push_back(p);
  }
  return made;
}

bool CoverPointList::Serialize(const std::vector<CoverPoint*>& points, const std::string& path) {
  try {
    // The bytes are complete before WriteAllBytes is called, so an error while serializing leaves
    // the file untouched.
    File::WriteAllBytes(path, Serialize(points));
    return true;
  } catch (const std::exception& e) {
    Log::Exception(e, "writing the cover point cache " + path);
    return false;
  }
}

bool CoverPointList::Deserialize(Transform* parent, const TextAsset& asset) {
  try {
    // The returned pointers are dropped; the caller gets the success flag and finds the new points
    // under the parent.
    Deserialize(parent, asset.bytes);
    return true;
  } catch (const std::exception& e) {
    Log::Exception(e, "reading the cover point cache " + asset.name);
    return false;
  }
}

}  // namespace fp
