#pragma once
// Object templates by name and GUID. A template is a hierarchy kept in SceneManager::TemplateStore(),
// outside every scene, whose callbacks never run; Instantiate copies it into a scene.
#include <string>
#include <string_view>
#include <vector>

namespace fp {

class GameObject;

class TemplateLibrary {
 public:
  // Lists a root object of the template store under its name (and its GUID when not empty).
  // A later template of the same name replaces the earlier one in the name lookup.
  static void Add(GameObject* root, std::string guid = {});
  // By GUID first, then by name; null when there is none (or it was destroyed).
  static GameObject* Find(std::string_view nameOrGuid);
  // The GUID a template was listed with, or empty.
  static std::string GuidOf(const GameObject* root);
  static bool IsTemplate(const GameObject* root);
  // Every listed template still alive, in the order they were added.
  static std::vector<GameObject*> All();
  // Forgets every template (the objects stay in the store until it is reset).
  static void Clear();
};

}  // namespace fp
