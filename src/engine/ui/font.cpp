/*
 * Loads TrueType faces, answers metrics scaled to a pixel size, and packs rasterised glyphs into
 * the font's atlas. Load builds the Impl that metrics and rasterising read; a font without one
 * answers with fixed-width numbers and empty bitmaps. GetAtlasGlyph looks in the cache first, then
 * calls RasterizeGlyph and copies the result onto the current shelf. The default font and its path
 * are shared by the whole process: Default fills the slot on first use and SetDefaultFontPath
 * empties it.
 */
#include "engine/ui/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/runtime/log.h"
#include "engine/ui/text_layout.h"

namespace fp {

// info points into data, so the bytes must neither move nor be freed while the font is in use. The
// vertical metrics are kept in unscaled font units.
struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  float Scale(int size) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(size)); }
};

struct GlyphCache {
  std::unordered_map<uint64_t, AtlasGlyph> glyphs;
};

namespace {
constexpr int MAX_GLYPH_SIZE = 256;
std::string& DefaultPath() {
  static std::string p = Font::DEFAULT_FONT_PATH;
  return p;
}
std::shared_ptr<Font>& DefaultFont() {
  static std::shared_ptr<Font> f;
  return f;
}
// Bounds rasterised sizes: 0 becomes 1 and 300 becomes 256. The result also fits the 16 bits the
// cache key leaves for it.
int ClampSize(int size) { return std::clamp(size, 1, MAX_GLYPH_SIZE); }
}  // namespace

// Defined here because the unique_ptr members need the complete Impl and GlyphCache to delete
// them.
Font::~Font() = default;

std::shared_ptr<Font> Font::Default() {
  auto& f = DefaultFont();
  if (!f) {
    f = Load(DefaultPath(), 0);
    if (!f) {
      Log::Warning("Font: the default font '" + DefaultPath() +
                   "' could not be read; text uses fixed-width metrics and draws no glyphs");
      // The fallback stays in the slot, so a missing file is tried and reported once, until the
      // path changes.
      f = FixedWidth();
    }
  }
  return f;
}

void Font::SetDefaultFontPath(std::string path) {
  DefaultPath() = std::move(path);
  // Holders of the old font keep it alive through their own shared_ptr.
  DefaultFont().reset();
}

std::shared_ptr<Font> Font::FixedWidth() {
  std::shared_ptr<Font> f(new Font());
  f->name_ = "FixedWidth";
  // impl_ stays null, which selects the fixed-width branches; the cache must exist because
  // GetAtlasGlyph dereferences it unchecked.
  f->cache_ = std::make_unique<GlyphCache>();
  return f;
}

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Font: cannot open '" + path + "'");
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (impl->data.size() < 12) {
    Log::Error("Font: '" + path + "' is too short to be a font file");
    return nullptr;
  }
  // The offset is negative when the file has no face with that index.
  int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), faceIndex);
  if (offset < 0 || static_cast<size_t>(offset) >= impl->data.size() ||
      !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
    Log::Error("Font: '" + path + "' has no readable face " + std::to_string(faceIndex));
    return nullptr;
  }
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  std::shared_ptr<Font> f(new Font());
  // Without a slash, npos + 1 wraps to 0 and the whole path becomes the name.
  f->name_ = path.substr(path.find_last_of('/') + 1);
  f->impl_ = std::move(impl);
  f->cache_ = std::make_unique<GlyphCache>();
  return f;
}

bool Font::HasGlyph(char32_t c) const {
  if (!impl_) return true;
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(c)) != 0;
}

float Font::Ascent(int size) const {
  if (!impl_) return size * 0.8f;
  return impl_->ascent * impl_->Scale(size);
}
float Font::Descent(int size) const {
  if (!impl_) return size * 0.2f;
  // Font files normally store the descent as a negative number, hence the sign change here and the
  // subtraction in LineHeight.
  return -impl_->descent * impl_->Scale(size);
}
float Font::LineHeight(int size) const {
  if (!impl_) return static_cast<float>(size);
  return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(size);
}

