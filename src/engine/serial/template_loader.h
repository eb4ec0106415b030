#pragma once
// Object templates from JSON documents (content/templates/*.json, and mod bundles in the same
// format). A document holds one template, or an array of them:
//   { "name": "Squad", "guid": "optional-unique-id", "tag": "Untagged", "layer": 0, "active": true,
//     "transform": { "position": {"x":0,"y":0,"z":0}, "rotation": {"x":0,"y":90,"z":0}, "scale": {"x":1,"y":1,"z":1} },
//     "components": [ { "type": "Health", "enabled": true, "fields": { "health": 100 } } ],
//     "children": [ { "name": "Leader", ... } ] }
// "rotation" is Euler angles in degrees; every pose is local to the parent. A reference field holds
// a template's name or GUID, or "/" plus a path of child names ("/", "/Leader", "/Leader/Gun") for
// an object of the same template. Templates land in SceneManager::TemplateStore() and are listed
// in TemplateLibrary; a document with any error is reported and leaves no template behind.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/template_load_result.h"

namespace fp {

class GameObject;

class TemplateLoader {
 public:
  struct Document {
    std::string source;  // file name used in errors
    std::string text;
  };
  // Loads several documents together, so their templates may reference each other in any order.
  // With `listInLibrary` false the templates stay out of the library's name and GUID lookups (their
  // own references still find each other first, then the listed templates): a content bundle's
  // templates never shadow the built-in ones of the same name.
  static TemplateLoadResult LoadDocuments(const std::vector<Document>& documents, bool listInLibrary = true);
  static TemplateLoadResult LoadText(std::string_view text, std::string_view source = "<template>");
  static TemplateLoadResult LoadFile(const std::filesystem::path& path);
  // Every *.json file of the folder (and its subfolders), in name order.
  static TemplateLoadResult LoadFolder(const std::filesystem::path& folder);
  // The built-in templates: Application::dataPath() + "/templates".
  static TemplateLoadResult LoadBuiltIn();

  // A document of the hierarchy under `root`, in the format above, that loads back into the same
  // objects, components and field values. A reference to an object of the hierarchy is written as
  // its "/" path; any other as its template's GUID or name.
  static std::string WriteText(const GameObject& root);
};

}  // namespace fp
