/*
 * Builds sound clips in memory, from a generator function or from the bytes of a WAV file, and
 * reads and writes their samples. Create, FromWavBytes and SetData clamp to -1..1 as they store,
 * so the reading side does no range check of its own. LoadWav only fetches the bytes and picks the
 * clip's name; the parsing is all in FromWavBytes. Offsets and lengths count frames, and frame f
 * of channel ch sits at index f * channels + ch.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/math/mathf.h"
#include "engine/runtime/log.h"

namespace fp {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency,
                                             const std::function<float(int, int)>& generator) {
  // A length of zero or less gives an empty clip, and a channel count or frequency below 1 is
  // raised to 1.
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->channels_ = std::max(1, channels);
  c->frequency_ = std::max(1, frequency);
  c->data_.assign(static_cast<size_t>(std::max(0, lengthSamples)) * static_cast<size_t>(c->channels_), 0.0f);
  // The generator is called in storage order (frame 0 channel 0, frame 0 channel 1, frame 1
  // channel 0), so one that keeps state can rely on it.
  if (generator)
    for (int f = 0; f < lengthSamples; ++f)
      for (int ch = 0; ch < c->channels_; ++ch)
        c->data_[static_cast<size_t>(f * c->channels_ + ch)] = Mathf::Clamp(generator(f, ch), -1.0f, 1.0f);
  return c;
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float hz, float seconds, float amplitude, int frequency) {
  // Rounds to whole frames: 0.5 s at 44100 gives 22050. The phase is worked out afresh from the
  // frame index, so no rounding error builds up over a long tone.
  int frames = static_cast<int>(std::lround(seconds * static_cast<float>(frequency)));
  return Create(std::move(name), frames, 1, frequency, [=](int f, int) {
    return amplitude * std::sin(2.0f * Mathf::PI * hz * static_cast<float>(f) / static_cast<float>(frequency));
  });
}

namespace {

// Little-endian reads put together byte by byte, so neither the host's byte order nor the
// alignment of p matters: 44 AC 00 00 (hex) gives 44100.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(const std::vector<unsigned char>& b, std::string name,
                                                   std::string* error) {
  // Shared exit for each rejection: logs the message, copies it to *error if wanted, and yields
  // the null that the caller returns.
  auto fail = [&](const std::string& what) -> std::shared_ptr<AudioClip> {
    std::string msg = "WAV '" + name + "': " + what;
    Log::Error(msg);
    if (error) *error = msg;
    return nullptr;
  };
  // The length test comes first so that both compares stay inside the buffer. The size field
  // between the two tags is not used.
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return fail("not a RIFF/WAVE file");
  size_t pos = 12;
  bool haveFormat = false;
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const unsigned char* pcm = nullptr;
  size_t pcmSize = 0;
  // Walks the chunks, each a 4-byte id and a 4-byte length before its body. Ids other than these
  // two are stepped over.
  while (pos + 8 <= b.size()) {
    uint32_t size = U32(&b[pos + 4]);
    const unsigned char* body = &b[pos + 8];
    size_t avail = b.size() - (pos + 8);
    if (std::memcmp(&b[pos], "fmt ", 4) == 0) {
      // Both the declared size and the bytes really present must cover the 16 bytes read below.
      if (size < 16 || avail < 16) return fail("format chunk is too short");
      format = U16(body);
      channels = U16(body + 2);
      rate = U32(body + 4);
      bits = U16(body + 14);
      // The sub-format's code ends at byte 26. A shorter chunk keeps 0xFFFE and is turned down by
      // the encoding check.
      if (format == 0xFFFE && size >= 26 && avail >= 26) format = U16(body + 24);  // extensible: sub-format
      haveFormat = true;
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      pcm = body;
      pcmSize = std::min<size_t>(size, avail);  // a truncated file keeps what is there
    }
    // Bodies are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    pos += 8 + static_cast<size_t>(size) + (size & 1u);
    // Waits for both chunks, so they may come in either order.
    if (pcm && haveFormat) break;
  }
  if (!haveFormat) return fail("no format chunk");
  if (!pcm) return fail("no data chunk");
  if (channels == 0 || channels > 8) return fail("unsupported channel count " + std::to_string(channels));
  if (rate == 0 || rate > 384000) return fail("unsupported sample rate " + std::to_string(rate));
  bool isFloat = format == 3;
  if (!(format == 1 || isFloat)) return fail("unsupported encoding " + std::to_string(format) + " (PCM or float only)");
  if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
    return fail("unsupported sample size " + std::to_string(bits) + " bits");
  size_t bytesPer = bits / 8u;
  // Counts whole frames only: 10 bytes of 16-bit stereo make 10 / (2 * 2) = 2 frames and the last
  // 2 bytes are dropped. The checks above keep the divisor above zero.
  size_t frames = pcmSize / (bytesPer * channels);
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->channels_ = channels;
  clip->frequency_ = static_cast<int>(rate);
  clip->data_.resize(frames * channels);
  for (size_t i = 0; i < frames * channels; ++i) {
    const unsigned char* s = pcm + i * bytesPer;
    float v = 0.0f;
    if (isFloat) {
      v = std::bit_cast<float>(U32(s));
      if (!std::isfinite(v)) v = 0.0f;
    } else if (bits == 8) {
      // 8-bit samples are unsigned around 128: 0 becomes -1 and 128 becomes 0.
      v = (static_cast<int>(s[0]) - 128) / 128.0f;
    } else if (bits == 16) {
      v = static_cast<int16_t>(U16(s)) / 32768.0f;
    } else if (bits == 24) {
      // The three bytes go into the top of the word, so the shift back down by 8 carries the sign
      // with it.
      int32_t x = static_cast<int32_t>((s[0] << 8) | (s[1] << 16) | (static_cast<uint32_t>(s[2]) << 24)) >> 8;
      v = static_cast<float>(x) / 8388608.0f;
    } else {
      v = static_cast<float>(static_cast<int32_t>(U32(s)) / 2147483648.0);
    }
    clip->data_[i] = Mathf::Clamp(v, -1.0f, 1.0f);
  }
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::string msg = "WAV '" + path + "': cannot be read";
    Log::Error(msg);
    if (error) *error = msg;
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string name = path;
  size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  size_t dot = name.rfind('.');
  // The full path goes in as the name so that parse errors show it; a good clip is then renamed,
  // "sfx/door.open.wav" to "door.open".
  auto clip = FromWavBytes(bytes, path, error);
  if (clip) clip->name = dot == std::string::npos ? name : name.substr(0, dot);
  return clip;
}

// The size of out sets how much is asked for, and entries past the clip's end keep their old
// values. In a stereo clip of 100 frames, offset 90 with room for 64 floats copies 200 - 180 = 20.
// An offset equal to samples() succeeds and copies nothing.
bool AudioClip::GetData(std::vector<float>& out, int offsetSamples) const {
  if (offsetSamples < 0 || offsetSamples > samples()) return false;
  size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
  size_t n = std::min(out.size(), data_.size() - start);
  std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(start), n, out.begin());
  return true;
}

// Overwrites in place and never grows the clip; input beyond the end is dropped.
bool AudioClip::SetData(const std::vector<float>& in, int offsetSamples) {
  if (offsetSamples < 0 || offsetSamples > samples()) return false;
  size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
  size_t n = std::min(in.size(), data_.size() - start);
  for (size_t i = 0; i < n; ++i) data_[start + i] = Mathf::Clamp(in[i], -1.0f, 1.0f);
  return true;
}

float AudioClip::SampleAt(double frame, int channel) const {
  int n = samples();
  if (frame < 0.0 || n == 0) return 0.0f;
  int i = static_cast<int>(frame);
  if (i >= n) return 0.0f;
  // A channel past the last one reads the last, so a mono clip answers for either side.
  int ch = std::min(channel, channels_ - 1);
  float a = data_[static_cast<size_t>(i * channels_ + ch)];
  // The last frame blends towards silence: a final 0.8 read half a frame on gives 0.4.
  float b = i + 1 < n ? data_[static_cast<size_t>((i + 1) * channels_ + ch)] : 0.0f;
  float t = static_cast<float>(frame - i);
  return a + (b - a) * t;
}

}  // namespace fp
