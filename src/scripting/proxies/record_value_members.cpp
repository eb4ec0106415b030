/*
 * Registers what scripts can do with matrices, colours, bounds, planes, rays, raycast hits, damage
 * records and followup spreads. Each AddMembers overload fills the builder of one type with
 * lambdas that unwrap their arguments with value(), use the host type and wrap a value result in a
 * new proxy. Lambdas that change their object take its proxy by non-const reference and write in
 * place. A vector read from a property is a copy, so b.center.x = 1 leaves the bounds b as they
 * were; the script has to assign a whole vector to b.center.
 */
#include "scripting/proxies/value_type_members.h"

#include "scripting/proxies/value_type_member_helpers.h"

namespace fp {

using namespace value_type_detail;

// ---- Matrix4x4 ----

namespace {
// Returns the index unchanged so that it can wrap an argument in place. 0 and 3 pass; -1 and 4
// throw, the latter with "Invalid matrix index 4 (0 to 3)".
int CheckedIndex(int index) {
  if (index < 0 || index > 3) throw std::out_of_range("Invalid matrix index " + std::to_string(index) + " (0 to 3)");
  return index;
}
}  // namespace

void AddMembers(LuaTypeBuilder<Matrix4x4Proxy>& t, const LuaState& lua) {
  using M = Matrix4x4Proxy;
  using V = Vector3Proxy;
  using V4 = Vector4Proxy;
  t.Constructor([] { return M(); });
  // Row by row, so that entry row * 4 + col carries the name of that element: row 1, column 2
  // gives entry 6, "m12". In another order a name would reach the wrong element.
  static const char* const names[16] = {"m00", "m01", "m02", "m03", "m10", "m11", "m12", "m13",
                                        "m20", "m21", "m22", "m23", "m30", "m31", "m32", "m33"};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      // row and col are captured by value because the lambdas run long after the loops have ended;
      // references to the loop variables would dangle.
      t.Property(names[row * 4 + col], [row, col](const M& m) { return m.value()(row, col); },
                 [row, col](M& m, float v) { m.value()(row, col) = v; });
    }
  }
  // The getter builds a new matrix each time it runs, so a script that changes the one it got does
  // not change what the next read gives.
  t.StaticProperty("identity", [] { return M(Matrix4x4::identity()); });
  t.StaticProperty("zero", [] { return M(Matrix4x4::zero()); });
  t.Property("determinant", [](const M& m) { return m.value().determinant(); });
  // inverse and transpose give a new matrix and leave m as it is. They have no setter, so a script
  // cannot assign to them.
  t.Property("inverse", [](const M& m) { return M(m.value().inverse()); });
  t.Property("transpose", [](const M& m) { return M(m.value().transpose()); });
  t.Property("isIdentity", [](const M& m) { return m.value().isIdentity(); });
  // The same three results as the properties above, as functions on the type: Matrix4x4.Inverse(m)
  // computes what m.inverse does.
  t.Static("Determinant", [](const M& m) { return m.value().determinant(); }, {"m"});
  t.Static("Inverse", [](const M& m) { return M(m.value().inverse()); }, {"m"});
  t.Static("Transpose", [](const M& m) { return M(m.value().transpose()); }, {"m"});
  t.Method("GetColumn", [](const M& m, int i) { return V4(m.value().GetColumn(CheckedIndex(i))); }, {"index"});
  t.Method("GetRow", [](const M& m, int i) { return V4(m.value().GetRow(CheckedIndex(i))); }, {"index"});
  // CheckedIndex runs before SetColumn is entered, so a bad index throws with the matrix still
  // unchanged. SetRow below works the same way.
  t.Method("SetColumn", [](M& m, int i, const V4& v) { m.value().SetColumn(CheckedIndex(i), v.value()); }, {"index", "column"});
  t.Method("SetRow", [](M& m, int i, const V4& v) { m.value().SetRow(CheckedIndex(i), v.value()); }, {"index", "row"});
  t.Method("MultiplyPoint", [](const M& m, const V& v) { return V(m.value().MultiplyPoint(v.value())); }, {"point"});
  t.Method("MultiplyPoint3x4", [](const M& m, const V& v) { return V(m.value().MultiplyPoint3x4(v.value())); }, {"point"});
  t.Method("MultiplyVector", [](const M& m, const V& v) { return V(m.value().MultiplyVector(v.value())); }, {"vector"});
  // Overwrites the whole matrix in place, including elements set earlier, where the static TRS
  // below builds the same matrix as a new value.
  t.Method("SetTRS", [](M& m, const V& pos, const QuaternionProxy& q, const V& s) { m.value() = Matrix4x4::TRS(pos.value(), q.value(), s.value()); },
           {"pos", "q", "s"});
  t.Static("TRS", [](const V& pos, const QuaternionProxy& q, const V& s) { return M(Matrix4x4::TRS(pos.value(), q.value(), s.value())); },
           {"pos", "q", "s"});
  t.Static("Translate", [](const V& v) { return M(Matrix4x4::Translate(v.value())); }, {"vector"});
  t.Static("Scale", [](const V& v) { return M(Matrix4x4::Scale(v.value())); }, {"vector"});
  t.Static("LookAt", [](const V& from, const V& to, const V& up) { return M(Matrix4x4::LookAt(from.value(), to.value(), up.value())); },
           {"from", "to", "up"});
  t.Static("Ortho",
           [](float left, float right, float bottom, float top, float zNear, float zFar) {
             return M(Matrix4x4::Ortho(left, right, bottom, top, zNear, zFar));
           },
           {"left", "right", "bottom", "top", "zNear", "zFar"});
  // The numbers go to Matrix4x4::Perspective as the script gave them: no unit is converted and no
  // range is checked on the way, and the same holds for Ortho above.
  t.Static("Perspective",
           [](float fov, float aspect, float zNear, float zFar) { return M(Matrix4x4::Perspective(fov, aspect, zNear, zFar)); },
           {"fov", "aspect", "zNear", "zFar"});
  AddTextMembers(t);
  AddHash(t);
  // Two overloads share the operator and the right operand decides: a matrix gives a matrix, a
  // Vector4 gives a Vector4. In both the matrix stands on the left.
  t.Meta(LuaMark::Mul, [](const M& a, const M& b) { return M(a.value() * b.value()); }, {"lhs", "rhs"});
  t.Meta(LuaMark::Mul, [](const M& a, const V4& v) { return V4(a.value() * v.value()); }, {"lhs", "vector"});
  AddMetaNilFallback<M>(lua, LuaMark::Mul, "__mul", {{"lhs", "rhs"}});
  // Compares contents. Two reads of Matrix4x4.identity give two separate proxies, which Lua would
  // call different if it had only their identity to go by.
  t.Meta(LuaMark::Eq, [](const M& a, const M& b) { return a.value() == b.value(); }, {"lhs", "rhs"});
}

