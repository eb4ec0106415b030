// The members of "Camera", "Light" and "RenderSettings" (declared in render_members.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/texture.h"
#include "scripting/proxies/proxy_classes.h"
#include "scripting/proxies/render_members.h"
#include "scripting/proxies/value_type_proxies.h"

namespace fp {

namespace {

using V3 = Vector3Proxy;
using C = ColorProxy;
using M4 = Matrix4x4Proxy;

// Wraps the engine's cameras in the order the engine lists them. The vector holds shared pointers,
// so the proxies stay alive until the result has been handed over.
std::vector<std::shared_ptr<CameraProxy>> CameraTable() {
  std::vector<std::shared_ptr<CameraProxy>> out;
  for (Camera* c : Camera::allCameras()) out.push_back(CameraProxy::New(c));
  return out;
}

}  // namespace

// Registers the camera members: static lookups first, then the fields, the matrices and the
// conversions between spaces. Members that are plain fields on the engine camera are written
// directly, while aspect and the projection matrix go through setters that have a matching Reset
// method.
void AddMembers(LuaTypeBuilder<CameraProxy>& t, const LuaState&) {
  AddComponentConstructor(t);
  using P = CameraProxy;
  AddBehaviourMembers(t);
  // nil without such a camera.
  t.StaticProperty("main", [] { return P::New(Camera::main()); });
  // Read-only like main: a script can look up the current camera but cannot choose it.
  t.StaticProperty("current", [] { return P::New(Camera::current()); });
  t.StaticProperty("allCameras", [] { return CameraTable(); });
  // Asks the engine for the number directly, which avoids building a proxy for each camera as
  // allCameras does.
  t.StaticProperty("allCamerasCount", [] { return Camera::allCamerasCount(); });
  // The cameras go into a new list made from the script's table, which is dropped: the script's
  // table is never changed. The count is the number of cameras.
  t.Static("GetAllCameras", [](std::vector<P*> cameras) {
    // Held in a local list so that the loop and the returned count come from the same snapshot.
    std::vector<Camera*> list = Camera::allCameras();
    // Drops whatever the script's table held, so old entries cannot mix with the cameras added
    // next.
    cameras.clear();
    for (Camera* c : list) cameras.push_back(P::New(c).get());
    // Counts the engine's list and narrows it to int, so the script gets a plain whole number.
    return static_cast<int>(list.size());
  }, {"cameras"});
  // Writes the field as given. No range is enforced here or in the properties like it below, so a
  // script can set a near plane beyond the far plane.
  t.Property("fieldOfView", [](const P& p) { return p.target().fieldOfView; }, [](P& p, float v) { p.target().fieldOfView = v; });
  t.Property("nearClipPlane", [](const P& p) { return p.target().nearClipPlane; }, [](P& p, float v) { p.target().nearClipPlane = v; });
  t.Property("farClipPlane", [](const P& p) { return p.target().farClipPlane; }, [](P& p, float v) { p.target().farClipPlane = v; });
  t.Property("orthographic", [](const P& p) { return p.target().orthographic; }, [](P& p, bool v) { p.target().orthographic = v; });
  t.Property("orthographicSize", [](const P& p) { return p.target().orthographicSize; },
             [](P& p, float v) { p.target().orthographicSize = v; });
  t.Property("depth", [](const P& p) { return p.target().depth; }, [](P& p, float v) { p.target().depth = v; });
  // The mask crosses as a signed int with one bit for each layer, so a mask with all bits set
  // reads as -1 in a script.
  t.Property("cullingMask", [](const P& p) { return p.target().cullingMask; }, [](P& p, int v) { p.target().cullingMask = v; });
  // The engine colour is wrapped in a proxy on reading and unwrapped with value() on writing, so
  // scripts deal only with the proxy type.
  t.Property("backgroundColor", [](const P& p) { return C(p.target().backgroundColor); },
             [](P& p, const C& c) { p.target().backgroundColor = c.value(); });
  t.Property("allowHDR", [](const P& p) { return p.target().allowHDR; }, [](P& p, bool v) { p.target().allowHDR = v; });
  t.Property("useOcclusionCulling", [](const P& p) { return p.target().useOcclusionCulling; },
             [](P& p, bool v) { p.target().useOcclusionCulling = v; });
  // Unlike the fields above, the ratio is read and set through methods; ResetAspect below is the
  // counterpart of this setter.
  t.Property("aspect", [](const P& p) { return p.target().aspect(); }, [](P& p, float v) { p.target().SetAspect(v); });
  // The pixel size has no setter, so scripts can read it but not resize the view through the
  // camera.
  t.Property("pixelWidth", [](const P& p) { return p.target().pixelWidth(); });
  t.Property("pixelHeight", [](const P& p) { return p.target().pixelHeight(); });
  // Assigning replaces the projection through the engine's setter, and ResetProjectionMatrix
  // undoes that. A script that wants a temporary projection should pair the two.
  t.Property("projectionMatrix", [](const P& p) { return M4(p.target().projectionMatrix()); },
             [](P& p, const M4& m) { p.target().SetProjectionMatrix(m.value()); });
  // Both view matrices are read-only here; only the projection can be assigned.
  t.Property("worldToCameraMatrix", [](const P& p) { return M4(p.target().worldToCameraMatrix()); });
  t.Property("cameraToWorldMatrix", [](const P& p) { return M4(p.target().cameraToWorldMatrix()); });
  // The render target, as a "Texture".
  auto target = [](const P& p) { return TextureProxy::New(std::static_pointer_cast<Texture>(p.target().targetTexture())); };
  // The same lambda serves both names, so they give the same texture at all times. Neither has a
  // setter, so a script cannot redirect the camera through them.
  t.Property("targetTexture", target);
  t.Property("activeTexture", target);
  // Renders at once, inside the script's call, so its cost falls on the calling script.
  t.Method("Render", [](P& p) { p.target().Render(); });
  t.Method("ResetAspect", [](P& p) { p.target().ResetAspect(); });
  t.Method("ResetProjectionMatrix", [](P& p) { p.target().ResetProjectionMatrix(); });
  // Point and ray conversions; nil names the position.
  t.Method("WorldToScreenPoint", [](const P& p, const V3& v) { return V3(p.target().WorldToScreenPoint(v.value())); }, {"position"});
  // Each conversion unwraps the vector, calls the camera and wraps the result. The camera is taken
  // as const, so converting a point does not change it.
  t.Method("WorldToViewportPoint", [](const P& p, const V3& v) { return V3(p.target().WorldToViewportPoint(v.value())); }, {"position"});
  t.Method("ViewportToWorldPoint", [](const P& p, const V3& v) { return V3(p.target().ViewportToWorldPoint(v.value())); }, {"position"});
  t.Method("ScreenToWorldPoint", [](const P& p, const V3& v) { return V3(p.target().ScreenToWorldPoint(v.value())); }, {"position"});
  t.Method("ScreenToViewportPoint", [](const P& p, const V3& v) { return V3(p.target().ScreenToViewportPoint(v.value())); }, {"position"});
  t.Method("ViewportToScreenPoint", [](const P& p, const V3& v) { return V3(p.target().ViewportToScreenPoint(v.value())); }, {"position"});
  // The two ray forms return a ray proxy instead of a point, and otherwise follow the same
  // pattern.
  t.Method("ViewportPointToRay", [](const P& p, const V3& v) { return RayProxy(p.target().ViewportPointToRay(v.value())); }, {"position"});
  t.Method("ScreenPointToRay", [](const P& p, const V3& v) { return RayProxy(p.target().ScreenPointToRay(v.value())); }, {"position"});
}

// Registers the light members. Colour crosses as a proxy and the other settings as plain numbers
// bound to fields, with no clamping in this layer. Even alreadyLightmapped calls target() in both
// directions, so it reaches the light the same way as the other members although the result is
// discarded.
void AddMembers(LuaTypeBuilder<LightProxy>& t, const LuaState&) {
  AddComponentConstructor(t);
  using P = LightProxy;
  AddBehaviourMembers(t);
  t.Property("color", [](const P& p) { return C(p.target().color); }, [](P& p, const C& c) { p.target().color = c.value(); });
  t.Property("intensity", [](const P& p) { return p.target().intensity; }, [](P& p, float v) { p.target().intensity = v; });
  t.Property("range", [](const P& p) { return p.target().range; }, [](P& p, float v) { p.target().range = v; });
  t.Property("spotAngle", [](const P& p) { return p.target().spotAngle; }, [](P& p, float v) { p.target().spotAngle = v; });
  t.Property("shadowStrength", [](const P& p) { return p.target().shadowStrength; }, [](P& p, float v) { p.target().shadowStrength = v; });
  t.Property("shadowBias", [](const P& p) { return p.target().shadowBias; }, [](P& p, float v) { p.target().shadowBias = v; });
  t.Property("bounceIntensity", [](const P& p) { return p.target().bounceIntensity; }, [](P& p, float v) { p.target().bounceIntensity = v; });
  // An int bit mask as on the camera, so it is registered with an int setter and not a float one.
  t.Property("cullingMask", [](const P& p) { return p.target().cullingMask; }, [](P& p, int v) { p.target().cullingMask = v; });
  // Lights are never baked here; assigning is accepted and changes nothing.
  t.Property("alreadyLightmapped", [](const P& p) { return (void)p.target(), false; }, [](P& p, bool) { (void)p.target(); });
}

// Registers the render settings. The settings themselves are static properties shared by the whole
// game; only the name, the hash and the text forms belong to an instance. The helpers bind static
// variables by address, and values that need a call or a nil case are written out.
void AddMembers(LuaTypeBuilder<RenderSettingsProxy>& t, const LuaState&) {
  using P = RenderSettingsProxy;
  using RS = RenderSettings;
  t.Constructor([] { return std::make_shared<P>(); });
  t.Property("name", [](const P& p) { return p.target().name(); }, [](P& p, const std::string& n) { p.target().SetName(n); });
  // The hash comes from the engine object's address, so renaming the object leaves it unchanged.
  t.Method("GetHashCode", [](const P& p) { return PointerHash(&p.target()); });
  t.Method("ToString", [](const P& p) { return p.target().name(); });
  // Lua's tostring uses the proxy's own text, whereas the ToString method above returns just the
  // name.
  t.Meta(LuaMark::ToString, [](const P& p) { return p.ToString(); }, {"self"});
  // The captured pointer refers to a static variable, which lives as long as the program, so the
  // closures can keep it. Pointing this helper at a local or at a member of a temporary would
  // leave it dangling.
  auto color = [&t](const char* name, Color* c) {
    t.StaticProperty(name, [c] { return C(*c); }, [c](const C& v) { *c = v.value(); });
  };
  color("ambientSkyColor", &RS::ambientSkyColor);
  color("ambientEquatorColor", &RS::ambientEquatorColor);
  color("ambientGroundColor", &RS::ambientGroundColor);
  color("fogColor", &RS::fogColor);
  // This one is computed or applied through functions, so there is no address to give to the
  // colour helper.
  t.StaticProperty("ambientLight", [] { return C(RS::ambientLight()); }, [](const C& v) { RS::SetAmbientLight(v.value()); });
  // The same scheme for floats: the address is captured by value, and each read sees the current
  // setting, including changes made by engine code.
  auto number = [&t](const char* name, float* f) {
    t.StaticProperty(name, [f] { return *f; }, [f](float v) { *f = v; });
  };
  number("ambientIntensity", &RS::ambientIntensity);
  number("fogDensity", &RS::fogDensity);
  number("fogStartDistance", &RS::fogStartDistance);
  number("fogEndDistance", &RS::fogEndDistance);
  t.StaticProperty("fog", [] { return RS::fog; }, [](bool v) { RS::fog = v; });
  // nil clears the skybox. Otherwise the material's shared pointer is stored, so the setting does
  // not depend on the script keeping its proxy.
  t.StaticProperty("skybox", [] { return MaterialProxy::New(RS::skybox); },
                   [](MaterialProxy* m) { RS::skybox = m ? m->asset() : nullptr; });
  // The light is kept in a Ref, so get() supplies the pointer to wrap. Assigning nil stores an
  // empty Ref, which means no sun.
  t.StaticProperty("sun", [] { return LightProxy::New(RS::sun.get()); },
                   [](LightProxy* l) { RS::sun = Ref<Light>(l ? &l->target() : nullptr); });
}

}  // namespace fp
