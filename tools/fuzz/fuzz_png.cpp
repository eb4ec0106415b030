// PNG images, with a pixel cap.
#include "engine/io/io_error.h"
#include "engine/io/png.h"
#include "fuzz_driver.h"

// Fuzzes the PNG decoder, seeded with a four-channel and a one-channel image of the same size.
int main(int argc, char** argv) {
  using namespace fp;
  PngImage image;
  image.width = 7;
  image.height = 5;
  image.channels = 4;
  // The cast wraps at 256: i = 24 gives 264, stored as 8.
  for (int i = 0; i < 7 * 5 * 4; ++i) image.pixels.push_back(static_cast<uint8_t>(i * 11));
  PngImage grey = image;
  grey.channels = 1;
  // Keeps 35 of the 140 bytes, one per pixel.
  grey.pixels.resize(7 * 5);
  fuzz::Target t;
  t.name = "fp_fuzz_png";
  t.seeds = {Png::Encode(image), Png::Encode(grey)};
  t.dictionary = {std::string("\x7F\xFF\xFF\xFF", 4), std::string("IHDR"), std::string("IDAT"), std::string("IEND")};
  t.read = [](std::span<const uint8_t> in) {
    for (int channels : {0, 4}) {
      // The try sits inside the loop so that a refusal with 0 channels doesn't skip the decode
      // with 4.
      try {
        Png::Decode(in, channels, 1 << 20);
      } catch (const IoError&) {
      }
    }
  };
  return fuzz::Run(argc, argv, std::move(t));
}