// ---- Color ----

void AddMembers(LuaTypeBuilder<ColorProxy>& t, const LuaState& lua) {
  using C = ColorProxy;
  // Three numbers make an opaque colour: Color(1, 0.5, 0) gets an alpha of 1. The four-number form
  // takes alpha from the script, and neither form clamps its numbers here.
  t.Constructor([] { return C(); })
      .Constructor([](float r, float g, float b) { return C(Color(r, g, b, 1.0f)); }, {"r", "g", "b"})
      .Constructor([](float r, float g, float b, float a) { return C(Color(r, g, b, a)); }, {"r", "g", "b", "a"});
  // The pointer to member tells the helper which field of the wrapped value it is to expose, so
  // the four channels need no lambdas of their own.
  AddComponent(t, "r", &Color::r);
  AddComponent(t, "g", &Color::g);
  AddComponent(t, "b", &Color::b);
  AddComponent(t, "a", &Color::a);
  // The colour is computed now, while the members are registered, unlike Matrix4x4's identity,
  // whose lambda makes it on demand.
  AddConstant(t, "black", Color::black());
  AddConstant(t, "blue", Color::blue());
  AddConstant(t, "clear", Color::clear());
  AddConstant(t, "cyan", Color::cyan());
  // Registered under both spellings, gray here and grey below; scripts may use either, so neither
  // can be dropped.
  AddConstant(t, "gray", Color::gray());
  AddConstant(t, "green", Color::green());
  AddConstant(t, "grey", Color::grey());
  AddConstant(t, "magenta", Color::magenta());
  AddConstant(t, "red", Color::red());
  AddConstant(t, "white", Color::white());
  AddConstant(t, "yellow", Color::yellow());
  // These four have a getter only. gamma and linear return a new colour, so a script that wants to
  // convert one in place assigns the result: c = c.linear.
  t.Property("grayscale", [](const C& c) { return c.value().grayscale(); });
  t.Property("maxColorComponent", [](const C& c) { return c.value().maxColorComponent(); });
  t.Property("gamma", [](const C& c) { return C(c.value().gamma()); });
  t.Property("linear", [](const C& c) { return C(c.value().linear()); });
  // The short form passes true for hdr, so HSVToRGB(h, s, v) equals HSVToRGB(h, s, v, true). A
  // script that wants the other behaviour has to pass false itself.
  t.Static("HSVToRGB", [](float h, float s, float v) { return C(Color::HSVToRGB(h, s, v, true)); }, {"H", "S", "V"});
  t.Static("HSVToRGB", [](float h, float s, float v, bool hdr) { return C(Color::HSVToRGB(h, s, v, hdr)); }, {"H", "S", "V", "hdr"});
  // The three numbers passed in are ignored; hue, saturation and value come back in their places.
  t.Static("RGBToHSV",
           [](const C& rgb, float& h, float& s, float& v) {
             Color::RGBToHSV(rgb.value(), h, s, v);
             // The function's own result carries nothing; the three numbers travel through the
             // reference parameters.
             return LuaValue();
           },
           {"rgbColor", "H", "S", "V"});
  t.Static("Lerp", [](const C& a, const C& b, float f) { return C(Color::Lerp(a.value(), b.value(), f)); }, {"a", "b", "t"});
  t.Static("LerpUnclamped", [](const C& a, const C& b, float f) { return C(Color::LerpUnclamped(a.value(), b.value(), f)); },
           {"a", "b", "t"});
  AddTextMembers(t);
  AddHash(t);
  t.Meta(LuaMark::Add, [](const C& a, const C& b) { return C(a.value() + b.value()); }, {"a", "b"});
  t.Meta(LuaMark::Sub, [](const C& a, const C& b) { return C(a.value() - b.value()); }, {"a", "b"});
  t.Meta(LuaMark::Mul, [](const C& a, const C& b) { return C(a.value() * b.value()); }, {"a", "b"});
  t.Meta(LuaMark::Mul, [](const C& a, float b) { return C(a.value() * b); }, {"a", "b"});
  // The mirror of the overload above, for scripts that write the number first: 2 * c arrives as
  // (2, c), so the parameters stand in that order, and the product is still computed as colour
  // times number.
  t.Meta(LuaMark::Mul, [](float b, const C& a) { return C(a.value() * b); }, {"b", "a"});
  AddMetaNilFallback<C>(lua, LuaMark::Mul, "__mul", {{"a", "b"}});
  // Registered with the colour on the left only; there is no mirrored form as there is for the
  // product.
  t.Meta(LuaMark::Div, [](const C& a, float b) { return C(a.value() / b); }, {"a", "b"});
  t.Meta(LuaMark::Eq, [](const C& a, const C& b) { return a.value() == b.value(); }, {"lhs", "rhs"});
}

