#pragma once
// World-space text drawn with a built-in 5 x 7 block font (printable ASCII; other characters
// draw as a box). Layout is deterministic: every glyph advances the same width.
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/renderer.h"
#include "engine/render/text_anchor.h"

namespace fp {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Renderer {
 public:
  TextMesh();
  TextMesh(const TextMesh& other);

  template <class V>
  void Reflect(V& v) {
    Renderer::Reflect(v);
    ReflectProperty(v, "text", text_, [this](const std::string& t) { SetText(t); });
    v("color", color);
    v("fontSize", fontSize);
    v("characterSize", characterSize);
    v("lineSpacing", lineSpacing);
    v("anchor", anchor);
    v("alignment", alignment);
  }

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); dirty_ = true; }
  Color color = Color::white();
  int fontSize = 0;             // 0 = 13
  float characterSize = 1.0f;
  float lineSpacing = 1.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;

  // Size of the laid-out text in local units: each glyph cell is 0.06 x 0.1 at font size 13 and
  // characterSize 1, scaled by fontSize / 13 and by characterSize.
  Vector2 LocalSize() const;
  Bounds bounds() const override;
  void CollectDraws(const Camera& camera, detail::DrawList& out) override;

 private:
  void Rebuild();
  std::string text_;
  std::string builtText_;
  bool dirty_ = true;
  std::shared_ptr<Mesh> glyphs_;
};

// Member names for documents and the editor.
FP_REFLECT_ENUM(TextAlignment, Left, Center, Right)

}  // namespace fp
