/*
 * Keeps texture pixels on the CPU and moves them between image files, memory and render targets.
 * Image files store the top row first while pixels_ starts at the bottom, so encoding and decoding
 * both flip the rows. Reinitialize and LoadImage raise the version themselves, but SetPixel, the
 * SetPixels pair and ReadPixels do not, so Apply must follow them. Reading back goes through the
 * backend, which is also told when a texture is released or destroyed.
 */
#include "engine/render/texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/render/render_backend.h"
#include "engine/runtime/log.h"

namespace fp {
namespace {
// Non-owning. The RenderTexture destructor and ReleaseResources reset it when it points at that
// texture, or it would be left dangling.
RenderTexture* g_active = nullptr;

// Callback for stb_image_write; context is the output vector EncodePng passes in. Appending keeps
// the result correct however many chunks arrive.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}
}  // namespace

// An empty result is the failure signal that WritePng tests. The product is computed in size_t, so
// large sizes do not overflow int before the comparison.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<Color32>& pixels) {
  std::vector<uint8_t> out;
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return out;
  // PNG rows go top to bottom; ours start at the bottom.
  std::vector<Color32> flipped(pixels.size());
  // With height 3, row 0 is copied to row 2, row 1 stays in place and row 2 goes to row 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y) * width, width,
                flipped.begin() + static_cast<ptrdiff_t>(height - 1 - y) * width);
  // Four channels and a stride of width * 4 require Color32 to be four packed bytes in RGBA order.
  stbi_write_png_to_func(AppendBytes, &out, width, height, 4, flipped.data(), width * 4);
  return out;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<Color32>& pixels) {
  std::vector<uint8_t> bytes = EncodePng(width, height, pixels);
  // Encoding comes before opening the file, so a failed encode does not truncate a file already at
  // that path.
  if (bytes.empty()) {
    Log::Error("Could not encode a " + std::to_string(width) + "x" + std::to_string(height) + " PNG for " + path);
    return false;
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    Log::Error("Could not open " + path + " for writing the PNG");
    return false;
  }
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) {
    Log::Error("Could not write the PNG to " + path);
    return false;
  }
  return true;
}

Texture2D::Texture2D(int w, int h, TextureFormat format, bool) : format_(format) { Reinitialize(w, h); }
Texture2D::~Texture2D() { detail::Backend().OnTextureDestroyed(this); }

void Texture2D::ReleaseResources() { detail::Backend().OnTextureDestroyed(this); }

std::shared_ptr<Texture2D> Texture2D::Create(int w, int h, TextureFormat format) {
  return std::make_shared<Texture2D>(w, h, format);
}

// Built on first use and kept until the program ends. All callers get the same object, so writing
// to it would change it for each of them.
const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
  static const std::shared_ptr<Texture2D> white = [] {
    auto t = std::make_shared<Texture2D>(1, 1);
    t->SetName("white");
    t->SetPixel(0, 0, Color::white());
    return t;
  }();
  return white;
}

// Negative sizes become 0, which leaves no pixels. New pixels are opaque black.
void Texture2D::Reinitialize(int w, int h) {
  width_ = std::max(0, w);
  height_ = std::max(0, h);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 255));
  Touch();
}

// Coordinates outside the texture read the nearest edge pixel, whatever wrapMode says. The size
// test comes first because std::clamp needs its upper bound to be no less than the lower, and
// width_ - 1 would be -1.
Color Texture2D::GetPixel(int x, int y) const {
  if (width_ == 0 || height_ == 0) return Color::clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (width_ == 0 || height_ == 0) return Color::clear();
  // The -0.5 puts pixel centres on whole numbers. At width 4, u = 0.5 gives fx = 1.5, an even mix
  // of pixels 1 and 2; u = 0 gives fx = -0.5, where x0 is -1 and GetPixel clamps both neighbours
  // to pixel 0. A plain cast instead of floor would round -0.5 to 0 and make tx negative.
  float fx = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(width_) - 0.5f;
  float fy = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(height_) - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  Color a = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  Color b = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return Color::LerpUnclamped(a, b, ty);
}

