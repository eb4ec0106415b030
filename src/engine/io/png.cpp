/*
 * Converts between PNG bytes in memory and PngImage buffers through the stb libraries. Both
 * directions check sizes before the costly library call, and failures found here or reported by
 * the library are thrown as IoError.
 */
#include "engine/io/png.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/io/io_error.h"

namespace fp {

PngImage Png::Decode(std::span<const uint8_t> data, int channels, int64_t maxPixels) {
  if (channels < 0 || channels > 4) throw IoError("PNG decode: channel count " + std::to_string(channels) + " is not 0..4");
  if (data.size() > static_cast<size_t>(INT_MAX)) throw IoError("PNG decode: the data is larger than 2 GB");
  static constexpr uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // stb_image also reads other formats, such as JPEG; without this check they would decode here as
  // well.
  if (data.size() < 8 || !std::equal(SIGNATURE, SIGNATURE + 8, data.begin()))
    throw IoError("PNG decode: the data is not a PNG (no signature)");
  int len = static_cast<int>(data.size());
  int w = 0, h = 0, fileChannels = 0;
  // Reads the dimensions without decoding, so the pixel limit is applied before a pixel buffer is
  // allocated.
  if (!stbi_info_from_memory(data.data(), len, &w, &h, &fileChannels))
    throw IoError(std::string("PNG decode: ") + stbi_failure_reason());
  // Widened before multiplying: 65536 x 65536 is 2^32, which overflows a 32-bit int.
  if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > maxPixels)
    throw IoError("PNG decode: " + std::to_string(w) + " x " + std::to_string(h) + " exceeds the limit of " +
                  std::to_string(maxPixels) + " pixels");
  int got = 0;
  stbi_uc* pixels = stbi_load_from_memory(data.data(), len, &w, &h, &got, channels);
  if (!pixels) throw IoError(std::string("PNG decode: ") + stbi_failure_reason());
  PngImage image;
  image.width = w;
  image.height = h;
  // got is the file's own count even after a conversion: an RGB file decoded with channels = 4
  // reports 3 but holds 4 bytes per pixel.
  image.channels = channels == 0 ? got : channels;
  image.pixels.assign(pixels, pixels + static_cast<size_t>(w) * h * image.channels);
  stbi_image_free(pixels);
  return image;
}

std::vector<uint8_t> Png::Encode(const PngImage& image) {
  if (image.width <= 0 || image.height <= 0 || image.channels < 1 || image.channels > 4)
    throw IoError("PNG encode: invalid image " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                  " with " + std::to_string(image.channels) + " channels");
  size_t expected = static_cast<size_t>(image.width) * image.height * image.channels;
  // The encoder receives a bare pointer and would read past the end of a shorter buffer.
  if (image.pixels.size() != expected)
    throw IoError("PNG encode: " + std::to_string(image.pixels.size()) + " pixel bytes for an image that needs " +
                  std::to_string(expected));
  // The row stride passed below is an int, so width * channels must fit in one.
  if (static_cast<int64_t>(image.width) * image.channels > INT_MAX) throw IoError("PNG encode: the image is too wide");
  std::vector<uint8_t> out;
  // Captures nothing, so it converts to the C callback type; out arrives through context. Each
  // call appends its chunk.
  auto sink = [](void* context, void* bytes, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(context);
    v->insert(v->end(), static_cast<uint8_t*>(bytes), static_cast<uint8_t*>(bytes) + size);
  };
  if (!stbi_write_png_to_func(sink, &out, image.width, image.height, image.channels, image.pixels.data(),
                              image.width * image.channels))
    throw IoError("PNG encode: the encoder failed");
  return out;
}

}  // namespace fp
