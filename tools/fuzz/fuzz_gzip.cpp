// GZip streams, with an output cap.
#include "engine/io/gzip.h"
#include "engine/io/io_error.h"
#include "fuzz_driver.h"

// Decompresses each input and accepts an IoError as a refusal.
int main(int argc, char** argv) {
  using namespace fp;
  fuzz::Bytes text = fuzz::FromText("a map file, a map file, a map file with some other words in it 0123456789");
  fuzz::Target t;
  t.name = "fp_fuzz_gzip";
  t.seeds = {GZip::Compress(text), GZip::Compress(fuzz::Bytes(100000, 'z')), GZip::Compress(fuzz::Bytes{})};
  t.read = [](std::span<const uint8_t> in) {
    try {
      // The 16 MiB cap bounds the output, since a short stream can expand enormously, as the seed
      // of 100000 equal bytes shows on a small scale.
      GZip::Decompress(in, size_t{16} << 20);
    } catch (const IoError&) {
    }
  };
  return fuzz::Run(argc, argv, std::move(t));
}
