#include "core/game_content.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/io/file.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/serial/template_loader.h"

namespace fp {
namespace {

struct LoadedContent {
  // What the last load made; all of them read as null after an engine reset.
  std::vector<Ref<GameObject>> templates;
  std::map<std::string, Ref<GameObject>, std::less<>> scenes;

  // A load that gave nothing is tried again next time (the folder may have been fixed or changed).
  bool StillLoaded() const {
    for (const Ref<GameObject>& t : templates)
      if (t) return true;
    return false;
  }
};

LoadedContent& Content() {
  static LoadedContent c;
  return c;
}

// The soft round sprite of content/textures/ that particles show; without it (reported) they
// stay squares.
void LoadParticleTexture() {
  static std::shared_ptr<Texture2D> loaded;
  if (loaded) return;
  const std::string file = Application::dataPath() + "/textures/soft_particle.png";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Warning("No particle sprite at " + file + " (tools/make_particle_texture.py writes it); particles are squares");
    return;
  }
  auto texture = Texture2D::Create(2, 2);
  if (!texture->LoadImage(File::ReadAllBytes(file))) {
    Log::Error("The particle sprite " + file + " is not a readable image; particles are squares");
    return;
  }
  texture->SetName("soft_particle");
  texture->wrapMode = TextureWrapMode::Clamp;
  loaded = texture;
  ParticleSystem::SetDefaultTexture(texture);
}

}  // namespace

TemplateLoadResult GameContent::Load() {
  RegisterComponents();
  LoadParticleTexture();
  TemplateLoadResult result = TemplateLoader::LoadBuiltIn();
  LoadedContent& c = Content();
  c.templates.assign(result.templates.begin(), result.templates.end());
  LoadPictures(result.templates);
  Log::Info("Built-in content: " + std::to_string(result.templates.size()) + " templates from " +
            Application::dataPath() + "/templates" +
            (result.ok() ? std::string() : ", " + std::to_string(result.errors.size()) + " documents failed"));
  return result;
}

void GameContent::EnsureLoaded() {
  if (!Content().StillLoaded()) Load();
}

GameObject* GameContent::Template(std::string_view name) {
  EnsureLoaded();
  GameObject* t = TemplateLibrary::Find(name);
  if (!t) Log::Error("No built-in template is named '" + std::string(name) + "'");
  return t;
}

namespace {
std::filesystem::path SceneDocumentPath(std::string_view folder, std::string_view name) {
  return std::filesystem::path(Application::dataPath()) / folder / (std::string(name) + ".json");
}
}  // namespace

bool GameContent::HasSceneDocument(std::string_view folder, std::string_view name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(SceneDocumentPath(folder, name), ec);
}

std::vector<std::string> GameContent::SceneDocumentNames(std::string_view folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(Application::dataPath()) / folder, ec))
    if (e.is_regular_file(ec) && e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

GameObject* GameContent::SceneDocument(std::string_view folder, std::string_view name) {
  // A scene document may name built-in templates (the registry's soldiers and vehicles).
  EnsureLoaded();
  const std::string key = std::string(folder) + "/" + std::string(name);
  LoadedContent& c = Content();
  if (auto it = c.scenes.find(key); it != c.scenes.end() && it->second) return it->second.get();
  const std::filesystem::path file = SceneDocumentPath(folder, name);
  TemplateLoadResult r = TemplateLoader::LoadFile(file);
  if (!r.ok() || r.templates.size() != 1) {
    if (r.ok()) Log::Error("Scene document " + file.string() + ": it must hold exactly one object");
    return nullptr;
  }
  c.scenes[key] = r.templates.front();
  return r.templates.front();
}

bool GameContent::BuildScene(std::string_view folder, std::string_view name) {
  GameObject* scene = SceneDocument(folder, name);
  if (!scene) return false;
  // The whole document is copied at once, so references between its roots point at the copies;
  // then its children become the scene's roots and the empty holder goes.
  GameObject* copy = Instantiate(scene);
  if (!copy) return false;
  std::vector<Transform*> roots = copy->transform()->children();
  for (Transform* t : roots) t->SetParent(nullptr, false);
  Object::DestroyImmediate(copy);
  return true;
}

}  // namespace fp
