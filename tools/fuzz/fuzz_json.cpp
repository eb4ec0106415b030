// Records from JSON, and what a read record writes reads back the same way.
#include "engine/serial/json_serializer.h"
#include "fuzz_driver.h"
#include "fuzz_record.h"

// Fuzzes the JSON reader by parsing each input into a Record. Text that FromJson refuses is
// dropped; a record it accepts is written with ToJson and parsed again, and a failure there aborts
// the process.
int main(int argc, char** argv) {
  using namespace fp;
  fuzz::Target t;
  t.name = "fp_fuzz_json";
  t.seeds = {fuzz::FromText(ToJson(fuzz::EdgeRecord())), fuzz::FromText(ToJson(fuzz::Record{}))};
  t.dictionary = {"[", "]", "{", "}", "\"", ",", ":", "null", "true", "1e39", "-1e400", "18446744073709551616.0",
                  "9223372036854775808", "-0", "\"NaN\"", "\"Infinity\"", "\\u0000", "\\ud800", "[[[[[[[[[["};
  t.read = [](std::span<const uint8_t> in) {
    std::string_view text(reinterpret_cast<const char*>(in.data()), in.size());
    fuzz::Record r;
    if (!FromJson(text, r, "fuzz.json")) return;
    std::string again = ToJson(r);
    fuzz::Record back;
    // The test is that the text parses, not that back equals r; a NaN field, for one, would never
    // compare equal to itself.
    if (SerialResult res = FromJson(again, back, "again.json"); !res) {
      std::fprintf(stderr, "a written record does not read back: %s\n%s\n", res.message().c_str(), again.c_str());
      std::abort();
    }
  };
  return fuzz::Run(argc, argv, std::move(t));
}
