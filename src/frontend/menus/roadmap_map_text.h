#pragma once
// The roadmap page's placeholder: each time it shows, its text becomes 1 to 6 "?" followed by
// 1 to 6 "!".
#include <string>

#include "engine/object/component.h"

namespace fp {

class RoadmapMapText : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}

  void OnEnable() override;
  // The text for the two drawn counts.
  static std::string Placeholder(int questionMarks, int exclamationMarks);
};

}  // namespace fp
