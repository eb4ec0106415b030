#pragma once
// The caches that come with a level: the navigation graphs (the library's own serialisation) and
// the cover point stream. A level holding both is set up from them instead of being scanned.
#include <memory>

#include "engine/io/text_asset.h"
#include "engine/object/component.h"

namespace fp {

class CustomGraphCache : public MonoBehaviour {
 public:
  std::shared_ptr<TextAsset> cache;
  std::shared_ptr<TextAsset> cacheCoverPoints;
};

}  // namespace fp
