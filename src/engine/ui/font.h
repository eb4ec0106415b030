#pragma once
// A TrueType font read with stb_truetype (the default is the CJK font of fonts-wqy-microhei, with
// simplified and traditional Chinese and Latin), metrics per pixel size, and a glyph atlas that
// caches rasterised glyphs in one 8-bit coverage bitmap. When the font file cannot be read the
// font falls back to fixed-width metrics (and draws no glyph bitmaps), with a logged warning.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/rect.h"

namespace fp {

struct GlyphBitmap {
  int width = 0, height = 0;
  int xoff = 0, yoff = 0;  // from the pen position on the baseline to the bitmap's top-left (y down)
  std::vector<uint8_t> pixels;  // width * height coverage values, rows top to bottom
  bool empty() const { return width == 0 || height == 0; }
};

// The cached glyphs of one font: one coverage bitmap; `version` grows whenever pixels change (a
// renderer re-uploads then).
class GlyphAtlas {
 public:
  static constexpr int SIZE = 1024;
  int width() const { return SIZE; }
  int height() const { return SIZE; }
  const uint8_t* pixels() const { return pixels_.data(); }
  int version() const { return version_; }

 private:
  friend class Font;
  std::vector<uint8_t> pixels_ = std::vector<uint8_t>(SIZE * SIZE, 0);
  int version_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

struct AtlasGlyph {
  bool valid = false;   // false for blank glyphs (space) and the fixed-width fallback
  Rect uv;              // in the atlas, 0..1, v down from the top row
  int width = 0, height = 0;
  int xoff = 0, yoff = 0;
};

class Font {
 public:
  static constexpr const char* DEFAULT_FONT_PATH = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  ~Font();
  // The shared default font (loaded once; fixed-width fallback when missing).
  static std::shared_ptr<Font> Default();
  // Changes the file Default() loads (and drops the loaded default).
  static void SetDefaultFontPath(std::string path);
  // Loads a .ttf or one face of a .ttc; null (with a logged error naming the file) when it fails.
  static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
  // Fixed-width metrics only: half the size for Latin, the full size for CJK.
  static std::shared_ptr<Font> FixedWidth();

  const std::string& name() const { return name_; }
  bool isFallback() const { return impl_ == nullptr; }
  bool HasGlyph(char32_t c) const;
  // Metrics in pixels for a font size (the em size).
  float Ascent(int size) const;
  float Descent(int size) const;  // positive, below the baseline
  float LineHeight(int size) const;
  float Advance(char32_t c, int size) const;

  GlyphBitmap RasterizeGlyph(char32_t c, int size) const;
  // The glyph in the atlas, rasterised on first use.
  const AtlasGlyph& GetAtlasGlyph(char32_t c, int size);
  const GlyphAtlas& atlas() const { return atlas_; }
  int cachedGlyphCount() const;

 private:
  struct Impl;
  Font() = default;
  std::string name_;
  std::unique_ptr<Impl> impl_;
  GlyphAtlas atlas_;
  std::unique_ptr<struct GlyphCache> cache_;
};

}  // namespace fp