// ---- Bounds ----

void AddMembers(LuaTypeBuilder<BoundsProxy>& t, const LuaState& lua) {
  using B = BoundsProxy;
  using V = Vector3Proxy;
  // The second vector is the size and not the extents, which are a separate property below.
  t.Constructor([] { return B(); }).Constructor([](const V& c, const V& s) { return B(Bounds(c.value(), s.value())); }, {"center", "size"});
  AddConstructorNilFallback<B>(lua, "Bounds", {{"center", "size"}});
  t.Property("center", [](const B& b) { return V(b.value().center); }, [](B& b, const V& v) { b.value().center = v.value(); });
  // center and extents are fields and are written directly. size, min and max are computed by the
  // host type, so their setters go through SetSize, SetMin and SetMax, which must work out the
  // stored fields.
  t.Property("extents", [](const B& b) { return V(b.value().extents); }, [](B& b, const V& v) { b.value().extents = v.value(); });
  t.Property("size", [](const B& b) { return V(b.value().size()); }, [](B& b, const V& v) { b.value().SetSize(v.value()); });
  t.Property("min", [](const B& b) { return V(b.value().min()); }, [](B& b, const V& v) { b.value().SetMin(v.value()); });
  t.Property("max", [](const B& b) { return V(b.value().max()); }, [](B& b, const V& v) { b.value().SetMax(v.value()); });
  // Hands over both corners in one call, so no state with one new and one old corner lies between.
  t.Method("SetMinMax", [](B& b, const V& mn, const V& mx) { b.value().SetMinMax(mn.value(), mx.value()); }, {"min", "max"});
  t.Method("Encapsulate", [](B& b, const V& p) { b.value().Encapsulate(p.value()); }, {"point"});
  // Shares its name with the overload above; the argument's type decides whether a point or
  // another bounds is taken in.
  t.Method("Encapsulate", [](B& b, const B& o) { b.value().Encapsulate(o.value()); }, {"bounds"});
  AddNilFallback<B>(lua, MemberKind::Method, "Encapsulate", {{"self", "point"}});
  t.Method("Expand", [](B& b, float amount) { b.value().Expand(amount); }, {"amount"});
  t.Method("Expand", [](B& b, const V& amount) { b.value().Expand(amount.value()); }, {"amount"});
  AddNilFallback<B>(lua, MemberKind::Method, "Expand", {{"self", "amount"}});
  t.Method("Contains", [](const B& b, const V& p) { return b.value().Contains(p.value()); }, {"point"});
  t.Method("ClosestPoint", [](const B& b, const V& p) { return V(b.value().ClosestPoint(p.value())); }, {"point"});
  t.Method("SqrDistance", [](const B& b, const V& p) { return b.value().SqrDistance(p.value()); }, {"point"});
  t.Method("Intersects", [](const B& b, const B& o) { return b.value().Intersects(o.value()); }, {"bounds"});
  t.Method("IntersectRay", [](const B& b, const RayProxy& r) { return b.value().IntersectRay(r.value()); }, {"ray"});
  // The longer form reports the distance too, through its reference parameter, in the way RGBToHSV
  // hands back its numbers. The bool result is still what tells whether the ray hit.
  t.Method("IntersectRay", [](const B& b, const RayProxy& r, float& distance) { return b.value().IntersectRay(r.value(), distance); },
           {"ray", "distance"});
  AddNilFallback<B>(lua, MemberKind::Method, "IntersectRay", {{"self", "ray"}});
  AddTextMembers(t);
  AddHash(t);
  t.Meta(LuaMark::Eq, [](const B& a, const B& b) { return a.value() == b.value(); }, {"lhs", "rhs"});
}

