// The sound bank, the level audio components and the clip library, on the null audio device.
#include <gtest/gtest.h>

#include "core/game_effects.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_library.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/log.h"
#include "support/engine_fixture.h"
#include "world/audio_volume.h"
#include "world/play_audio_after_delay.h"
#include "world/repeat_audio.h"
#include "world/sound_bank.h"
#include "world/speed_sound.h"

namespace fp {
namespace {

// Fixture whose banks have not started when MakeBank returns, so a test can still change the
// source's priority or mixer group. The first Step runs Start, where the bank takes these settings
// over.
class SoundBankTest : public test::EngineTest {
 protected:
  // A bank of n one-second clips on a source of the given volume that does not play on awake.
  SoundBank* MakeBank(int n, float volume = 1.0f) {
    GameObject* go = GameObject::Create("bank");
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->volume = volume;
    auto* bank = go->AddComponent<SoundBank>();
    bank->audioSource = source;
    for (int i = 0; i < n; ++i) bank->clips.push_back(AudioClip::Tone("clip" + std::to_string(i), 440.0f + 10.0f * i, 1.0f));
    return bank;
  }
};

TEST_F(SoundBankTest, PlayRandomNeverRepeatsWithTwoOrMoreClipsAndReachesEveryClip) {
  for (int n : {2, 3, 5}) {
    // A fixed seed for each size makes the 1000 draws repeatable, so the share check below cannot
    // fail by chance now and then.
    Random::InitState(static_cast<uint32_t>(77 + n));
    SoundBank* bank = MakeBank(n);
    Step();  // Start
    std::vector<int> seen(static_cast<size_t>(n), 0);
    int last = bank->lastClipIndex;
    for (int i = 0; i < 1000; ++i) {
      bank->PlayRandom();
      ASSERT_NE(bank->lastClipIndex, last) << n << " clips, draw " << i;
      ASSERT_GE(bank->lastClipIndex, 0);
      ASSERT_LT(bank->lastClipIndex, n);
      last = bank->lastClipIndex;
      // Each clip must get more than half its even share: over 250 draws with two clips, 166 with
      // three and 100 with five. With two clips, no repeats means strict alternation and 500 each.
      ++seen[static_cast<size_t>(last)];
    }
    // Every clip gets about its share (1000 / n) of the draws.
    for (int count : seen) EXPECT_GT(count, 1000 / n / 2) << n << " clips";
    EXPECT_TRUE(bank->IsPlaying());
  }
}

TEST_F(SoundBankTest, OneClipPlaysEveryTimeAndNoClipsStaysSilent) {
  SoundBank* one = MakeBank(1);
  SoundBank* none = MakeBank(0);
  Step();
  // With a single clip the rule against repeats has to give way, or there would be nothing to
  // play.
  for (int i = 0; i < 3; ++i) {
    one->PlayRandom();
    EXPECT_EQ(one->lastClipIndex, 0);
  }
  EXPECT_TRUE(one->IsPlaying());
  none->PlayRandom();
  EXPECT_FALSE(none->IsPlaying());
}

TEST_F(SoundBankTest, VolumeFollowsTheStartVolumeAndPriorityResets) {
  SoundBank* bank = MakeBank(2, 0.8f);
  // Start remembers the priority it finds, so 64 must be set before the first Step for
  // ResetPriority to return to it.
  bank->audioSource->priority = 64;
  Step();
  bank->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(bank->audioSource->volume, 0.4f);
  // The factor applies to the start volume of 0.8, not to the current one. Scaling the current
  // volume would leave it at 0.4 here.
  bank->SetVolume(1.0f);
  EXPECT_FLOAT_EQ(bank->audioSource->volume, 0.8f);
  bank->SetPriority(10);
  EXPECT_EQ(bank->audioSource->priority, 10);
  bank->ResetPriority();
  EXPECT_EQ(bank->audioSource->priority, 64);

  // MoveVolume toward 0 at 2 units/s: 0.2 per 0.1 s frame, then it stays at 0.
  struct Mover : MonoBehaviour {
    SoundBank* bank = nullptr;
    void Update() override { bank->MoveVolume(0.0f, 2.0f); }
  };
  // MoveVolume takes its step from the frame time, so it is called from an Update inside a running
  // frame. The first frame leads from 0.8 to 0.6, three more reach 0, and the last two show that
  // it does not go below.
  GameObject::Create("mover")->AddComponent<Mover>()->bank = bank;
  Step(1, 0.1f);
  EXPECT_NEAR(bank->audioSource->volume, 0.6f, 1e-5f);
  Step(5, 0.1f);
  EXPECT_FLOAT_EQ(bank->audioSource->volume, 0.0f);
}

TEST_F(SoundBankTest, RoutesToTheWorldGroupOnlyWhenTheSourceHasNone) {
  GameEffects* fx = GameObject::Create("fx")->AddComponent<GameEffects>();
  // If the world group were null, the check on the unset bank would compare null with null and
  // pass without any routing.
  ASSERT_TRUE(fx->worldMixerGroup);
  SoundBank* unset = MakeBank(2);
  SoundBank* set = MakeBank(2);
  set->audioSource->outputAudioMixerGroup = fx->musicMixerGroup;
  Step();
  EXPECT_EQ(unset->audioSource->outputAudioMixerGroup, fx->worldMixerGroup);
  EXPECT_EQ(set->audioSource->outputAudioMixerGroup, fx->musicMixerGroup);
}

TEST_F(SoundBankTest, PlayOnAwakeSourceIsStoppedAndPlaysARandomClip) {
  GameObject* go = GameObject::Create("ambience");
  auto* source = go->AddComponent<AudioSource>();
  source->clip = AudioClip::Tone("fixed", 200.0f, 1.0f);
  // A looping clip goes on until something stops it, so silence after 0.8 s shows that the bank
  // stopped the source.
  source->loop = true;
  auto* bank = go->AddComponent<SoundBank>();
  bank->clips = {AudioClip::Tone("a", 300.0f, 0.5f), AudioClip::Tone("b", 400.0f, 0.5f)};
  Step();
  EXPECT_TRUE(bank->IsPlaying());     // the one-shot of the bank
  Step(40, 0.02f);                    // 0.8 s: the half-second clip is over, the loop stopped
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundBankTest, AudioVolumeScalesByTheClampedStoredOption) {
  struct Case {
    float stored;
    float expected;
  };
  // 1.7 is clamped to 1 and leaves the source at 0.5, 0.5 halves it to 0.25, and -1 is clamped to
  // 0.
  for (Case c : {Case{1.7f, 0.5f}, Case{0.0f, 0.0f}, Case{0.5f, 0.25f}, Case{-1.0f, 0.0f}}) {
    PlayerPrefs::SetFloat("s_SfxVolume", c.stored);
    GameObject* go = GameObject::Create("speaker");
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->volume = 0.5f;
    source->clip = AudioClip::Tone("hum", 100.0f, 5.0f);
    auto* v = go->AddComponent<AudioVolume>();
    v->autoPlayDelay = 0.1f;
    Step();
    EXPECT_FLOAT_EQ(source->volume, c.expected) << "stored " << c.stored;
    EXPECT_FALSE(source->isPlaying());
    // Six frames of 0.02 s add 0.12 s, past the delay of 0.1 s. Playing begins even at volume 0,
    // as the second and fourth cases show.
    Step(6, 0.02f);
    EXPECT_TRUE(source->isPlaying());
    GameObject::Destroy(go);
  }
  // A missing key counts as factor 1. Deleting it also keeps the last stored -1 from reaching
  // other tests.
  PlayerPrefs::DeleteKey("s_SfxVolume");
  EXPECT_FLOAT_EQ(AudioVolume::StoredFactor(OptionSlider::Id::SfxVolume), 1.0f);
}

TEST_F(SoundBankTest, RepeatAndDelayedPlaysFollowTheirTimes) {
  GameObject* bell = GameObject::Create("bell");
  auto* bellSource = bell->AddComponent<AudioSource>();
  bellSource->playOnAwake = false;
  bellSource->clip = AudioClip::Tone("bell", 800.0f, 0.1f);
  auto* repeat = bell->AddComponent<RepeatAudio>();
  repeat->startTime = 0.5f;
  repeat->repeatTime = 1.0f;

  GameObject* horn = GameObject::Create("horn");
  auto* hornSource = horn->AddComponent<AudioSource>();
  hornSource->playOnAwake = false;
  hornSource->clip = AudioClip::Tone("horn", 300.0f, 5.0f);
  horn->AddComponent<PlayAudioAfterDelay>()->delay = 0.3f;

  // The first frame is at 0 s, so frame 11 is at 0.5 s, frame 17 at 0.8 s and frame 31 at 1.5 s,
  // which is startTime plus one repeatTime.
  Step(11, 0.05f);  // the frame at 0.5 s: the bell rings, the horn has sounded since 0.3 s
  EXPECT_TRUE(bellSource->isPlaying());
  EXPECT_TRUE(hornSource->isPlaying());
  Step(6, 0.05f);  // 0.8 s: the short bell is over
  EXPECT_FALSE(bellSource->isPlaying());
  Step(14, 0.05f);  // 1.5 s: again
  EXPECT_TRUE(bellSource->isPlaying());

  // Disabled before its delay ran out, the horn does not play.
  hornSource->Stop();
  horn->SetActive(false);
  horn->SetActive(true);
  // Two frames cover 0.1 s of the 0.3 s delay. The ten frames after the horn is switched off would
  // carry it past the end, so a play that ignored the disabling would show.
  Step(2, 0.05f);
  horn->SetActive(false);
  Step(10, 0.05f);
  horn->SetActive(true);
  EXPECT_FALSE(hornSource->isPlaying());
}

TEST_F(SoundBankTest, SpeedSoundFadesTowardTheVolumeOfTheBodysSpeed) {
  GameObject* car = GameObject::Create("car");
  auto* body = car->AddComponent<Rigidbody>();
  // Without gravity the body keeps the speed the test gives it; falling would keep adding to it.
  body->SetUseGravity(false);
  auto* source = car->AddComponent<AudioSource>();
  // The volume must be set before SpeedSound is added, because the component takes it as full
  // volume and silences the source at once, before any frame.
  source->volume = 0.8f;
  source->loop = true;
  source->clip = AudioClip::Tone("engine", 60.0f, 1.0f);
  auto* speed = car->AddComponent<SpeedSound>();
  EXPECT_FLOAT_EQ(speed->fullVolume, 0.8f);
  EXPECT_FLOAT_EQ(source->volume, 0.0f);
  // (7.5 - 5) / (10 - 5) is half of the full 0.8. The fade covers 0.1 per 0.1 s frame, so 0.4
  // takes four frames.
  body->SetVelocity(Vector3(7.5f, 0, 0));  // half way from 5 to 10 m/s: target 0.4
  Step(1, 0.1f);
  EXPECT_NEAR(source->volume, 0.1f, 1e-4f);
  EXPECT_TRUE(source->isPlaying());
  Step(10, 0.1f);
  EXPECT_NEAR(source->volume, 0.4f, 1e-4f);
  body->SetVelocity(Vector3(2, 0, 0));  // below the minimum: fades to 0 and stops
  Step(5, 0.1f);
  EXPECT_FLOAT_EQ(source->volume, 0.0f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundBankTest, ClipLibraryReadsTheBuiltInSoundsAndRefusesNamesOutsideItsFolder) {
  auto chime = ClipLibrary::Get("ui/kill_chime");
  ASSERT_TRUE(chime);
  EXPECT_GT(chime->length(), 0.1f);
  EXPECT_EQ(ClipLibrary::Get("ui/kill_chime"), chime);  // read once
  LogCapture log;
  // One name for each way out of the folder or the name format: a leading parent step, an absolute
  // path, a parent step in the middle, and a backslash as separator. Each gives null and an error
  // that quotes the name.
  for (const char* bad : {"../templates/match", "/etc/passwd", "ui/../../x", "ui\\kill_chime"}) {
    EXPECT_FALSE(ClipLibrary::Get(bad)) << bad;
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Sound \"") + bad + "\"")) << bad;
  }
  // A well-formed name without a file also gives null, but the error shows the path that was
  // tried, with folder and extension added.
  EXPECT_FALSE(ClipLibrary::Get("missing/none"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "sounds/missing/none.wav"));
  // Named lists leave the missing ones out; a source reads its clip by name.
  EXPECT_EQ(ClipLibrary::Named({"ui/heal", "missing/none", "ui/resupply"}).size(), 2u);
  AudioSource* s = GameObject::Create("s")->AddComponent<AudioSource>();
  s->SetClipByName("shots/rifle");
  ASSERT_TRUE(s->clip);
  EXPECT_EQ(s->clip->name, "shots/rifle");
}

}  // namespace
}  // namespace fp
