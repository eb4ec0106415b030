#pragma once
// PNG images to and from pixel buffers (rows top to bottom, channels interleaved, 8 bits each).
#include <cstdint>
#include <span>
#include <vector>

namespace fp {

struct PngImage {
  int width = 0;
  int height = 0;
  int channels = 0;  // 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA
  std::vector<uint8_t> pixels;  // width * height * channels bytes
};

class Png {
 public:
  // Decodes to `channels` channels (0 keeps the file's own). Throws IoError for data that is not
  // a PNG, is corrupt, or would decode to more than maxPixels pixels (checked before decoding).
  static PngImage Decode(std::span<const uint8_t> data, int channels = 4, int64_t maxPixels = 64LL * 1024 * 1024);
  // Throws IoError when the image's size and buffer disagree.
  static std::vector<uint8_t> Encode(const PngImage& image);
};

}  // namespace fp
