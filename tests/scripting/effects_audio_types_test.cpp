// Line renderers, particle systems and audio as scripts reach them: points by zero-based index,
// tables that stay as they were, particle playback, the shared sample buffer's copies and the
// output routing by mixer kind.
#include <gtest/gtest.h>

#include <string>

#include "core/game_effects.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "scripting_fixture.h"

namespace fp::test {
namespace {

// Drives line renderers, particle systems and audio sources through Lua chunks and checks the
// engine components behind them. Each test makes the components in C++, hands them or their
// objects to Lua as globals, then compares script results as text through `Text` or checks
// refusals through `Error`. Names a chunk assigns without `local`, such as `l` and `p`, stay set
// for the later chunks of the same test, so those chunks depend on the order they run in.
class EffectsAudioTypes : public ScriptingTest {
 protected:
  // The source is wrapped in a function called on the spot, so it may hold several statements
  // before its `return`; `tostring` then lets numbers, vectors, booleans and nil all be compared
  // as strings.
  std::string Text(const std::string& source) { return Run("return tostring((function() " + source + " end)())").As<std::string>(); }
  // Expects the chunk to fail and returns its message for a substring check. A chunk that succeeds
  // marks the test failed but does not stop it.
  std::string Error(const std::string& source) {
    LuaCallResult r = Engine().lua().TryRun(source, "case");
    EXPECT_FALSE(r.ok) << source;
    return r.error;
  }
};

TEST_F(EffectsAudioTypes, LinePointsByZeroBasedIndex) {
  GameObject* go = GameObject::Create("Beam");
  LineRenderer* line = go->AddComponent<LineRenderer>();
  Engine().lua().SetGlobal("beam", go);
  Run("l = beam:GetComponent(LineRenderer) l.positionCount = 3 "
      "l:SetPositions({Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0)}) l:SetPosition(0, Vector3(0, 9, 0))");
  // Index 0 is the first point: the single write replaced (1, 0, 0) from the table and left the
  // other two alone.
  EXPECT_EQ(line->GetPosition(0), Vector3(0, 9, 0));
  EXPECT_EQ(Text("return l:GetPosition(2)"), "(3.0, 0.0, 0.0)");
  // The count returned is bounded by the table's own length, so an empty table gives 0 although
  // the line has three points.
  EXPECT_EQ(Text("local t = {} local n = l:GetPositions(t) return n .. ' ' .. #t"), "0 0");
  // One slot gives a count of 1, yet the slot keeps its zero vector instead of taking point 0,
  // which is (0, 9, 0).
  EXPECT_EQ(Text("local t = {Vector3.zero} local n = l:GetPositions(t) return n .. ' ' .. tostring(t[1])"), "1 (0.0, 0.0, 0.0)");
  EXPECT_NE(Error("l.startColor = nil").find("argument 'value' is nil"), std::string::npos);
  EXPECT_NE(Error("l:SetPosition(1, nil)").find("argument 'position' is nil"), std::string::npos);
  // The refused nil left the point as `SetPositions` had set it.
  EXPECT_EQ(line->GetPosition(1), Vector3(2, 0, 0));
  // Passed where a Renderer is expected; the shared material set through either type.
  auto mat = Material::Lit(Color::white());
  mat->SetName("Glow");
  Engine().lua().SetGlobal("glow", mat);
  Run("l.sharedMaterial = glow");
  EXPECT_EQ(line->sharedMaterial(), mat);
  EXPECT_EQ(Text("return beam:GetComponent(Renderer).sharedMaterial.name"), "Glow");
}

TEST_F(EffectsAudioTypes, ParticlePlaybackAndOverloads) {
  GameObject* go = GameObject::Create("Smoke");
  ParticleSystem* ps = go->AddComponent<ParticleSystem>();
  // Keeps the system from starting by itself, so the five emitted particles are the only ones
  // counted below.
  ps->playOnAwake = false;
  Engine().lua().SetGlobal("smoke", go);
  Run("p = smoke:GetComponent(ParticleSystem) p:Stop() p:Emit(5)");
  EXPECT_EQ(ps->particleCount(), 5);
  // Stopped and alive hold together: no playback is running, but five particles still exist.
  EXPECT_EQ(Text("return p.particleCount .. ' ' .. tostring(p.isStopped) .. ' ' .. tostring(p:IsAlive())"), "5 true true");
  EXPECT_NE(Error("return p.enabled").find("has no member 'enabled'"), std::string::npos);
  // Each overload runs as its own chunk, so a failure names the exact call. Only acceptance is
  // checked here, not the effect.
  for (const char* c : {"p:Simulate(0.5)", "p:Simulate(0.5, true)", "p:Simulate(0.5, true, false)", "p:Simulate(0.5, true, false, true)",
                        "p:Play()", "p:Play(false)", "p:Stop(true)", "p:Pause()", "p:Clear(true)"}) {
    EXPECT_TRUE(Engine().lua().TryRun(c, "case").ok) << c;
  }
  Run("p:Play()");
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(EffectsAudioTypes, AudioSamplesClipsAndRouting) {
  // The routing checks below read their mixer groups from `GameEffects::Instance()`, so the
  // component has to exist first.
  GameObject::Create("Effects")->AddComponent<GameEffects>();
  GameObject* a = GameObject::Create("SpeakerA");
  GameObject* b = GameObject::Create("SpeakerB");
  AudioSource* sa = a->AddComponent<AudioSource>();
  AudioSource* sb = b->AddComponent<AudioSource>();
  sa->clip = AudioClip::Tone("Hum", 440.0f, 2.0f, 0.5f);
  // A constant signal makes the expected output sample exactly 0.25 wherever it is read, while the
  // tone on the other source varies.
  sb->clip = AudioClip::Create("Flat", 44100, 1, 44100, [](int, int) { return 0.25f; });
  sa->SetTime(1.0f);
  sb->SetTime(1.0f);
  sa->Play();
  sb->Play();
  Engine().lua().SetGlobal("a", sa);
  Engine().lua().SetGlobal("b", sb);
  EXPECT_EQ(Text("return #a:GetSpectrumData(0)"), "64");
  // Two reads give two tables; the first keeps its values after the second overwrote the buffer.
  EXPECT_EQ(Text("local x = b:GetOutputData(0) local y = a:GetOutputData(0) "
                 "return tostring(x == y) .. ' ' .. #x .. ' ' .. x[1] .. ' ' .. x[64]"),
            "false 64 0.25 0.25");
  // The form that takes a table returns nothing and leaves the table alone: its first value is
  // still 7 and its length still 2, not 64.
  EXPECT_EQ(Text("local t = {7, 7} local r = b:GetOutputData(t, 0) return tostring(r) .. ' ' .. t[1] .. ' ' .. #t"), "nil 7 2");
  // Routing by mixer kind.
  GameEffects* fx = GameEffects::Instance();
  Run("b:SetOutputAudioMixer(AudioMixer.PlayerVehicleInterior)");
  EXPECT_EQ(sb->outputAudioMixerGroup, fx->ingameMixerGroup);
  Run("b:SetOutputAudioMixer(AudioMixer.MusicSting)");
  EXPECT_EQ(sb->outputAudioMixerGroup, fx->musicMixerGroup);
  Run("b:SetOutputAudioMixer(AudioMixer.World)");
  EXPECT_EQ(sb->outputAudioMixerGroup, fx->worldMixerGroup);
  // Clips: the length in seconds; nil removes the clip; a nil position plays nothing.
  EXPECT_EQ(Text("return a.clip.length .. ' ' .. tostring(a.clip)"), "2 Hum");
  EXPECT_NE(Error("AudioSource.PlayClipAtPoint(a.clip, nil)").find("argument 'position' is nil"), std::string::npos);
  // The overload with a volume refuses a nil position with the same message.
  EXPECT_NE(Error("AudioSource.PlayClipAtPoint(a.clip, nil, 0.5)").find("argument 'position' is nil"), std::string::npos);
  Run("a.clip = nil");
  EXPECT_EQ(sa->clip, nullptr);
  EXPECT_EQ(Text("return a.clip"), "nil");
}

}  // namespace
}  // namespace fp::test
