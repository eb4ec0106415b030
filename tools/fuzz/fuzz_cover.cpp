// Cover point caches (a packaged level's, the cache-generation mode's file, a map file's cover
// blob), then the points made from a cache that reads.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ai/cover_point_list.h"
#include "engine/io/io_error.h"
#include "engine/object/game_object.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "fuzz_driver.h"

int main(int argc, char** argv) {
  using namespace fp;
  Log::SetEcho(false);
  fuzz::Target t;
  t.name = "fp_fuzz_cover";
  // The built-in maps' caches, and a small one of each point type.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(Application::dataPath()) / "maps", ec)) {
    const std::string name = e.path().filename().string();
    if (name.size() > 17 && name.compare(name.size() - 17, 17, "coverpoints.bytes") == 0) {
      std::ifstream in(e.path(), std::ios::binary);
      fuzz::Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (b.size() <= t.maxSize) t.seeds.push_back(std::move(b));
    }
  }
  CoverPointList small;
  small.entries = {{1, 2, 3, 0, 0, 0, 1, CoverPoint::Type::Crouch, 3}, {-4, 0, 9, 0, 0.7f, 0, 0.7f, CoverPoint::Type::LeanLeft, 0}};
  t.seeds.push_back(small.ToBytes());
  t.dictionary = {std::string("\xFF\xFF\xFF\x7F"), std::string("\x00\x00\xC0\x7F"), std::string("\x00\x00\x80\x7F"),
                  std::string("\x00\x00\x00\x00", 4), "CoverPointList", "entries"};
  t.read = [](std::span<const uint8_t> in) {
    CoverPointList list;
    try {
      list = CoverPointList::FromBytes(in);
    } catch (const IoError&) {
      return;
    }
    Engine::Reset();
    GameObject* parent = GameObject::Create("Cover");
    list.Instantiate(parent->transform());
  };
  return fuzz::Run(argc, argv, std::move(t));
}
