/*
 * Reads portrait databases from JSON documents and finds poses in them by name. Find turns a
 * database name into a path, lets Load build the poses with their pictures and sounds, and keeps
 * the result for later calls. Pose lookups go through the caller's databases, then the game's
 * defaults, and end at a default pose. The override list and the databases found by name live in
 * one shared state, which ResetGameDefaults empties.
 */
#include "frontend/dialog/sprite_actor_database.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <map>

#include "core/game_manager.h"
#include "engine/audio/clip_library.h"
#include "engine/io/file.h"
#include "engine/math/random.h"
#include "engine/render/texture.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"
#include "engine/serial/json_serializer.h"

namespace fp {
namespace {

// Only ASCII letters are changed, so the bytes of a multi-byte UTF-8 character stay intact.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The document's form of a database.
struct OverlayDoc {
  std::string name;
  std::string sprite;
  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("sprite", sprite);
  }
};

struct PoseDoc {
  std::string name;
  std::string defaultDisplayName = "???";
  bool firstTalkFrameIsIdle = false;
  std::string baseSprite;
  std::vector<std::string> talkOverlaySprites;
  std::vector<std::string> blinkOverlaySprites;
  std::vector<OverlayDoc> overlays;
  std::string blipSound;
  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("defaultDisplayName", defaultDisplayName);
    v("firstTalkFrameIsIdle", firstTalkFrameIsIdle);
    v("baseSprite", baseSprite);
    v("talkOverlaySprites", talkOverlaySprites);
    v("blinkOverlaySprites", blinkOverlaySprites);
    v("overlays", overlays);
    v("blipSound", blipSound);
  }
};

struct DatabaseDoc {
  int sourceTextureMaxHeight = 2048;
  std::vector<PoseDoc> poses;
  template <class V>
  void Reflect(V& v) {
    v("sourceTextureMaxHeight", sourceTextureMaxHeight);
    v("poses", poses);
  }
};

// Pictures of one document, each file read once.
class SpriteReader {
 public:
  SpriteReader(std::string folder, std::string path, std::vector<std::string>& errors)
      : folder_(std::move(folder)), path_(std::move(path)), errors_(errors) {}
  // An empty file name means no picture and is not an error. Other failures add a message naming
  // the document and the field, and return null, so loading can go on and gather further errors.
  std::shared_ptr<Sprite> Read(const std::string& file, const std::string& field) {
    if (file.empty()) return nullptr;
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    const std::string full = folder_ + "/" + file;
    if (file.find("..") != std::string::npos || file.front() == '/') {
      errors_.push_back(path_ + ": " + field + ": the picture \"" + file + "\" lies outside the portraits folder");
    } else if (!File::Exists(full)) {
      errors_.push_back(path_ + ": " + field + ": the picture \"" + file + "\" is missing");
    } else {
      auto texture = Texture2D::Create(1, 1);
      texture->SetName(file);
      if (texture->LoadImage(File::ReadAllBytes(full))) {
        sprite = Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
        sprite->name = file;
      } else {
        errors_.push_back(path_ + ": " + field + ": the picture \"" + file + "\" is not a readable image");
      }
    }
    // A failure is stored as null too, so a bad picture used by several fields is reported once,
    // under the first of them.
    cache_[file] = sprite;
    return sprite;
  }

 private:
  std::string folder_, path_;
  std::vector<std::string>& errors_;
  std::map<std::string, std::shared_ptr<Sprite>> cache_;
};

// The flag is kept apart from the list so that an empty list can be set on purpose and still
// replace the game manager's. The transparent comparison lets byName be searched with a
// string_view without building a string.
struct Defaults {
  bool overridden = false;
  SpriteActorDatabase::List list;
  std::map<std::string, std::shared_ptr<SpriteActorDatabase>, std::less<>> byName;
};

// The state is built on the first call, so it does not depend on the order in which static objects
// of different sources are initialised.
Defaults& State() {
  static Defaults d;
  return d;
}

}  // namespace

