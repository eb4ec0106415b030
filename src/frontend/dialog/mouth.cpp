/*
 * Shows one mouth shape by scaling the material's texture to a single frame and sliding its offset
 * along the strip.
 */
#include "frontend/dialog/mouth.h"

#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/render/renderer.h"

namespace fp {

void Mouth::Awake() {
  if (Renderer* r = GetComponent<Renderer>()) {
    std::vector<std::shared_ptr<Material>> all = r->materials();
    if (mouthMaterialIndex >= 0 && mouthMaterialIndex < static_cast<int>(all.size())) material = all[static_cast<size_t>(mouthMaterialIndex)];
  }
  if (material) material->SetTextureScale("_MainTex", Vector2(1.0f, FRAME_HEIGHT));
  ShowFrame(IDLE_FRAME);
}

void Mouth::RandomPhoneme() {
  // A step of 3 to 7 around eight frames cannot return to the same one: 6 + 5 = 11 gives 3.
  currentFrame = (currentFrame + Random::Range(3, 8)) % FRAME_COUNT;
  ShowFrame(currentFrame);
}

void Mouth::ShowFrame(int frame) {
  if (material) material->SetMainTextureOffset(Vector2(uvOffset.x, static_cast<float>(frame) * FRAME_HEIGHT + uvOffset.y));
}

}  // namespace fp
