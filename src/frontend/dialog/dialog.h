#pragma once
// A dialog: its portrait databases and its lines, each with a speaker, a text, pose changes, a
// sound, a screen effect and a rule for when the next line comes. Dialogs are documents in
// content/dialogs/<name>.json; a broken line or an unknown pose is reported with the file and the
// fault and left out, and the rest of the dialog plays.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/object/reflect.h"
#include "frontend/dialog/sprite_actor_database.h"

namespace fp {

class Dialog {
 public:
  struct ActorAction {
    int actorIndex = 0;
    std::string actionName;
    template <class V>
    void Reflect(V& v) {
      v("actorIndex", actorIndex);
      v("actionName", actionName);
    }
  };

  struct DialogLine {
    enum class Effect { None = 0, Flash = 1, FadeIn = 2, FadeOut = 3 };
    enum class NextLineTrigger { PlayerInput = 0, Automatic = 1, AnimationTriggered = 2 };
    bool showDialogPanel = true;
    bool clearText = true;
    std::string character;
    // The two characters backslash and n stand for a line break.
    std::string text;
    int actorIndex = 0;
    std::vector<ActorAction> actorActions;
    std::shared_ptr<AudioClip> sound;
    Effect effect = Effect::None;
    NextLineTrigger nextLineTrigger = NextLineTrigger::PlayerInput;
    float nextLineDelay = 0.0f;
  };

  // The document it was read from.
  std::string path;
  SpriteActorDatabase::List spriteDatabases;
  std::vector<DialogLine> lines;

  static std::string FolderPath();
  // Reads a dialog document. Faults are added to `errors` with the file; none when the document
  // cannot be read at all.
  static std::shared_ptr<Dialog> Load(const std::string& path, std::vector<std::string>& errors);
  // content/dialogs/<name>.json read once and kept; faults are logged.
  static std::shared_ptr<Dialog> Find(std::string_view name);
};

FP_REFLECT_ENUM(Dialog::DialogLine::Effect, None, Flash, FadeIn, FadeOut)
FP_REFLECT_ENUM(Dialog::DialogLine::NextLineTrigger, PlayerInput, Automatic, AnimationTriggered)

}  // namespace fp
