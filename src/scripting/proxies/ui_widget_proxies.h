/*
 * Names the proxy classes of the engine's UI widgets and ties each script name to its class at
 * compile time. The aliases come first and the ProxyClassOf specializations then refer to them,
 * both keyed by ProxyIndex of the same script name.
 */
#pragma once
// The UI widget script types' proxy classes: component proxies over the engine's widgets, one
// per widget through the cache.
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "scripting/proxies/scene_object_proxies.h"

namespace fp {

using CanvasProxy = ComponentProxy<Canvas, ProxyIndex("Canvas")>;
using CanvasGroupProxy = ComponentProxy<CanvasGroup, ProxyIndex("CanvasGroup")>;
using TextProxy = ComponentProxy<Text, ProxyIndex("Text")>;
using ImageProxy = ComponentProxy<Image, ProxyIndex("Image")>;
using RawImageProxy = ComponentProxy<RawImage, ProxyIndex("RawImage")>;
using ButtonProxy = ComponentProxy<Button, ProxyIndex("Button")>;
using ToggleProxy = ComponentProxy<Toggle, ProxyIndex("Toggle")>;
using SliderProxy = ComponentProxy<Slider, ProxyIndex("Slider")>;
using DropdownProxy = ComponentProxy<Dropdown, ProxyIndex("Dropdown")>;
using InputFieldProxy = ComponentProxy<InputField, ProxyIndex("InputField")>;
using ScrollRectProxy = ComponentProxy<ScrollRect, ProxyIndex("ScrollRect")>;

// An explicit specialization has to be declared in a namespace that encloses ProxyClassOf and
// before the first use that would instantiate the primary template for that index. For example,
// "Slider" gives ProxyClassOf of ProxyIndex("Slider") the type SliderProxy.
#define FP_UI_PROXY_CLASS(scriptName, cls)     \
  template <>                                  \
  struct ProxyClassOf<ProxyIndex(scriptName)> { \
    using type = cls;                          \
  };
// Each script name here must be spelled as in its alias above; a new widget needs both lines.
FP_UI_PROXY_CLASS("Canvas", CanvasProxy)
FP_UI_PROXY_CLASS("CanvasGroup", CanvasGroupProxy)
FP_UI_PROXY_CLASS("Text", TextProxy)
FP_UI_PROXY_CLASS("Image", ImageProxy)
FP_UI_PROXY_CLASS("RawImage", RawImageProxy)
FP_UI_PROXY_CLASS("Button", ButtonProxy)
FP_UI_PROXY_CLASS("Toggle", ToggleProxy)
FP_UI_PROXY_CLASS("Slider", SliderProxy)
FP_UI_PROXY_CLASS("Dropdown", DropdownProxy)
FP_UI_PROXY_CLASS("InputField", InputFieldProxy)
FP_UI_PROXY_CLASS("ScrollRect", ScrollRectProxy)
#undef FP_UI_PROXY_CLASS

}  // namespace fp
