/*
 * Stores a material's values in ordered tables, one per kind of value, keyed by property name.
 * Setters create or overwrite an entry, while getters never insert and return a fixed fallback for
 * a missing name. Colours and vectors can be read as each other, but are held in separate tables.
 * Copying a material duplicates its tables, while the shader and textures stay shared through
 * their pointers.
 */
#include "engine/render/material.h"

#include <map>
#include <set>

namespace fp {

// The transparent comparator std::less<> lets find and count take a string_view without building a
// std::string. Only the setters, which may need to store the key, build one.
struct Material::Properties {
  struct TextureSlot {
    std::shared_ptr<Texture> texture;
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
  };
  std::map<std::string, Color, std::less<>> colors;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, Vector4, std::less<>> vectors;
  std::map<std::string, TextureSlot, std::less<>> textures;
  std::set<std::string, std::less<>> keywords;
};

Material::Material(std::shared_ptr<Shader> shader) : Object("Material"), p_(std::make_unique<Properties>()) {
  // SetShader swaps a null shader for the default one, which renderQueue() relies on when it reads
  // the shader's queue.
  SetShader(std::move(shader));
  // Without this entry a new material's color() would be the getter's fallback, Color::clear(),
  // instead of white.
  p_->colors["_Color"] = Color::white();
}

Material::Material(const Material& o)
    : Object(o), shader_(o.shader_), p_(std::make_unique<Properties>(*o.p_)), renderQueue_(o.renderQueue_) {}

// Defined here because destroying the unique_ptr needs the complete Properties type, which the
// header only declares.
Material::~Material() = default;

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

// "_MainTex" and "_Color" count as present even when nothing is stored for them. Setting just an
// offset or scale also creates a texture slot, so the name is then present while GetTexture still
// returns null.
bool Material::HasProperty(std::string_view n) const {
  return p_->colors.count(n) || p_->floats.count(n) || p_->vectors.count(n) || p_->textures.count(n) || n == "_MainTex" ||
         n == "_Color";
}

void Material::SetColor(std::string_view n, const Color& c) { p_->colors.insert_or_assign(std::string(n), c); }
// The colour table wins; a vector of the same name is converted only if no colour exists.
// GetVector looks in the opposite order.
Color Material::GetColor(std::string_view n) const {
  auto it = p_->colors.find(n);
  if (it != p_->colors.end()) return it->second;
  if (auto v = p_->vectors.find(n); v != p_->vectors.end()) return Color(v->second);
  return Color::clear();
}
void Material::SetFloat(std::string_view n, float v) { p_->floats.insert_or_assign(std::string(n), v); }
float Material::GetFloat(std::string_view n) const {
  auto it = p_->floats.find(n);
  return it == p_->floats.end() ? 0.0f : it->second;
}
void Material::SetVector(std::string_view n, const Vector4& v) { p_->vectors.insert_or_assign(std::string(n), v); }
Vector4 Material::GetVector(std::string_view n) const {
  auto it = p_->vectors.find(n);
  if (it != p_->vectors.end()) return it->second;
  if (auto c = p_->colors.find(n); c != p_->colors.end()) return Vector4(c->second);
  return {};
}
void Material::SetTexture(std::string_view n, std::shared_ptr<Texture> t) {
  p_->textures[std::string(n)].texture = std::move(t);
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view n) const {
  auto it = p_->textures.find(n);
  return it == p_->textures.end() ? nullptr : it->second.texture;
}
void Material::SetTextureOffset(std::string_view n, Vector2 o) { p_->textures[std::string(n)].offset = o; }
Vector2 Material::GetTextureOffset(std::string_view n) const {
  auto it = p_->textures.find(n);
  return it == p_->textures.end() ? Vector2(0, 0) : it->second.offset;
}
void Material::SetTextureScale(std::string_view n, Vector2 s) { p_->textures[std::string(n)].scale = s; }
Vector2 Material::GetTextureScale(std::string_view n) const {
  auto it = p_->textures.find(n);
  return it == p_->textures.end() ? Vector2(1, 1) : it->second.scale;
}
void Material::DisableKeyword(std::string_view k) {
  // Erases through an iterator because std::set::erase by key would need a std::string before
  // C++23. An unknown keyword is ignored.
  if (auto it = p_->keywords.find(k); it != p_->keywords.end()) p_->keywords.erase(it);
}
void Material::EnableKeyword(std::string_view k) { p_->keywords.emplace(k); }
bool Material::IsKeywordEnabled(std::string_view k) const { return p_->keywords.find(k) != p_->keywords.end(); }
// Replaces all tables and keywords instead of merging, so names that the source lacks disappear
// here. The shader and the render queue override stay as they were.
void Material::CopyPropertiesFromMaterial(const Material& o) { *p_ = *o.p_; }

}  // namespace fp
