#pragma once
// The minimap camera the minimap, screen and order tests share.
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "frontend/minimap_camera.h"

namespace fp::test {

// A camera 500 m up looking straight down over a 200 m square centred on the origin.
inline MinimapCamera* MakeTopDownMinimapCamera() {
  GameObject* go = GameObject::Create("Minimap Camera");
  go->SetActive(false);
  go->transform()->SetPosition({0, 500, 0});
  go->transform()->SetEulerAngles({90, 0, 0});
  Camera* cam = go->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 100.0f;
  cam->farClipPlane = 1000.0f;
  MinimapCamera* mc = go->AddComponent<MinimapCamera>();
  go->SetActive(true);
  return mc;
}

}  // namespace fp::test
