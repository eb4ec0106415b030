#pragma once
// The touch-controls canvas built in code: the movement stick, the aim area with its
// "SliderModifier" slider, the touch buttons, the seat, auto-fire and settings controls, the FPS
// read-out and the cheat panel, under the canvas root. The root keeps itself across scene loads
// and shows the canvas only in match scenes.
namespace fp {

class InputCancasRoot;

class TouchControlsPage {
 public:
  // Whether the stored preferences ask for touch controls: the touch-stick setting
  // "OperationSetting" is present (1 hides the stick, 2 shows it).
  static bool Wanted();
  // Builds the canvas as a root object and returns its root component.
  static InputCancasRoot* Build();
};

}  // namespace fp
