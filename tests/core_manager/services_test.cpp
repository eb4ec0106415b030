// The game manager's queries and services: where the game stands, pause, team names, language,
// coins, the match defaults, audio routing and the echo pool.
#include <gtest/gtest.h>

#include "core/color_scheme.h"
#include "engine/audio/audio_clip.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/screen.h"
#include "core/options.h"
#include "engine/runtime/application.h"
#include "match_fixture.h"
#include "engine/input/input.h"
#include "player/keel_input.h"
#include "player/mouse_look.h"
#include "weapons/weapon.h"

namespace fp::test {
namespace {

using ServicesTest = MatchTest;

// Asks all four questions about each scene. NoPlay answers no to every one, and a custom level
// counts as in game as well as custom.
TEST_F(ServicesTest, WhereTheGameStandsBySceneNumberAndMarker) {
  struct Case {
    const char* scene;  // null: a scene made at run time (a custom level)
    bool ingame, menu, loading, custom;
  };
  const Case cases[] = {
      {"Menu", false, true, false, false}, {"map", true, false, false, false},
      {"NoPlay", false, false, false, false}, {nullptr, true, false, false, true},
      {"Loading", false, false, true, false},
  };
  for (const Case& c : cases) {
    if (c.scene) {
      SceneManager::LoadScene(c.scene);
      Step(1);
    } else {
      // This scene is created and activated without going through a scene load.
      Scene* custom = SceneManager::CreateScene("custom.map");
      SceneManager::SetActiveScene(custom);
      // The row before was NoPlay, which left the marker flag set. No load resets it here, so it
      // is cleared by hand.
      manager->noGameplayScene = false;
    }
    // The scene pointer is null for the custom row, and a string must not be built from a null
    // pointer.
    std::string label = c.scene ? c.scene : "custom";
    EXPECT_EQ(GameManager::IsIngame(), c.ingame) << label;
    EXPECT_EQ(GameManager::IsInMainMenu(), c.menu) << label;
    EXPECT_EQ(GameManager::IsInLoadingScreen(), c.loading) << label;
    EXPECT_EQ(GameManager::IsInCustomLevel(), c.custom) << label;
  }
}

TEST_F(ServicesTest, PauseAndUnpauseLeaveTheFixedStepAtOneSixtieth) {
  // An unusual step length, so the value of 1/60 checked after unpausing cannot simply be left
  // over from before.
  Time::SetFixedDeltaTime(0.005f);
  GameManager::PauseGame();
  EXPECT_TRUE(GameManager::IsPaused());
  EXPECT_TRUE(MouseLook::paused);
  // Starts at a value the mixer should not return, so the 0 below must really have been read. The
  // same variable is read again after unpausing.
  float pitch = -1.0f;
  ASSERT_TRUE(effects->sfxMixer->GetFloat("pitch", pitch));
  EXPECT_EQ(pitch, 0.0f);

  GameManager::UnpauseGame();
  EXPECT_FALSE(GameManager::IsPaused());
  EXPECT_FALSE(MouseLook::paused);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  ASSERT_TRUE(effects->sfxMixer->GetFloat("pitch", pitch));
  EXPECT_EQ(pitch, 1.0f);
}

// Reads a button in its own Update, after the game manager's refresh of the same frame.
class JumpReader : public MonoBehaviour {
 public:
  // Counts frames and not presses: a button reported as down for two frames would give 2.
  int downFrames = 0;
  void Update() override { downFrames += KeelInput::GetButtonDown(KeelInput::KeyBinds::Jump) ? 1 : 0; }
};

TEST_F(ServicesTest, KeyBindingsAreRefreshedFirstEachFrameAndTheScopeModifierStopsTheWheel) {
  using KB = KeelInput::KeyBinds;
  KeelInput::Initialize();
  KeelInputPreset* preset = GameObject::Create("preset")->AddComponent<KeelInputPreset>();
  preset->SetDefaultBindings();
  KeelInput::LoadPreset(*preset);
  JumpReader* reader = GameObject::Create("reader")->AddComponent<JumpReader>();
  // One frame runs without any key, so the press below is a change from up to down.
  Step();
  InputSimulator::PressKey(KeyCode::Space);
  Step();
  EXPECT_EQ(reader->downFrames, 1);  // seen in the very frame of the press
  // Space is still held, but a held key must not count as a new press, so the counter stays at 1.
  Step();
  EXPECT_EQ(reader->downFrames, 1);

  // The key is held for two frames before the wheel moves, so the modifier is already known when
  // the scroll arrives.
  InputSimulator::PressKey(KeyCode::LeftAlt);  // scope modifier held: the wheel stops switching weapons
  Step(2);
  InputSimulator::Scroll({0.0f, 1.0f});
  Step();
  EXPECT_FALSE(KeelInput::GetButtonDown(KB::NextWeapon));
  InputSimulator::ReleaseKey(KeyCode::LeftAlt);
  Step();
  // The same scroll as before now switches weapons, which shows that only the modifier had blocked
  // it.
  InputSimulator::Scroll({0.0f, 1.0f});
  Step();
  EXPECT_TRUE(KeelInput::GetButtonDown(KB::NextWeapon));
  // Space was never released, so the simulated keys are cleared to keep them out of later tests.
  InputSimulator::Clear();
}

// The expected names are Chinese for blue team, red team and unknown team. Indexes just outside 0
// and 1 get the unknown name and do not read past the list.
TEST_F(ServicesTest, TeamNames) {
  EXPECT_EQ(manager->GetTeamName(0), "蓝队");
  EXPECT_EQ(manager->GetTeamName(1), "红队");
  EXPECT_EQ(manager->GetTeamName(-1), "未知队伍");
  EXPECT_EQ(manager->GetTeamName(2), "未知队伍");
  EXPECT_EQ(manager->GetRichTextColorTeamName(1), ColorScheme::RichTextColorTagOfTeam(1) + "红队</color>");
}

TEST_F(ServicesTest, SetTeamColorsReplacesTheSchemeAndSetsBloodColours) {
  GameManager::SetTeamColors(Color(0, 1, 0, 1), Color(1, 1, 0, 1));
  ASSERT_EQ(ColorScheme::teamColors.size(), 2u);
  EXPECT_EQ(ColorScheme::teamColors[0], Color(0, 1, 0, 1));
  EXPECT_EQ(ColorScheme::teamColors[1], Color(1, 1, 0, 1));
  // The blood colours are blue and yellow although green and yellow-green channels were not passed
  // for them: they do not copy the two arguments.
  EXPECT_EQ(DecalManager::bloodColors[0], Color(0, 0, 1, 1));
  EXPECT_EQ(DecalManager::bloodColors[1], Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1));
}

// Listeners are called before the stored language changes. The static still reads "cn" inside the
// listener while the argument is already "en", so a listener can compare the two. If the
// assignment came first, both would read "en".
TEST_F(ServicesTest, LanguageListenersSeeTheOldLanguageAndGetTheNewOne) {
  std::string seenStatic, seenArgument;
  GameManager::onLanguageChanged.AddListener([&](const std::string& code) {
    seenStatic = GameManager::gameLanguage;
    seenArgument = code;
  });
  GameManager::SetupLanguage("en");
  EXPECT_EQ(seenStatic, "cn");
  EXPECT_EQ(seenArgument, "en");
  EXPECT_EQ(GameManager::gameLanguage, "en");
}

// A negative amount takes coins away: 0 + 5 - 2 gives 3. The stored preference already holds that
// value, with no separate save step.
TEST_F(ServicesTest, CoinsAreStoredAtOnce) {
  EXPECT_EQ(GameManager::GetCoin(), 0);
  GameManager::AddCoin(5);
  GameManager::AddCoin(-2);
  EXPECT_EQ(GameManager::GetCoin(), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 3);
}

TEST_F(ServicesTest, UiScaleNeverDropsBelowOne) {
  // Both results fit the height divided by 1080: 720 would give about 0.67 and is raised to 1,
  // while 2160 gives exactly 2.
  GameManager::UpdateUiScale(720);
  EXPECT_EQ(GameManager::UI_SCALE, 1.0f);
  GameManager::UpdateUiScale(2160);
  EXPECT_EQ(GameManager::UI_SCALE, 2.0f);
}

// At start the scale comes from the screen's height, as after an options apply.
TEST_F(ServicesTest, UiScaleAtStartFollowsTheScreenHeight) {
  // Set before the first step, because the manager reads the height when it starts.
  Screen::SetResolution(3840, 2160, false);
  Step();  // the manager's start
  EXPECT_FLOAT_EQ(GameManager::UI_SCALE, 2.0f);
}

// The target is the screen's refresh rate clamped to 60..200: always outside a match, in a match
// only while the LimitFramerate option is on.
TEST_F(ServicesTest, TargetFramerateFollowsTheScreenAndTheLimitOption) {
  struct Case {
    int hz, target;
  };
  // 30 and 240 lie outside the range and are pulled to 60 and 200; 75 and 144 pass through
  // unchanged.
  for (Case c : {Case{30, 60}, Case{75, 75}, Case{144, 144}, Case{240, 200}}) {
    Screen::SetRefreshRate(c.hz);
    EXPECT_EQ(manager->GetTargetFramerate(), c.target) << c.hz;
    // The menu is loaded again for each rate, since the new target is applied with the scene and
    // not when the screen changes.
    SceneManager::LoadScene("Menu");
    Step();
    EXPECT_EQ(Application::targetFrameRate(), c.target) << c.hz;
  }
  OptionToggle* limit = Options::instance->toggles.at(OptionToggle::Id::LimitFramerate).get();
  ASSERT_NE(limit, nullptr);
  limit->SetValue(false);
  StartMap();
  // Minus one means no limit.
  EXPECT_EQ(Application::targetFrameRate(), -1);
  limit->SetValue(true);
  // Changing the toggle is followed by an explicit call to apply it. The result is 200 because the
  // screen still runs at the 240 Hz of the last case.
  manager->ApplyFramerateLimit();
  EXPECT_EQ(Application::targetFrameRate(), 200);
}

TEST_F(ServicesTest, ResetGameModeParametersWritesTheManagerDefaultsOnly) {
  // A reference to the live session parameters, so the reset below changes the same object that
  // the checks read.
  GameModeParameters& p = manager->session.gameModeParameters;
  p = GameModeParameters();
  // These fields start at the opposite of their defaults, so each one has to be written by the
  // reset to pass.
  p.noVehicles = p.nightMode = p.reverseMode = p.bloodExplosions = p.noTurrets = p.configFlags = true;
  p.playerHasAllWeapons = false;
  p.playerTeam = 1;
  p.useConquestRules = true;
  p.halloweenMode = true;
  p.loadedLevelEntry = 4;
  manager->ResetGameModeParameters();
  EXPECT_TRUE(p.playerHasAllWeapons);
  EXPECT_FALSE(p.noVehicles || p.nightMode || p.reverseMode || p.bloodExplosions || p.noTurrets || p.configFlags);
  EXPECT_EQ(p.playerTeam, 0);
  EXPECT_EQ(p.balance, 0.5f);
  EXPECT_EQ(p.gameLength, 2);
  EXPECT_EQ(p.respawnTime, 5);
  EXPECT_EQ(p.actorCount, 50);
  EXPECT_EQ(p.gameModePrefab.get(), modePrefab);
  // Never touched by the reset.
  EXPECT_TRUE(p.useConquestRules);
  EXPECT_TRUE(p.halloweenMode);
  EXPECT_EQ(p.loadedLevelEntry, 4);

  manager->testContentModMode = true;
  manager->ResetGameModeParameters();
  // While a content mod is being tested, the default is no actors at all instead of 50.
  EXPECT_EQ(p.actorCount, 0);
}

TEST_F(ServicesTest, OutputGroupByKind) {
  using K = GameManager::AudioMixer;
  AudioSource* s = GameObject::Create("Source")->AddComponent<AudioSource>();
  // Several kinds share a group: the sting uses the music group, and the vehicle interior kind
  // goes to the in-game group. The value 42 is not a listed kind and checks the fallback, which is
  // also the in-game group.
  const std::pair<K, std::shared_ptr<AudioMixerGroup>> cases[] = {
      {K::Master, effects->masterMixerGroup},
      {K::Ingame, effects->ingameMixerGroup},
      {K::Important, effects->importantMixerGroup},
      {K::FirstPerson, effects->fpMixerGroup},
      {K::PlayerVehicle, effects->playerVehicleMixerGroup},
      {K::PlayerVehicleInterior, effects->ingameMixerGroup},
      {K::World, effects->worldMixerGroup},
      {K::Music, effects->musicMixerGroup},
      {K::MusicSting, effects->musicMixerGroup},
      {static_cast<K>(42), effects->ingameMixerGroup},
  };
  for (const auto& [kind, group] : cases) {
    GameManager::SetOutputAudioMixer(s, kind);
    // Without this, a group missing on both sides would compare equal and pass.
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(s->outputAudioMixerGroup, group) << static_cast<int>(kind);
  }
}

TEST_F(ServicesTest, EightyMetresCountsAsFarForCombatAndVehicles) {
  AudioSource* s = GameObject::Create("Source")->AddComponent<AudioSource>();
  struct Case {
    float distance;
    bool direct;
    std::shared_ptr<AudioMixerGroup> group;
  };
  // The limit belongs to the far side: 79.9 is near, 80.0 is far. A sound without a direct path
  // uses the muffled pair with the same limit.
  const Case cases[] = {
      {79.9f, true, effects->combatMixerGroup},
      {80.0f, true, effects->combatFarMixerGroup},
      {79.9f, false, effects->combatMuffledMixerGroup},
      {80.0f, false, effects->combatMuffledFarMixerGroup},
  };
  for (const Case& c : cases) {
    GameManager::UpdateSoundOutputGroupCombat(s, c.distance, c.direct);
    EXPECT_EQ(s->outputAudioMixerGroup, c.group) << c.distance << " " << c.direct;
  }
  EXPECT_EQ(GameManager::GetSoundOutputGroupVehicle(79.9f, false, true), effects->vehiclesMixerGroup);
  EXPECT_EQ(GameManager::GetSoundOutputGroupVehicle(80.0f, false, false), effects->vehiclesFarMixerGroup);
  EXPECT_EQ(GameManager::GetSoundOutputGroupVehicle(5.0f, true, true, true), effects->worldMixerGroup);
  // At 500 m this call still gets the player vehicle group, so the 80 m limit does not apply to
  // it.
  EXPECT_EQ(GameManager::GetSoundOutputGroupVehicle(500.0f, true, true, false), effects->playerVehicleMixerGroup);
}

// A vehicle's cabin source goes to the interior group when the vehicle is made, keeping its volume
// as the base; the interior group sits under the in-game group, so pause and the pitch reach it.
TEST_F(ServicesTest, VehicleCabinSoundGoesToTheInteriorGroup) {
  GameObject* car = GameObject::Create("Car");
  // The car stays inactive while the cabin source is assigned. Activating it afterwards lets the
  // vehicle find the source and route it.
  car->SetActive(false);
  AudioSource* cabin = car->AddComponent<AudioSource>();
  // A volume other than 1, so the stored base volume can be told from a plain default.
  cabin->volume = 0.4f;
  Vehicle* v = car->AddComponent<Vehicle>();
  v->interiorAudioSource = cabin;
  car->SetActive(true);
  ASSERT_TRUE(effects->playerVehicleInteriorMixerGroup);
  EXPECT_EQ(cabin->outputAudioMixerGroup, effects->playerVehicleInteriorMixerGroup);
  EXPECT_FLOAT_EQ(v->interiorBaseVolume, 0.4f);
  EXPECT_EQ(effects->playerVehicleInteriorMixerGroup->parent(), effects->ingameMixerGroup.get());
}

// Adds five open and five close echo clips with numbered names, so a test can tell which clip a
// weapon kind selects, and a player with a controller and an actor.
class EchoPoolTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    for (int i = 0; i < 5; ++i) {
      effects->reflectionsOpen.push_back(AudioClip::Tone("open" + std::to_string(i), 200, 2.0f));
      effects->reflectionsClose.push_back(AudioClip::Tone("close" + std::to_string(i), 300, 2.0f));
    }
    GameObject* player = GameObject::Create("Player");
    controller = player->AddComponent<RecordingFpsActorController>();
    controller->actor = player->AddComponent<Actor>();
    // The manager template holds eight echo sources.
    ASSERT_EQ(effects->reflectionSources.size(), 8u);
  }
  // Every pool source plays an echo of the given priority.
  void FillPool(int priority) {
    for (size_t i = 0; i < effects->reflectionSources.size(); ++i) {
      AudioSource* s = effects->reflectionSources[i].get();
      s->clip = AudioClip::Tone("busy", 100, 5.0f);
      s->Play();
      effects->reflectionSourcePriority[i] = priority;
    }
  }
  RecordingFpsActorController* controller = nullptr;
};

