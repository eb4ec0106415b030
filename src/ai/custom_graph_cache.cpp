/*
 * Loads a level's navigation cache and cover point cache into two text assets; Awake works out the
 * paths and Load reads them, each file on its own, so one can be present while the other is null.
 */
#include "ai/custom_graph_cache.h"

#include <exception>

#include "ai/pathfinding_manager.h"
#include "engine/io/file.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"

namespace fp {
namespace {

std::shared_ptr<TextAsset> LoadOne(const std::string& path, uint64_t maxBytes) {
  // A missing file is normal and gives a silent null; one that fails to load is logged.
  if (path.empty() || !File::Exists(path)) return nullptr;
  try {
    return TextAsset::Load(path, maxBytes);
  } catch (const std::exception& e) {
    Log::Error(std::string("Level cache refused: ") + e.what());
    return nullptr;
  }
}

}  // namespace

void CustomGraphCache::Awake() {
  // An asset that is already set keeps Awake from replacing either of them.
  if (cacheFile.empty() || cache || cacheCoverPoints) return;
  const std::string nav = Application::dataPath() + "/" + cacheFile;
  const std::string cover = cacheCoverPointsFile.empty() ? PathfindingManager::CoverPointListPath(nav)
                                                         : Application::dataPath() + "/" + cacheCoverPointsFile;
  Load(nav, cover, PathfindingManager::MAX_GRAPH_CACHE_BYTES, PathfindingManager::MAX_COVER_CACHE_BYTES);
}

void CustomGraphCache::Load(const std::string& graphPath, const std::string& coverPath, uint64_t maxGraphBytes,
                            uint64_t maxCoverBytes) {
  cache = LoadOne(graphPath, maxGraphBytes);
  cacheCoverPoints = LoadOne(coverPath, maxCoverBytes);
}

}  // namespace fp
