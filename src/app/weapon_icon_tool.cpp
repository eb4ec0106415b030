#include "app/weapon_icon_tool.h"

#include <filesystem>

#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/render/render.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "weapons/weapon.h"
#include "weapons/weapon_icons.h"
#include "weapons/weapon_photo_shoot.h"

namespace fp::app {
namespace {

constexpr const char* CATALOGUE_PREFIX = "Catalogue ";
// Where the second camera films the first picture: far below what the first camera frames.
const Vector3 PASS2_PLACE(0.0f, -500.0f, 0.0f);

// One photo: the weapon at the origin, the first camera beside it looking along +x, the quad
// showing its picture to the second camera, which frames it for the catalogue; the photo tool
// renders and writes the file as its scene starts.
bool Photograph(GameObject* weaponTemplate, const std::string& file) {
  GameObject* weapon = Instantiate(weaponTemplate);
  GameObject* shooter = GameObject::Create("Weapon Photo Camera");
  Camera* first = shooter->AddComponent<Camera>();
  first->clearFlags = CameraClearFlags::SolidColor;
  first->backgroundColor = Color(0, 0, 0, 0);
  first->nearClipPlane = 0.1f;
  first->farClipPlane = 30.0f;
  shooter->transform()->SetRotation(Quaternion::Euler(0, 90, 0));

  GameObject* quad = CreatePrimitive(PrimitiveType::Quad, "Pass 2 Quad");
  quad->transform()->SetPosition(PASS2_PLACE);
  // Mirrored, so the muzzle (ahead along +z, on the first picture's left) points right.
  quad->transform()->SetLocalScale(Vector3(-2, 2, 1));
  MeshRenderer* quadRenderer = quad->GetComponent<MeshRenderer>();
  quadRenderer->SetSharedMaterial(Material::Create(Shader::Find("Unlit/Transparent")));

  GameObject* filmer = GameObject::Create("Pass 2 Camera");
  Camera* second = filmer->AddComponent<Camera>();
  second->orthographic = true;
  second->orthographicSize = 1.0f;
  second->clearFlags = CameraClearFlags::SolidColor;
  second->backgroundColor = Color(0, 0, 0, 0);
  second->nearClipPlane = 0.1f;
  second->farClipPlane = 20.0f;
  filmer->transform()->SetPosition(PASS2_PLACE + Vector3(0, 0, -5));

  WeaponPhotoShoot* photo = shooter->AddComponent<WeaponPhotoShoot>();
  photo->camera = first;
  photo->pass2Camera = second;
  photo->pass2Quad = quadRenderer;
  photo->outputFile = file;
  std::error_code ec;
  std::filesystem::remove(file, ec);
  Engine::RunFrames(1, 1.0f / 60.0f);
  for (GameObject* go : {weapon, shooter, quad, filmer}) Object::Destroy(go);
  Engine::RunFrames(1, 1.0f / 60.0f);
  return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

int WriteWeaponIcons(const std::string& folder) {
  if (!GraphicsDevice::OpenOffscreen(640, 360)) {
    Log::Error("No offscreen OpenGL context for the weapon pictures: " + GraphicsDevice::lastError());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Log::Error("Cannot make the folder " + folder + ": " + ec.message());
    GraphicsDevice::Close();
    return 1;
  }
  SceneManager::SetActiveScene(SceneManager::CreateScene("Weapon Photos"));
  int written = 0, failed = 0;
  for (GameObject* t : TemplateLibrary::All()) {
    if (!t || !t->GetComponent<Weapon>() || t->name().rfind(CATALOGUE_PREFIX, 0) != 0) continue;
    const std::string file = (std::filesystem::path(folder) / WeaponIcons::FileName(t->name())).string();
    if (Photograph(t, file)) {
      ++written;
    } else {
      ++failed;
      Log::Error("No picture written for " + t->name() + " (" + file + ")");
    }
  }
  GraphicsDevice::Close();
  Log::Info("Weapon pictures: " + std::to_string(written) + " written to " + folder +
            (failed ? ", " + std::to_string(failed) + " failed" : std::string()));
  return failed == 0 && written > 0 ? 0 : 1;
}

}  // namespace fp::app
