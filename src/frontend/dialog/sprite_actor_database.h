#pragma once
// A portrait database: named poses, each a base picture with mouth and eye overlay frames and the
// speaker's typing blip. Databases are documents in content/portraits/<name>.json whose pictures
// are PNG files beside them; the game's default databases are those the game manager names.
// Pose names are matched without regard to case.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/ui/ui_types.h"

namespace fp {

class SpriteActorDatabase : public std::enable_shared_from_this<SpriteActorDatabase> {
 public:
  struct PoseOverlay {
    std::string name;
    std::shared_ptr<Sprite> sprite;
  };

  struct Pose {
    std::string name;
    std::string defaultDisplayName = "???";
    bool firstTalkFrameIsIdle = false;
    std::shared_ptr<Sprite> baseSprite;
    std::vector<std::shared_ptr<Sprite>> talkOverlaySprites;
    // Frame 0 the open eyes, frames 1 and up the blink.
    std::vector<std::shared_ptr<Sprite>> blinkOverlaySprites;
    std::vector<PoseOverlay> overlays;
    std::shared_ptr<AudioClip> blipSound;
    // Run time.
    int lastTalkFrameIndex = -1;
    SpriteActorDatabase* sourceDatabase = nullptr;
    int lowercaseNameHash = 0;

    bool HasTalkFrames() const { return !talkOverlaySprites.empty(); }
    bool HasBlinkFrames() const { return !blinkOverlaySprites.empty(); }
    // A mouth frame that differs from the one shown last (frame 0 is skipped when it is the idle
    // mouth); none without talk frames.
    std::shared_ptr<Sprite> GetRandomTalkFrame();
  };

  using List = std::vector<std::shared_ptr<SpriteActorDatabase>>;

  // The document's name ("default" for content/portraits/default.json).
  std::string name;
  int sourceTextureMaxHeight = 2048;
  std::vector<Pose> poses;
  bool runtimeDataInitialized = false;

  // Once per database: every pose learns its database and the hash of its lower-cased name.
  void InitializeRuntimeData();
  // The first pose of that name, without regard to case; none for an empty name.
  Pose* GetPose(std::string_view poseName);
  Pose* DefaultPose() { return poses.empty() ? nullptr : &poses[0]; }

  static Pose* GetDefaultSpriteFromDatabase(const List& databases);
  // The named pose from the given databases, else from the game's defaults, else a default pose.
  static Pose* GetSpritePoseFromDatabase(const List& databases, std::string_view poseName);
  static Pose* GetSpritePoseFromDefaultDatabase(std::string_view poseName);
  static Pose* GetSpritePose(std::string_view poseName) { return GetSpritePoseFromDefaultDatabase(poseName); }

  static int NameHash(std::string_view poseName);

  // The game's default databases: the game manager's (none without a game manager).
  static const List& GameDefaults();
  // Stands in for the game manager's defaults (tests); Reset goes back to the game manager's and
  // forgets the documents read so far.
  static void SetGameDefaults(List databases);
  static void ResetGameDefaults();
  // A database document by name, read once and kept; none (with the fault logged) when it fails.
  static std::shared_ptr<SpriteActorDatabase> Find(std::string_view databaseName);

  // Reads a database document. A pose without a name or an unreadable picture is reported in
  // `errors` (file and fault) and skipped or left without that picture; a document that cannot be
  // read or holds no pose gives none.
  static std::shared_ptr<SpriteActorDatabase> Load(const std::string& path, std::vector<std::string>& errors);
  static std::string FolderPath();
};

}  // namespace fp
