#pragma once
// The caches that come with a level: the navigation graphs (the library's own serialisation) and
// the cover point stream. A level holding both is set up from them instead of being scanned.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/io/text_asset.h"
#include "engine/object/component.h"

namespace fp {

class CustomGraphCache : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("cacheFile", cacheFile);
    v("cacheCoverPointsFile", cacheCoverPointsFile);
  }

  std::shared_ptr<TextAsset> cache;
  std::shared_ptr<TextAsset> cacheCoverPoints;
  // A built-in level names its packaged files, relative to the content folder; they are read when
  // the component is created (the cover file defaults to the one beside the navigation cache).
  std::string cacheFile;
  std::string cacheCoverPointsFile;

  void Awake() override;

  // Reads the two packaged files. A missing, unreadable or oversized file is logged and leaves
  // its asset empty (the level is then scanned); the files themselves are never written.
  void Load(const std::string& graphPath, const std::string& coverPath, uint64_t maxGraphBytes,
            uint64_t maxCoverBytes);
};

}  // namespace fp
