#pragma once
// Small helpers for building screens in code.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/text_anchor.h"

namespace fp {

class RectTransform;
class Text;
class Transform;

// A rect under `parent`, anchored at the parent's top-left, `pos` from that corner (y down).
RectTransform* MakeTopLeftRect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size);
// A rect that fills its parent.
RectTransform* MakeFillRect(const std::string& name, Transform* parent);
// A label on the rect's object; it does not catch pointer events.
Text* AddLabel(RectTransform* rt, const std::string& text, int size, TextAnchor alignment,
               const Color& color = Color::white());

}  // namespace fp
