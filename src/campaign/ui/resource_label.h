#pragma once
// The player team's stock and gain per turn of one resource, and the battalion count; refreshed
// by the campaign board whenever resources change.
#include <string>

#include "campaign/resource_type.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Text;

class ResourceLabel : public MonoBehaviour {
 public:
  ResourceType resourceType = ResourceType::Gold;
  Ref<Text> labelText;

  template <class V>
  void Reflect(V& v) {
    v("resourceType", resourceType);
  }

  // Takes the first text of the object or its children.
  void Awake() override;
  void UpdateLabel();
  // The sprite tag, a blank, the stock, two blanks and "(+gain)".
  static std::string LabelText(ResourceType type, int available, int gain);
};

}  // namespace fp
