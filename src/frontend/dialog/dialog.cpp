/*
 * Reads dialog documents from disk into Dialog objects. Find turns a name into a path, has Load
 * read it and keeps the result; Load parses the JSON, resolves the portrait databases and converts
 * each line by way of LineDoc. The databases must come before the lines, because the poses in a
 * line are checked against them. A fault in the document as a whole gives null, while a smaller
 * one adds a message and drops only the part concerned.
 */
#include "frontend/dialog/dialog.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/audio/clip_library.h"
#include "engine/io/json_limits.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/serial/json_serializer.h"

namespace fp {
namespace {

// The document's form of a line: the sound by its name.
struct LineDoc {
  // Load copies these over the DialogLine's own defaults, so for a loaded line the values here are
  // the ones that count. Keep the two sets equal.
  bool showDialogPanel = true;
  bool clearText = true;
  std::string character;
  std::string text;
  int actorIndex = 0;
  std::vector<Dialog::ActorAction> actorActions;
  std::string sound;
  Dialog::DialogLine::Effect effect = Dialog::DialogLine::Effect::None;
  Dialog::DialogLine::NextLineTrigger nextLineTrigger = Dialog::DialogLine::NextLineTrigger::PlayerInput;
  float nextLineDelay = 0.0f;
  template <class V>
  void Reflect(V& v) {
    v("showDialogPanel", showDialogPanel);
    v("clearText", clearText);
    v("character", character);
    v("text", text);
    v("actorIndex", actorIndex);
    v("actorActions", actorActions);
    v("sound", sound);
    v("effect", effect);
    v("nextLineTrigger", nextLineTrigger);
    v("nextLineDelay", nextLineDelay);
  }
};

}  // namespace

std::string Dialog::FolderPath() { return Application::dataPath() + "/dialogs"; }

std::shared_ptr<Dialog> Dialog::Load(const std::string& path, std::vector<std::string>& errors) {
  std::string bytes;
  if (SerialResult r = ReadFileBytes(path, bytes); !r) {
    errors.push_back(r.message());
    return nullptr;
  }
  nlohmann::json doc;
  try {
    // The parser throws on malformed input; the catch turns that into an error entry, so callers
    // of Load see a null result and not an exception.
    doc = nlohmann::json::parse(bytes, JsonDepthGuard<nlohmann::json>());
  } catch (const std::exception& e) {
    errors.push_back(path + ": not a JSON document (" + e.what() + ")");
    return nullptr;
  }
  if (!doc.is_object() || !doc.contains("lines") || !doc["lines"].is_array()) {
    errors.push_back(path + ": a dialog is an object with an array \"lines\"");
    return nullptr;
  }
  auto dialog = std::make_shared<Dialog>();
  dialog->path = path;
  // The key is optional: without it the dialog relies on the game's default databases for its
  // poses.
  if (doc.contains("spriteDatabases")) {
    const nlohmann::json& dbs = doc["spriteDatabases"];
    if (!dbs.is_array()) errors.push_back(path + ": spriteDatabases: not an array of portrait database names");
    else
      for (size_t i = 0; i < dbs.size(); ++i) {
        const std::string field = path + ": spriteDatabases[" + std::to_string(i) + "]: ";
        if (!dbs[i].is_string()) errors.push_back(field + "not a name");
        else if (auto db = SpriteActorDatabase::Find(dbs[i].get<std::string>())) dialog->spriteDatabases.push_back(db);
        else errors.push_back(field + "no portrait database \"" + dbs[i].get<std::string>() + "\"");
      }
  }
  for (const auto& db : dialog->spriteDatabases) db->InitializeRuntimeData();
  // A pose is known if any database of this dialog or any game default has it. The action's
  // actorIndex plays no part in the check.
  auto knownPose = [&](const std::string& name) {
    for (const auto& db : dialog->spriteDatabases)
      if (db->GetPose(name)) return true;
    for (const auto& db : SpriteActorDatabase::GameDefaults())
      if (db && db->GetPose(name)) return true;
    return false;
  };
  const nlohmann::json& lines = doc["lines"];
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string where = path + ": lines[" + std::to_string(i) + "]";
    if (!lines[i].is_object()) {
      errors.push_back(where + ": not a line object; the line is left out");
      // Leaving a line out moves the later ones up: if lines[1] is dropped, the document's
      // lines[2] becomes lines[1] of the dialog. Indices in messages are those of the document.
      continue;
    }
    LineDoc in;
    if (SerialResult r = FromJson(lines[i].dump(), in, where); !r) {
      const SerialError& e = r.error();
      // With a field named, the message reads like "<path>: lines[2].effect: ...", where 2 is the
      // third line; without one the field part is simply missing.
      errors.push_back(where + (e.field.empty() ? "" : "." + e.field) + ": " + e.message + "; the line is left out");
      continue;
    }
    DialogLine line;
    line.showDialogPanel = in.showDialogPanel;
    line.clearText = in.clearText;
    line.character = in.character;
    line.text = in.text;
    line.actorIndex = in.actorIndex;
    // Here k counts the document's entries, so a message still points at the right one after
    // earlier actions were dropped. The line itself stays even if all its poses are unknown.
    for (size_t k = 0; k < in.actorActions.size(); ++k) {
      const ActorAction& a = in.actorActions[k];
      if (!knownPose(a.actionName))
        errors.push_back(where + ".actorActions[" + std::to_string(k) + "]: unknown pose \"" + a.actionName +
                         "\"; the pose change is left out");
      else
        line.actorActions.push_back(a);
    }
    // An empty name leaves the sound null, which plays nothing.
    if (!in.sound.empty()) line.sound = ClipLibrary::Get(in.sound);
    line.effect = in.effect;
    line.nextLineTrigger = in.nextLineTrigger;
    line.nextLineDelay = in.nextLineDelay;
    dialog->lines.push_back(std::move(line));
  }
  return dialog;
}

std::shared_ptr<Dialog> Dialog::Find(std::string_view name) {
  static std::map<std::string, std::shared_ptr<Dialog>, std::less<>> cache;
  const std::string path = FolderPath() + "/" + std::string(name) + ".json";
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  std::shared_ptr<Dialog> dialog;
  // Refuses an empty name, a leading slash and two dots anywhere, so "a..b" fails as well as
  // "../a". A name such as "intro/first" passes and is read from a subfolder.
  if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/') {
    Log::Error("Dialog \"" + std::string(name) + "\": not a document name of " + FolderPath());
  } else {
    std::vector<std::string> errors;
    dialog = Load(path, errors);
    for (const std::string& e : errors) Log::Error(e);
  }
  // Null results are kept too, so a missing or broken document logs its errors once, and a later
  // correction on disk is not seen until the program restarts.
  cache.emplace(path, dialog);
  return dialog;
}

}  // namespace fp
