#pragma once
// The properties sidebar: the editable properties of the current selection, one value widget per
// property, kept in step with the objects once a frame, every change an undoable property action
// (a run of changes of one property folds into one undo step). Rebuilt on every selection change.
#include <functional>
#include <string>
#include <vector>

#include "editor/property_binding.h"
#include "editor/ui/color_picker.h"
#include "editor/ui/dropdown_with_text.h"
#include "editor/ui/float_input.h"
#include "editor/ui/input_with_text.h"
#include "editor/ui/sidebar_base.h"
#include "editor/ui/slider_with_input.h"
#include "editor/ui/vector3_editor.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace fp {

class PropertiesSidebarUI : public SidebarBase {
 public:
  enum class EditorKind { None = 0, Enum = 1, Float = 2, Bool = 3, String = 4, Vector3 = 5, Material = 6, Color = 7, AudioAsset = 8 };
  struct Refresher {
    std::function<void()> updateValue;
    std::function<bool()> canUpdate;
  };

  template <class V>
  void Reflect(V& v) {
    SidebarBase::Reflect(v);
    v("layoutPanel", layoutPanel);
    v("sliderPrefab", sliderPrefab);
    v("floatInputPrefab", floatInputPrefab);
    v("dropdownPrefab", dropdownPrefab);
    v("inputPrefab", inputPrefab);
    v("togglePrefab", togglePrefab);
    v("vector3Prefab", vector3Prefab);
    v("colorPickerPrefab", colorPickerPrefab);
  }

  Ref<RectTransform> layoutPanel;
  Ref<SliderWithInput> sliderPrefab;
  Ref<FloatInput> floatInputPrefab;
  Ref<DropdownWithText> dropdownPrefab;
  Ref<InputWithText> inputPrefab;
  Ref<fp::Toggle> togglePrefab;
  Ref<Vector3Editor> vector3Prefab;
  Ref<ColorPicker> colorPickerPrefab;
  std::vector<Refresher> refreshers;

  static constexpr const char* UNSUPPORTED = "Type {0} is not supported by the property sidebar";

  static EditorKind KindOf(const PropertyBinding& binding);
  // The enumeration's value names ordered by value read as unsigned.
  static std::vector<std::string> EnumOptions(const PropertyBinding& binding);
  void Rebuild();
  // A change made in a widget: nothing when the value is the binding's, else recorded (folded
  // into the newest undo step when that changed an equal binding) and set through the binding.
  void ChangeValue(const PropertyBinding& binding, const PropertyValue& value);

 protected:
  void DoInitialize() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void ClearPanel();
  // Makes the widget for the binding; a refresher is kept when `keepRefresher`.
  void MakeEditor(const PropertyBinding& binding, bool keepRefresher);
  template <class T>
  T* Make(const Ref<T>& prefab, const std::string& label);
  int selectionListener_ = -1;
};

}  // namespace fp
