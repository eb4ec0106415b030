#include "ai/custom_graph_cache.h"

#include <exception>

#include "engine/io/file.h"
#include "engine/runtime/log.h"

namespace fp {
namespace {

std::shared_ptr<TextAsset> LoadOne(const std::string& path, uint64_t maxBytes) {
  if (path.empty() || !File::Exists(path)) return nullptr;
  try {
    return TextAsset::Load(path, maxBytes);
  } catch (const std::exception& e) {
    Log::Error(std::string("Level cache refused: ") + e.what());
    return nullptr;
  }
}

}  // namespace

void CustomGraphCache::Load(const std::string& graphPath, const std::string& coverPath, uint64_t maxGraphBytes,
                            uint64_t maxCoverBytes) {
  cache = LoadOne(graphPath, maxGraphBytes);
  cacheCoverPoints = LoadOne(coverPath, maxCoverBytes);
}

}  // namespace fp
