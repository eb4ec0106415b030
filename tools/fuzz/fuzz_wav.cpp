// WAV sound files.
#include "engine/audio/audio_clip.h"
#include "engine/runtime/log.h"
#include "fuzz_driver.h"

namespace {

// A RIFF/WAVE file of 16-bit PCM samples.
fp::fuzz::Bytes Wav(int channels, int rate, int frames) {
  fp::fuzz::Bytes b;
  // Low byte first, as RIFF requires: 16 becomes the bytes 16, 0, 0, 0.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  // Two bytes per sample: 64 stereo frames take 64 * 2 * 2 = 256 bytes.
  uint32_t data = static_cast<uint32_t>(frames * channels * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // Counts all that follows this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data
  // chunk's header, then the samples. 100 mono frames give 236.
  u32(36 + data);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(data);
  // A ramp that wraps at 65536: i = 68 gives 66436, stored as 900.
  for (int i = 0; i < frames * channels; ++i) u16(static_cast<uint16_t>(i * 977));
  return b;
}

}  // namespace

// Feeds each input to the WAV loader, starting from a mono and a stereo file. The clip and the
// error text are both ignored, as a refused file is a normal outcome.
int main(int argc, char** argv) {
  using namespace fp;
  Log::SetEcho(false);
  fuzz::Target t;
  t.name = "fp_fuzz_wav";
  t.seeds = {Wav(1, 22050, 100), Wav(2, 44100, 64)};
  t.dictionary = {std::string("LIST"), std::string("fmt "), std::string("data"), std::string("\xFF\xFF\xFF\xFF", 4)};
  t.read = [](std::span<const uint8_t> in) {
    std::vector<unsigned char> bytes(in.begin(), in.end());
    std::string error;
    AudioClip::FromWavBytes(bytes, "fuzz.wav", &error);
  };
  return fuzz::Run(argc, argv, std::move(t));
}
