/*
 * Fills the component registry with the engine's UI widgets, pairing each C++ type with the name
 * it is registered under. One function makes one Register call per type, and the file keeps no
 * state of its own. Several types have no header of their own in the list: Button, RectMask2D and
 * ContentSizeFitter, for example, come in through the headers of related widgets.
 */
#include "engine/ui/ui_components.h"

#include "engine/object/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace fp {

// A new widget needs its own line here. The string is separate from the type argument, so renaming
// a C++ class leaves the registered name as it was until the string is edited too.
void RegisterUiComponents() {
  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
  ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<RectMask2D>("RectMask2D");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<RawImage>("RawImage");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<Selectable>("Selectable");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<Toggle>("Toggle");
  ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
  ComponentRegistry::Register<Slider>("Slider");
  ComponentRegistry::Register<Scrollbar>("Scrollbar");
  ComponentRegistry::Register<ScrollRect>("ScrollRect");
  ComponentRegistry::Register<InputField>("InputField");
  ComponentRegistry::Register<Dropdown>("Dropdown");
  ComponentRegistry::Register<LayoutElement>("LayoutElement");
  ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
  ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
  ComponentRegistry::Register<EventSystem>("EventSystem");
}

}  // namespace fp
