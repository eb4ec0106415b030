// Base64 text, and that what decodes encodes back to the same bytes.
#include "engine/io/base64.h"
#include "engine/io/io_error.h"
#include "fuzz_driver.h"

// Decodes each input and aborts if encoding and decoding the result changes it; text refused with
// an IoError is passed over.
int main(int argc, char** argv) {
  using namespace fp;
  fuzz::Bytes raw;
  for (int i = 0; i < 300; ++i) raw.push_back(static_cast<uint8_t>(i * 37));
  fuzz::Target t;
  t.name = "fp_fuzz_base64";
  // The three lengths cover each padding case: 300 bytes need none, one byte ends in "==" and two
  // bytes end in "=".
  t.seeds = {fuzz::FromText(Base64::Encode(raw)), fuzz::FromText(Base64::Encode(fuzz::Bytes{1})),
             fuzz::FromText(Base64::Encode(fuzz::Bytes{1, 2}))};
  t.dictionary = {"=", "==", "\r\n", " ", "-", "_", "+", "/"};
  t.read = [](std::span<const uint8_t> in) {
    std::string_view text(reinterpret_cast<const char*>(in.data()), in.size());
    try {
      std::vector<uint8_t> bytes = Base64::Decode(text);
      if (Base64::Decode(Base64::Encode(bytes)) != bytes) {
        std::fprintf(stderr, "decoded bytes do not survive encoding\n");
        std::abort();
      }
    } catch (const IoError&) {
    }
  };
  return fuzz::Run(argc, argv, std::move(t));
}
