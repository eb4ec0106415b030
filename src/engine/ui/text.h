#pragma once
// A text label: a string laid out in its rect with a font, size, style, alignment, line spacing,
// overflow modes, best fit and rich text, drawn as glyph quads from the font's atlas.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace fp {

class Text : public Graphic {
 public:
  // The font and inline sprites are assets that code hands over.
  template <class V>
  void Reflect(V& v) {
    Graphic::Reflect(v);
    v("text", text_);
    v("fontSize", fontSize);
    v("fontStyle", fontStyle);
    v("alignment", alignment);
    v("lineSpacing", lineSpacing);
    v("horizontalOverflow", horizontalOverflow);
    v("verticalOverflow", verticalOverflow);
    v("resizeTextForBestFit", resizeTextForBestFit);
    v("resizeTextMinSize", resizeTextMinSize);
    v("resizeTextMaxSize", resizeTextMaxSize);
    v("supportRichText", supportRichText);
    v("alignByGeometry", alignByGeometry);
    v("outlineColor", outlineColor);
    v("outlineWidth", outlineWidth);
  }
  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }

  std::shared_ptr<Font> font;  // null: Font::Default()
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  bool supportRichText = true;
  bool alignByGeometry = false;
  // A rim of outlineColor around every glyph, outlineWidth units wide (0: none), so the text reads
  // over any background; its alpha is multiplied by the text's own.
  Color outlineColor = Color(0, 0, 0, 0.85f);
  float outlineWidth = 0.0f;
  // Sprites for <sprite index=N> tags.
  std::vector<std::shared_ptr<Sprite>> inlineSprites;

  float pixelsPerUnit() const;
  // Width of the longest line without wrapping; height of all lines wrapped at the rect's width.
  float preferredWidth() const override;
  float preferredHeight() const override;
  // Height of the lines when wrapped at `width`.
  float GetPreferredHeight(float width) const;
  // The layout in the current rect.
  TextLayout Layout() const;
  // The code-point index where each laid-out line starts.
  std::vector<int> lineStartIndices() const;
  void FontTextureChanged() {}

  void PopulateQuads(std::vector<UiQuad>& out) const override;

 private:
  TextSettings Settings(Vector2 extents) const;
  // A measure of the text laid out with some settings, kept while the text and settings stay the
  // same: layout asks for the same sizes many times in one pass and in every pass.
  struct Measure {
    std::string text;
    TextSettings settings;
    std::shared_ptr<Font> font;  // the font measured with, kept so its address is not reused
    float value = 0.0f;
    bool valid = false;
  };
  // The preferred width or height for these settings, from the measure when it matches.
  float Measured(Measure& m, TextSettings s, bool width) const;
  std::string text_;
  mutable Measure widthMeasure_, heightMeasure_;
};

}  // namespace fp
