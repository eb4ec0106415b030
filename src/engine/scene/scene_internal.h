#pragma once
// Scene bookkeeping shared inside the core library.
namespace fp {
class Scene;
namespace detail {
// Where GameObject::Create puts an object when no scene is named: the scene being built by a
// load, else the active scene.
Scene* DefaultCreationScene();
}  // namespace detail
}  // namespace fp
