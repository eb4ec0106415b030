/*
 * Turns a UTF-8 string into positioned glyphs and lines. LayoutText decodes the string, settles on
 * a font size and calls Build, which gets styled items from Parse, cuts them into line ranges and
 * gives each item that is not a space a box. Build places everything from the top-left corner with
 * y falling; LayoutText then truncates and aligns the result. Source indices count decoded code
 * points, tags included, so they still point into the original string after tags are consumed.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/ui/font.h"

namespace fp {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length: 0xE4 >> 4 is 14, so three bytes. A stray
    // continuation byte such as 0x80 matches no case and gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps only the payload bits of the lead byte: for three bytes the mask is 0x7F >> 3 = 0x0F.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is given up, so a good character after a broken sequence survives: C3 41
    // decodes to U+FFFD and then 'A'.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

namespace {

// One character or inline sprite with the style in force where it stood. sprite stays -1 for
// characters, and advance is filled in by Build, not by Parse.
struct Item {
  char32_t cp = 0;
  int src = 0;
  Color color;
  int size = 0;
  bool bold = false, italic = false;
  int sprite = -1;
  float advance = 0.0f;
};

// The whole string must be a number that fits an int; "12px" fails, which leaves its tag visible
// as text.
bool ParseInt(std::string_view s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// Splits the text into characters with their style, consuming well-formed tags.
std::vector<Item> Parse(const std::u32string& text, const TextSettings& s, int baseSize) {
  std::vector<Item> items;
  // The bottom entry of each stack is the base style and is never popped, so back() is valid
  // throughout. A closing tag with nothing to pop is not consumed and shows as text.
  std::vector<Color> colors{s.color};
  std::vector<int> sizes{baseSize};
  int bold = (s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic) ? 1 : 0;
  int italic = (s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic) ? 1 : 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (s.richText && text[i] == U'<') {
      size_t close = text.find(U'>', i + 1);
      if (close != std::u32string::npos) {
        std::string tag = EncodeUtf8(std::u32string_view(text).substr(i + 1, close - i - 1));
        std::string_view t = tag;
        bool ok = true;
        Color c;
        int n = 0;
        // Bold and italic are counters so that nested tags work; an extra closing tag is consumed
        // and the count stays at 0.
        if (t == "b") ++bold;
        else if (t == "/b") bold = std::max(0, bold - 1);
        else if (t == "i") ++italic;
        else if (t == "/i") italic = std::max(0, italic - 1);
        else if (t.starts_with("color=") && ColorUtility::TryParseHtmlString(Unquote(t.substr(6)), c)) colors.push_back(c);
        else if (t == "/color" && colors.size() > 1) colors.pop_back();
        else if (t.starts_with("size=") && ParseInt(Unquote(t.substr(5)), n) && n > 0) sizes.push_back(n);
        else if (t == "/size" && sizes.size() > 1) sizes.pop_back();
        else if ((t.starts_with("sprite index=") && ParseInt(Unquote(t.substr(13)), n)) ||
                 (t.starts_with("sprite=") && ParseInt(Unquote(t.substr(7)), n))) {
          Item it;
          it.cp = 0xFFFC;
          it.src = static_cast<int>(i);
          // White rather than the current colour, so text colour tags do not reach the sprite. A
          // negative index becomes 0 below, because -1 marks an ordinary character.
          it.color = Color::white();
          it.size = sizes.back();
          it.sprite = std::max(0, n);
          items.push_back(it);
        } else ok = false;
        if (ok) {
          // The loop's own increment then steps past the '>'.
          i = close;
          continue;
        }
      }
    }
    Item it;
    it.cp = text[i] == U'\t' ? U' ' : text[i];
    it.src = static_cast<int>(i);
    it.color = colors.back();
    it.size = sizes.back();
    it.bold = bold > 0;
    it.italic = italic > 0;
    items.push_back(it);
  }
  return items;
}

bool IsSpace(char32_t c) { return c == U' ' || c == 0x3000; }

struct Built {
  TextLayout layout;
  float totalHeight = 0.0f;
  float maxWidth = 0.0f;
};

// Lays out the text at one base size, without truncation or alignment. s.font must already be set,
// and <size=N> items keep their own size whatever base size is passed.
Built Build(const std::u32string& text, const TextSettings& s, int size, bool wrap) {
  Font* font = s.font;
  Built b;
  std::vector<Item> items = Parse(text, s, size);
  for (auto& it : items) {
    // A sprite is as wide as its font size. Bold adds a whole-unit widening: 1 at size 14, 2 at
    // size 20.
    if (it.sprite >= 0) it.advance = static_cast<float>(it.size);
    else if (it.cp == U'\n') it.advance = 0.0f;
    else it.advance = font->Advance(it.cp, it.size) + (it.bold ? std::ceil(it.size / 16.0f) : 0.0f);
  }
  float limit = wrap && s.extents.x > 0.0f ? s.extents.x : 0.0f;
  // Lines as item ranges [begin, end).
  struct Range { size_t begin, end; int startIdx; };
  std::vector<Range> ranges;
  size_t lineBegin = 0;
  float width = 0.0f;
  size_t breakAt = 0;  // a break opportunity: the item index a new line may start at (0: none)
  int nextStart = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (it.cp == U'\n') {
      // An empty line has no item to take its index from, so it uses the position just after the
      // previous newline.
      ranges.push_back({lineBegin, i, lineBegin < i ? items[lineBegin].src : nextStart});
      lineBegin = i + 1;
      nextStart = it.src + 1;
      width = 0.0f;
      breakAt = 0;
      continue;
    }
    // Spaces may hang past the limit without wrapping. Requiring i > lineBegin leaves at least one
    // item on a line, even when that item alone is too wide. With a limit of 50 and characters 10
    // wide, "abc defg" overflows at 'e' and is cut at 'd', the item after the space.
    if (limit > 0.0f && !IsSpace(it.cp) && width + it.advance > limit + 0.01f && i > lineBegin) {
      size_t cut = breakAt > lineBegin ? breakAt : i;
      ranges.push_back({lineBegin, cut, items[lineBegin].src});
      lineBegin = cut;
      // Spaces at the start of a wrapped line are dropped.
      while (lineBegin < items.size() && IsSpace(items[lineBegin].cp)) ++lineBegin;
      width = 0.0f;
      // Re-measures the items carried over to the new line; item i itself is added below.
      for (size_t k = lineBegin; k < i; ++k) width += items[k].advance;
      breakAt = 0;
    }
    width += it.advance;
    if (IsSpace(it.cp)) breakAt = i + 1;
    else if (IsCjk(it.cp) || it.sprite >= 0) breakAt = i + 1;
    // Also lets a line break between a Latin word and the CJK character after it.
    if (i + 1 < items.size() && IsCjk(items[i + 1].cp)) breakAt = std::max(breakAt, i + 1);
  }
  // Empty text still yields one line, and a trailing newline opens an empty last one: 'a' plus a
  // newline gives a second line starting at index 2.
  if (lineBegin < items.size() || ranges.empty() || (!items.empty() && items.back().cp == U'\n'))
    ranges.push_back({lineBegin, items.size(), lineBegin < items.size() ? items[lineBegin].src : nextStart});

  float y = 0.0f;
  for (const Range& r : ranges) {
    TextLine line;
    line.startCharIdx = r.startIdx;
    float ascent = 0.0f, height = 0.0f, w = 0.0f;
    for (size_t k = r.begin; k < r.end; ++k) {
      ascent = std::max(ascent, font->Ascent(items[k].size));
      height = std::max(height, font->LineHeight(items[k].size));
    }
    // With no items to measure, an empty line takes its height from the base size, even inside a
    // size tag.
    if (r.begin == r.end) {
      ascent = font->Ascent(size);
      height = font->LineHeight(size);
    }
    // Trailing spaces do not count towards the width, so centred and right-aligned lines are
    // placed by their visible part.
    size_t last = r.end;
    while (last > r.begin && IsSpace(items[last - 1].cp)) --last;
    for (size_t k = r.begin; k < last; ++k) w += items[k].advance;
    line.top = y;
    line.height = height * s.lineSpacing;
    line.width = w;
    b.maxWidth = std::max(b.maxWidth, w);
    // Items of different sizes share the baseline set by the tallest ascent. Line spacing changes
    // only the distance to the next line.
    float baseline = y - ascent;
    float x = 0.0f;
    int lineIndex = static_cast<int>(b.layout.lines.size());
    for (size_t k = r.begin; k < r.end; ++k) {
      const Item& it = items[k];
      if (!IsSpace(it.cp)) {
        TextGlyph g;
        g.codepoint = it.cp;
        g.sourceIndex = it.src;
        float desc = font->Descent(it.size);
        // The box starts at its bottom edge: with ascent 11 and descent 3 on the first line, the
        // baseline is -11 and the box runs from -14 up to 0.
        g.rect = Rect(x, baseline - desc, it.advance, font->Ascent(it.size) + desc);
        g.baseline = baseline;
        g.color = it.color;
        g.size = it.size;
        g.bold = it.bold;
        g.italic = it.italic;
        g.spriteIndex = it.sprite;
        g.line = lineIndex;
        b.layout.glyphs.push_back(g);
      }
      x += it.advance;
    }
    b.layout.lines.push_back(line);
    y -= line.height;
  }
  b.totalHeight = -y;
  return b;
}

}  // namespace

TextLayout LayoutText(std::string_view utf8, const TextSettings& in) {
  TextSettings s = in;
  // Holds the default font alive while s carries only a raw pointer to it.
  std::shared_ptr<Font> keep;
  if (!s.font) {
    keep = Font::Default();
    s.font = keep.get();
  }
  std::u32string text = DecodeUtf8(utf8);
  bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  int size = std::max(1, s.fontSize);
  if (s.bestFit && s.extents.x > 0.0f && s.extents.y > 0.0f) {
    // The largest size in range whose lines fit the rect.
    int lo = std::max(1, s.minSize), hi = std::max(lo, s.maxSize), best = lo;
    // Binary search that assumes a larger size never fits where a smaller one fails. From 10 to 40
    // it tries 25 first, then 33 or 17. If nothing fits, best remains the minimum. When wrapping,
    // only the height is tested.
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      Built t = Build(text, s, mid, wrap);
      bool fits = t.totalHeight <= s.extents.y + 0.01f && (wrap || t.maxWidth <= s.extents.x + 0.01f);
      if (fits) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    size = best;
  }
  Built b = Build(text, s, size, wrap);
  TextLayout& L = b.layout;
  L.fontSizeUsed = size;
  // Preferred sizes are taken before truncation, so they describe the whole text; the width needs
  // a second, unwrapped build when wrapping is on.
  L.preferredHeight = b.totalHeight;
  L.preferredWidth = wrap ? Build(text, s, size, false).maxWidth : b.maxWidth;

  if (s.verticalOverflow == VerticalWrapMode::Truncate && s.extents.y > 0.0f) {
    size_t keepLines = 0;
    for (auto& line : L.lines) {
      if (-line.top + line.height > s.extents.y + 0.01f) break;
      ++keepLines;
    }
    if (keepLines < L.lines.size()) {
      L.lines.resize(keepLines);
      // Glyphs of dropped lines must go too, since the alignment loop indexes L.lines by g.line.
      std::erase_if(L.glyphs, [&](const TextGlyph& g) { return g.line >= static_cast<int>(keepLines); });
    }
  }
  float visibleHeight = 0.0f;
  for (auto& line : L.lines) visibleHeight += line.height;
  Vector2 a = TextAnchorAlignment(s.alignment);
  // Uses the height left after truncation. With 100 available, 40 used and a.y at 0.5, the text
  // moves down by 30.
  float dy = s.extents.y > 0.0f ? -(s.extents.y - visibleHeight) * (1.0f - a.y) : 0.0f;
  for (auto& line : L.lines) line.top += dy;
  for (auto& g : L.glyphs) {
    const TextLine& line = L.lines[g.line];
    // With no width bound the line is aligned about x = 0 instead, so a.x = 0.5 centres it there.
    float dx = s.extents.x > 0.0f ? (s.extents.x - line.width) * a.x : -line.width * a.x;
    g.rect.x += dx;
    g.rect.y += dy;
    g.baseline += dy;
  }
  return L;
}

}  // namespace fp
