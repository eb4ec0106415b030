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
  std::shared_ptr<TextAsset> cache;
  std::shared_ptr<TextAsset> cacheCoverPoints;

  // Reads the two packaged files. A missing, unreadable or oversized file is logged and leaves
  // its asset empty (the level is then scanned); the files themselves are never written.
  void Load(const std::string& graphPath, const std::string& coverPath, uint64_t maxGraphBytes,
            uint64_t maxCoverBytes);
};

}  // namespace fp
