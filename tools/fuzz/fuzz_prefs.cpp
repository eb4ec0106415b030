// The preferences file: whatever it holds loads without a fault, and what loaded saves and
// loads back the same.
#include <filesystem>
#include <fstream>

#include "engine/prefs/player_prefs.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "fuzz_driver.h"
#include "support/engine_fixture.h"

// Fuzzes loading of the preferences file, seeded with one that PlayerPrefs saved itself. Each
// input replaces the file and is loaded, three keys are read, and after a save and a reload they
// must give the same answers or the process aborts. PlayerPrefs is shared by all inputs, so each
// one has to begin with fresh files and a Reload.
int main(int argc, char** argv) {
  using namespace fp;
  Log::SetEcho(false);
  test::TempDir dir;
  Application::SetPersistentDataPath(dir.path());
  PlayerPrefs::SetInt("t_music", 1);
  // The smallest int, written as a subtraction because 2147483648 alone doesn't fit in an int.
  PlayerPrefs::SetInt("low", -2147483647 - 1);
  PlayerPrefs::SetFloat("s_volume", 0.75f);
  PlayerPrefs::SetFloat("huge", 3.4e38f);
  PlayerPrefs::SetString("d_language", "中文 \"quoted\"");
  PlayerPrefs::Save();
  std::ifstream saved(PlayerPrefs::FilePath(), std::ios::binary);
  fuzz::Bytes seed((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  fuzz::Target t;
  t.name = "fp_fuzz_prefs";
  t.seeds = {seed};
  t.dictionary = {"4294967296", "-2147483649", "1e300", "1e39", "null", "[", "{", "\"\\ud800\"", "0.1"};
  t.read = [](std::span<const uint8_t> in) {
    std::error_code ec;
    // Clears the whole folder, not just the preferences file, so that nothing left by an earlier
    // input's save can affect this load.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(PlayerPrefs::FilePath()).parent_path(), ec))
      std::filesystem::remove_all(e.path(), ec);
    std::ofstream(PlayerPrefs::FilePath(), std::ios::binary).write(reinterpret_cast<const char*>(in.data()),
                                                                    static_cast<std::streamsize>(in.size()));
    PlayerPrefs::Reload();
    bool music = PlayerPrefs::HasKey("t_music");
    // A key missing both times yields the same default twice and passes; HasKey tells a missing
    // t_music from a stored 12345.
    int musicValue = PlayerPrefs::GetInt("t_music", 12345);
    float volume = PlayerPrefs::GetFloat("s_volume", 12345.0f);
    std::string language = PlayerPrefs::GetString("d_language", "none");
    // After a save that reports failure there is nothing to compare.
    if (!PlayerPrefs::Save()) return;
    PlayerPrefs::Reload();
    if (PlayerPrefs::HasKey("t_music") != music || PlayerPrefs::GetInt("t_music", 12345) != musicValue ||
        PlayerPrefs::GetFloat("s_volume", 12345.0f) != volume || PlayerPrefs::GetString("d_language", "none") != language) {
      std::fprintf(stderr, "saved preferences did not read back the same\n");
      std::abort();
    }
  };
  return fuzz::Run(argc, argv, std::move(t));
}
