// keybinds.xml: entry by entry, and a file that loaded saves and loads back the same bindings.
#include <fstream>

#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "fuzz_driver.h"
#include "player/keel_input.h"
#include "support/engine_fixture.h"

// Fuzzes the key binding reader, seeded with a file that KeelInput saved from its default
// bindings. Each input goes to a file beside the configuration, is deserialized, serialized over
// the same file and deserialized again. Input that fails the first load ends there; after that, a
// failed second load or a changed binding aborts.
int main(int argc, char** argv) {
  using namespace fp;
  Log::SetEcho(false);
  test::TempDir dir;
  Application::SetPersistentDataPath(dir.path());
  KeelInput::Initialize();
  KeelInputPreset preset;
  preset.SetDefaultBindings();
  KeelInput::LoadPreset(preset);
  KeelInput::SaveConfiguration();
  std::ifstream saved(KeelInput::ConfigurationPath(), std::ios::binary);
  fuzz::Bytes seed((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  fuzz::Target t;
  t.name = "fp_fuzz_keybinds";
  t.seeds = {seed};
  // Explicit lengths keep the zero bytes, at which a plain C string would end. "\0009" is a zero
  // byte and then the digit 9, since an octal escape takes at most three digits.
  t.dictionary = {std::string("<\0K\0e\0y\0B\0i\0n\0d\0s\0>\0", 20), std::string("9\0009\0009\0009\0009\0", 10),
                  std::string("<\0/\0", 4)};
  t.read = [](std::span<const uint8_t> in) {
    std::string path = KeelInput::ConfigurationPath() + ".fuzz";
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before Deserialize opens the path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(in.data()),
                                                static_cast<std::streamsize>(in.size()));
    bool success = false;
    KeelInput read = KeelInput::Deserialize(path, success);
    if (!success) return;
    read.Serialize(path);
    bool again = false;
    KeelInput back = KeelInput::Deserialize(path, again);
    // A mismatch clears again, which also stops the loop, so the test below covers both a failed
    // load and a difference.
    for (int i = 0; again && i < KeelInput::KEY_BINDS_COUNT; ++i) {
      const auto& a = read.inputAxisArray[static_cast<size_t>(i)];
      const auto& b = back.inputAxisArray[static_cast<size_t>(i)];
      if (a.posKeyCode != b.posKeyCode || a.negKeyCode != b.negKeyCode || a.useEngineAxis != b.useEngineAxis) again = false;
    }
    if (!again) {
      std::fprintf(stderr, "saved bindings did not read back the same\n");
      std::abort();
    }
  };
  return fuzz::Run(argc, argv, std::move(t));
}
