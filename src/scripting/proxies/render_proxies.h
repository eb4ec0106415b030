#pragma once
// The render script types' proxy classes: renderer components (through the component proxy of
// the scene object family) and the assets they draw with (materials, meshes, textures, sprites).
// An asset proxy shares ownership of its asset, so an asset a script made lives while the script
// holds it; a proxy made by the script constructor of "Texture" or "Sprite" wraps none.
#include <any>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_types.h"
#include "scripting/proxies/proxy_family.h"
#include "scripting/proxies/scene_object_proxies.h"

namespace fp {

// What a member of a proxy that wraps no asset raises into the script.
class ProxyWrapsNothing : public std::runtime_error {
 public:
  explicit ProxyWrapsNothing(std::string_view scriptName)
      : std::runtime_error("the " + std::string(scriptName) + " wraps no object") {}
};

namespace proxy_detail {
inline const std::string& AssetName(const Object& o) { return o.name(); }
inline const std::string& AssetName(const Sprite& s) { return s.name; }
inline const std::string& AssetName(const AudioClip& c) { return c.name; }
}  // namespace proxy_detail

// A reference proxy over one shared asset of kind T, one proxy per asset through the cache.
template <class T, int I>
class AssetProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[I];
  using Target = T;
  AssetProxy() = default;
  explicit AssetProxy(std::shared_ptr<T> target) : _value(std::move(target)) {}
  // The cached proxy of the asset; nil for none.
  static std::shared_ptr<AssetProxy> New(const std::shared_ptr<T>& target) {
    if (!target) return nullptr;
    if (auto found = ObjectCache::GetAs<AssetProxy>(target.get())) return found;
    auto proxy = std::make_shared<AssetProxy>(target);
    ObjectCache::Add(typeid(AssetProxy), target.get(), proxy);
    return proxy;
  }
  std::any GetValue() const override { return _value; }
  const std::shared_ptr<T>& asset() const { return _value; }
  // The wrapped asset; none ends the script call with a message.
  T& target() const {
    if (!_value) throw ProxyWrapsNothing(INFO.scriptName);
    return *_value;
  }
  std::string ToString() const { return _value ? proxy_detail::AssetName(*_value) : std::string("null"); }

 private:
  std::shared_ptr<T> _value;
};

using RendererProxy = ComponentProxy<Renderer, ProxyIndex("Renderer")>;
using MeshRendererProxy = ComponentProxy<MeshRenderer, ProxyIndex("MeshRenderer")>;
using SkinnedMeshRendererProxy = ComponentProxy<SkinnedMeshRenderer, ProxyIndex("SkinnedMeshRenderer")>;
using LineRendererProxy = ComponentProxy<LineRenderer, ProxyIndex("LineRenderer")>;
using ParticleSystemProxy = ComponentProxy<ParticleSystem, ProxyIndex("ParticleSystem")>;
using CameraProxy = ComponentProxy<Camera, ProxyIndex("Camera")>;
using LightProxy = ComponentProxy<Light, ProxyIndex("Light")>;

// "RenderSettings": the scene-wide render settings are static members; the engine has no
// settings object, so a proxy (from the script constructor) wraps none and its instance
// members fail.
class RenderSettingsProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[ProxyIndex("RenderSettings")];
  std::any GetValue() const override { return {}; }
  Object* TargetObject() const { return nullptr; }
  [[noreturn]] Object& target() const { throw ProxyWrapsNothing(INFO.scriptName); }
  std::string ToString() const { return "null"; }
};

using MaterialProxy = AssetProxy<Material, ProxyIndex("Material")>;
using MeshProxy = AssetProxy<Mesh, ProxyIndex("Mesh")>;
using TextureProxy = AssetProxy<Texture, ProxyIndex("Texture")>;
using SpriteProxy = AssetProxy<Sprite, ProxyIndex("Sprite")>;

#define FP_RENDER_PROXY_CLASS(scriptName, cls) \
  template <>                                  \
  struct ProxyClassOf<ProxyIndex(scriptName)> { \
    using type = cls;                          \
  };
FP_RENDER_PROXY_CLASS("Renderer", RendererProxy)
FP_RENDER_PROXY_CLASS("MeshRenderer", MeshRendererProxy)
FP_RENDER_PROXY_CLASS("SkinnedMeshRenderer", SkinnedMeshRendererProxy)
FP_RENDER_PROXY_CLASS("LineRenderer", LineRendererProxy)
FP_RENDER_PROXY_CLASS("ParticleSystem", ParticleSystemProxy)
FP_RENDER_PROXY_CLASS("Camera", CameraProxy)
FP_RENDER_PROXY_CLASS("Light", LightProxy)
FP_RENDER_PROXY_CLASS("RenderSettings", RenderSettingsProxy)
FP_RENDER_PROXY_CLASS("Material", MaterialProxy)
FP_RENDER_PROXY_CLASS("Mesh", MeshProxy)
FP_RENDER_PROXY_CLASS("Texture", TextureProxy)
FP_RENDER_PROXY_CLASS("Sprite", SpriteProxy)
#undef FP_RENDER_PROXY_CLASS

}  // namespace fp