// Picks a talk frame and avoids showing the last one twice running where another is available. A
// lone frame is returned as it is, even when it counts as the idle one.
std::shared_ptr<Sprite> SpriteActorDatabase::Pose::GetRandomTalkFrame() {
  const int n = static_cast<int>(talkOverlaySprites.size());
  if (n == 0) return nullptr;
  if (n == 1) return talkOverlaySprites[0];
  int index = Random::Range(firstTalkFrameIsIdle ? 1 : 0, n);
  // A repeat moves on to the next frame, passing over an idle frame 0. With four frames and 3
  // drawn again, (3 + 1) % 4 gives 0, which becomes 1 if frame 0 is idle. With two frames, one of
  // them idle, frame 1 simply repeats.
  if (index == lastTalkFrameIndex) {
    index = (index + 1) % n;
    if (firstTalkFrameIsIdle && index == 0) index = 1;
  }
  if (index < 0 || index >= n) {
    Log::Error("Pose \"" + name + "\": no talk frame " + std::to_string(index));
    return nullptr;
  }
  lastTalkFrameIndex = index;
  return talkOverlaySprites[static_cast<size_t>(index)];
}

// The value of std::hash may differ between library builds, so it serves for comparison within a
// run and must not be saved.
int SpriteActorDatabase::NameHash(std::string_view poseName) {
  return static_cast<int>(std::hash<std::string>{}(Lower(poseName)));
}

// The hashes are computed once, so poses must be filled in and named before the first lookup; a
// later addition or renaming is not picked up. Each pose also gets a plain pointer back to this
// database, which holds only while the database stays where it is.
void SpriteActorDatabase::InitializeRuntimeData() {
  if (runtimeDataInitialized) return;
  runtimeDataInitialized = true;
  for (Pose& p : poses) {
    p.sourceDatabase = this;
    p.lowercaseNameHash = NameHash(p.name);
  }
}

SpriteActorDatabase::Pose* SpriteActorDatabase::GetPose(std::string_view poseName) {
  if (poseName.empty()) return nullptr;
  InitializeRuntimeData();
  const int hash = NameHash(poseName);
  // The first match in list order wins, so a later pose whose name differs only in case is not
  // reached.
  for (Pose& p : poses)
    if (p.lowercaseNameHash == hash) return &p;
  return nullptr;
}

SpriteActorDatabase::Pose* SpriteActorDatabase::GetDefaultSpriteFromDatabase(const List& databases) {
  // A list that is not empty decides alone: if its first entry is null the result is null, without
  // a look at the game's defaults.
  if (!databases.empty()) return databases[0] ? databases[0]->DefaultPose() : nullptr;
  const List& defaults = GameDefaults();
  if (defaults.empty() || !defaults[0]) return nullptr;
  return defaults[0]->DefaultPose();
}

// An unknown or empty name still yields the default pose, so a caller cannot tell from the result
// whether the name was found. Null comes back only when there is no default pose either.
SpriteActorDatabase::Pose* SpriteActorDatabase::GetSpritePoseFromDatabase(const List& databases, std::string_view poseName) {
  for (const auto& db : databases)
    if (db)
      if (Pose* p = db->GetPose(poseName)) return p;
  for (const auto& db : GameDefaults())
    if (db)
      if (Pose* p = db->GetPose(poseName)) return p;
  return GetDefaultSpriteFromDatabase(databases);
}

SpriteActorDatabase::Pose* SpriteActorDatabase::GetSpritePoseFromDefaultDatabase(std::string_view poseName) {
  return GetSpritePoseFromDatabase(GameDefaults(), poseName);
}

std::string SpriteActorDatabase::FolderPath() { return Application::dataPath() + "/portraits"; }

// A list set by SetGameDefaults comes before the game manager's. The static empty list gives the
// returned reference something lasting to refer to when there is no manager.
const SpriteActorDatabase::List& SpriteActorDatabase::GameDefaults() {
  Defaults& d = State();
  if (d.overridden) return d.list;
  if (GameManager* gm = GameManager::instance.get()) return gm->defaultSpriteActorDatabases;
  static const List none;
  return none;
}

void SpriteActorDatabase::SetGameDefaults(List databases) {
  Defaults& d = State();
  d.overridden = true;
  d.list = std::move(databases);
  for (const auto& db : d.list)
    if (db) db->InitializeRuntimeData();
}

void SpriteActorDatabase::ResetGameDefaults() {
  Defaults& d = State();
  d.overridden = false;
  d.list.clear();
  // Forgetting the named databases makes the next Find read its document again. Databases still
  // held through a shared pointer elsewhere live on.
  d.byName.clear();
}

