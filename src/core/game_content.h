#pragma once
// The game's built-in content: its component types registered by name (so documents can make
// them) and the templates of content/templates/*.json loaded into the template store. A broken
// document is logged with its file and fault and leaves no template behind; the rest still load.
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/template_load_result.h"

namespace fp {

class GameObject;

class GameContent {
 public:
  // Registers the engine's and every game component type with their reflected fields; safe to call
  // again.
  static void RegisterComponents();
  // Registers the components and loads the built-in templates (Application::dataPath() +
  // "/templates"); returns what loaded and what failed.
  static TemplateLoadResult Load();
  // Gives loaded templates their pictures from content/textures/ (the weapons' icons); Load does
  // this for the built-in templates.
  static void LoadPictures(const std::vector<GameObject*>& templates);
  // Loads the built-in templates unless they are still in the template store (an engine reset
  // empties it).
  static void EnsureLoaded();
  // A built-in template by name, loading the content first when needed; null (and an error in the
  // log) when no document defines it.
  static GameObject* Template(std::string_view name);
  // The root objects of a scene document (content/<folder>/<name>.json: one template whose
  // children are the scene's roots) copied into the scene being built. False, with the fault in
  // the log, when the document is missing or broken.
  static bool BuildScene(std::string_view folder, std::string_view name);
  // Whether content/<folder>/<name>.json exists.
  static bool HasSceneDocument(std::string_view folder, std::string_view name);
  // The scene document loaded (once, then kept) as a template; null, with the file and the fault
  // in the log, when it is missing or broken.
  static GameObject* SceneDocument(std::string_view folder, std::string_view name);
  // The names of the scene documents in content/<folder>/, sorted.
  static std::vector<std::string> SceneDocumentNames(std::string_view folder);
};

}  // namespace fp