// ---- Plane ----

void AddMembers(LuaTypeBuilder<PlaneProxy>& t, const LuaState& lua) {
  using P = PlaneProxy;
  using V = Vector3Proxy;
  // The two forms with two arguments differ only in the type of the second: Plane(n, p) with a
  // vector takes a point on the plane, Plane(n, 5) takes the number as d.
  t.Constructor([] { return P(); })
      .Constructor([](const V& n, const V& p) { return P(GeometricPlane(n.value(), p.value())); }, {"inNormal", "inPoint"})
      .Constructor([](const V& n, float d) { return P(GeometricPlane(n.value(), d)); }, {"inNormal", "d"})
      .Constructor([](const V& a, const V& b, const V& c) { return P(GeometricPlane(a.value(), b.value(), c.value())); }, {"a", "b", "c"});
  AddConstructorNilFallback<P>(lua, "Plane", {{"inNormal", "inPoint"}, {"a", "b", "c"}});
  // Stores the vector as given and leaves distance alone. To set a normal together with a point on
  // the plane, scripts have SetNormalAndPosition.
  t.Property("normal", [](const P& p) { return V(p.value().normal); }, [](P& p, const V& v) { p.value().normal = v.value(); });
  AddComponent(t, "distance", &GeometricPlane::distance);
  t.Method("GetDistanceToPoint", [](const P& p, const V& v) { return p.value().GetDistanceToPoint(v.value()); }, {"inPt"});
  t.Method("GetSide", [](const P& p, const V& v) { return p.value().GetSide(v.value()); }, {"inPt"});
  t.Method("SameSide", [](const P& p, const V& a, const V& b) { return p.value().SameSide(a.value(), b.value()); }, {"inPt0", "inPt1"});
  // enter is an output: what the script passes there only fills the place, and the host's Raycast
  // gets it by reference.
  t.Method("Raycast", [](const P& p, const RayProxy& r, float& enter) { return p.value().Raycast(r.value(), enter); }, {"ray", "enter"});
  t.Method("Set3Points", [](P& p, const V& a, const V& b, const V& c) { p.value().Set3Points(a.value(), b.value(), c.value()); },
           {"a", "b", "c"});
  t.Method("SetNormalAndPosition", [](P& p, const V& n, const V& pt) { p.value().SetNormalAndPosition(n.value(), pt.value()); },
           {"inNormal", "inPoint"});
  // Passes false where Matrix4x4, Color, Bounds and Ray take the default, so a change to the
  // helper's second parameter concerns Plane in particular.
  AddTextMembers(t, false);
  AddHash(t);
}

