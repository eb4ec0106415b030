#pragma once
// The end-of-match screen: victory or defeat, the experience credit, the hand-over of the match
// end to the game manager, then play going on behind the graphics or the player's victory camera.
#include <memory>
#include <string>

#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/audio/audio_clip.h"
#include "engine/object/reflect.h"

namespace fp {

class AudioSource;
class Canvas;
class GameObject;
class Image;
class Routine;
class Text;

class VictoryUi : public SingletonComponent<VictoryUi, SingletonRule::LastWins> {
 public:
  // Ends the match for `winner` once; `allowContinue` lets play go on behind the graphics (never
  // in a campaign; otherwise with the never-ending battles option or for a spectator).
  static void EndGame(int winner, bool allowContinue);
  static bool GameHasEnded();
  // The graphics fade in fully (after the victory camera's pan), or only peek in (play goes on).
  void FadeInVictoryGraphics();
  void PeekVictoryGraphics();

  // Creation: the instance, the canvas, the container hidden.
  void Awake() override;
  // The line's width follows its timer.
  void Update() override;

  Ref<Text> levelText, nextLevelText;
  Ref<Image> expSlider;
  Ref<GameObject> VectoryImage, DefeatImage;
  Ref<GameObject> victoryContainer;
  Ref<Image> victoryBackground, victoryLine;
  Ref<Text> victoryText, newVictoryText;
  Ref<AudioSource> audio;
  std::shared_ptr<AudioClip> victoryClip, defeatClip;
  bool gameEnded = false;
  TimedAction lineTimer{4.0f};
  Ref<Canvas> canvas;
  // Whether the last end let play go on (read by the program and tests).
  bool playContinues = false;
  // The last winner shown (-1 before any end).
  int winner = -1;

  template <class V>
  void Reflect(V& v) {
    v("levelText", levelText);
    v("nextLevelText", nextLevelText);
    v("expSlider", expSlider);
    v("VectoryImage", VectoryImage);
    v("DefeatImage", DefeatImage);
    v("victoryContainer", victoryContainer);
    v("victoryBackground", victoryBackground);
    v("victoryLine", victoryLine);
    v("victoryText", victoryText);
    v("newVictoryText", newVictoryText);
    v("audio", audio);
    ReflectProperty(v, "victoryClip", clipNames_[0], [this](const std::string& n) { victoryClip = LoadClip(clipNames_[0] = n); });
    ReflectProperty(v, "defeatClip", clipNames_[1], [this](const std::string& n) { defeatClip = LoadClip(clipNames_[1] = n); });
    v("canvas", canvas);
  }

 private:
  // The sound files the two clips were named by (kept as given, also when a file is missing).
  std::string clipNames_[2];
  static std::shared_ptr<AudioClip> LoadClip(const std::string& name);
  void ShowGraphics(float backgroundAlpha);
  Routine FadeInText();
};

}  // namespace fp
