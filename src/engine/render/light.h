#pragma once
// Lights and the scene-wide render settings (ambient, fog, skybox, sun). Plain data headless; the
// GL device lights with the strongest directional light plus up to 8 point and spot lights.
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Material;

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
 public:
  Light() = default;
  Light(const Light& other);
  ~Light() override;

  template <class V>
  void Reflect(V& v) {
    v("type", type);
    v("color", color);
    v("intensity", intensity);
    v("range", range);
    v("spotAngle", spotAngle);
    v("shadows", shadows);
    v("shadowStrength", shadowStrength);
    v("shadowBias", shadowBias);
    v("bounceIntensity", bounceIntensity);
    v("cullingMask", cullingMask);
  }

  LightType type = LightType::Point;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1.0f;
  float shadowBias = 0.05f;
  float bounceIntensity = 1.0f;
  int cullingMask = -1;

  void OnEnable() override;
  void OnDisable() override;
  // Enabled lights on active objects.
  static const std::vector<Light*>& All();

 private:
  bool listed_ = false;
};

enum class AmbientMode { Skybox, Trilight, Flat };

// The colour grading of the lit image, each in percent (0 leaves the image as it is): warmer
// (+) or cooler (-), green (-) or magenta (+) tint, saturation, brightness and contrast.
struct ColorGradingValues {
  float temperature = 0.0f;
  float tint = 0.0f;
  float saturation = 0.0f;
  float brightness = 0.0f;
  float contrast = 0.0f;
};
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
 public:
  static AmbientMode ambientMode;
  static Color ambientSkyColor;      // also the flat ambient colour ("ambientLight")
  static Color ambientEquatorColor;
  static Color ambientGroundColor;
  static float ambientIntensity;
  static bool fog;
  static FogMode fogMode;
  static Color fogColor;
  static float fogDensity;
  static float fogStartDistance;
  static float fogEndDistance;
  static std::shared_ptr<Material> skybox;
  static Ref<Light> sun;
  static ColorGradingValues grading;

  static Color ambientLight() { return ambientSkyColor; }
  static void SetAmbientLight(const Color& c) { ambientSkyColor = c; }
  // The ambient light arriving at a surface with this world normal.
  static Color AmbientAt(const Vector3& normal);
  // How much of an object's colour survives the fog at this distance (1 = no fog).
  static float FogFactor(float distance);
  // Restores the defaults (Engine::Reset does this too).
  static void Reset();
};

// Member names for documents and the editor.
FP_REFLECT_ENUM(LightType, Spot, Directional, Point, Area)
FP_REFLECT_ENUM(LightShadows, None, Hard, Soft)

}  // namespace fp
