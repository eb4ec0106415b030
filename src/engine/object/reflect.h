#pragma once
// Reflection: each component type and plain record lists its fields once, in declaration order,
//   template <class V> void Reflect(V& v) { v("health", health); v("weapon", weapon, ShowInMapEditor{2}); }
// and that one list drives serialisation, templates, reference remapping on clones and the editor.
// A Reflect template is instantiated once per type with an adaptor that hands each field, with a
// table of type operations (TypeOps), to a runtime FieldVisitor, so every consumer is plain code.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"

namespace fp {

// ---- Field attributes ------------------------------------------------------------------------

// Shown in the map editor at this display order, optionally under another name.
struct ShowInMapEditor {
  int order = 0;
  const char* displayName = nullptr;
};
struct DisplayName {
  const char* text;
};
// The editor's slider range.
struct Range {
  float min;
  float max;
};
// Kept out of every editor list (still serialised).
struct Hidden {};

struct FieldInfo {
  std::string_view name;
  int displayOrder = -1;  // -1: not listed in the map editor
  std::string_view displayName;
  bool hasRange = false;
  float rangeMin = 0.0f;
  float rangeMax = 0.0f;
  bool hidden = false;

  bool shownInMapEditor() const { return displayOrder >= 0 && !hidden; }
  std::string_view label() const { return displayName.empty() ? name : displayName; }
};

inline void ApplyAttribute(FieldInfo& f, const ShowInMapEditor& a) {
  f.displayOrder = a.order;
  if (a.displayName) f.displayName = a.displayName;
}
inline void ApplyAttribute(FieldInfo& f, const DisplayName& a) { f.displayName = a.text; }
inline void ApplyAttribute(FieldInfo& f, const Range& a) {
  f.hasRange = true;
  f.rangeMin = a.min;
  f.rangeMax = a.max;
}
inline void ApplyAttribute(FieldInfo& f, const Hidden&) { f.hidden = true; }

// ---- Enums -----------------------------------------------------------------------------------

// The names of an enum's members; several names may share a value (the first is written).
struct EnumInfo {
  std::string typeName;
  std::vector<std::pair<int64_t, std::string>> members;

  const std::string* NameOf(int64_t value) const;
  std::optional<int64_t> ValueOf(std::string_view name) const;
};

namespace detail {
EnumInfo MakeEnumInfo(std::string_view typeName, std::string_view commaNames, const int64_t* values, size_t count);
// The type's name without namespaces or enclosing classes ("fp::CampaignState::LevelState" -> "LevelState").
std::string ShortTypeName(const std::type_info& type);
std::string ShortTypeName(std::string_view qualified);
}  // namespace detail

// Registers the member names of an enum, at namespace scope in the enum's namespace:
//   FP_REFLECT_ENUM(TeamColor, Red, Blue)   or   FP_REFLECT_ENUM(Weapon::Kind, Rifle, Pistol)
// Enums without names reflect by number.
#define FP_REFLECT_ENUM(E, ...)                                                                        \
  [[maybe_unused]] inline const ::fp::EnumInfo& FpDescribeEnum(E*) {                                    \
    static const ::fp::EnumInfo fpEnumInfo_ = [] {                                                      \
      using enum E;                                                                                     \
      const E fpEnumValues_[] = {__VA_ARGS__};                                                          \
      int64_t fpEnumNumbers_[std::size(fpEnumValues_)];                                                 \
      for (size_t i = 0; i < std::size(fpEnumValues_); ++i)                                             \
        fpEnumNumbers_[i] = static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(fpEnumValues_[i])); \
      return ::fp::detail::MakeEnumInfo(#E, #__VA_ARGS__, fpEnumNumbers_, std::size(fpEnumValues_));     \
    }();                                                                                                \
    return fpEnumInfo_;                                                                                 \
  }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* e) {
  { FpDescribeEnum(e) } -> std::same_as<const EnumInfo&>;
};

// ---- Type operations ------------------------------------------------------------------------

enum class FieldKind { Bool, Int, Float, Double, String, Enum, Ref, Record, List, Optional };

class FieldVisitor;