// A failed name is remembered as null, so its errors are logged once and not at each lookup, and a
// document corrected meanwhile is not noticed until ResetGameDefaults.
std::shared_ptr<SpriteActorDatabase> SpriteActorDatabase::Find(std::string_view databaseName) {
  Defaults& d = State();
  auto it = d.byName.find(databaseName);
  if (it != d.byName.end()) return it->second;
  std::shared_ptr<SpriteActorDatabase> db;
  // The name becomes part of a path, so separators and \"..\" are refused to keep the document
  // directly inside the portraits folder.
  if (databaseName.empty() || databaseName.find('/') != std::string_view::npos || databaseName.find("..") != std::string_view::npos) {
    Log::Error("Portrait database \"" + std::string(databaseName) + "\": not a document name of " + FolderPath());
  } else {
    std::vector<std::string> errors;
    db = Load(FolderPath() + "/" + std::string(databaseName) + ".json", errors);
    for (const std::string& e : errors) Log::Error(e);
    if (db) db->name = std::string(databaseName);
  }
  d.byName.emplace(std::string(databaseName), db);
  return db;
}

// Messages are added to errors even when a database is returned, so a list that is not empty does
// not mean failure. Null is returned only if the document cannot be read or no named pose remains.
std::shared_ptr<SpriteActorDatabase> SpriteActorDatabase::Load(const std::string& path, std::vector<std::string>& errors) {
  DatabaseDoc doc;
  if (SerialResult r = ReadJsonFile(path, doc); !r) {
    errors.push_back(r.message());
    return nullptr;
  }
  // Pictures are looked up beside the document: \"a/b/c.json\" gives \"a/b\", and a path without a
  // slash gives an empty folder, read as \".\".
  const std::string folder = path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/'));
  SpriteReader sprites(folder.empty() ? "." : folder, path, errors);
  auto db = std::make_shared<SpriteActorDatabase>();
  db->sourceTextureMaxHeight = doc.sourceTextureMaxHeight > 0 ? doc.sourceTextureMaxHeight : 2048;
  for (size_t i = 0; i < doc.poses.size(); ++i) {
    const PoseDoc& in = doc.poses[i];
    const std::string field = "poses[" + std::to_string(i) + "]";
    if (in.name.empty()) {
      errors.push_back(path + ": " + field + ": a pose without a name is left out");
      continue;
    }
    Pose p;
    p.name = in.name;
    p.defaultDisplayName = in.defaultDisplayName;
    p.baseSprite = sprites.Read(in.baseSprite, field + ".baseSprite");
    // Frames that cannot be read are dropped and the rest close up, so an index here may differ
    // from the one in the document.
    for (size_t k = 0; k < in.talkOverlaySprites.size(); ++k)
      if (auto s = sprites.Read(in.talkOverlaySprites[k], field + ".talkOverlaySprites[" + std::to_string(k) + "]"))
        p.talkOverlaySprites.push_back(s);
    for (size_t k = 0; k < in.blinkOverlaySprites.size(); ++k)
      if (auto s = sprites.Read(in.blinkOverlaySprites[k], field + ".blinkOverlaySprites[" + std::to_string(k) + "]"))
        p.blinkOverlaySprites.push_back(s);
    // Unlike the frames above, an overlay keeps its entry when its picture fails, with a null
    // sprite under its name.
    for (size_t k = 0; k < in.overlays.size(); ++k)
      p.overlays.push_back({in.overlays[k].name, sprites.Read(in.overlays[k].sprite, field + ".overlays[" + std::to_string(k) + "]")});
    // An idle first frame needs a frame to rest on.
    p.firstTalkFrameIsIdle = in.firstTalkFrameIsIdle && !p.talkOverlaySprites.empty();
    if (!in.blipSound.empty()) p.blipSound = ClipLibrary::Get(in.blipSound);
    db->poses.push_back(std::move(p));
  }
  if (db->poses.empty()) {
    errors.push_back(path + ": the database holds no pose");
    return nullptr;
  }
  return db;
}

namespace {
// The run's reset drops the game's default portrait databases (the game manager sets them again).
const bool kSpriteActorDatabaseReset = RunReset::Add("SpriteActorDatabase", [] {
  // Until a new list is set, GameDefaults answers from the game manager again.
  SpriteActorDatabase::ResetGameDefaults();
});
}  // namespace

}  // namespace fp