TEST_F(EchoPoolTest, AutomaticRifleAtFortyFiveMetresTakesTheFirstFreeSourceWithItsSettings) {
  GameManager::PlayReflectionSound(false, true, Weapon::ReflectionSound::RifleSmall, 0.7f, Vector3(0, 0, 45));
  AudioSource* s = effects->reflectionSources[0].get();
  // The rifle's base is 3, a distance from 30 m up to 60 m adds 15, and automatic fire takes off
  // 8.
  EXPECT_EQ(effects->reflectionSourcePriority[0], 10);  // 3 + 15 - 8
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->clip, effects->reflectionsOpen[1]);
  EXPECT_EQ(s->outputAudioMixerGroup, effects->reflectionMixerGroup);
  // This is the audio source's own priority, separate from the pool priority of 10 checked above.
  EXPECT_EQ(s->priority, 255);
  EXPECT_EQ(s->minDistance, 10.0f);
  EXPECT_EQ(s->maxDistance, 200.0f);
  EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Linear);
  EXPECT_FLOAT_EQ(s->volume, 0.7f);
  EXPECT_EQ(s->transform()->position(), Vector3(0, 0, 45));
}

TEST_F(EchoPoolTest, PriorityDecidesWhichBusySourceIsTaken) {
  FillPool(15);  // Launcher at 200 m
  // Source 5 holds 10, the same as the new echo's 3 + 15 - 8, so an equal priority is enough to be
  // replaced. The other sources, at 15, stay untouched.
  effects->reflectionSourcePriority[5] = 10;
  GameManager::PlayReflectionSound(false, true, Weapon::ReflectionSound::RifleSmall, 1.0f, Vector3(0, 0, 45));
  EXPECT_EQ(effects->reflectionSourcePriority[5], 10);
  EXPECT_EQ(effects->reflectionSources[5]->clip, effects->reflectionsOpen[1]);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(effects->reflectionSourcePriority[i], 15);
}