// What a serialiser or editor can do with a value of one reflected type, through a void pointer.
struct TypeOps {
  FieldKind kind = FieldKind::Record;
  // XML element name of an item of this type ("int", "string", "LevelState" ...).
  const std::string& (*typeName)() = nullptr;
  // Int and Enum: size in bytes and signedness; values travel as int64 (uint64 bit pattern when unsigned).
  int size = 0;
  bool isSigned = true;
  int64_t (*getInt)(const void*) = nullptr;
  void (*setInt)(void*, int64_t) = nullptr;
  // Float and Double.
  double (*getFloat)(const void*) = nullptr;
  void (*setFloat)(void*, double) = nullptr;
  // Bool.
  bool (*getBool)(const void*) = nullptr;
  void (*setBool)(void*, bool) = nullptr;
  // Enum: the registered names, or null when it reflects by number only.
  const EnumInfo* (*enumInfo)() = nullptr;
  // Ref: the target, and re-pointing; SetRef accepts an object of the target type, a game
  // object carrying a component of that type, or a component on the wanted game object.
  Object* (*getRef)(const void*) = nullptr;
  bool (*setRef)(void*, Object*) = nullptr;
  // Record: visits each field in declaration order.
  void (*visit)(void*, FieldVisitor&) = nullptr;
  // List and Optional: the item type.
  const TypeOps& (*item)() = nullptr;
  size_t (*count)(const void*) = nullptr;
  void* (*at)(void*, size_t) = nullptr;
  void (*resize)(void*, size_t) = nullptr;
  bool (*has)(const void*) = nullptr;
  void* (*emplace)(void*) = nullptr;
  void (*reset)(void*) = nullptr;
};

// Receives each field of a record, with its attributes, its address and its type operations.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(const FieldInfo& info, void* value, const TypeOps& ops) = 0;
};

template <class T>
const TypeOps& OpsOf();

