/*
 * Drives the options canvas as a player and the game would, by moving controls, saving, applying
 * and querying, and compares the outcome with the preferences store, mixers, quality level, screen
 * and key bindings. Values go from the store into the widgets when these load, from a moved
 * control into its widget at once, and back to the store on Save; Apply pushes widget values to
 * the systems that use them. Stored values are therefore written before BuildScreen, which runs
 * the loading frame. Options and KeelInput hold static state, so the order of building, resetting
 * and destroying matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/file.h"
#include "engine/render/terrain.h"
#include "engine/runtime/log.h"
#include "core/options_page.h"
#include "engine/ui/text.h"
#include "options_fixture.h"
#include "player/keel_input_binder.h"

namespace fp::test {
namespace {

using TId = OptionToggle::Id;
using SId = OptionSlider::Id;
using DId = OptionDropdown::Id;

// Loops over the id counts, so an option added to an enum is covered without editing the test. The
// query and the control are checked separately, since a widget could load its value and leave the
// control showing another.
TEST_F(OptionsTest, EmptyStoreLoadsEveryTemplateDefaultAndShowsItOnTheControls) {
  auto s = BuildScreen();
  for (int i = 0; i < OptionToggle::ID_COUNT; ++i) {
    auto id = static_cast<TId>(i);
    EXPECT_EQ(Options::GetToggle(id), OptionToggle::DefaultFor(id)) << OptionToggle::IdName(id);
    EXPECT_EQ(s.toggleControls[id]->isOn(), OptionToggle::DefaultFor(id)) << OptionToggle::IdName(id);
  }
  for (int i = 0; i < OptionSlider::ID_COUNT; ++i) {
    auto id = static_cast<SId>(i);
    EXPECT_FLOAT_EQ(Options::GetSlider(id), OptionSlider::DefaultFor(id)) << OptionSlider::IdName(id);
    EXPECT_FLOAT_EQ(s.sliderControls[id]->value(), OptionSlider::DefaultFor(id)) << OptionSlider::IdName(id);
  }
  for (int i = 0; i < OptionDropdown::ID_COUNT; ++i) {
    auto id = static_cast<DId>(i);
    EXPECT_EQ(Options::GetDropdown(id), OptionDropdown::DefaultFor(id)) << OptionDropdown::IdName(id);
    EXPECT_EQ(s.dropdownControls[id]->value(), OptionDropdown::DefaultFor(id)) << OptionDropdown::IdName(id);
  }
  // Nothing is stored until a save.
  EXPECT_FALSE(PlayerPrefs::HasKey("t_Hitmarkers"));
}

TEST_F(OptionsTest, StoredValuesLoadFromTheirKeys) {
  PlayerPrefs::SetInt("t_AutoReload", 0);
  PlayerPrefs::SetInt("t_BoxMen", 1);
  PlayerPrefs::SetInt("t_Hitmarkers", 2);  // only 1 counts as on, whatever the default
  PlayerPrefs::SetFloat("s_MouseSensitivity", 0.7f);
  PlayerPrefs::SetInt("d_Difficulty", 1);
  auto s = BuildScreen();
  EXPECT_FALSE(Options::GetToggle(TId::AutoReload));
  EXPECT_TRUE(Options::GetToggle(TId::BoxMen));
  // Guards the next check: Hitmarkers is on by default, so reading it as off shows that the stored
  // 2 was used and not replaced by the default.
  ASSERT_TRUE(OptionToggle::DefaultFor(TId::Hitmarkers));
  EXPECT_FALSE(Options::GetToggle(TId::Hitmarkers));
  EXPECT_FALSE(s.toggleControls[TId::Hitmarkers]->isOn());
  EXPECT_FLOAT_EQ(Options::GetSlider(SId::MouseSensitivity), 0.7f);
  EXPECT_NEAR(Options::GetScaledMouseSensitivity(SId::MouseSensitivity), 0.49f, 1e-6f);
  EXPECT_EQ(Options::GetDropdown(DId::Difficulty), Options::DIFFICULTY_EASY);
}

TEST_F(OptionsTest, ControlsChangeValuesAndSaveWritesEveryKeyThenReloads) {
  auto s = BuildScreen();
  s.toggleControls[TId::Hitmarkers]->SetIsOn(false);
  s.sliderControls[SId::Fov]->SetValue(75.0f);
  s.dropdownControls[DId::BotNames]->SetValue(3);
  EXPECT_FALSE(Options::GetToggle(TId::Hitmarkers));
  EXPECT_FLOAT_EQ(Options::GetSlider(SId::Fov), 75.0f);
  EXPECT_EQ(Options::GetDropdown(DId::BotNames), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("t_Hitmarkers"));  // the store changes only on save

  s.options->Save();
  // The -1 is the fallback for a missing key, which tells a stored 0 from no entry. KillIndicator
  // was not touched, so finding it as 1 shows that Save writes unchanged options too.
  EXPECT_EQ(PlayerPrefs::GetInt("t_Hitmarkers", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("t_KillIndicator", -1), 1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("s_Fov"), 75.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("d_BotNames", -1), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("d_ResolutionX"), 1280);
  EXPECT_EQ(PlayerPrefs::GetInt("d_ResolutionY"), 720);
  for (auto& w : s.options->toggleWidgets) EXPECT_FALSE(w->changed);

  // The store reaches the file: a fresh read of it gives the same values to a new screen.
  PlayerPrefs::Reload();
  // Destruction is finished by the following Step, so the old canvas is gone before the new one is
  // built and the values below have to come from the store.
  Object::Destroy(s.root.get());
  Step();
  auto again = BuildScreen();
  EXPECT_FALSE(Options::GetToggle(TId::Hitmarkers));
  EXPECT_FLOAT_EQ(Options::GetSlider(SId::Fov), 75.0f);
  EXPECT_EQ(Options::GetDropdown(DId::BotNames), 3);
}

TEST_F(OptionsTest, SliderToDecibels) {
  struct Case {
    float x, dB;
  };
  for (Case c : {Case{1.0f, 0.0f}, Case{0.0f, -79.0f}, Case{0.5f, -7.944f}, Case{0.25f, -25.75f}})
    EXPECT_NEAR(Options::SliderToDecibels(c.x), c.dB, 0.01f) << c.x;
}

TEST_F(OptionsTest, ApplySetsVolumesDrawDistanceAndClampedDeadzone) {
  auto s = BuildScreen();
  s.sliderControls[SId::SfxVolume]->SetValue(0.5f);
  // The static setter goes past the control, which makes it possible to hold a deadzone above the
  // limit; Apply has to bring 1.5 down to 0.99.
  Options::SetSlider(SId::JoystickDeadzone, 1.5f);
  s.dropdownControls[DId::DrawDistance]->SetValue(0);
  s.options->Apply(false);
  EXPECT_NEAR(MixerValue(s.sfx, "volume"), -7.944f, 0.01f);
  EXPECT_NEAR(MixerValue(s.music, "volume"), Options::SliderToDecibels(0.5f), 1e-4f);
  EXPECT_FLOAT_EQ(Options::maxDrawDistance, Options::DRAW_DISTANCE_REDUCED);
  EXPECT_FLOAT_EQ(KeelInput::AXIS_BUTTON_DEADZONE, 0.99f);
  s.dropdownControls[DId::DrawDistance]->SetValue(1);
  s.options->Apply(false);
  EXPECT_FLOAT_EQ(Options::maxDrawDistance, Options::DRAW_DISTANCE_FULL);
}

TEST_F(OptionsTest, MovingAVolumeSliderAppliesEverySoundParameterAtOnce) {
  auto s = BuildScreen();
  // No Apply follows: the control's own change has to reach the mixer, and a value of 0 must put
  // each listed parameter at the -79 dB floor.
  s.sliderControls[SId::SfxVolume]->SetValue(0.0f);
  for (const char* p : {"SoundVolume", "Exvolume", "CombatCloseVolume", "Priority1Volume", "CombatFarVolume",
                        "Priority2Volume", "ImportantVolume"})
    EXPECT_NEAR(MixerValue(s.sfx, p), -79.0f, 1e-3f) << p;
}

TEST_F(OptionsTest, MusicPairFollowsTheSliderValue) {
  PlayerPrefs::SetFloat("s_MusicVolume", 0.0f);
  GameObject* root = UiObject("root", nullptr);
  GameObject* on = UiObject("MusicOn", root);
  GameObject* off = UiObject("MusicOff", root);
  auto* w = root->AddComponent<OptionSlider>(SId::MusicVolume);
  // Both references are set before the Step that loads the widget, because loading the stored 0
  // already switches the pair.
  w->MusicOn = on;
  w->MusicOff = off;
  Step();
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  // Each handler is named after the object that is clicked, not after the result: clicking
  // MusicOff sets the value to 1 and shows MusicOn, and clicking MusicOn sets it back to 0.
  w->OnClickMusicOff();
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  EXPECT_FLOAT_EQ(w->value, 1.0f);
  w->OnClickMusicOn();
  EXPECT_FLOAT_EQ(w->value, 0.0f);
  EXPECT_FALSE(on->activeSelf());
}

TEST_F(OptionsTest, ResolutionEntriesListTheDisplaySizesAndSelectTheStoredOne) {
  PlayerPrefs::SetInt("d_ResolutionX", 1920);
  PlayerPrefs::SetInt("d_ResolutionY", 1080);
  auto s = BuildScreen();
  const auto& sizes = Screen::resolutions();
  Dropdown* d = s.resolutionControl.get();
  ASSERT_EQ(d->options().size(), sizes.size());
  // The entries must keep the order of Screen::resolutions(), because a size is chosen by its
  // index in the dropdown.
  for (size_t i = 0; i < sizes.size(); ++i)
    EXPECT_EQ(d->options()[i].text, std::to_string(sizes[i].width) + " x " + std::to_string(sizes[i].height));
  EXPECT_EQ(d->options()[static_cast<size_t>(d->value())].text, "1920 x 1080");
}

TEST_F(OptionsTest, UnofferedStoredResolutionIsAppendedAndSelected) {
  PlayerPrefs::SetInt("d_ResolutionX", 1234);
  PlayerPrefs::SetInt("d_ResolutionY", 567);
  auto s = BuildScreen();
  Dropdown* d = s.resolutionControl.get();
  // The extra entry goes last, so the indices of the sizes the display offers do not shift: with n
  // offered sizes the stored one gets index n.
  ASSERT_EQ(d->options().size(), Screen::resolutions().size() + 1);
  EXPECT_EQ(d->options().back().text, "1234 x 567");
  EXPECT_EQ(d->value(), static_cast<int>(d->options().size()) - 1);
  EXPECT_EQ(s.options->resolutionWidget->Selected(), std::make_pair(1234, 567));
}

TEST_F(OptionsTest, SaveOutsideAMatchAppliesQualityAndScreen) {
  auto s = BuildScreen();
  int page = -1;
  Options::openMainMenuPageHook = [&](int p) { page = p; };
  LogCapture log;
  // Going through the controls marks the widgets as changed, and Save relies on those flags to
  // decide whether quality and screen size need applying.
  s.dropdownControls[DId::Quality]->SetValue(4);
  s.resolutionControl->SetValue(6);  // 1920 x 1080
  s.toggleControls[TId::FullScreen]->SetIsOn(true);
  s.options->Save();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
  EXPECT_TRUE(QualitySettings::lastChangeWasExpensive());
  EXPECT_TRUE(log.Contains("Applying quality change"));
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_EQ(page, 1);
  EXPECT_FALSE(s.options->feedbackAction.TrueDone());
}

TEST_F(OptionsTest, SaveInAMatchStoresButDefersQualityAndScreenChanges) {
  auto s = BuildScreen();
  // Switched after BuildScreen, so the canvas is created as if outside a match and the steps from
  // Show onwards run as if inside one.
  Options::isIngameHook = [] { return true; };
  Options::Show();
  ASSERT_TRUE(Options::IsOpen());
  LogCapture log;
  s.dropdownControls[DId::Quality]->SetValue(5);
  s.resolutionControl->SetValue(6);
  s.options->Save();
  // From here the store and the live state differ: the store holds level 5 and a width of 1920,
  // while the game keeps its default level and a 1280 wide screen.
  EXPECT_EQ(PlayerPrefs::GetInt("d_Quality"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("d_ResolutionX"), 1920);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::DEFAULT_LEVEL);
  EXPECT_FALSE(log.Contains("Applying quality change"));
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_FALSE(Options::IsOpen());  // a save in a match closes the screen

  // The changed flags are cleared by that save, so a later save outside the match applies only
  // what changed since.
  Options::isIngameHook = [] { return false; };
  s.options->Save();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::DEFAULT_LEVEL);
  EXPECT_EQ(Screen::width(), 1280);
}

TEST_F(OptionsTest, ShowOpensTheFirstTabAndHideClosesEverything) {
  auto s = BuildScreen();
  Options* o = s.options.get();
  EXPECT_FALSE(Options::IsOpen());  // hidden after creation
  Options::Show();
  EXPECT_TRUE(Options::IsOpen());
  // A tab is shown by enabling its canvas, not by activating its object, and the raycaster is
  // switched as well, so that a hidden tab takes no pointer hits.
  EXPECT_TRUE(o->tabCanvases[0]->enabled());
  EXPECT_FALSE(o->tabCanvases[1]->enabled());
  EXPECT_TRUE(o->canvas->GetComponent<GraphicRaycaster>()->enabled());
  o->OpenTab(2);
  EXPECT_FALSE(o->tabCanvases[0]->enabled());
  EXPECT_TRUE(o->tabCanvases[2]->enabled());
  EXPECT_TRUE(o->tabCanvases[2]->GetComponent<GraphicRaycaster>()->enabled());
  Options::Hide();
  EXPECT_FALSE(Options::IsOpen());
  for (auto& tab : o->tabCanvases) EXPECT_FALSE(tab->enabled());
  EXPECT_FALSE(o->canvas->GetComponent<GraphicRaycaster>()->enabled());
}

// A preset object binding each listed action to one positive key.
KeelInputPreset* KeyPreset(const std::string& name, std::vector<std::pair<KeelInput::KeyBinds, KeyCode>> binds) {
  auto* p = GameObject::Create(name)->AddComponent<KeelInputPreset>();
  for (auto [action, key] : binds) {
    KeelInput::Axis a;
    a.BindPositiveKeyCode(key);
    // The two lists are parallel: the key at index i belongs to the axis at index i, so both must
    // grow together.
    p->dictionaryKeys.push_back(action);
    p->dictionaryValues.push_back(a);
  }
  return p;
}

using KB = KeelInput::KeyBinds;

TEST_F(OptionsTest, InputPresetEntryZeroChangesNothingAndOthersLoadTheirPreset) {
  auto s = BuildScreen();
  Options* o = s.options.get();
  // Entry 0 keeps the current bindings, so entry n loads inputPresets[n - 1]: entry 1 is the lefty
  // preset at index 0.
  o->inputPresets = {Ref<KeelInputPreset>(KeyPreset("lefty", {{KB::Fire, KeyCode::Mouse1}}))};
  KeelInput::LoadPreset(*KeyPreset("mine", {{KB::Fire, KeyCode::Mouse2}, {KB::Jump, KeyCode::J}}));
  o->LoadInputPreset(0);
  EXPECT_EQ(KeelInput::GetInput(KB::Fire).posKeyCode, KeyCode::Mouse2);
  o->LoadInputPreset(1);
  EXPECT_EQ(KeelInput::GetInput(KB::Fire).posKeyCode, KeyCode::Mouse1);
  EXPECT_EQ(KeelInput::GetInput(KB::Jump).posKeyCode, KeyCode::J);  // not in the preset: kept
}

TEST_F(OptionsTest, ChoosingAPresetRefreshesTheRebindingLabels) {
  Options* o = OptionsPage::Build();
  Step(2);
  KeelInputBinder* fire = nullptr;
  for (const Ref<KeelInputBinder>& b : o->binderWidgets)
    if (b && b->input == KB::Fire) fire = b.get();
  ASSERT_NE(fire, nullptr);
  ASSERT_NE(fire->positiveLabel, nullptr);
  o->inputPresets = {Ref<KeelInputPreset>(KeyPreset("lefty", {{KB::Fire, KeyCode::Mouse1}}))};
  // There is no Step between this call and the label check, so loading the preset has to refresh
  // the binder widgets itself.
  o->LoadInputPreset(1);
  EXPECT_EQ(fire->positiveLabel->text(), "Mouse1");
}

TEST_F(OptionsTest, FirstStartWritesTheBindingsFileFromTheDefaultPreset) {
  GameObject* root = UiObject("OptionsCanvas", nullptr);
  // The object stays inactive until the preset field is set, because activating it runs the
  // creation code that loads the preset and writes the file. That is also why the file can be
  // checked without a Step.
  root->SetActive(false);
  root->AddComponent<Canvas>();
  Options* o = root->AddComponent<Options>();
  o->defaultInputPreset = KeyPreset("default", {{KB::Fire, KeyCode::Mouse0}});
  root->SetActive(true);
  ASSERT_TRUE(File::Exists(KeelInput::ConfigurationPath()));
  bool ok = false;
  KeelInput saved = KeelInput::Deserialize(KeelInput::ConfigurationPath(), ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(saved.inputAxisArray[static_cast<size_t>(KB::Fire)].posKeyCode, KeyCode::Mouse0);

  // A later start reads the user's file and only fills what is missing from the default preset.
  KeelInput::Reset();
  KeelInput::Initialize();
  KeelInput::LoadPreset(*KeyPreset("user", {{KB::Fire, KeyCode::Mouse2}}));
  KeelInput::SaveConfiguration();
  KeelInput::Reset();
  GameObject* root2 = UiObject("OptionsCanvas2", nullptr);
  root2->SetActive(false);
  root2->AddComponent<Canvas>();
  Options* o2 = root2->AddComponent<Options>();
  o2->defaultInputPreset = KeyPreset("default", {{KB::Fire, KeyCode::Mouse0}, {KB::Jump, KeyCode::Space}});
  root2->SetActive(true);
  // Fire is in both the file and the preset, and the file's Mouse2 wins over Mouse0. Jump is bound
  // only in the preset, so Space is filled in.
  EXPECT_EQ(KeelInput::GetInput(KB::Fire).posKeyCode, KeyCode::Mouse2);
  EXPECT_EQ(KeelInput::GetInput(KB::Jump).posKeyCode, KeyCode::Space);
}

TEST_F(OptionsTest, WithoutADefaultPresetTheBuiltInBindingsAreLoadedAndSaved) {
  // The fixture leaves defaultInputPreset unset, which sends start-up down the built-in path. One
  // key and one engine axis are sampled, as they are bound through different fields.
  auto s = BuildScreen();
  EXPECT_EQ(KeelInput::GetInput(KB::Vertical).posKeyCode, KeyCode::W);
  EXPECT_EQ(KeelInput::GetInput(KB::AimX).engineAxis, "Mouse X");
  EXPECT_TRUE(File::Exists(KeelInput::ConfigurationPath()));
}

TEST_F(OptionsTest, TheNewestOptionsInstanceWinsAndTheOldObjectIsDestroyed) {
  auto first = BuildScreen();
  auto second = BuildScreen();
  Step();
  // A Ref tests false once its object is destroyed. The second canvas took over the static
  // instance, and the first one's whole root object went with its component.
  EXPECT_FALSE(first.root);
  EXPECT_EQ(Options::instance.get(), second.options.get());
  EXPECT_TRUE(Options::IsInitialized());
  Object::Destroy(second.root.get());
  Step();
  EXPECT_FALSE(Options::IsInitialized());
}

TEST_F(OptionsTest, QueryForAnIdWithoutAWidgetAnswersTheDefaultAndLogsOnce) {
  auto s = BuildScreen({TId::AutoReload});
  LogCapture log;
  // Gameplay code may ask on each shot, so the default is answered thirty times but the warning
  // for this id is logged once.
  for (int shot = 0; shot < 30; ++shot) EXPECT_EQ(Options::GetToggle(TId::AutoReload), OptionToggle::DefaultFor(TId::AutoReload));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AutoReload"));
  EXPECT_TRUE(Options::GetToggle(TId::Hitmarkers));  // the others are unaffected
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// BuildScreen is not called, so there is no instance to ask. Three queries name two ids, Quality
// twice and Fov once, which makes two warnings.
TEST_F(OptionsTest, QueriesBeforeTheOptionsExistAnswerDefaults) {
  LogCapture log;
  EXPECT_FALSE(Options::IsInitialized());
  EXPECT_EQ(Options::GetDropdown(DId::Quality), OptionDropdown::DefaultFor(DId::Quality));
  EXPECT_FLOAT_EQ(Options::GetSlider(SId::Fov), OptionSlider::DefaultFor(SId::Fov));
  EXPECT_EQ(Options::GetDropdown(DId::Quality), OptionDropdown::DefaultFor(DId::Quality));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(OptionsTest, DuplicateWidgetIdIsReportedAndTheFirstIsUsed) {
  GameObject* root = UiObject("OptionsCanvas", nullptr);
  root->SetActive(false);
  root->AddComponent<Canvas>();
  auto* a = UiObject("a", root)->AddComponent<OptionToggle>(TId::BoxMen);
  UiObject("b", root)->AddComponent<OptionToggle>(TId::BoxMen);
  root->AddComponent<Options>();
  // The capture starts before activation because the duplicate is found while Options is being
  // created. Object a was added under the root first, so its widget is the one kept in the map.
  LogCapture log;
  root->SetActive(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "BoxMen"));
  EXPECT_EQ(Options::instance->toggles.at(TId::BoxMen).get(), a);
}

TEST_F(OptionsTest, WeatherObjectsFollowTheOptionAndSkipDestroyedOnes) {
  GameObject* rain = GameObject::Create("rain");
  rain->SetTag("Weather");
  GameObject* fog = GameObject::Create("fog");
  fog->SetTag("Weather");
  auto s = BuildScreen();
  s.options->Apply(true);
  EXPECT_TRUE(rain->activeSelf());
  s.toggleControls[TId::WeatherEffects]->SetIsOn(false);
  // The remembered list was filled while fog existed, so the next Apply meets a dead entry and
  // must pass over it and still switch rain.
  Object::Destroy(fog);
  Step();
  s.options->Apply(false);  // the remembered objects are switched even though they are now inactive
  EXPECT_FALSE(rain->activeSelf());
  s.toggleControls[TId::WeatherEffects]->SetIsOn(true);
  s.options->Apply(false);
  EXPECT_TRUE(rain->activeSelf());
}

TEST_F(OptionsTest, TerrainReductionsApplyOnFreshApplyOnly) {
  struct Case {
    int t, v, d;
    float pixelError, density, distance;
  };
  // Start values: pixel error 5, density 1, distance 80.
  const Case cases[] = {
      {1, 3, 2, 20.0f, 1.0f, 80.0f},   // the maxima: only the pixel error changes
      {0, 2, 1, 60.0f, 0.6f, 40.0f},
      {1, 1, 0, 20.0f, 0.1f, 12.0f},
      {5, 0, 2, 5.0f, 0.0f, 0.0f},     // other terrain values leave the pixel error
  };
  // In the second row, density entry 2 scales 1 to 0.6 and distance entry 1 halves 80 to 40. In
  // the last row density 0 also sets the distance to 0, although distance entry 2 alone would keep
  // 80. Each pass makes a new terrain, so reductions do not add up.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " " << c.v << " " << c.d);
    auto s = BuildScreen();
    Terrain* terrain = GameObject::Create("terrain")->AddComponent<Terrain>();
    s.options->dropdowns[DId::TerrainQuality]->value = c.t;
    s.options->dropdowns[DId::VegetationDensity]->value = c.v;
    s.options->dropdowns[DId::VegetationDrawDistance]->value = c.d;
    // A plain Apply must leave the terrain as it is; the change is requested by ApplyAtEndOfFrame
    // and carried out in the Step after it.
    s.options->Apply(false);
    EXPECT_FLOAT_EQ(terrain->heightmapPixelError, 5.0f);
    EXPECT_FLOAT_EQ(terrain->detailObjectDensity, 1.0f);
    s.options->ApplyAtEndOfFrame();
    Step();
    EXPECT_FLOAT_EQ(terrain->heightmapPixelError, c.pixelError);
    EXPECT_FLOAT_EQ(terrain->detailObjectDensity, c.density);
    EXPECT_FLOAT_EQ(terrain->detailObjectDistance, c.distance);
    Object::Destroy(terrain->gameObject());
    Step();
  }
}

TEST_F(OptionsTest, ApplyReachesTheDifficultyMuzzleFlashAndJoystickSeams) {
  auto s = BuildScreen();
  int difficulty = -1, flashes = 0;
  // The hooks are set after BuildScreen, so calls made during start-up are not counted and the
  // single Apply below accounts for the one flash update.
  Options::loadAiDifficultyHook = [&](int d) { difficulty = d; };
  Options::updateMuzzleFlashIntensityHook = [&] { ++flashes; };
  s.dropdownControls[DId::Difficulty]->SetValue(1);
  s.toggleControls[TId::AllowJoystickBinds]->SetIsOn(true);
  EXPECT_TRUE(KeelInput::instance->allowJoystickBinding);  // switched at once by the toggle
  // Turned off without touching the option, so Apply has to switch it on again from the toggle's
  // value.
  KeelInput::SetJoystickBindingEnabled(false);
  s.options->Apply(false);
  EXPECT_EQ(difficulty, 1);
  EXPECT_EQ(flashes, 1);
  EXPECT_TRUE(KeelInput::instance->allowJoystickBinding);
}

}  // namespace
}  // namespace fp::test