TEST_F(EchoPoolTest, EchoIsDroppedWhenEverySourcePlaysSomethingMoreImportant) {
  FillPool(15);
  // The new echo's priority is again 10, below 15 everywhere, so no source may be stopped for it.
  GameManager::PlayReflectionSound(false, true, Weapon::ReflectionSound::RifleSmall, 1.0f, Vector3(0, 0, 45));
  for (size_t i = 0; i < effects->reflectionSources.size(); ++i) {
    EXPECT_EQ(effects->reflectionSourcePriority[i], 15);
    EXPECT_EQ(effects->reflectionSources[i]->clip->name, "busy");
  }
}

TEST_F(EchoPoolTest, PlayersShotAlwaysTakesASourceOnTheWorldGroup) {
  // 999 is far above what the distance bands give, yet the player's own shot gets 1000 and takes
  // the first source.
  FillPool(999);
  GameManager::PlayReflectionSound(true, true, Weapon::ReflectionSound::Tank, 1.0f, Vector3(0, 0, 500));
  EXPECT_EQ(effects->reflectionSourcePriority[0], 1000);
  AudioSource* s = effects->reflectionSources[0].get();
  EXPECT_EQ(s->outputAudioMixerGroup, effects->worldMixerGroup);
  EXPECT_EQ(s->priority, 50);
  EXPECT_EQ(s->clip, effects->reflectionsOpen[4]);
  EXPECT_EQ(s->maxDistance, 700.0f);
}

