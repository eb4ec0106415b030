/*
 * Drives the audio classes through simulated time and checks playback position, gain, pan, mixer
 * values, voice limits, WAV loading and device handling. A typical test builds a source with the
 * fixture's Source helper, starts it, advances the engine with Step(count, seconds), then reads
 * the state back. Most tests run with no device open, so timing results follow the stepped clock
 * rather than real hardware. AudioSystem::Get(), the time scale, log echo and an SDL environment
 * variable outlive a single statement's scope, so tests that change them put them back by hand.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

class AudioTest : public test::EngineTest {
 protected:
  // Runs even when an ASSERT leaves a test body early, so a device opened by a test is closed in
  // that case too. Many tests reach this with no device open, so CloseDevice has to accept that
  // state.
  void TearDown() override {
    AudioSystem::Get().CloseDevice();
    EngineTest::TearDown();
  }
  // Puts the source on its own new object and clears playOnAwake, so that sound begins when the
  // test calls Play. The returned pointer does not own the component; callers must not delete it.
  AudioSource* Source(std::shared_ptr<AudioClip> c, Vector3 at = {}) {
    GameObject* go = GameObject::Create("speaker");
    go->transform()->SetPosition(at);
    auto* s = go->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = std::move(c);
    return s;
  }
};

TEST_F(AudioTest, OneSecondClipStopsPlayingAfterOneSecondWithTheNullDevice) {
  ASSERT_FALSE(AudioSystem::Get().hasDevice());
  AudioSource* s = Source(AudioClip::Tone("beep", 440, 1.0f));
  s->Play();
  // 49 steps of 0.02 s reach 0.98 s, just short of the clip's end. The fiftieth step below lands
  // on 1.0 s, which stops the source and resets its time to 0.
  Step(49, 0.02f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.98f, 1e-3f);
  Step(1, 0.02f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);

  // Looping wraps instead; pausing holds the time; time scale does not slow sound.
  s->loop = true;
  s->Play();
  Time::SetTimeScale(0.0f);
  // 60 steps make 1.2 s of sound, which wraps the 1 s clip to 0.2 s even though game time is
  // frozen.
  Step(60, 0.02f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 1e-3f);
  s->Pause();
  Step(10, 0.02f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 1e-3f);
  s->UnPause();
  Step(5, 0.02f);
  EXPECT_NEAR(s->time(), 0.3f, 1e-3f);
  Time::SetTimeScale(1.0f);
}

TEST_F(AudioTest, DelayedOneShotAndPitchTiming) {
  AudioSource* s = Source(AudioClip::Tone("beep", 440, 1.0f));
  s->PlayDelayed(0.5f);
  // 24 steps reach 0.48 s, before the 0.5 s delay has passed. Two more reach 0.52 s, so the clip
  // has played for 0.02 s: the part of a step left after the delay counts as playback.
  Step(24, 0.02f);
  EXPECT_FALSE(s->isPlaying());
  Step(2, 0.02f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.02f, 1e-3f);
  s->Stop();

  s->pitch = 2.0f;
  s->Play();
  Step(25, 0.02f);
  EXPECT_FALSE(s->isPlaying()) << "double speed ends a 1 s clip after 0.5 s";

  s->pitch = 1.0f;
  // The main clip has already ended here, so isPlaying is reporting the one-shot alone. It turns
  // true at once, without a step, and false after 5 steps, the one-shot's 0.1 s.
  s->PlayOneShot(AudioClip::Tone("click", 1000, 0.1f), 0.5f);
  EXPECT_TRUE(s->isPlaying());
  Step(5, 0.02f);
  EXPECT_FALSE(s->isPlaying());
}

// Checks the distance curve both directly, through RolloffGain, and as it arrives in the source's
// effective gain. Linear at distance 11 gives (20 - 11) / (20 - 2) = 0.5; logarithmic at 4 gives 2
// / 4 = 0.5, and from 20 outwards it stays at 2 / 20 = 0.1.
TEST_F(AudioTest, RolloffAtTheMaximumDistance) {
  struct Case {
    const char* name;
    AudioRolloffMode mode;
    float distance;
    float gain;
  };
  // min 2, max 20: linear falls to 0 at the maximum; logarithmic is min/d and holds beyond it.
  const Case cases[] = {
      {"linear inside min", AudioRolloffMode::Linear, 1.0f, 1.0f},
      {"linear halfway", AudioRolloffMode::Linear, 11.0f, 0.5f},
      {"linear at max", AudioRolloffMode::Linear, 20.0f, 0.0f},
      {"linear beyond max", AudioRolloffMode::Linear, 40.0f, 0.0f},
      {"log at 2x min", AudioRolloffMode::Logarithmic, 4.0f, 0.5f},
      {"log at max", AudioRolloffMode::Logarithmic, 20.0f, 0.1f},
      {"log beyond max", AudioRolloffMode::Logarithmic, 200.0f, 0.1f},
  };
  GameObject::Create("ears")->AddComponent<AudioListener>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The listener stays at the origin and the source sits on the positive x axis, so the x
    // coordinate is the distance and the pan is fully right in each case.
    AudioSource* s = Source(AudioClip::Tone("hum", 100, 1.0f), {c.distance, 0, 0});
    s->rolloffMode = c.mode;
    s->minDistance = 2.0f;
    s->maxDistance = 20.0f;
    s->spatialBlend = 1.0f;
    s->loop = true;
    s->Play();
    Step(1, 0.02f);
    EXPECT_NEAR(s->RolloffGain(c.distance), c.gain, 1e-5f);
    EXPECT_NEAR(s->effectiveGain(), c.gain, 1e-5f);
    EXPECT_NEAR(s->effectivePan(), 1.0f, 1e-5f) << "to the listener's right";
    s->spatialBlend = 0.5f;
    Step(1, 0.02f);
    // Half blend takes the midpoint between the unattenuated gain of 1 and the rolloff gain: a
    // rolloff of 0.5 becomes 0.75, and a rolloff of 0 still leaves 0.5.
    EXPECT_NEAR(s->effectiveGain(), 1.0f + (c.gain - 1.0f) * 0.5f, 1e-5f);
    // Removes this looping source before the next case, so that cases do not pile up voices.
    Object::DestroyImmediate(s->gameObject());
  }
}

TEST_F(AudioTest, SnapshotTransitionReachesItsTargetsAtOneSecond) {
  auto mixer = AudioMixer::Create("Main");
  auto sfx = mixer->AddGroup("SoundEffects");
  auto music = mixer->AddGroup("Music");
  mixer->ExposeParameter("SoundVolume", sfx.get(), AudioMixerParameterTarget::GroupVolume);
  mixer->ExposeParameter("pitch", sfx.get(), AudioMixerParameterTarget::GroupPitch);
  mixer->ExposeParameter("Exvolume", music.get(), AudioMixerParameterTarget::GroupVolume);
  AudioMixerSnapshot* normal = mixer->AddSnapshot("default");
  AudioMixerSnapshot* deaf = mixer->AddSnapshot("deaf");
  deaf->SetValue("SoundVolume", -40.0f);
  deaf->SetValue("Exvolume", -20.0f);
  AudioSystem::Get().RegisterMixer(mixer);

  deaf->TransitionTo(1.0f);
  Step(25, 0.02f);
  float v = 0;
  ASSERT_TRUE(mixer->GetFloat("SoundVolume", v));
  // Halfway through the 1 s transition the value is halfway from 0 to -40, so the blend is linear
  // in decibels, not in gain.
  EXPECT_NEAR(v, -20.0f, 1e-3f);
  Step(25, 0.02f);
  ASSERT_TRUE(mixer->GetFloat("SoundVolume", v));
  EXPECT_FLOAT_EQ(v, -40.0f);
  ASSERT_TRUE(mixer->GetFloat("Exvolume", v));
  EXPECT_FLOAT_EQ(v, -20.0f);
  EXPECT_FALSE(mixer->isTransitioning());
  // Decibels become gain as 10^(dB / 20), so -40 gives 0.01.
  EXPECT_NEAR(sfx->EffectiveGain(), 0.01f, 1e-6f);

  // A routed source hears the group; SetFloat overrides the snapshot until cleared.
  AudioSource* s = Source(AudioClip::Tone("gun", 200, 2.0f));
  s->outputAudioMixerGroup = sfx;
  s->Play();
  EXPECT_TRUE(mixer->SetFloat("pitch", 0.5f));
  // One second at group pitch 0.5 advances the clip by 0.5 s. The clip lasts 2 s, so it is still
  // playing when its gain and time are read.
  Step(50, 0.02f);
  EXPECT_NEAR(s->effectiveGain(), 0.01f, 1e-6f);
  EXPECT_NEAR(s->time(), 0.5f, 1e-3f) << "group pitch slows the source";
  EXPECT_TRUE(mixer->SetFloat("SoundVolume", -6.0f));
  ASSERT_TRUE(mixer->GetFloat("SoundVolume", v));
  EXPECT_FLOAT_EQ(v, -6.0f);
  // A zero-length transition takes effect without a Step. The override hides it until ClearFloat,
  // after which the parameter reads 0 from the new snapshot instead of the -40 of the earlier one.
  normal->TransitionTo(0.0f);
  ASSERT_TRUE(mixer->GetFloat("SoundVolume", v));
  EXPECT_FLOAT_EQ(v, -6.0f) << "an override wins over snapshots";
  EXPECT_TRUE(mixer->ClearFloat("SoundVolume"));
  ASSERT_TRUE(mixer->GetFloat("SoundVolume", v));
  EXPECT_FLOAT_EQ(v, 0.0f);
  EXPECT_FALSE(mixer->SetFloat("NoSuchParameter", 1.0f));
  EXPECT_FALSE(mixer->GetFloat("NoSuchParameter", v));
}

// A lower priority number means a more important voice. With room for two, 0 and 100 stay real and
// 200 becomes virtual, although that source was started first. The limit lives on the shared
// system, so it is set back to 32 at the end.
TEST_F(AudioTest, PriorityVirtualisesTheLeastImportantVoices) {
  AudioSystem::Get().maxRealVoices = 2;
  auto c = AudioClip::Tone("hum", 100, 1.0f);
  AudioSource* low = Source(c);
  AudioSource* high = Source(c);
  AudioSource* mid = Source(c);
  low->priority = 200;
  high->priority = 0;
  mid->priority = 100;
  for (AudioSource* s : {low, high, mid}) s->Play();
  Step(1, 0.02f);
  EXPECT_TRUE(low->isVirtual());
  EXPECT_FALSE(high->isVirtual());
  EXPECT_FALSE(mid->isVirtual());
  EXPECT_NEAR(low->time(), 0.02f, 1e-4f) << "a virtual voice keeps time";
  AudioSystem::Get().maxRealVoices = 32;
}

// A silent source is left out of the step's gains; once it plays again it is heard as it stands
// then (moved, turned down, rerouted meanwhile), and voices freed by a stop are handed back.
TEST_F(AudioTest, ASourceThatPlaysAgainIsHeardAsItStandsNow) {
  GameObject* ears = GameObject::Create("ears");
  ears->AddComponent<AudioListener>();
  auto mixer = AudioMixer::Create("Main");
  auto quiet = mixer->AddGroup("Quiet");
  mixer->ExposeParameter("QuietVolume", quiet.get(), AudioMixerParameterTarget::GroupVolume);
  ASSERT_TRUE(mixer->SetFloat("QuietVolume", -20.0f));
  AudioSystem::Get().RegisterMixer(mixer);
  AudioSource* s = Source(AudioClip::Tone("hum", 100, 1.0f), {11, 0, 0});
  s->rolloffMode = AudioRolloffMode::Linear;
  s->minDistance = 2.0f;
  s->maxDistance = 20.0f;
  s->spatialBlend = 1.0f;
  s->loop = true;
  struct Case {
    const char* what;
    std::function<void()> whileSilent;
    float gain, pan;
  };
  // The cases build on each other and must keep this order, since no change is undone. Source at 5
  // or listener at 10 both leave a distance of 5, giving (20 - 5) / 18 = 0.8333; halving the
  // volume gives 0.4167, and the -20 dB group multiplies that by 0.1 to give 0.0417. The pan flips
  // to -1 once the listener has passed the source.
  const Case cases[] = {
      {"as it was", [] {}, 0.5f, 1.0f},
      {"moved nearer", [&] { s->transform()->SetPosition({5, 0, 0}); }, 1.0f - 3.0f / 18.0f, 1.0f},
      {"the listener walked past it", [&] { ears->transform()->SetPosition({10, 0, 0}); }, 1.0f - 3.0f / 18.0f, -1.0f},
      {"turned down", [&] { s->volume = 0.5f; }, 0.5f * (1.0f - 3.0f / 18.0f), -1.0f},
      {"routed to a quieter group", [&] { s->outputAudioMixerGroup = quiet; }, 0.05f * (1.0f - 3.0f / 18.0f), -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s->Stop();
    // Steps run both before and after the change, so the source is already silent when it happens
    // and stays silent for a while afterwards. A gain cached from before the stop would then show
    // up as a wrong value.
    Step(2, 0.02f);
    c.whileSilent();
    Step(2, 0.02f);
    s->Play();
    Step(1, 0.02f);
    EXPECT_NEAR(s->effectiveGain(), c.gain, 1e-5f);
    EXPECT_NEAR(s->effectivePan(), c.pan, 1e-5f);
  }

  // With a single real voice, the source at priority 0 takes it and s turns virtual. Each Stop or
  // Play is followed by a Step before isVirtual is read, because the step is what hands out
  // voices.
  AudioSystem::Get().maxRealVoices = 1;
  s->Stop();
  AudioSource* loud = Source(AudioClip::Tone("drone", 100, 1.0f), {10, 0, 0});
  loud->loop = true;
  loud->priority = 0;
  loud->Play();
  s->Play();
  Step(1, 0.02f);
  EXPECT_TRUE(s->isVirtual());
  EXPECT_FALSE(loud->isVirtual());
  s->Stop();
  Step(1, 0.02f);
  EXPECT_FALSE(s->isVirtual()) << "a stopped voice is no longer virtual";
  loud->Stop();
  s->Play();
  Step(1, 0.02f);
  EXPECT_FALSE(s->isVirtual()) << "the freed voice is its own";
  AudioSystem::Get().maxRealVoices = 32;
}

TEST_F(AudioTest, PlayClipAtPointDestroysItsObjectWhenDone) {
  AudioSource* s = AudioSource::PlayClipAtPoint(AudioClip::Tone("boom", 60, 0.2f), {1, 2, 3});
  ASSERT_TRUE(s);
  // The Ref turns false once the object is destroyed, so it can be tested after the source pointer
  // has stopped being usable. The 0.2 s clip needs 10 steps: the object is alive after 5 and gone
  // after 11.
  Ref<GameObject> go(s->gameObject());
  EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
  Step(5, 0.02f);
  EXPECT_TRUE(go);
  Step(6, 0.02f);
  EXPECT_FALSE(go);
  EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {}), nullptr);
}

// Writes a minimal WAV file: a 44-byte header, then the samples, interleaved by channel. Pass 8 or
// 16 for bits, the widths the sample loop handles; 8-bit values are unsigned with silence at 128.
// Integers go out in host byte order, which matches the format on little-endian machines. A format
// other than 1 (PCM) changes the tag but not the data layout.
void WriteWav(const std::string& path, int bits, int channels, int rate, const std::vector<int>& samples, int format = 1) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t dataSize = static_cast<uint32_t>(samples.size() * (bits / 8));
  f.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte chunk header: 4 bytes of WAVE, 24 of format chunk and
  // 8 of data header make 36, plus the samples.
  u32(36 + dataSize);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(static_cast<uint16_t>(format));
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * bits / 8));
  u16(static_cast<uint16_t>(channels * bits / 8));
  u16(static_cast<uint16_t>(bits));
  f.write("data", 4);
  u32(dataSize);
  for (int s : samples) {
    if (bits == 8) f.put(static_cast<char>(s));
    else if (bits == 16) u16(static_cast<uint16_t>(s));
  }
}

TEST_F(AudioTest, WavFilesLoadAndBadFilesNameTheFault) {
  test::TempDir dir;
  std::string ok = dir.str() + "/step.wav";
  // Eight values over two channels make 4 samples per channel, which is what samples() counts.
  // Values are scaled by 32768, so 16384 loads as 0.5 and -32768 as exactly -1.
  WriteWav(ok, 16, 2, 8000, {0, 16384, -32768, 32767, 0, 0, 8192, -8192});
  auto clip = AudioClip::LoadWav(ok);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "step");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 8000);
  EXPECT_EQ(clip->samples(), 4);
  EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000.0f);
  EXPECT_FLOAT_EQ(clip->data()[1], 0.5f);
  EXPECT_FLOAT_EQ(clip->data()[2], -1.0f);
  std::string eight = dir.str() + "/eight.wav";
  WriteWav(eight, 8, 1, 22050, {128, 255, 0});
  auto c8 = AudioClip::LoadWav(eight);
  ASSERT_TRUE(c8);
  EXPECT_FLOAT_EQ(c8->data()[0], 0.0f);
  EXPECT_FLOAT_EQ(c8->data()[2], -1.0f);

  struct Bad {
    std::string file;
    std::string fault;
  };
  std::string notWav = dir.str() + "/text.wav";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // loader opens the file.
  std::ofstream(notWav) << "hello there, not audio";
  std::string adpcm = dir.str() + "/adpcm.wav";
  WriteWav(adpcm, 16, 1, 8000, {0, 1}, 2);
  std::string noData = dir.str() + "/nodata.wav";
  {
    std::vector<char> bytes;
    std::ifstream in(ok, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    // 12 bytes of RIFF header plus 24 of format chunk. The RIFF size field still claims the full
    // length, so the loader has to notice the missing chunk from the bytes actually there.
    bytes.resize(36);  // RIFF header and format chunk only
    std::ofstream(noData, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const Bad cases[] = {{notWav, "not a RIFF/WAVE file"},
                       {adpcm, "unsupported encoding 2"},
                       {noData, "no data chunk"},
                       {dir.str() + "/missing.wav", "cannot be read"}};
  LogCapture log;
  Log::SetEcho(false);
  for (const Bad& b : cases) {
    std::string error;
    EXPECT_FALSE(AudioClip::LoadWav(b.file, &error)) << b.file;
    EXPECT_NE(error.find(b.file), std::string::npos) << error;
    EXPECT_NE(error.find(b.fault), std::string::npos) << error;
  }
  // One error is logged for each of the four failing loads, besides the text returned through the
  // error argument.
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
  Log::SetEcho(true);
}

TEST_F(AudioTest, MixedOutputFollowsGainAndPan) {
  GameObject::Create("ears")->AddComponent<AudioListener>();
  // A constant signal makes each mixed sample predictable: 0.5 times the source volume 0.5 gives
  // 0.25, whichever part of the clip is read.
  auto dc = AudioClip::Create("dc", 48000, 1, 48000, [](int, int) { return 0.5f; });
  AudioSource* s = Source(dc);
  s->volume = 0.5f;
  s->panStereo = 1.0f;
  s->Play();
  Step(1, 0.02f);
  std::vector<float> out;
  AudioSystem::Get().Mix(out, 16);
  // 16 stereo frames make 32 floats, with left at even indices and right at odd ones.
  ASSERT_EQ(out.size(), 32u);
  EXPECT_NEAR(out[0], 0.0f, 1e-6f) << "panned hard right";
  EXPECT_NEAR(out[1], 0.25f, 1e-6f);
  AudioListener::SetVolume(0.5f);
  // Steps once more after the listener volume change, then mixes again: 0.25 times 0.5 gives
  // 0.125.
  Step(1, 0.02f);
  AudioSystem::Get().Mix(out, 4);
  EXPECT_NEAR(out[1], 0.125f, 1e-6f);
}

TEST_F(AudioTest, DummyDeviceQueuesSoundAndTimeStillFollowsTheClock) {
  // ctest sets SDL_AUDIODRIVER=dummy for this program.
  ASSERT_TRUE(AudioSystem::Get().OpenDevice()) << SDL_GetError();
  EXPECT_TRUE(AudioSystem::Get().hasDevice());
  AudioSource* s = Source(AudioClip::Tone("beep", 440, 1.0f, 0.5f, 48000));
  s->Play();
  Step(10, 0.02f);
  EXPECT_NEAR(s->time(), 0.2f, 1e-3f);
  std::vector<float> samples;
  AudioListener::GetOutputData(samples, 64, 0);
  float peak = 0;
  // Takes absolute values because the window may catch a trough instead of a crest. At 48000
  // samples a second a 440 Hz cycle spans about 109 samples, so 64 cover more than half of one and
  // include an extreme at any phase.
  for (float v : samples) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, 0.1f) << "the device path mixes the tone";
  AudioSystem::Get().CloseDevice();
}

TEST_F(AudioTest, MissingDriverFallsBackToTheNullDevice) {
  // Copies the value into a string before SDL_setenv replaces it, as the pointer from SDL_getenv
  // may not survive the change. A null result is handled because a std::string cannot be built
  // from it.
  std::string saved = SDL_getenv("SDL_AUDIODRIVER") ? SDL_getenv("SDL_AUDIODRIVER") : "";
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  Log::SetEcho(false);
  // Failing to open is reported by the return value and an Info message. Playback must keep
  // working afterwards, with 10 steps still moving the clip by 0.2 s.
  EXPECT_FALSE(AudioSystem::Get().OpenDevice());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "null device"));
  SDL_setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  Log::SetEcho(true);
  AudioSource* s = Source(AudioClip::Tone("beep", 440, 1.0f));
  s->Play();
  Step(10, 0.02f);
  EXPECT_NEAR(s->time(), 0.2f, 1e-3f);
}

}  // namespace
}  // namespace fp
