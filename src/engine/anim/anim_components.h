#pragma once
// The start-up of the anim library: lists its component types, with their reflected fields, in the
// component registry, so documents and templates can make them by name and copies re-point their
// references. Called once at start-up (calling it again is harmless).

namespace fp {

void RegisterAnimComponents();

}  // namespace fp
