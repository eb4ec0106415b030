#pragma once
// The audio script types' proxy classes: audio sources (component proxies) and audio clips
// (shared assets, one proxy per clip through the cache).
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "scripting/proxies/render_proxies.h"

namespace fp {

using AudioSourceProxy = ComponentProxy<AudioSource, ProxyIndex("AudioSource")>;
using AudioClipProxy = AssetProxy<AudioClip, ProxyIndex("AudioClip")>;

template <>
struct ProxyClassOf<ProxyIndex("AudioSource")> {
  using type = AudioSourceProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("AudioClip")> {
  using type = AudioClipProxy;
};

}  // namespace fp
