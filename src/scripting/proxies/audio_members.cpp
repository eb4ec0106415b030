/*
 * Registers the script members of audio sources and audio clips, and installs the converters that
 * turn engine audio values into their proxies. The lambdas reach the engine through the proxy's
 * target(), or through asset() when a clip is handed on as a shared pointer. A clip argument
 * arrives as a pointer that may be nil, while a position arrives as a reference. Plain fields are
 * bound through member pointers, and playback state goes through AudioSource's own methods.
 */
#include "scripting/proxies/audio_members.h"

#include <memory>
#include <string>
#include <vector>

#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/proxy_classes.h"
#include "scripting/proxies/render_members.h"
#include "scripting/proxies/value_type_proxies.h"
#include "scripting/proxies/w_audio_source.h"

namespace fp {

void AddMembers(LuaTypeBuilder<AudioSourceProxy>& t, const LuaState& lua) {
  AddComponentConstructor(t);
  using A = AudioSourceProxy;
  using Clip = AudioClipProxy;
  AddBehaviourMembers(t);
  // nil removes the clip.
  t.Property("clip", [](const A& a) { return Clip::New(a.target().clip); }, [](A& a, Clip* c) { a.target().clip = c ? c->asset() : nullptr; });
  // The member pointer is captured by value, so both closures outlive this call; the builder is
  // captured by reference and used only while registering. Values are stored as given, with no
  // range check here.
  auto number = [&t](const char* name, float AudioSource::*field) {
    t.Property(name, [field](const A& a) { return a.target().*field; }, [field](A& a, float v) { a.target().*field = v; });
  };
  number("volume", &AudioSource::volume);
  number("pitch", &AudioSource::pitch);
  number("spatialBlend", &AudioSource::spatialBlend);
  number("panStereo", &AudioSource::panStereo);
  number("minDistance", &AudioSource::minDistance);
  number("maxDistance", &AudioSource::maxDistance);
  auto flag = [&t](const char* name, bool AudioSource::*field) {
    t.Property(name, [field](const A& a) { return a.target().*field; }, [field](A& a, bool v) { a.target().*field = v; });
  };
  flag("loop", &AudioSource::loop);
  flag("mute", &AudioSource::mute);
  flag("playOnAwake", &AudioSource::playOnAwake);
  flag("ignoreListenerPause", &AudioSource::ignoreListenerPause);
  flag("ignoreListenerVolume", &AudioSource::ignoreListenerVolume);
  t.Property("priority", [](const A& a) { return a.target().priority; }, [](A& a, int v) { a.target().priority = v; });
  // Without a setter the property is read-only; a script changes the state through Play, Pause and
  // Stop instead.
  t.Property("isPlaying", [](const A& a) { return a.target().isPlaying(); });
  t.Property("isVirtual", [](const A& a) { return a.target().isVirtual(); });
  // The playback position is not a plain field, so both directions go through methods and the
  // number helper cannot bind it.
  t.Property("time", [](const A& a) { return a.target().time(); }, [](A& a, float v) { a.target().SetTime(v); });
  t.Property("timeSamples", [](const A& a) { return a.target().timeSamples(); }, [](A& a, int v) { a.target().SetTimeSamples(v); });
  t.Method("Play", [](A& a) { a.target().Play(); });
  // A delay in samples at 44.1 kHz.
  t.Method("Play", [](A& a, double delay) { a.target().PlayDelayed(static_cast<float>(delay / 44100.0)); }, {"delay"});
  // Takes seconds, unlike the argument of Play: 0.5 here is the same delay as 22050 there, since
  // 22050 / 44100 = 0.5.
  t.Method("PlayDelayed", [](A& a, float seconds) { a.target().PlayDelayed(seconds); }, {"delay"});
  // A nil clip becomes a null pointer and the call is still made, so the engine decides what
  // happens then.
  t.Method("PlayOneShot", [](A& a, Clip* c) { a.target().PlayOneShot(c ? c->asset() : nullptr); }, {"clip"});
  t.Method("PlayOneShot", [](A& a, Clip* c, float scale) { a.target().PlayOneShot(c ? c->asset() : nullptr, scale); }, {"clip", "volumeScale"});
  t.Method("Stop", [](A& a) { a.target().Stop(); });
  t.Method("Pause", [](A& a) { a.target().Pause(); });
  t.Method("UnPause", [](A& a) { a.target().UnPause(); });
  // The position is tested first: nil names it and nothing plays.
  t.Static("PlayClipAtPoint", [](Clip* c, const Vector3Proxy& at) { AudioSource::PlayClipAtPoint(c ? c->asset() : nullptr, at.value()); },
           {"clip", "position"});
  t.Static("PlayClipAtPoint", [](Clip* c, const Vector3Proxy& at, float volume) {
    AudioSource::PlayClipAtPoint(c ? c->asset() : nullptr, at.value(), volume);
  }, {"clip", "position", "volume"});
  // One name list for each overload above, two and three arguments long. Only the position needs a
  // value; a nil clip is a valid argument because the lambdas take it by pointer.
  AddNilFallback<A>(lua, lua_detail::MemberKind::Static, "PlayClipAtPoint", {{"", "position"}, {"", "position", "volume"}});
  t.Method("SetOutputAudioMixer", [](A& a, int mixer) { WAudioSource::SetOutputAudioMixer(a.target(), mixer); }, {"mixer"});
  // The shared 64-value buffer reaches the script as a new table of its values.
  t.Method("GetOutputData", [](const A& a, int channel) { return WAudioSource::GetOutputData(a.target(), channel); }, {"channel"});
  t.Method("GetSpectrumData", [](const A& a, int channel) { return WAudioSource::GetSpectrumData(a.target(), channel); }, {"channel"});
  // The fill-in form writes into a list made from the script's table and drops it.
  t.Method("GetOutputData", [](const A& a, std::vector<float> samples, int channel) {
    // Bound by reference, so the engine's buffer is read in place without an extra copy.
    const std::vector<float>& out = WAudioSource::GetOutputData(a.target(), channel);
    // Stops at the shorter of the two lengths: a table of 10 takes the first 10 values, and one of
    // 100 takes 64 and keeps its other 36.
    for (std::size_t i = 0; i < samples.size() && i < out.size(); ++i) samples[i] = out[i];
  }, {"samples", "channel"});
}

void AddMembers(LuaTypeBuilder<AudioClipProxy>& t, const LuaState&) {
  using Clip = AudioClipProxy;
  t.Property("length", [](const Clip& c) { return WAudioClip::GetLength(c.target()); });
  t.Method("ToString", [](const Clip& c) { return c.ToString(); });
  AddIdentityMembers(t);
}

void InstallAudioConverters(const LuaState& lua) {
  // Clips are owned by shared pointers, so the converter is keyed on that type. It wraps the clip
  // first and then lets the proxy's own converter do the push.
  lua.SetHostConverter<std::shared_ptr<AudioClip>>([](LuaStack& s, const std::shared_ptr<AudioClip>& c) {
    LuaConvert<std::shared_ptr<AudioClipProxy>>::Push(s, AudioClipProxy::New(c));
  });
  // Sources cross as raw pointers, so they need a converter of their own, keyed on the pointer
  // type.
  lua.SetHostConverter<AudioSource*>([](LuaStack& s, AudioSource* const& a) {
    LuaConvert<std::shared_ptr<AudioSourceProxy>>::Push(s, AudioSourceProxy::New(a));
  });
}

}  // namespace fp
