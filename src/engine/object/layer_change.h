#pragma once
// A hook run after a game object's layer changed. The physics library sets it: it keeps the layer
// of every collider where its queries read it.
namespace fp {
class GameObject;
namespace detail {
inline void (*layerChanged)(GameObject*) = nullptr;
}  // namespace detail
}  // namespace fp