namespace detail {

struct ProbeVisitor {
  template <class T, class... A>
  void operator()(std::string_view, T&, const A&...) {}
};

template <class T>
concept HasMemberReflect = requires(T& t, ProbeVisitor& v) { t.Reflect(v); };
template <class T>
concept HasFreeReflect = requires(T& t, ProbeVisitor& v) { FpReflect(v, t); };
template <class T>
concept HasTypeName = requires { std::string_view(T::TYPE_NAME); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Item = T;
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
  using Item = T;
};
// A shared record reads and writes like an optional one: none is null, otherwise the record. A
// copy of the owner shares the record (catalogue entries keep their identity across copies).
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Item = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

// Hands each field of a Reflect list to a runtime visitor.
struct DynamicAdaptor {
  FieldVisitor& target;
  template <class T, class... A>
  void operator()(std::string_view name, T& field, const A&... attrs) {
    FieldInfo info;
    info.name = name;
    (ApplyAttribute(info, attrs), ...);
    target.Field(info, static_cast<void*>(&field), OpsOf<std::remove_cv_t<T>>());
  }
};

template <class T>
void ReflectRecord(T& record, FieldVisitor& v) {
  DynamicAdaptor a{v};
  if constexpr (HasMemberReflect<T>)
    record.Reflect(a);
  else if constexpr (HasFreeReflect<T>)
    FpReflect(a, record);
}

template <class T>
const std::string& NameOfType() {
  static const std::string name = [] {
    if constexpr (HasTypeName<T>) return std::string(T::TYPE_NAME);
    else return ShortTypeName(typeid(T));
  }();
  return name;
}
#define FP_DETAIL_CONST_NAME(fn, text) \
  static const std::string& fn() {     \
    static const std::string s = text; \
    return s;                          \
  }
struct PrimitiveNames {
  FP_DETAIL_CONST_NAME(Boolean, "boolean")
  FP_DETAIL_CONST_NAME(Byte, "byte")
  FP_DETAIL_CONST_NAME(UnsignedByte, "unsignedByte")
  FP_DETAIL_CONST_NAME(Short, "short")
  FP_DETAIL_CONST_NAME(UnsignedShort, "unsignedShort")
  FP_DETAIL_CONST_NAME(Int, "int")
  FP_DETAIL_CONST_NAME(UnsignedInt, "unsignedInt")
  FP_DETAIL_CONST_NAME(Long, "long")
  FP_DETAIL_CONST_NAME(UnsignedLong, "unsignedLong")
  FP_DETAIL_CONST_NAME(Float, "float")
  FP_DETAIL_CONST_NAME(Double, "double")
  FP_DETAIL_CONST_NAME(String, "string")
};
#undef FP_DETAIL_CONST_NAME

template <class T>
auto IntTypeName() {
  constexpr bool s = std::is_signed_v<T>;
  switch (sizeof(T)) {
    case 1: return s ? &PrimitiveNames::Byte : &PrimitiveNames::UnsignedByte;
    case 2: return s ? &PrimitiveNames::Short : &PrimitiveNames::UnsignedShort;
    case 4: return s ? &PrimitiveNames::Int : &PrimitiveNames::UnsignedInt;
    default: return s ? &PrimitiveNames::Long : &PrimitiveNames::UnsignedLong;
  }
}

template <class T>
const std::string& ListTypeName() {
  static const std::string name = [] {
    std::string item = OpsOf<T>().typeName();
    if (!item.empty()) item[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
    return "ArrayOf" + item;
  }();
  return name;
}

template <class T>
bool SetRefTo(void* p, Object* target) {
  auto& ref = *static_cast<Ref<T>*>(p);
  if (!target) {
    ref.reset();
    return true;
  }
  if (auto* t = dynamic_cast<T*>(target)) {
    ref = Ref<T>(t);
    return true;
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    if (auto* go = dynamic_cast<GameObject*>(target)) {
      if (T* c = go->GetComponent<T>()) {
        ref = Ref<T>(c);
        return true;
      }
    }
  }
  if constexpr (std::is_same_v<T, GameObject>) {
    if (auto* c = dynamic_cast<Component*>(target)) {
      ref = Ref<T>(c->gameObject());
      return c->gameObject() != nullptr;
    }
  }
  return false;
}

template <class T>
TypeOps MakeOps() {
  TypeOps o;
  if constexpr (std::is_same_v<T, bool>) {
    o.kind = FieldKind::Bool;
    o.typeName = &PrimitiveNames::Boolean;
    o.getBool = [](const void* p) { return *static_cast<const bool*>(p); };
    o.setBool = [](void* p, bool v) { *static_cast<bool*>(p) = v; };
  } else if constexpr (std::is_integral_v<T>) {
    o.kind = FieldKind::Int;
    o.typeName = IntTypeName<T>();
    o.size = sizeof(T);
    o.isSigned = std::is_signed_v<T>;
    o.getInt = [](const void* p) { return static_cast<int64_t>(*static_cast<const T*>(p)); };
    o.setInt = [](void* p, int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
  } else if constexpr (std::is_floating_point_v<T>) {
    o.kind = std::is_same_v<T, float> ? FieldKind::Float : FieldKind::Double;
    o.typeName = std::is_same_v<T, float> ? &PrimitiveNames::Float : &PrimitiveNames::Double;
    o.getFloat = [](const void* p) { return static_cast<double>(*static_cast<const T*>(p)); };
    o.setFloat = [](void* p, double v) { *static_cast<T*>(p) = static_cast<T>(v); };
  } else if constexpr (std::is_same_v<T, std::string>) {
    o.kind = FieldKind::String;
    o.typeName = &PrimitiveNames::String;
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    o.kind = FieldKind::Enum;
    o.typeName = &NameOfType<T>;
    o.size = sizeof(U);
    o.isSigned = std::is_signed_v<U>;
    o.getInt = [](const void* p) { return static_cast<int64_t>(static_cast<U>(*static_cast<const T*>(p))); };
    o.setInt = [](void* p, int64_t v) { *static_cast<T*>(p) = static_cast<T>(static_cast<U>(v)); };
    if constexpr (NamedEnum<T>) o.enumInfo = []() -> const EnumInfo* { return &FpDescribeEnum(static_cast<T*>(nullptr)); };
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    o.kind = FieldKind::Ref;
    o.typeName = &PrimitiveNames::String;
    o.getRef = [](const void* p) -> Object* {
      Target* t = static_cast<const T*>(p)->get();
      return t ? static_cast<Object*>(t) : nullptr;
    };
    o.setRef = &SetRefTo<Target>;
  } else if constexpr (IsVector<T>::value) {
    using Item = typename IsVector<T>::Item;
    static_assert(!std::is_same_v<Item, bool>, "std::vector<bool> has no addressable items; use std::vector<char>");
    o.kind = FieldKind::List;
    o.typeName = &ListTypeName<Item>;
    o.item = &OpsOf<Item>;
    o.count = [](const void* p) { return static_cast<const T*>(p)->size(); };
    o.at = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    o.resize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
  } else if constexpr (IsOptional<T>::value) {
    using Item = typename IsOptional<T>::Item;
    o.kind = FieldKind::Optional;
    o.typeName = []() -> const std::string& { return OpsOf<Item>().typeName(); };
    o.item = &OpsOf<Item>;
    o.has = [](const void* p) { return static_cast<const T*>(p)->has_value(); };
    o.emplace = [](void* p) -> void* { return &static_cast<T*>(p)->emplace(); };
    o.reset = [](void* p) { static_cast<T*>(p)->reset(); };
    o.at = [](void* p, size_t) -> void* { return &**static_cast<T*>(p); };
  } else if constexpr (IsSharedPtr<T>::value) {
    using Item = typename IsSharedPtr<T>::Item;
    o.kind = FieldKind::Optional;
    o.typeName = []() -> const std::string& { return OpsOf<Item>().typeName(); };
    o.item = &OpsOf<Item>;
    o.has = [](const void* p) { return static_cast<bool>(*static_cast<const T*>(p)); };
    o.emplace = [](void* p) -> void* { return (*static_cast<T*>(p) = std::make_shared<Item>()).get(); };
    o.reset = [](void* p) { static_cast<T*>(p)->reset(); };
    o.at = [](void* p, size_t) -> void* { return static_cast<T*>(p)->get(); };
  } else {
    static_assert(HasMemberReflect<T> || HasFreeReflect<T> || std::is_base_of_v<Component, T>,
                  "this field type is not reflected: give it a Reflect member template");
    o.kind = FieldKind::Record;
    o.typeName = &NameOfType<T>;
    o.visit = [](void* p, FieldVisitor& v) { ReflectRecord(*static_cast<T*>(p), v); };
  }
  return o;
}

}  // namespace detail

// The type operations of T; one table per type for the whole run.
template <class T>
const TypeOps& OpsOf() {
  static const TypeOps ops = detail::MakeOps<T>();
  return ops;
}

// Visits a reflected record's fields in declaration order.
template <class T>
void VisitFields(T& record, FieldVisitor& v) {
  detail::ReflectRecord(record, v);
}

namespace detail {
// Exact sameness for the property helper below: bit for bit where a type is plain data (so a
// tiny float change still counts), by its == otherwise.
template <class T>
bool SameValue(const T& a, const T& b) {
  if constexpr (std::is_trivially_copyable_v<T> && !std::is_floating_point_v<T>)
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  else
    return a == b;
}
}  // namespace detail

// A field kept behind a setter, because setting it also updates what depends on it (a collider's
// shape, a body's mass): visited through a copy of `value`, which goes through `set` when the
// visit changed it. For use inside a Reflect list:
//   ReflectProperty(v, "size", size_, [this](const Vector3& s) { SetSize(s); });
template <class V, class T, class Set, class... A>
void ReflectProperty(V& v, std::string_view name, T value, Set&& set, const A&... attrs) {
  const T before = value;
  v(name, value, attrs...);
  if (!detail::SameValue(value, before)) set(value);
}

// Calls fn(Ref field address, its ops) for every reference reachable inside a value.
void ForEachRef(void* value, const TypeOps& ops, void (*fn)(void* ref, const TypeOps& ops, void* user), void* user);

// ---- Engine value types ----------------------------------------------------------------------

template <class V> void FpReflect(V& v, Vector2& x) { v("x", x.x); v("y", x.y); }
template <class V> void FpReflect(V& v, Vector3& x) { v("x", x.x); v("y", x.y); v("z", x.z); }
template <class V> void FpReflect(V& v, Vector4& x) { v("x", x.x); v("y", x.y); v("z", x.z); v("w", x.w); }
template <class V> void FpReflect(V& v, Quaternion& x) { v("x", x.x); v("y", x.y); v("z", x.z); v("w", x.w); }
template <class V> void FpReflect(V& v, Color& x) { v("r", x.r); v("g", x.g); v("b", x.b); v("a", x.a); }
template <class V> void FpReflect(V& v, Color32& x) { v("r", x.r); v("g", x.g); v("b", x.b); v("a", x.a); }
template <class V> void FpReflect(V& v, Rect& x) { v("x", x.x); v("y", x.y); v("width", x.width); v("height", x.height); }
template <class V> void FpReflect(V& v, Bounds& x) { v("center", x.center); v("extents", x.extents); }
template <class V> void FpReflect(V& v, Keyframe& x) {
  v("time", x.time); v("value", x.value); v("inTangent", x.inTangent); v("outTangent", x.outTangent);
}
FP_REFLECT_ENUM(WrapMode, Default, Once, Clamp, Loop, PingPong, ClampForever)
// The keys are private to the curve: they pass through a copy, set back after the visit.
template <class V> void FpReflect(V& v, AnimationCurve& x) {
  std::vector<Keyframe> keys = x.keys();
  v("keys", keys);
  v("preWrapMode", x.preWrapMode);
  v("postWrapMode", x.postWrapMode);
  x.SetKeys(std::move(keys));
}

}  // namespace fp
