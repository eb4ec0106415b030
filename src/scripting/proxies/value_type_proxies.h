#pragma once
// The value script types' proxy classes: each holds its own copy of one value (`_value`); every
// member that yields such a value makes a new proxy, so changing a copy changes nothing else.
#include <any>
#include <memory>
#include <string>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/geometric_plane.h"
#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/object/object.h"
#include "engine/physics/physics_types.h"
#include "scripting/proxies/proxy_family.h"
#include "scripting/proxies/w_followup_spread.h"
#include "actors/w_damage_info.h"

namespace fp {

class Collider;
class Rigidbody;
class Transform;

// A ray-cast hit as scripts hold it: the platform's record, with the hit objects held weakly (a
// hit kept past its collider's end reads nil there) and the surface coordinates the platform
// does not fill (zero).
struct ScriptRaycastHit {
  Vector3 point;
  Vector3 normal;
  Vector3 barycentricCoordinate;
  float distance = 0.0f;
  int triangleIndex = 0;
  Vector2 textureCoord;
  Vector2 textureCoord2;
  Vector2 lightmapCoord;
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  Ref<Transform> transform;

  ScriptRaycastHit() = default;
  explicit ScriptRaycastHit(const RaycastHit& hit);
  RaycastHit ToHit() const;
};

// The text forms of the values (also what tostring gives), and with a numeric format ("F2",
// "0.000": that many decimals) for each component.
std::string ValueText(const Vector2& v, const std::string& format = {});
std::string ValueText(const Vector3& v, const std::string& format = {});
std::string ValueText(const Vector4& v, const std::string& format = {});
std::string ValueText(const Quaternion& q, const std::string& format = {});
std::string ValueText(const Matrix4x4& m, const std::string& format = {});
std::string ValueText(const Color& c, const std::string& format = {});
std::string ValueText(const Bounds& b, const std::string& format = {});
std::string ValueText(const GeometricPlane& p, const std::string& format = {});
std::string ValueText(const Ray& r, const std::string& format = {});
// The records' text is their type name.
std::string ValueText(const ScriptRaycastHit&, const std::string& format = {});
std::string ValueText(const WDamageInfo&, const std::string& format = {});
std::string ValueText(const WFollowupSpread&, const std::string& format = {});

// A value proxy of the script type at index I over a copy of a T.
template <class T, int I>
class BasicValueProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[I];
  using ValueType = T;
  BasicValueProxy() = default;
  explicit BasicValueProxy(const T& v) : _value(v) {}
  static BasicValueProxy New(const T& v) { return BasicValueProxy(v); }
  std::any GetValue() const override { return _value; }
  const T& value() const { return _value; }
  T& value() { return _value; }
  std::string ToString() const { return ValueText(_value); }

 private:
  T _value{};
};

// The vectors start at zero, but a Quaternion made by a script with no argument is all zero too
// (not the identity), like a Matrix4x4 (not the identity).
template <int I>
class QuaternionValueProxy : public BasicValueProxy<Quaternion, I> {
 public:
  QuaternionValueProxy() : BasicValueProxy<Quaternion, I>(Quaternion(0, 0, 0, 0)) {}
  explicit QuaternionValueProxy(const Quaternion& q) : BasicValueProxy<Quaternion, I>(q) {}
  static QuaternionValueProxy New(const Quaternion& q) { return QuaternionValueProxy(q); }
};

using Vector2Proxy = BasicValueProxy<Vector2, ProxyIndex("Vector2")>;
using Vector3Proxy = BasicValueProxy<Vector3, ProxyIndex("Vector3")>;
using Vector4Proxy = BasicValueProxy<Vector4, ProxyIndex("Vector4")>;
using Matrix4x4Proxy = BasicValueProxy<Matrix4x4, ProxyIndex("Matrix4x4")>;
using QuaternionProxy = QuaternionValueProxy<ProxyIndex("Quaternion")>;
using ColorProxy = BasicValueProxy<Color, ProxyIndex("Color")>;
using RayProxy = BasicValueProxy<Ray, ProxyIndex("Ray")>;
using RaycastHitProxy = BasicValueProxy<ScriptRaycastHit, ProxyIndex("RaycastHit")>;
using BoundsProxy = BasicValueProxy<Bounds, ProxyIndex("Bounds")>;
using PlaneProxy = BasicValueProxy<GeometricPlane, ProxyIndex("Plane")>;
using WDamageInfoProxy = BasicValueProxy<WDamageInfo, ProxyIndex("DamageInfo")>;
using WFollowupSpreadProxy = BasicValueProxy<WFollowupSpread, ProxyIndex("FollowupSpread")>;

#define FP_VALUE_PROXY_CLASS(scriptName, cls) \
  template <>                                 \
  struct ProxyClassOf<ProxyIndex(scriptName)> { \
    using type = cls;                         \
  };
FP_VALUE_PROXY_CLASS("Vector2", Vector2Proxy)
FP_VALUE_PROXY_CLASS("Vector3", Vector3Proxy)
FP_VALUE_PROXY_CLASS("Vector4", Vector4Proxy)
FP_VALUE_PROXY_CLASS("Matrix4x4", Matrix4x4Proxy)
FP_VALUE_PROXY_CLASS("Quaternion", QuaternionProxy)
FP_VALUE_PROXY_CLASS("Color", ColorProxy)
FP_VALUE_PROXY_CLASS("Ray", RayProxy)
FP_VALUE_PROXY_CLASS("RaycastHit", RaycastHitProxy)
FP_VALUE_PROXY_CLASS("Bounds", BoundsProxy)
FP_VALUE_PROXY_CLASS("Plane", PlaneProxy)
FP_VALUE_PROXY_CLASS("DamageInfo", WDamageInfoProxy)
FP_VALUE_PROXY_CLASS("FollowupSpread", WFollowupSpreadProxy)
#undef FP_VALUE_PROXY_CLASS

}  // namespace fp