TEST_F(EchoPoolTest, DistanceBandsAndCloseQuartersClips) {
  struct Case {
    float distance;
    int priority;  // of a single-shot handgun (base 1)
  };
  // The base of 1 gains 20 below 30 m, 15 below 60 m, 10 below 100 m and nothing from there on.
  // Each limit belongs to the farther band: 29.9 gives 21 and 30 gives 16.
  const Case cases[] = {{10, 21}, {29.9f, 21}, {30, 16}, {59.9f, 16}, {60, 11}, {99.9f, 11}, {100, 1}};
  for (const Case& c : cases) {
    GameManager::PlayReflectionSound(false, false, Weapon::ReflectionSound::Handgun, 1.0f, Vector3(0, 0, c.distance));
    EXPECT_EQ(effects->reflectionSourcePriority[0], c.priority) << c.distance;
    // Frees source 0, so the next echo lands there again and the check can always look at index 0.
    effects->reflectionSources[0]->Stop();
  }
  // The services' cover grid now reports every point as close quarters.
  static_cast<RecordingCoverManager*>(CoverManager::instance.get())->cqc = true;
  // The launcher uses index 3, now from the close clips instead of the open ones.
  GameManager::PlayReflectionSound(false, false, Weapon::ReflectionSound::Launcher, 1.0f, Vector3(0, 0, 5));
  EXPECT_EQ(effects->reflectionSources[0]->clip, effects->reflectionsClose[3]);
}