// ---- Ray ----

void AddMembers(LuaTypeBuilder<RayProxy>& t, const LuaState& lua) {
  using R = RayProxy;
  using V = Vector3Proxy;
  t.Constructor([] { return R(); }).Constructor([](const V& o, const V& d) { return R(Ray(o.value(), d.value())); }, {"origin", "direction"});
  AddConstructorNilFallback<R>(lua, "Ray", {{"origin", "direction"}});
  t.Property("origin", [](const R& r) { return V(r.value().origin); }, [](R& r, const V& v) { r.value().origin = v.value(); });
  // Goes through direction() and SetDirection, so the host type decides what is kept and a script
  // should not count on reading back the exact vector it assigned. origin above is a plain field.
  t.Property("direction", [](const R& r) { return V(r.value().direction()); }, [](R& r, const V& v) { r.value().SetDirection(v.value()); });
  t.Method("GetPoint", [](const R& r, float distance) { return V(r.value().GetPoint(distance)); }, {"distance"});
  AddTextMembers(t);
  AddHash(t);
}

// ---- RaycastHit ----

void AddMembers(LuaTypeBuilder<RaycastHitProxy>& t, const LuaState&) {
  using H = RaycastHitProxy;
  using V = Vector3Proxy;
  using V2 = Vector2Proxy;
  using ColliderProxy = FP_PROXY("Collider");
  using RigidbodyProxy = FP_PROXY("Rigidbody");
  // Scripts can make an empty hit and fill in part of it; triangleIndex, the texture and lightmap
  // coordinates and the three objects below have no setter.
  t.Constructor([] { return H(); });
  t.Property("point", [](const H& h) { return V(h.value().point); }, [](H& h, const V& v) { h.value().point = v.value(); });
  t.Property("normal", [](const H& h) { return V(h.value().normal); }, [](H& h, const V& v) { h.value().normal = v.value(); });
  t.Property("barycentricCoordinate", [](const H& h) { return V(h.value().barycentricCoordinate); },
             [](H& h, const V& v) { h.value().barycentricCoordinate = v.value(); });
  AddComponent(t, "distance", &ScriptRaycastHit::distance);
  t.Property("triangleIndex", [](const H& h) { return h.value().triangleIndex; });
  t.Property("textureCoord", [](const H& h) { return V2(h.value().textureCoord); });
  t.Property("textureCoord2", [](const H& h) { return V2(h.value().textureCoord2); });
  t.Property("lightmapCoord", [](const H& h) { return V2(h.value().lightmapCoord); });
  // The collider, rigidbody and transform are objects and not values, so they go through New.
  // Where that is NewCached, repeated reads share one proxy while it is held, and an object that
  // is null or already destroyed gives no proxy, so scripts have to be ready for nil.
  t.Property("collider", [](const H& h) { return ColliderProxy::New(h.value().collider.get()); });
  t.Property("rigidbody", [](const H& h) { return RigidbodyProxy::New(h.value().rigidbody.get()); });
  t.Property("transform", [](const H& h) { return TransformProxy::New(h.value().transform.get()); });
  // The method and the metamethod below use the same ValueText, so h:ToString() and tostring(h)
  // agree; change both together.
  t.Method("ToString", [](const H& h) { return ValueText(h.value()); });
  t.Meta(LuaMark::ToString, [](const H& h) { return ValueText(h.value()); }, {"self"});
}

