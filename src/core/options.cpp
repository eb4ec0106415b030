/*
 * Gathers the option widgets below its own object, answers queries for their values and pushes
 * those values into audio, input, video, terrain and weather. Awake fills the id maps, and the
 * static getters read the widgets through the single instance, falling back to the built-in
 * defaults. Save stores all widgets, applies screen and quality changes and then calls Apply.
 * Apply(true) also collects the weather objects and adjusts the terrains, which Apply(false)
 * leaves out.
 */
#include "core/options.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/game_manager.h"
#include "engine/audio/audio_mixer.h"
#include "engine/io/file.h"
#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "engine/render/terrain.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/run_reset.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "player/keel_input.h"
#include "player/keel_input_binder.h"

namespace fp {
namespace {

// The mixer parameters that follow the sound-effect volume while its slider moves.
constexpr const char* REALTIME_SFX_PARAMETERS[] = {"SoundVolume",    "Exvolume",        "CombatCloseVolume",
                                                   "Priority1Volume", "CombatFarVolume", "Priority2Volume",
                                                   "ImportantVolume"};

// Reaches the objects through the root objects of each scene and skips a null scene. The walk
// hands out const pointers; the cast lets fn change the object, as Apply does with terrains.
template <class Fn> void ForEachSceneObject(Fn&& fn) {
  for (int i = 0; i < SceneManager::sceneCount(); ++i) {
    Scene* s = SceneManager::GetSceneAt(i);
    if (!s) continue;
    for (GameObject* root : s->GetRootGameObjects()) {
      root->VisitDepthFirst([&](const GameObject* g) {
        fn(const_cast<GameObject*>(g));
        return false;
      });
    }
  }
}

template <class Map, class Widget>
void FillIdMap(Map& map, const std::vector<Ref<Widget>>& widgets, const char* kind) {
  map.clear();
  for (const Ref<Widget>& ref : widgets) {
    Widget* w = ref.get();
    if (!w) continue;
    // emplace leaves an existing entry alone, which is why the first widget with an id wins.
    if (!map.emplace(w->id, ref).second)
      Log::Error(std::string("Options: two ") + kind + " widgets share the id " + std::string(Widget::IdName(w->id)) +
                 "; the first one is used");
  }
}

// The Ref is a parameter by value, so it lives in the coroutine's frame across the wait. It is
// resolved only afterwards, because the options may be destroyed before the frame ends.
Routine ApplyAtEndOfFrameRoutine(Ref<Options> self) {
  co_await Wait::EndOfFrame();
  if (Options* o = self.get()) o->Apply(true);
}

}  // namespace

// A hook, when set, replaces the game manager's answer altogether.
bool Options::IsIngame() { return isIngameHook ? isIngameHook() : GameManager::IsIngame(); }

void Options::ReportMissing(const std::string& what) {
  // insert reports whether the message is new, so each distinct one is logged once until Awake or
  // ResetStatics clears the set. Without this, a query made every frame, such as the mouse
  // sensitivity label's, would fill the log.
  if (missingReported_.insert(what).second) Log::Warning("Options: " + what);
}

// Returns the widget's live value, so a change is visible here before it is saved. An id with no
// map entry and an entry whose widget is gone end in the same report and default. GetSlider and
// GetDropdown work the same way.
bool Options::GetToggle(OptionToggle::Id id) {
  if (Options* o = instance.get()) {
    auto it = o->toggles.find(id);
    if (it != o->toggles.end())
      if (OptionToggle* w = it->second.get()) return w->value;
    ReportMissing("no widget for the toggle " + std::string(OptionToggle::IdName(id)) + "; its default is used");
  } else {
    ReportMissing("queried the toggle " + std::string(OptionToggle::IdName(id)) +
                  " before the options exist; its default is used");
  }
  return OptionToggle::DefaultFor(id);
}

float Options::GetSlider(OptionSlider::Id id) {
  if (Options* o = instance.get()) {
    auto it = o->sliders.find(id);
    if (it != o->sliders.end())
      if (OptionSlider* w = it->second.get()) return w->value;
    ReportMissing("no widget for the slider " + std::string(OptionSlider::IdName(id)) + "; its default is used");
  } else {
    ReportMissing("queried the slider " + std::string(OptionSlider::IdName(id)) +
                  " before the options exist; its default is used");
  }
  return OptionSlider::DefaultFor(id);
}

void Options::SetSlider(OptionSlider::Id id, float value) {
  if (Options* o = instance.get()) {
    auto it = o->sliders.find(id);
    if (it != o->sliders.end())
      if (OptionSlider* w = it->second.get()) {
        // Writes the field directly and not through OptionSlider::SetValue: the control does not
        // move, changed stays as it was and no volume is applied. The next Save stores the value.
        w->value = value;
        return;
      }
  }
  ReportMissing("no widget for the slider " + std::string(OptionSlider::IdName(id)) + "; the new value is dropped");
}

int Options::GetDropdown(OptionDropdown::Id id) {
  if (Options* o = instance.get()) {
    auto it = o->dropdowns.find(id);
    if (it != o->dropdowns.end())
      if (OptionDropdown* w = it->second.get()) return w->value;
    ReportMissing("no widget for the dropdown " + std::string(OptionDropdown::IdName(id)) + "; its default is used");
  } else {
    ReportMissing("queried the dropdown " + std::string(OptionDropdown::IdName(id)) +
                  " before the options exist; its default is used");
  }
  return OptionDropdown::DefaultFor(id);
}

float Options::GetScaledMouseSensitivity(OptionSlider::Id id) {
  float v = GetSlider(id);
  // Squaring gives finer steps at the low end: 0.5 becomes 0.25, 1 stays 1 and 2 becomes 4.
  return v * v;
}

bool Options::IsInitialized() { return static_cast<bool>(instance); }

void Options::Show() {
  if (Options* o = instance.get()) o->ShowScreen();
}

void Options::Hide() {
  if (Options* o = instance.get()) o->HideScreen();
}

bool Options::IsOpen() {
  Options* o = instance.get();
  Canvas* c = o ? o->canvas.get() : nullptr;
  return c && c->enabled();
}

void Options::SaveAndClose() {
  Options* o = instance.get();
  if (!o) return;
  o->Save();
  o->HideScreen();
}

void Options::Awake() {
  // A newer Options replaces the older one, whose whole object is destroyed. The object comparison
  // keeps this one from destroying itself when both components sit on the same object.
  if (Options* old = instance.get(); old && old != this) {
    if (old->gameObject() != gameObject()) Object::Destroy(old->gameObject());
  }
  SingletonComponent::Awake();
  missingReported_.clear();

  canvas = GetComponent<Canvas>();
  // The order defines the tab numbers, so OpenTab(0) shows gameOptions.
  tabCanvases = {gameOptions, inputOptions, videoOptions};
  for (const Ref<Canvas>& tab : tabCanvases)
    if (Canvas* c = tab.get()) c->gameObject()->SetActive(true);

  // Until the maps are filled, the getters return built-in defaults.
  GatherWidgets();
  StartKeyBindings();

  if (Text* t = botnamesText.get()) {
    const bool mac = Application::platform() == RuntimePlatform::OSXPlayer;
    t->SetText(t->text() + (mac ? "dunmarch.app/Contents/botnames.txt" : "dunmarch/dunmarch_Data/botnames.txt"));
  }
  HideScreen();
}

void Options::GatherWidgets() {
  dropdownWidgets.clear();
  toggleWidgets.clear();
  sliderWidgets.clear();
  for (OptionDropdown* w : GetComponentsInChildren<OptionDropdown>(true)) dropdownWidgets.emplace_back(w);
  for (OptionToggle* w : GetComponentsInChildren<OptionToggle>(true)) toggleWidgets.emplace_back(w);
  for (OptionSlider* w : GetComponentsInChildren<OptionSlider>(true)) sliderWidgets.emplace_back(w);
  resolutionWidget = GetComponentInChildren<OptionResolution>(true);
  binderWidgets.clear();
  for (KeelInputBinder* b : GetComponentsInChildren<KeelInputBinder>(true)) binderWidgets.emplace_back(b);
  FillIdMap(dropdowns, dropdownWidgets, "dropdown");
  FillIdMap(toggles, toggleWidgets, "toggle");
  FillIdMap(sliders, sliderWidgets, "slider");
}

void Options::StartKeyBindings() {
  // Bindings outlive this component: a later Options finds the input already initialised and
  // leaves them alone.
  if (KeelInput::IsInitialized()) return;
  KeelInput::Initialize();
  // Both branches below dereference the preset, so it must exist before the user's bindings are
  // read. It fills the gaps in loaded bindings, or supplies all of them when loading fails.
  if (!defaultInputPreset) defaultInputPreset = KeelInputPreset::AddDefault(gameObject());
  if (KeelInput::LoadUserKeybinds()) {
    KeelInput::ReplaceMissingBindsWithPreset(*defaultInputPreset);
    // A damaged file was moved aside while loading: write the repaired bindings in its place.
    if (!File::Exists(KeelInput::ConfigurationPath())) KeelInput::SaveConfiguration();
  } else {
    KeelInput::LoadPreset(*defaultInputPreset);
    KeelInput::SaveConfiguration();
  }
}

void Options::OnDestroy() {
  SingletonComponent::OnDestroy();
}

void Options::Update() {
  Canvas* c = canvas.get();
  if (!c || !c->enabled()) return;
  if (Text* t = applyFeedbackText.get()) t->SetEnabled(!feedbackAction.TrueDone());
}

void Options::ShowScreen() {
  SetCanvasEnabled(canvas.get(), true);
  OpenTab(0);
  // In game the listed controls are locked; Save likewise applies no screen or quality change
  // then.
  const bool ingame = IsIngame();
  if (Image* bg = background.get()) bg->SetEnabled(ingame);
  for (const Ref<Selectable>& s : disableIngameSelectables)
    if (Selectable* sel = s.get()) sel->SetInteractable(!ingame);
}

void Options::HideScreen() {
  SetCanvasEnabled(canvas.get(), false);
  for (const Ref<Canvas>& tab : tabCanvases) SetCanvasEnabled(tab.get(), false);
}

void Options::OpenTab(int tab) {
  for (int i = 0; i < TAB_COUNT; ++i) SetCanvasEnabled(tabCanvases[static_cast<size_t>(i)].get(), i == tab);
  for (const Ref<Button>& b : Cavensebuttons) {
    Button* button = b.get();
    if (!button) continue;
    if (Text* label = button->GetComponentInChildren<Text>(true)) label->SetColor(Color(1, 1, 1, 1));
    if (Image* img = button->image()) img->sprite = UnSelectBg;
  }
  // A number outside the tabs, such as -1, has by now hidden every tab and reset every button, and
  // selects none. The size check allows for fewer buttons than tabs.
  if (tab < 0 || tab >= TAB_COUNT || tab >= static_cast<int>(Cavensebuttons.size())) return;
  if (Button* chosen = Cavensebuttons[static_cast<size_t>(tab)].get()) {
    if (Text* label = chosen->GetComponentInChildren<Text>(true)) label->SetColor(Color(0, 0, 0, 1));
    if (Image* img = chosen->image()) img->sprite = SelectBg;
  }
}

void Options::SetCanvasEnabled(Canvas* c, bool enabled) {
  if (!c) return;
  c->SetEnabled(enabled);
  auto it = raycasters.find(c->GetInstanceID());
  // Looks the raycaster up again when the canvas is new or the cached reference no longer
  // resolves. A canvas that has none is therefore looked up on each call.
  if (it == raycasters.end() || !it->second)
    it = raycasters.insert_or_assign(c->GetInstanceID(), Ref<GraphicRaycaster>(c->GetComponent<GraphicRaycaster>())).first;
  if (GraphicRaycaster* r = it->second.get()) r->SetEnabled(enabled);
}

void Options::Save() {
  KeelInput::SaveConfiguration();

  // The changed marks must be read before the widgets are saved, because each widget's Save clears
  // its own.
  bool applyScreen = false;
  bool applyQuality = false;
  if (!IsIngame()) {
    auto fs = toggles.find(OptionToggle::Id::FullScreen);
    if (fs != toggles.end() && fs->second && fs->second->changed) applyScreen = true;
    if (OptionResolution* r = resolutionWidget.get(); r && r->changed) applyScreen = true;
    auto q = dropdowns.find(OptionDropdown::Id::Quality);
    if (q != dropdowns.end() && q->second && q->second->changed) applyQuality = true;
  }

  for (const Ref<OptionDropdown>& w : dropdownWidgets)
    if (OptionDropdown* d = w.get()) d->Save();
  for (const Ref<OptionToggle>& w : toggleWidgets)
    if (OptionToggle* t = w.get()) t->Save();
  for (const Ref<OptionSlider>& w : sliderWidgets)
    if (OptionSlider* s = w.get()) s->Save();
  if (OptionResolution* r = resolutionWidget.get()) r->Save();
  PlayerPrefs::Save();

  // A change of either size or full screen comes here, since OptionResolution::Apply sets both
  // together. It reads the full-screen state from the live toggle.
  if (applyScreen)
    if (OptionResolution* r = resolutionWidget.get()) r->Apply();
  if (applyQuality) {
    Log::Info("Applying quality change");
    QualitySettings::SetQualityLevel(GetDropdown(OptionDropdown::Id::Quality), true);
  }
  // Not fresh: the terrains already carry their adjustments and must not be scaled again.
  Apply(false);

  if (IsIngame()) {
    HideScreen();
  } else {
    if (openMainMenuPageHook) openMainMenuPageHook(1);
    feedbackAction.Start();
  }
}

float Options::SliderToDecibels(float x) { return -(std::pow(80.0f, 1.0f - x) - 1.0f); }

void Options::Apply(bool fresh) {
  if (audioMixer) audioMixer->SetFloat("volume", SliderToDecibels(GetSlider(OptionSlider::Id::SfxVolume)));
  if (musicAudioMixer)
    musicAudioMixer->SetFloat("volume", SliderToDecibels(GetSlider(OptionSlider::Id::MusicVolume)));

  maxDrawDistance = GetDropdown(OptionDropdown::Id::DrawDistance) == 0 ? DRAW_DISTANCE_REDUCED : DRAW_DISTANCE_FULL;
  // Limits the value to the range 0 to 0.99, so a slider at 1 gives 0.99.
  KeelInput::AXIS_BUTTON_DEADZONE = std::clamp(GetSlider(OptionSlider::Id::JoystickDeadzone), 0.0f, 0.99f);
  // The renderer has no post-processing image effects, so there is nothing to remove here.

  if (loadAiDifficultyHook) {
    // A failure in the hook is logged and goes no further, so the remaining options are still
    // applied.
    try {
      loadAiDifficultyHook(GetDropdown(OptionDropdown::Id::Difficulty));
    } catch (const std::exception& e) {
      Log::Exception(e, "Options: loading the AI difficulty");
    }
  }

  // The list is kept between calls, so that Apply(false) can switch back on the objects an earlier
  // call switched off.
  if (fresh) {
    weatherObjects.clear();
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Weather")) weatherObjects.emplace_back(g);
  }
  const bool weather = GetToggle(OptionToggle::Id::WeatherEffects);
  for (const Ref<GameObject>& w : weatherObjects)
    if (GameObject* g = w.get()) g->SetActive(weather);

  KeelInput::SetJoystickBindingEnabled(GetToggle(OptionToggle::Id::AllowJoystickBinds));
  if (updateMuzzleFlashIntensityHook) updateMuzzleFlashIntensityHook();

  // These steps scale what the terrain already holds, so they must run once for each loaded
  // terrain. Run twice, a density of 1 at setting 2 would go to 0.6 and then 0.36.
  if (fresh) {
    const int t = GetDropdown(OptionDropdown::Id::TerrainQuality);
    const int v = GetDropdown(OptionDropdown::Id::VegetationDensity);
    const int d = GetDropdown(OptionDropdown::Id::VegetationDrawDistance);
    ForEachSceneObject([&](GameObject* g) {
      for (Terrain* terrain : g->GetComponents<Terrain>()) {
        // The inner maximum sets a floor before scaling: an error of 5 becomes 20 at setting 1 and
        // 60 at setting 0. Other settings leave it unchanged.
        if (t == 1) terrain->heightmapPixelError = 2.0f * std::max(terrain->heightmapPixelError, 10.0f);
        else if (t == 0) terrain->heightmapPixelError = 3.0f * std::max(terrain->heightmapPixelError, 20.0f);
        if (v == 2) {
          terrain->detailObjectDensity *= 0.6f;
        } else if (v == 1) {
          terrain->detailObjectDensity *= 0.1f;
        } else if (v == 0) {
          terrain->detailObjectDensity = 0.0f;
          terrain->detailObjectDistance = 0.0f;
        }
        // Comes after the density step, which may have set the distance to 0; scaling then keeps
        // it at 0. Settings other than 0 and 1 change nothing.
        if (d == 1) terrain->detailObjectDistance *= 0.5f;
        else if (d == 0) terrain->detailObjectDistance *= 0.15f;
      }
    });
  }

  if (GameManager* gm = GameManager::instance.get()) {
    gm->OnOptionsApplied(Screen::height());
  }
}

void Options::ApplyAtEndOfFrame() { StartRoutine(ApplyAtEndOfFrameRoutine(Ref<Options>(this))); }

// OptionSlider::SetValue calls this for each change of a volume slider, so it touches only the
// mixers and leaves the rest to Apply. Both volumes are set, whichever slider moved.
void Options::RealtimeApply() {
  const float sfx = SliderToDecibels(GetSlider(OptionSlider::Id::SfxVolume));
  if (audioMixer)
    for (const char* p : REALTIME_SFX_PARAMETERS) audioMixer->SetFloat(p, sfx);
  if (musicAudioMixer)
    musicAudioMixer->SetFloat("volume", SliderToDecibels(GetSlider(OptionSlider::Id::MusicVolume)));
}

void Options::LoadInputPreset(int index) {
  // Entry 0 stands for no preset, so entry n uses inputPresets[n - 1]: entry 2 loads the preset at
  // index 1.
  if (index <= 0) return;
  if (index - 1 < static_cast<int>(inputPresets.size()) && inputPresets[static_cast<size_t>(index - 1)]) {
    KeelInput::LoadPreset(*inputPresets[static_cast<size_t>(index - 1)]);
  } else {
    Log::Error("Options: there is no input preset for entry " + std::to_string(index));
  }
  // The binder labels show the bindings, so they are refreshed after a preset has replaced them.
  for (const Ref<KeelInputBinder>& w : binderWidgets)
    if (KeelInputBinder* b = w.get()) b->UpdateLabels();
  if (Dropdown* d = inputPresetDropdown.get()) d->SetValueWithoutNotify(0);
}

void Options::OnDeadzoneValueChanged() {
  if (Slider* s = deadzoneSlider.get()) KeelInput::AXIS_BUTTON_DEADZONE = s->value();
}

void Options::Menu() {
  GameManager::ReturnToMenu();
  HideScreen();
}

namespace {
// The run's reset drops the options' hooks.
const bool kOptionsReset = RunReset::Add("Options", [] { Options::ResetStatics(); });
}  // namespace

// With the hooks empty, IsIngame asks the game manager again and the other hook calls are skipped.
// The instance and its widgets are not touched.
void Options::ResetStatics() {
  isIngameHook = nullptr;
  openMainMenuPageHook = nullptr;
  loadAiDifficultyHook = nullptr;
  updateMuzzleFlashIntensityHook = nullptr;
  missingReported_.clear();
}

}  // namespace fp
