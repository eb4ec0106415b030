// Navigation graph bytes, then the queries a loaded graph answers.
#include "engine/nav/nav_world.h"
#include "fuzz_driver.h"

int main(int argc, char** argv) {
  using namespace fp;
  auto source = std::make_shared<NavMeshListSource>();
  source->meshes.push_back(NavMeshListSource::Box({0, -0.5f, 0}, {40, 1, 40}));
  source->meshes.push_back(NavMeshListSource::Box({0, 1.5f, 0}, {2, 3, 20}));
  NavWorld world(0);
  world.SetGeometrySource(source);
  RecastGraphSettings s;
  s.forcedBoundsSize = {40, 10, 40};
  s.tileSize = 32;
  world.AddRecastGraph("Infantry graph - Fuzz", s);
  world.Scan();
  PointGraph& points = world.AddPointGraph("Points");
  (void)points;
  // The fuzzer mutates the payload; each input gets a fresh header (size and checksum) so the
  // mutations reach the payload's reader instead of stopping at the checksum.
  constexpr size_t HEADER = 16;
  auto payload = [&](bool settings) {
    std::vector<uint8_t> b = world.SerializeGraphs(settings);
    return std::vector<uint8_t>(b.begin() + HEADER, b.end());
  };
  fuzz::Target t;
  t.name = "fp_fuzz_nav";
  t.seeds = {payload(true), payload(false)};
  t.dictionary = {std::string("\xFF\xFF\xFF\x7F"), std::string("\x00\x00\xC0\x7F"), std::string("\xFF\xFF\x7F\x7F")};
  t.read = [](std::span<const uint8_t> in) {
    std::vector<uint8_t> bytes = {'F', 'P', 'N', 'V'};
    uint32_t sum = 2166136261u;
    for (uint8_t b : in) sum = (sum ^ b) * 16777619u;
    for (uint32_t v : {NavWorld::SERIAL_VERSION, static_cast<uint32_t>(in.size()), sum})
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    bytes.insert(bytes.end(), in.begin(), in.end());
    NavWorld loaded(0);
    try {
      loaded.DeserializeGraphs(bytes);
    } catch (const NavError&) {
      return;
    }
    loaded.GetNearest({1, 0, 1});
    loaded.GetNearest({1e30f, 0, -1e30f});
  };
  return fuzz::Run(argc, argv, std::move(t));
}
