#pragma once
// Textures: Texture2D keeps its pixels (RGBA, row 0 at the bottom) on the CPU so headless code can
// read and write them; RenderTexture is a camera target whose pixels are read back on request.
// Assets are shared: hold them with std::shared_ptr, refer to them weakly with Ref.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/object/object.h"

namespace fp {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class TextureFormat { RGBA32, RGB24, ARGB32, Alpha8 };
enum class RenderTextureFormat { ARGB32, Depth, ARGBHalf, Default };

class Texture : public Object {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  int anisoLevel = 1;
  // Grows whenever the pixels change, so the GPU copy knows when to upload again.
  uint64_t version() const { return version_; }

 protected:
  Texture() = default;
  explicit Texture(std::string name) : Object(std::move(name)) {}
  void Touch() { ++version_; }
  int width_ = 0;
  int height_ = 0;

 private:
  uint64_t version_ = 1;
};

class Texture2D : public Texture {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);
  ~Texture2D() override;
  void ReleaseResources() override;
  static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  // A 1 x 1 white texture shared by every material without a main texture.
  static const std::shared_ptr<Texture2D>& whiteTexture();

  TextureFormat format() const { return format_; }
  Color GetPixel(int x, int y) const;
  // Bilinear sample at normalised coordinates (clamped).
  Color GetPixelBilinear(float u, float v) const;
  void SetPixel(int x, int y, const Color& c);
  const std::vector<Color32>& GetPixels32() const { return pixels_; }
  std::vector<Color> GetPixels() const;
  // Needs width * height entries; a wrong size logs an error and changes nothing.
  bool SetPixels32(const std::vector<Color32>& pixels);
  bool SetPixels(const std::vector<Color>& pixels);
  // Marks the pixels changed for the GPU copy.
  void Apply() { Touch(); }
  // New size; the pixels are cleared.
  void Reinitialize(int width, int height);
  // Decodes a PNG or JPEG into this texture (resizing it); false with an error logged when the
  // bytes are not an image.
  bool LoadImage(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> EncodeToPNG() const;
  // Copies pixels from the active render texture (or the screen) into this texture at (destX,
  // destY). Both rectangles are clipped to the source and this texture.
  void ReadPixels(const Rect& source, int destX, int destY);

 private:
  TextureFormat format_;
  std::vector<Color32> pixels_;
};

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depth = 24, RenderTextureFormat format = RenderTextureFormat::ARGB32);
  ~RenderTexture() override;
  // Stops being the active target too.
  void ReleaseResources() override;
  static std::shared_ptr<RenderTexture> Create(int width, int height, int depth = 24,
                                               RenderTextureFormat format = RenderTextureFormat::ARGB32);

  int depth() const { return depth_; }
  RenderTextureFormat format() const { return format_; }
  void SetSize(int width, int height);
  bool Create();
  void Release();
  bool IsCreated() const { return created_; }

  // The target ReadPixels reads from; null = the screen.
  static RenderTexture* active();
  static void SetActive(RenderTexture* rt);

  // Reads the rendered pixels back (row 0 at the bottom). Headless, a render texture holds
  // what the null device left there: the clear colour of the last camera that rendered into it.
  std::vector<Color32> ReadPixels() const;
  // The CPU-side copy the null device writes into.
  std::vector<Color32>& cpuPixels() { return cpuPixels_; }

 private:
  int depth_;
  RenderTextureFormat format_;
  bool created_ = false;
  std::vector<Color32> cpuPixels_;
};

// Writes RGBA pixels (row 0 at the bottom) as a PNG file; false with an error logged on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<Color32>& pixels);
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<Color32>& pixels);

}  // namespace fp
