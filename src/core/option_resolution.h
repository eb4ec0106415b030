#pragma once
// The screen-size setting: a dropdown of the sizes the display offers ("1920 x 1080"), stored as
// "d_ResolutionX" and "d_ResolutionY". A stored size the display does not offer is added as an
// extra last entry so it is never lost.
#include <string>
#include <utility>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Dropdown;

class OptionResolution : public MonoBehaviour {
 public:
  static constexpr const char* KEY_X = "d_ResolutionX";
  static constexpr const char* KEY_Y = "d_ResolutionY";
  static std::string Label(int width, int height);

  Ref<Dropdown> dropdown;
  // The size behind each dropdown entry, in entry order.
  std::vector<std::pair<int, int>> resolutions;
  // The chosen entry (kept here too, so the widget works without a dropdown control).
  int selectedIndex = 0;
  bool changed = false;

  template <class V>
  void Reflect(V& v) {
    v("dropdown", dropdown);
  }

  void Start() override;
  void OnDestroy() override;
  void Load();
  void Save();
  // Sets the screen to the chosen size, full screen when the FullScreen option is on.
  void Apply();
  // The chosen entry's size (the current screen size when there is no entry).
  std::pair<int, int> Selected() const;
  // Chooses an entry as the player would (marks the widget changed).
  void Select(int index);

 private:
  int listener_ = -1;
};

}  // namespace fp
