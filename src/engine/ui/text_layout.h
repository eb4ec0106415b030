#pragma once
// Lays out a UTF-8 string in a rectangle: rich-text tags (<color=#rrggbb[aa]> or a colour name,
// <b>, <i>, <size=N>, <sprite index=N>), word wrapping (CJK characters break anywhere),
// alignment, line spacing, truncation and best fit. Coordinates are relative to the rect's
// upper-left corner, x right and y up (lines go to negative y).
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_types.h"

#include "engine/object/reflect.h"

namespace fp {

class Font;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
  Font* font = nullptr;  // null: the default font
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  bool richText = true;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  Vector2 extents;  // the rect's size; 0 on an axis means unbounded
  Color color = Color::white();
  bool bestFit = false;
  int minSize = 10, maxSize = 40;
};

struct TextGlyph {
  char32_t codepoint = 0;
  int sourceIndex = 0;  // code-point index in the source string (tags included)
  Rect rect;            // the glyph's box: advance wide, ascent+descent high, on its line
  float baseline = 0.0f;  // y of the baseline the glyph sits on
  Color color;
  int size = 0;
  bool bold = false, italic = false;
  int spriteIndex = -1;  // >= 0 for an inline sprite
  int line = 0;
};

struct TextLine {
  int startCharIdx = 0;  // code-point index in the source string of the line's first character
  float top = 0.0f;      // y of the line's top (0 or negative)
  float height = 0.0f;
  float width = 0.0f;
};

struct TextLayout {
  std::vector<TextGlyph> glyphs;  // visible characters and sprites (no spaces or tags)
  std::vector<TextLine> lines;
  float preferredWidth = 0.0f;   // widest line without wrapping
  float preferredHeight = 0.0f;  // height of all lines with the given wrapping
  int fontSizeUsed = 0;
};

TextLayout LayoutText(std::string_view utf8, const TextSettings& settings);

// UTF-8 helpers: decode to code points (invalid bytes become U+FFFD) and encode one.
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);
bool IsCjk(char32_t c);

// Member names for documents and the editor.
FP_REFLECT_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic)
FP_REFLECT_ENUM(HorizontalWrapMode, Wrap, Overflow)
FP_REFLECT_ENUM(VerticalWrapMode, Truncate, Overflow)

}  // namespace fp
