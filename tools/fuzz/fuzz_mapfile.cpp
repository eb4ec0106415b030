// Map files: the header and body readers over any text, then the blobs of a body that reads
// (terrain samples, cover points) and the enumeration texts of its records.
#include <fstream>
#include <iterator>

#include "editor/map_descriptor.h"
#include "editor/map_descriptor_data_v1.h"
#include "editor/map_descriptor_exception.h"
#include "engine/runtime/log.h"
#include "fuzz_driver.h"

// Fuzzes the map parser and the accessors that decode parts of a map after parsing. Input that
// ParseText refuses with a MapDescriptorException ends there. For a map that parses, the terrain
// samples, cover points and enumeration texts are decoded under guards, and the map is then
// written back as JSON.
int main(int argc, char** argv) {
  using namespace fp;
  Log::SetEcho(false);
  fuzz::Target t;
  t.name = "fp_fuzz_mapfile";
  {
    std::ifstream in(std::string(FP_SOURCE_DIR) + "/tests/editor/fixtures/golden.dmld", std::ios::binary);
    fuzz::Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A fixture that can't be opened gives an empty buffer and adds no seed; the default map below
    // still provides one.
    if (!b.empty()) t.seeds.push_back(std::move(b));
  }
  const std::string small = MapDescriptorDataV1{}.ToJsonText();
  t.seeds.emplace_back(small.begin(), small.end());
  t.dictionary = {"\"version\":", "\"capturePoints\":[", "\"resolution\":10000", "\"layers\":[{}]", "\"data\":\"H4sI",
                  "\"owner\":\"Blue\"", "\"vehicle\":\"14\"", "1e39", "-2147483649", "\xEF\xBB\xBF", "[[[[[[[["};
  t.read = [](std::span<const uint8_t> in) {
    const std::string_view text(reinterpret_cast<const char*>(in.data()), in.size());
    std::shared_ptr<const MapDescriptorDataV1> map;
    try {
      map = MapDescriptor::ParseText(text);
    } catch (const MapDescriptorException&) {
      return;
    }
    // Wrapping calls separately lets the later decoders run after an earlier one throws. Only
    // exceptions derived from std::exception are absorbed.
    auto guarded = [](auto&& fn) {
      try {
        fn();
      } catch (const std::exception&) {
      }
    };
    guarded([&] { map->terrain.heightmap.DecodeSamples(); });
    guarded([&] { map->terrain.alphamap.DecodeWeights(); });
    guarded([&] { map->coverPoints.ToBytes(); });
    for (const auto& cp : map->capturePoints) {
      guarded([&] { cp.GetOwner(); });
      for (const auto& sp : cp.spawnPoints) guarded([&] { sp.GetSpawnType(); });
    }
    // These two calls share a guard: if GetVehicleType throws, GetRespawnType is skipped for that
    // spawner.
    for (const auto& v : map->vehicleSpawners) guarded([&] { v.GetVehicleType(); v.GetRespawnType(); });
    for (const auto& b : map->avoidanceBoxes) guarded([&] { b.GetAvoidanceType(); });
    (void)map->ToJsonText();
  };
  return fuzz::Run(argc, argv, std::move(t));
}
