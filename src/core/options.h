#pragma once
// The options screen: the component on the options canvas. It gathers the option widgets below
// it, answers the game-wide queries for their values by id, shows and hides the screen, saves the
// widgets to the preferences store and applies the settings to the running game (mixer volumes,
// draw distance, joystick dead zone, AI difficulty, weather objects, joystick binding, terrain
// detail, the frame-rate limit). The newest options component replaces any earlier one.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "core/game_state.h"
#include "core/option_dropdown.h"
#include "core/option_resolution.h"
#include "core/option_slider.h"
#include "core/option_toggle.h"
#include "core/timed_action.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/runtime/std_function.h"

namespace fp {

class AudioMixer;
class Button;
class Canvas;
class Dropdown;
class GameObject;
class GraphicRaycaster;
class Image;
class Selectable;
class Slider;
struct Sprite;
class Text;
class KeelInputPreset;
class KeelInputBinder;

class Options : public SingletonComponent<Options, SingletonRule::LastWins> {
 public:
  static constexpr float DRAW_DISTANCE_REDUCED = 2000.0f;
  static constexpr float DRAW_DISTANCE_FULL = 4000.0f;
  static constexpr int DIFFICULTY_HARD = 0;
  static constexpr int DIFFICULTY_EASY = 1;
  static constexpr int TERRAIN_MAX_QUALITY = 1;
  static constexpr int VEGETATION_DENSITY_MAX_QUALITY = 3;
  static constexpr int VEGETATION_DISTANCE_MAX_QUALITY = 2;
  static constexpr int TAB_COUNT = 3;

  // Far plane for the player's cameras, in metres.
  static inline float& maxDrawDistance = GameState::Get().maxDrawDistance;

  // Seams to the parts of the game the options reach; each falls back to a safe default while
  // unset. "Is a match running" defaults to the game manager's answer.
  static inline std::function<bool()> isIngameHook;
  static inline std::function<void(int page)> openMainMenuPageHook;
  static inline std::function<void(int difficulty)> loadAiDifficultyHook;
  static inline std::function<void()> updateMuzzleFlashIntensityHook;
  // Back to a new run's state: no hooks, no missing widget reported yet (the run's reset).
  static void ResetStatics();
  static bool IsIngame();

  // ---- Fields set on the options canvas ----
  Ref<Canvas> gameOptions, inputOptions, videoOptions;
  Ref<Image> background;
  std::shared_ptr<AudioMixer> audioMixer, musicAudioMixer, musicStingAudioMixer;
  Ref<Slider> deadzoneSlider;
  Ref<Text> applyFeedbackText;
  Ref<KeelInputPreset> defaultInputPreset;  // the built-in defaults when unset
  std::vector<Ref<KeelInputPreset>> inputPresets;
  Ref<Dropdown> inputPresetDropdown;
  std::vector<Ref<Selectable>> disableIngameSelectables;
  Ref<Text> botnamesText;
  std::vector<Ref<Button>> Cavensebuttons = std::vector<Ref<Button>>(TAB_COUNT);
  std::shared_ptr<Sprite> SelectBg, UnSelectBg;

  // ---- Gathered at creation ----
  Ref<Canvas> canvas;
  std::array<Ref<Canvas>, TAB_COUNT> tabCanvases;
  std::vector<Ref<OptionDropdown>> dropdownWidgets;
  std::vector<Ref<OptionToggle>> toggleWidgets;
  std::vector<Ref<OptionSlider>> sliderWidgets;
  Ref<OptionResolution> resolutionWidget;
  std::vector<Ref<KeelInputBinder>> binderWidgets;  // the rebinding widgets
  std::map<OptionDropdown::Id, Ref<OptionDropdown>> dropdowns;
  std::map<OptionToggle::Id, Ref<OptionToggle>> toggles;
  std::map<OptionSlider::Id, Ref<OptionSlider>> sliders;
  TimedAction feedbackAction{3.0f};
  std::vector<Ref<GameObject>> weatherObjects;

  template <class V>
  void Reflect(V& v) {
    v("gameOptions", gameOptions);
    v("inputOptions", inputOptions);
    v("videoOptions", videoOptions);
    v("background", background);
    v("deadzoneSlider", deadzoneSlider);
    v("applyFeedbackText", applyFeedbackText);
    v("defaultInputPreset", defaultInputPreset);
    v("inputPresets", inputPresets);
    v("inputPresetDropdown", inputPresetDropdown);
    v("disableIngameSelectables", disableIngameSelectables);
    v("botnamesText", botnamesText);
    v("Cavensebuttons", Cavensebuttons);
    v("weatherObjects", weatherObjects);
  }
  std::map<int, Ref<GraphicRaycaster>> raycasters;  // by the canvas's instance id

  // ---- Static queries (an id without a widget answers its default and is logged once) ----
  static bool GetToggle(OptionToggle::Id id);
  static float GetSlider(OptionSlider::Id id);
  static void SetSlider(OptionSlider::Id id, float value);
  static int GetDropdown(OptionDropdown::Id id);
  static float GetScaledMouseSensitivity(OptionSlider::Id id);
  static bool IsInitialized();
  static void Show();
  static void Hide();
  static bool IsOpen();
  static void SaveAndClose();

  // ---- Engine hooks ----
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // ---- Screen operations ----
  void OpenTab(int tab);
  void EnableCanvas(Canvas* c) { SetCanvasEnabled(c, true); }
  void DisableCanvas(Canvas* c) { SetCanvasEnabled(c, false); }
  void SetCanvasEnabled(Canvas* c, bool enabled);
  void Save();
  void Apply(bool fresh);
  void ApplyAtEndOfFrame();
  void RealtimeApply();
  static float SliderToDecibels(float x);
  void LoadInputPreset(int index);
  void OnDeadzoneValueChanged();
  void Menu();

 private:
  void GatherWidgets();
  void StartKeyBindings();
  void ShowScreen();
  void HideScreen();
  static void ReportMissing(const std::string& what);
  static inline std::set<std::string> missingReported_;
};

}  // namespace fp
