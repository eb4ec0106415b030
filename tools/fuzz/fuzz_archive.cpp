// Zip archives (content bundles), with small limits so a mutated size cannot claim much memory.
#include "engine/io/archive.h"
#include "engine/io/io_error.h"
#include "fuzz_driver.h"
#include "support/engine_zip_writer.h"

// Reads each input as a zip held in memory; an IoError counts as a normal refusal, while any other
// exception leaves the reader and ends the program.
int main(int argc, char** argv) {
  using namespace fp;
  auto bytes = [](const std::string& s) { return fuzz::Bytes(s.begin(), s.end()); };
  fuzz::Target t;
  t.name = "fp_fuzz_archive";
  t.seeds = {bytes(test::MakeZip({{"manifest.json", "{\"root\": \"Mod\"}"}, {"a/b.json", std::string(300, 'x'), true}})),
             bytes(test::MakeZip({{"x.lua", "print(1)"}})), bytes(test::MakeZip({}))};
  t.read = [](std::span<const uint8_t> in) {
    ArchiveLimits limits;
    // 1 MiB for one entry and 4 MiB for the whole archive, far above what the seeds hold.
    limits.maxEntryBytes = 1 << 20;
    limits.maxTotalBytes = 4 << 20;
    try {
      Archive::ReadZip(in, "fuzz.dmc", limits);
    } catch (const IoError&) {
    }
  };
  return fuzz::Run(argc, argv, std::move(t));
}
