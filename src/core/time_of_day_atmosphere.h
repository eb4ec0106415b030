#pragma once
// The atmosphere record of the time of day: a plain record, so the game manager can hold one
// without the time-of-day component.
#include <memory>
#include <optional>

#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace fp {

// How a map document describes its sky: a procedural sky of this tint and exposure.
struct TimeOfDaySkybox {
  Color tint{0.5f, 0.5f, 0.5f, 1.0f};
  float exposure = 1.0f;

  template <class V>
  void Reflect(V& v) {
    v("tint", tint);
    v("exposure", exposure);
  }
};

// The look of the sky and fog: ambient sky, equator and ground colours, fog density and colour,
// and the skybox material (none: the sky stays as it is).
struct TimeOfDayAtmosphere {
  Color sky{0.5f, 0.6f, 0.8f, 1.0f};
  Color equator{0.4f, 0.4f, 0.4f, 1.0f};
  Color ground{0.2f, 0.2f, 0.2f, 1.0f};
  float fogDensity = 0.0f;
  Color fog{0.5f, 0.5f, 0.5f, 1.0f};
  std::shared_ptr<Material> skyboxMaterial;
  // The document's sky; made into skyboxMaterial when there is none (SkyboxFromDocument).
  std::optional<TimeOfDaySkybox> skybox;

  template <class V>
  void Reflect(V& v) {
    v("sky", sky);
    v("equator", equator);
    v("ground", ground);
    v("fogDensity", fogDensity);
    v("fog", fog);
    v("skybox", skybox);
  }

  // A new procedural sky material of the document's sky, or none.
  std::shared_ptr<Material> SkyboxFromDocument() const {
    if (!skybox) return nullptr;
    auto m = Material::Create(Shader::Find("Skybox/Procedural"));
    m->SetName("Sky");
    m->SetColor("_SkyTint", skybox->tint);
    m->SetFloat("_Exposure", skybox->exposure);
    return m;
  }
  // Gives the record its document's sky material when it has none yet.
  void ResolveSkybox() {
    if (!skyboxMaterial) skyboxMaterial = SkyboxFromDocument();
  }
  // Copies the skybox material, stores and returns the copy (so editing it never changes the
  // shared one); none stays none.
  std::shared_ptr<Material> InstantiateSkyboxMaterial() {
    ResolveSkybox();
    if (skyboxMaterial) skyboxMaterial = std::make_shared<Material>(*skyboxMaterial);
    return skyboxMaterial;
  }
};

}  // namespace fp
