#pragma once
// Shaders are looked up by name. The built-in ones map onto the device's few programs: lit
// ("Standard", "Legacy Shaders/Diffuse", "Flagpoint/Lit", "Nature/Terrain/Standard") and unlit
// ("Unlit/Color", "Unlit/Texture", "Sprites/Default", "Particles/Standard Unlit",
// "Particles/Additive", "GUI/Text Shader", "Hidden/Internal-Colored"). Other names are
// created on demand as lit shaders, so content that names its own shaders keeps working.
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/object.h"

namespace fp {

enum class ShaderKind { Lit, Unlit, Additive };

class Shader : public Object {
 public:
  Shader(std::string name, ShaderKind kind) : Object(std::move(name)), kind_(kind) {}
  // The shader of that name; a name not built in gets a new lit shader (and a warning once).
  static std::shared_ptr<Shader> Find(std::string_view name);
  // The shader materials get by default ("Standard").
  static std::shared_ptr<Shader> Default();
  // A stable small number for a property name.
  static int PropertyToID(std::string_view name);
  static const std::string& IDToProperty(int id);

  ShaderKind kind() const { return kind_; }
  int renderQueue = 2000;

 private:
  ShaderKind kind_;
};

}  // namespace fp
