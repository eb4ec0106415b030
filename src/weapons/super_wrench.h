/*
 * Declares a wrench that flings loose physics props and gilds them.
 */
#pragma once
#include <memory>

#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "weapons/wrench.h"

namespace fp {

class SuperWrench : public Wrench {
 public:
  template <class V>
  void Reflect(V& v) {
    Wrench::Reflect(v);
    v("cashParticles", cashParticles);
  }

  void SwingHit() override;

  // Unlike cashParticles, this isn't visited by Reflect.
  std::shared_ptr<Material> goldMaterial;
  Ref<ParticleSystem> cashParticles;
};

}  // namespace fp