float Font::Advance(char32_t c, int size) const {
  // A glyph missing from a loaded font is also given fixed width: at size 20, 20 pixels for CJK
  // and 10 otherwise.
  if (!impl_ || !HasGlyph(c)) return IsCjk(c) ? static_cast<float>(size) : size * 0.5f;
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(c), &adv, &lsb);
  return adv * impl_->Scale(size);
}

GlyphBitmap Font::RasterizeGlyph(char32_t c, int size) const {
  GlyphBitmap g;
  if (!impl_) return g;
  size = ClampSize(size);
  float scale = impl_->Scale(size);
  int w = 0, h = 0, xo = 0, yo = 0;
  // stb allocates the bitmap, so it is copied and then freed. A glyph without an outline, such as
  // a space, yields null and leaves g empty.
  unsigned char* bmp = stbtt_GetCodepointBitmap(&impl_->info, scale, scale, static_cast<int>(c), &w, &h, &xo, &yo);
  if (bmp) {
    g.width = w;
    g.height = h;
    g.xoff = xo;
    g.yoff = yo;
    g.pixels.assign(bmp, bmp + static_cast<size_t>(w) * h);
    stbtt_FreeBitmap(bmp, nullptr);
  }
  return g;
}

int Font::cachedGlyphCount() const { return cache_ ? static_cast<int>(cache_->glyphs.size()) : 0; }

// The returned reference survives later insertions, but a full atlas clears the map and ends it,
// so use it before asking for another glyph.
const AtlasGlyph& Font::GetAtlasGlyph(char32_t c, int size) {
  size = ClampSize(size);
  uint64_t key = (static_cast<uint64_t>(c) << 16) | static_cast<uint64_t>(size);
  auto it = cache_->glyphs.find(key);
  if (it != cache_->glyphs.end()) return it->second;
  AtlasGlyph ag;
  GlyphBitmap bmp = RasterizeGlyph(c, size);
  // Blank or oversized glyphs skip packing but are still cached as invalid, so they are not
  // rasterised again.
  if (!bmp.empty() && bmp.width + 2 <= GlyphAtlas::SIZE && bmp.height + 2 <= GlyphAtlas::SIZE) {
    GlyphAtlas& a = atlas_;
    // Shelves fill left to right with a one-pixel gap. At shelfX_ 1000 a glyph 30 wide needs 1031
    // > 1024, so it opens a new shelf below the tallest glyph of this one.
    if (a.shelfX_ + bmp.width + 1 > GlyphAtlas::SIZE) {
      a.shelfX_ = 0;
      a.shelfY_ += a.shelfH_ + 1;
      a.shelfH_ = 0;
    }
    // Must follow the shelf change, since that may have moved shelfY_ down.
    if (a.shelfY_ + bmp.height + 1 > GlyphAtlas::SIZE) {
      // Full: start over; glyphs are rasterised again as they are drawn.
      Log::Info("Font: glyph atlas of '" + name_ + "' is full; clearing it");
      std::fill(a.pixels_.begin(), a.pixels_.end(), 0);
      a.shelfX_ = a.shelfY_ = a.shelfH_ = 0;
      cache_->glyphs.clear();
    }
    for (int y = 0; y < bmp.height; ++y)
      std::copy_n(&bmp.pixels[static_cast<size_t>(y) * bmp.width], bmp.width,
                  &a.pixels_[static_cast<size_t>(a.shelfY_ + y) * GlyphAtlas::SIZE + a.shelfX_]);
    float inv = 1.0f / GlyphAtlas::SIZE;
    ag.valid = true;
    ag.uv = Rect(a.shelfX_ * inv, a.shelfY_ * inv, bmp.width * inv, bmp.height * inv);
    ag.width = bmp.width;
    ag.height = bmp.height;
    ag.xoff = bmp.xoff;
    ag.yoff = bmp.yoff;
    a.shelfX_ += bmp.width + 1;
    a.shelfH_ = std::max(a.shelfH_, bmp.height);
    ++a.version_;
  }
  return cache_->glyphs.emplace(key, ag).first->second;
}

}  // namespace fp