// Writes outside the texture are dropped, unlike reads in GetPixel, which clamp.
void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = Color32(c);
}

std::vector<Color> Texture2D::GetPixels() const { return {pixels_.begin(), pixels_.end()}; }

bool Texture2D::SetPixels32(const std::vector<Color32>& px) {
  if (px.size() != pixels_.size()) {
    Log::Error("Texture2D::SetPixels32 on \"" + name() + "\": got " + std::to_string(px.size()) + " pixels, needs " +
               std::to_string(pixels_.size()));
    return false;
  }
  pixels_ = px;
  return true;
}

// Converts to 8-bit channels first, so reading back can differ slightly from what was set. The
// count is checked in SetPixels32.
bool Texture2D::SetPixels(const std::vector<Color>& px) {
  std::vector<Color32> c(px.begin(), px.end());
  return SetPixels32(c);
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
  int w = 0, h = 0, n = 0;
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    Log::Error("Texture2D::LoadImage on \"" + name() + "\": no image data");
    return false;
  }
  // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count.
  // Nothing in the texture has changed yet, so a decoding failure keeps the old pixels.
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) {
    Log::Error("Texture2D::LoadImage on \"" + name() + "\": not a readable image (" + stbi_failure_reason() + ")");
    return false;
  }
  Reinitialize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Widening to size_t before multiplying keeps the byte offset from overflowing int on large
      // images.
      const unsigned char* p = data + (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      pixels_[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = Color32(p[0], p[1], p[2], p[3]);
    }
  stbi_image_free(data);
  Touch();
  return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const { return EncodePng(width_, height_, pixels_); }

// The source rectangle is truncated to whole pixels. Pixels outside either side are skipped
// without shifting the rest: with source.x = -1 and destX = 0, column 0 here stays as it was and
// source column 0 lands in column 1.
void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
  int sw = 0, sh = 0;
  std::vector<Color32> src = detail::Backend().ReadTarget(RenderTexture::active(), sw, sh);
  int x0 = static_cast<int>(source.x), y0 = static_cast<int>(source.y);
  int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sx = x0 + x, sy = y0 + y, dx = destX + x, dy = destY + y;
      if (sx < 0 || sy < 0 || sx >= sw || sy >= sh || dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
      pixels_[static_cast<size_t>(dy) * static_cast<size_t>(width_) + static_cast<size_t>(dx)] =
          src[static_cast<size_t>(sy) * static_cast<size_t>(sw) + static_cast<size_t>(sx)];
    }
}

RenderTexture::RenderTexture(int w, int h, int depth, RenderTextureFormat format) : depth_(depth), format_(format) {
  SetSize(w, h);
}
RenderTexture::~RenderTexture() {
  if (g_active == this) g_active = nullptr;
  detail::Backend().OnTextureDestroyed(this);
}

void RenderTexture::ReleaseResources() {
  if (g_active == this) g_active = nullptr;
  Release();
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int w, int h, int depth, RenderTextureFormat format) {
  return std::make_shared<RenderTexture>(w, h, depth, format);
}

// Sizes are at least 1, where Texture2D allows 0, and the CPU copy starts as transparent black.
void RenderTexture::SetSize(int w, int h) {
  width_ = std::max(1, w);
  height_ = std::max(1, h);
  cpuPixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0));
  Touch();
}

bool RenderTexture::Create() {
  created_ = true;
  return true;
}
// Size and cpuPixels_ survive, and the active target is left alone; ReleaseResources clears that
// first.
void RenderTexture::Release() {
  created_ = false;
  detail::Backend().OnTextureDestroyed(this);
}

RenderTexture* RenderTexture::active() { return g_active; }
void RenderTexture::SetActive(RenderTexture* rt) { g_active = rt; }

// The cast is there because ReadTarget takes a non-const pointer. The size it reports is
// discarded.
std::vector<Color32> RenderTexture::ReadPixels() const {
  int w = 0, h = 0;
  return detail::Backend().ReadTarget(const_cast<RenderTexture*>(this), w, h);
}

}  // namespace fp