// ---- DamageInfo ----

void AddMembers(LuaTypeBuilder<WDamageInfoProxy>& t, const LuaState&) {
  using D = WDamageInfoProxy;
  using V = Vector3Proxy;
  t.Constructor([] { return D(); });
  AddComponent(t, "healthDamage", &WDamageInfo::healthDamage);
  AddComponent(t, "balanceDamage", &WDamageInfo::balanceDamage);
  AddComponent(t, "isSplashDamage", &WDamageInfo::isSplashDamage);
  AddComponent(t, "isPiercing", &WDamageInfo::isPiercing);
  AddComponent(t, "isScripted", &WDamageInfo::isScripted);
  // Vector fields are written out by hand because scripts deal in Vector3Proxy: the getter wraps
  // the host vector and the setter unwraps the one assigned. The fields above need no such step.
  t.Property("point", [](const D& d) { return V(d.value().point); }, [](D& d, const V& v) { d.value().point = v.value(); });
  t.Property("direction", [](const D& d) { return V(d.value().direction); }, [](D& d, const V& v) { d.value().direction = v.value(); });
  t.Property("impactForce", [](const D& d) { return V(d.value().impactForce); }, [](D& d, const V& v) { d.value().impactForce = v.value(); });
  // Called on the type and not on a damage record; the answer comes from ActorManager as a new
  // record. Scripts see the second parameter under the name "flag", though it is passed on as
  // ignoreCover.
  t.Static("EvaluateLastExplosionDamage",
           [](const V& point, bool ignoreCover) { return D(ActorManager::EvaluateLastExplosionDamage(point.value(), ignoreCover)); },
           {"point", "flag"});
  t.Method("ToString", [](const D& d) { return ValueText(d.value()); });
  t.Meta(LuaMark::ToString, [](const D& d) { return ValueText(d.value()); }, {"self"});
}

// ---- FollowupSpread ----

void AddMembers(LuaTypeBuilder<WFollowupSpreadProxy>& t, const LuaState&) {
  using F = WFollowupSpreadProxy;
  // Like the other value types this wraps a copy, so setting a field such as spreadGain changes
  // the script's own record and nothing it was read from.
  t.Constructor([] { return F(); });
  AddComponent(t, "spreadGain", &WFollowupSpread::spreadGain);
  AddComponent(t, "maxSpreadHip", &WFollowupSpread::maxSpreadHip);
  AddComponent(t, "maxSpreadAim", &WFollowupSpread::maxSpreadAim);
  AddComponent(t, "spreadStayTime", &WFollowupSpread::spreadStayTime);
  AddComponent(t, "spreadDissipateTime", &WFollowupSpread::spreadDissipateTime);
  AddComponent(t, "proneMultiplier", &WFollowupSpread::proneMultiplier);
  t.Method("ToString", [](const F& f) { return ValueText(f.value()); });
  t.Meta(LuaMark::ToString, [](const F& f) { return ValueText(f.value()); }, {"self"});
}

}  // namespace fp