TEST_F(EchoPoolTest, AutoAndNonePlayNothing) {
  for (auto kind : {Weapon::ReflectionSound::Auto, Weapon::ReflectionSound::None}) {
    // The first argument marks the player's shot, which would otherwise always get a source, so
    // the silence comes from the kind alone.
    GameManager::PlayReflectionSound(true, false, kind, 1.0f, Vector3());
    for (const auto& s : effects->reflectionSources) EXPECT_FALSE(s->isPlaying());
  }
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

TEST_F(ServicesTest, SplashesUseTheTemplatesInUseAndDestroyThemselvesAfterTenSeconds) {
  GameObject* large = Template("Large Splash");
  GameObject* small = Template("Small Splash");
  effects->waterSplashLargePrefab = large;
  effects->waterSplashPrefab = small;
  GameManager::CreateSplashEffect(true, Vector3(1, 0, 2));
  GameManager::CreateSplashEffect(false, Vector3(3, 0, 4));
  // Copies are found by the template's name with "(Clone)" added. The Ref turns false once its
  // object is destroyed, so it can be tested safely afterwards.
  Ref<GameObject> madeLarge = GameObject::Find("Large Splash(Clone)");
  Ref<GameObject> madeSmall = GameObject::Find("Small Splash(Clone)");
  ASSERT_TRUE(madeLarge && madeSmall);
  EXPECT_EQ(madeLarge->transform()->position(), Vector3(1, 0, 2));
  Step(480);  // 9.6 s
  EXPECT_TRUE(madeLarge && madeSmall);
  // At 0.02 s a step, 480 steps end at 9.6 s and 30 more reach 10.2 s, so the ten-second limit
  // falls between the two checks.
  Step(30);
  EXPECT_FALSE(madeLarge);
  EXPECT_FALSE(madeSmall);
}

}  // namespace
}  // namespace fp::test
