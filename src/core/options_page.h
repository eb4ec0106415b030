#pragma once
// The options screen built in code: a canvas with the game, input and video tabs, a row per
// option (label and control), the tab buttons and a save button. The widgets find their controls
// and load their stored values when they start. The helpers of the parent's "Options Helpers"
// object (the manager template's value labels, explanations and hints) go into the rows they name.
namespace fp {

class Options;
class Transform;

class OptionsPage {
 public:
  static constexpr const char* HELPERS = "Options Helpers";
  // Builds the screen under `parent` (none: a root object) and returns its Options component.
  static Options* Build(Transform* parent = nullptr);
};

}  // namespace fp
