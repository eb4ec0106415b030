#include "engine/render/material.h"

namespace fp {

Material::Material(std::shared_ptr<Shader> shader) : Object("Material") {
  SetShader(std::move(shader));
  colors_["_Color"] = Color::white();
}

Material::Material(const Material& o)
    : Object(o),
      shader_(o.shader_),
      colors_(o.colors_),
      floats_(o.floats_),
      vectors_(o.vectors_),
      textures_(o.textures_),
      keywords_(o.keywords_),
      renderQueue_(o.renderQueue_) {}

std::shared_ptr<Material> Material::Lit(const Color& c) {
  auto m = Create();
  m->SetColor(c);
  return m;
}

std::shared_ptr<Material> Material::Unlit(const Color& c) {
  auto m = Create(Shader::Find("Unlit/Color"));
  m->SetColor(c);
  return m;
}

bool Material::HasProperty(std::string_view n) const {
  return colors_.count(n) || floats_.count(n) || vectors_.count(n) || textures_.count(n) || n == "_MainTex" ||
         n == "_Color";
}

void Material::SetColor(std::string_view n, const Color& c) { colors_.insert_or_assign(std::string(n), c); }
Color Material::GetColor(std::string_view n) const {
  auto it = colors_.find(n);
  if (it != colors_.end()) return it->second;
  if (auto v = vectors_.find(n); v != vectors_.end()) return Color(v->second);
  return Color::clear();
}
void Material::SetFloat(std::string_view n, float v) { floats_.insert_or_assign(std::string(n), v); }
float Material::GetFloat(std::string_view n) const {
  auto it = floats_.find(n);
  return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetVector(std::string_view n, const Vector4& v) { vectors_.insert_or_assign(std::string(n), v); }
Vector4 Material::GetVector(std::string_view n) const {
  auto it = vectors_.find(n);
  if (it != vectors_.end()) return it->second;
  if (auto c = colors_.find(n); c != colors_.end()) return Vector4(c->second);
  return {};
}
void Material::SetTexture(std::string_view n, std::shared_ptr<Texture> t) {
  textures_[std::string(n)].texture = std::move(t);
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view n) const {
  auto it = textures_.find(n);
  return it == textures_.end() ? nullptr : it->second.texture;
}
void Material::SetTextureOffset(std::string_view n, Vector2 o) { textures_[std::string(n)].offset = o; }
Vector2 Material::GetTextureOffset(std::string_view n) const {
  auto it = textures_.find(n);
  return it == textures_.end() ? Vector2(0, 0) : it->second.offset;
}
void Material::SetTextureScale(std::string_view n, Vector2 s) { textures_[std::string(n)].scale = s; }
Vector2 Material::GetTextureScale(std::string_view n) const {
  auto it = textures_.find(n);
  return it == textures_.end() ? Vector2(1, 1) : it->second.scale;
}
void Material::DisableKeyword(std::string_view k) {
  if (auto it = keywords_.find(k); it != keywords_.end()) keywords_.erase(it);
}
void Material::CopyPropertiesFromMaterial(const Material& o) {
  colors_ = o.colors_;
  floats_ = o.floats_;
  vectors_ = o.vectors_;
  textures_ = o.textures_;
  keywords_ = o.keywords_;
}

}  // namespace fp
