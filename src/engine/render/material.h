#pragma once
// A material: a shader and its properties by name (colours, floats, vectors, textures with offset
// and scale), keywords and a render queue. All plain data, read back the same headless.
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/object/object.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace fp {

class Material : public Object {
 public:
  explicit Material(std::shared_ptr<Shader> shader = nullptr);
  Material(const Material& other);
  ~Material() override;
  static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader = nullptr) {
    return std::make_shared<Material>(std::move(shader));
  }
  // A material of the default lit shader with this main colour.
  static std::shared_ptr<Material> Lit(const Color& color);
  static std::shared_ptr<Material> Unlit(const Color& color);

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> s) { shader_ = s ? std::move(s) : Shader::Default(); }

  bool HasProperty(std::string_view name) const;
  bool HasProperty(int id) const { return HasProperty(Shader::IDToProperty(id)); }

  void SetColor(std::string_view name, const Color& c);
  Color GetColor(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetVector(std::string_view name, const Vector4& v);
  Vector4 GetVector(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  void SetTextureOffset(std::string_view name, Vector2 offset);
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(std::string_view name, Vector2 scale);
  Vector2 GetTextureScale(std::string_view name) const;
  // The same by property id.
  void SetColor(int id, const Color& c) { SetColor(Shader::IDToProperty(id), c); }
  Color GetColor(int id) const { return GetColor(Shader::IDToProperty(id)); }
  void SetFloat(int id, float v) { SetFloat(Shader::IDToProperty(id), v); }
  float GetFloat(int id) const { return GetFloat(Shader::IDToProperty(id)); }

  // "_Color", "_MainTex" and its offset and scale.
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }

  void EnableKeyword(std::string_view k);
  void DisableKeyword(std::string_view k);
  bool IsKeywordEnabled(std::string_view k) const;

  int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue; }
  void SetRenderQueue(int q) { renderQueue_ = q; }
  void CopyPropertiesFromMaterial(const Material& other);

 private:
  // The properties by name and the keywords (ordered tables, defined in material.cpp so that the
  // files that see a material need not read <map> and <set>).
  struct Properties;
  std::shared_ptr<Shader> shader_;
  std::unique_ptr<Properties> p_;
  int renderQueue_ = -1;
};

}  // namespace fp
