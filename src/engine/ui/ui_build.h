#pragma once
// Small helpers for building screens in code.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/text_anchor.h"

namespace fp {

class Button;
class Image;
class RectTransform;
class Slider;
class Text;
class Toggle;
class Transform;

// A rect under `parent`, anchored at the parent's top-left, `pos` from that corner (y down).
RectTransform* MakeTopLeftRect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size);
// A rect that fills its parent.
RectTransform* MakeFillRect(const std::string& name, Transform* parent);
// A label on the rect's object; it does not catch pointer events.
Text* AddLabel(RectTransform* rt, const std::string& text, int size, TextAnchor alignment,
               const Color& color = Color::white());

// A plain coloured image on the rect's object.
Image* AddImage(RectTransform* rt, const Color& color);
// A button on the rect: its background image and a centred label child named "Text".
Button* AddTextButton(RectTransform* rt, const Color& background, const std::string& label, int fontSize);
// A check box on the rect: the box image and a "Checkmark" child shown while on.
Toggle* AddCheckToggle(RectTransform* box, const Color& boxColor, const Color& checkColor);
// A horizontal slider on the track rect: fill and handle children, the given range.
Slider* AddTrackSlider(RectTransform* track, const Color& trackColor, const Color& fillColor, float min, float max,
                       bool wholeNumbers);

}  // namespace fp
