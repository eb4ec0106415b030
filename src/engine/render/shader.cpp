/*
 * Maps shader names to shared Shader objects, and property names to small integer ids, in one
 * registry built on first use. Find gives the same object for the same name and adds a lit one for
 * a name it lacks.
 */
#include "engine/render/shader.h"

#include <map>
#include <vector>

#include "engine/runtime/log.h"

namespace fp {
namespace {
struct ShaderRegistry {
  std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
  std::map<std::string, int, std::less<>> ids;
  std::vector<std::string> names;
  ShaderRegistry() {
    for (const char* n : {"Standard", "Legacy Shaders/Diffuse", "Flagpoint/Lit", "Nature/Terrain/Standard",
                          "Legacy Shaders/Specular", "Mobile/Diffuse"})
      shaders[n] = std::make_shared<Shader>(n, ShaderKind::Lit);
    for (const char* n : {"Unlit/Color", "Unlit/Texture", "Unlit/Transparent", "Sprites/Default",
                          "Particles/Standard Unlit", "GUI/Text Shader", "Hidden/Internal-Colored",
                          "Skybox/Procedural"})
      shaders[n] = std::make_shared<Shader>(n, ShaderKind::Unlit);
    for (const char* n : {"Particles/Additive", "Legacy Shaders/Particles/Additive", "Mobile/Particles/Additive"}) {
      auto s = std::make_shared<Shader>(n, ShaderKind::Additive);
      s->renderQueue = 3000;
      shaders[n] = s;
    }
    // The unlit loop above has already made these four, so each lookup finds a shader; they get
    // the same queue as the additive ones.
    for (const char* n : {"Unlit/Transparent", "Sprites/Default", "Particles/Standard Unlit", "GUI/Text Shader"})
      shaders[n]->renderQueue = 3000;
  }
};
ShaderRegistry& R() {
  static ShaderRegistry r;
  return r;
}
}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  auto& r = R();
  if (auto it = r.shaders.find(name); it != r.shaders.end()) return it->second;
  Log::Warning("Shader \"" + std::string(name) + "\" is not built in; it draws as the lit shader");
  auto s = std::make_shared<Shader>(std::string(name), ShaderKind::Lit);
  // Once stored, the next Find of this name returns early, so the warning comes once per name.
  r.shaders.emplace(std::string(name), s);
  return s;
}

std::shared_ptr<Shader> Shader::Default() { return Find("Standard"); }

int Shader::PropertyToID(std::string_view name) {
  auto& r = R();
  if (auto it = r.ids.find(name); it != r.ids.end()) return it->second;
  // The id is the name's index in the list: the first name gets 0, the third 2. Names are not
  // removed, so an id stays good.
  int id = static_cast<int>(r.names.size());
  r.names.emplace_back(name);
  r.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::IDToProperty(int id) {
  static const std::string none;
  auto& r = R();
  if (id < 0 || id >= static_cast<int>(r.names.size())) return none;
  return r.names[static_cast<size_t>(id)];
}

}  // namespace fp
