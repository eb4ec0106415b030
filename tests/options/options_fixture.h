#pragma once
// An options canvas for tests: the three tab canvases, one widget (with its UI control) for every
// option id unless told to leave some out, a resolution widget, and two mixers with the exposed
// volume parameters. Each test runs in a loaded scene with a fresh preferences store.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/dynamic_resolution.h"
#include "core/options.h"
#include "engine/audio/audio_mixer.h"
#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "player/keel_input.h"
#include "support/engine_fixture.h"

namespace fp::test {

class OptionsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ClearPrefs();
    Options::isIngameHook = [] { return false; };
    SceneManager::SetBuildList({{"menu", [](Scene&) {}}, {"other", [](Scene&) {}}});
    SceneManager::LoadScene(0);
    Step();
  }
  void TearDown() override {
    EngineTest::TearDown();
    ClearPrefs();
  }
  // The stored preferences are the player's data, not run state: each test starts and ends with none.
  static void ClearPrefs() {
    PlayerPrefs::Reload();
    PlayerPrefs::DeleteAll();
  }

  static GameObject* UiObject(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  static Canvas* TabCanvas(const std::string& name, GameObject* parent) {
    GameObject* go = UiObject(name, parent);
    go->AddComponent<GraphicRaycaster>();
    return go->AddComponent<Canvas>();
  }

  struct Screen_ {
    Ref<GameObject> root;
    Ref<Options> options;
    std::map<OptionToggle::Id, Ref<Toggle>> toggleControls;
    std::map<OptionSlider::Id, Ref<Slider>> sliderControls;
    std::map<OptionDropdown::Id, Ref<Dropdown>> dropdownControls;
    Ref<Dropdown> resolutionControl;
    std::shared_ptr<AudioMixer> sfx, music;
  };

  // Builds and starts an options canvas. The widgets load in the frame after creation.
  Screen_ BuildScreen(std::set<OptionToggle::Id> skipToggles = {}) {
    Screen_ s;
    GameObject* root = UiObject("OptionsCanvas", nullptr);
    root->SetActive(false);
    root->AddComponent<GraphicRaycaster>();
    root->AddComponent<Canvas>();
    Canvas* game = TabCanvas("Game", root);
    Canvas* input = TabCanvas("Input", root);
    Canvas* video = TabCanvas("Video", root);
    for (int i = 0; i < OptionToggle::ID_COUNT; ++i) {
      auto id = static_cast<OptionToggle::Id>(i);
      if (skipToggles.count(id)) continue;
      GameObject* w = UiObject(std::string(OptionToggle::IdName(id)), game->gameObject());
      w->AddComponent<OptionToggle>(id);
      s.toggleControls[id] = UiObject("Toggle", w)->AddComponent<Toggle>();
    }
    for (int i = 0; i < OptionSlider::ID_COUNT; ++i) {
      auto id = static_cast<OptionSlider::Id>(i);
      GameObject* w = UiObject(std::string(OptionSlider::IdName(id)), input->gameObject());
      w->AddComponent<OptionSlider>(id);
      Slider* sl = UiObject("Slider", w)->AddComponent<Slider>();
      sl->SetMaxValue(100.0f);
      s.sliderControls[id] = sl;
    }
    for (int i = 0; i < OptionDropdown::ID_COUNT; ++i) {
      auto id = static_cast<OptionDropdown::Id>(i);
      GameObject* w = UiObject(std::string(OptionDropdown::IdName(id)), video->gameObject());
      w->AddComponent<OptionDropdown>(id);
      Dropdown* d = UiObject("Dropdown", w)->AddComponent<Dropdown>();
      d->AddOptions(std::vector<std::string>{"0", "1", "2", "3", "4", "5"});
      s.dropdownControls[id] = d;
    }
    GameObject* res = UiObject("Resolution", video->gameObject());
    res->AddComponent<OptionResolution>();
    s.resolutionControl = UiObject("Dropdown", res)->AddComponent<Dropdown>();

    s.sfx = AudioMixer::Create("sfx");
    s.music = AudioMixer::Create("music");
    for (const char* p : {"volume", "SoundVolume", "Exvolume", "CombatCloseVolume", "Priority1Volume",
                          "CombatFarVolume", "Priority2Volume", "ImportantVolume"})
      s.sfx->ExposeParameter(p, s.sfx->master(), AudioMixerParameterTarget::Value);
    s.music->ExposeParameter("volume", s.music->master(), AudioMixerParameterTarget::Value);

    Options* o = root->AddComponent<Options>();
    o->gameOptions = game;
    o->inputOptions = input;
    o->videoOptions = video;
    o->audioMixer = s.sfx;
    o->musicAudioMixer = s.music;
    root->SetActive(true);  // creation runs here, with the fields set
    Step();                 // the widgets start and load
    s.root = root;
    s.options = o;
    return s;
  }

  static float MixerValue(const std::shared_ptr<AudioMixer>& m, const char* name) {
    float v = 12345.0f;
    m->GetFloat(name, v);
    return v;
  }
};

}  // namespace fp::test
