/*
 * Photographs one weapon and writes the picture as a PNG, all within Start. The weapon is moved to
 * the origin, stripped of arms and animation, painted in one material and measured. The first
 * camera draws it into a square texture, the quad shows that texture to the second camera, and the
 * second camera's picture is read back and saved. Each pass needs the result of the one before, so
 * the order is fixed.
 */
#include "weapons/weapon_photo_shoot.h"

#include <fstream>

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "weapons/weapon.h"

namespace fp {

float WeaponPhotoShoot::OrthographicSize(float halfLength, float multiplier) {
  // A multiplier of 1 frames the half length plus a margin of 0.1; smaller ones widen the view.
  // For a half length of 0.5, a multiplier of 1 gives 0.6 and 0.9 gives 0.85.
  return halfLength + halfLength * (5.0f - 5.0f * multiplier) + 0.1f;
}

Transform* WeaponPhotoShoot::FindTarget() {
  if (Weapon* weapon = FindObjectOfType<Weapon>()) return weapon->transform();
  return fallbackTarget.get();
}

void WeaponPhotoShoot::Start() {
  Transform* target = FindTarget();
  if (!target) {
    Log::Error("No weapon target");
    return;
  }
  Camera* first = camera ? camera.get() : gameObject()->GetComponent<Camera>();

  // The weapon alone at the origin: no arms, no animation.
  target->SetPosition(Vector3());
  // The arms are switched off before the measuring below, which skips disabled renderers;
  // otherwise they would enlarge the frame.
  Weapon* weapon = target->gameObject()->GetComponent<Weapon>();
  if (weapon && weapon->arms) {
    weapon->arms->SetEnabled(false);
  } else if (Transform* arms = target->Find("Arms")) {
    if (Renderer* r = arms->gameObject()->GetComponent<Renderer>()) r->SetEnabled(false);
  }
  if (Animator* animator = target->gameObject()->GetComponent<Animator>()) animator->SetEnabled(false);

  // One flat material on every visible part; the box holds them all and the origin.
  std::shared_ptr<Material> flat = material ? material : Material::Unlit(Color::white());
  framedBounds = Bounds(Vector3(), Vector3());
  for (Renderer* r : target->gameObject()->GetComponentsInChildren<Renderer>()) {
    if (!r->enabled()) continue;
    // Every material slot gets the flat material, since a renderer with several slots would keep
    // its own look in the rest. A renderer with no materials still gets one.
    const size_t slots = std::max<size_t>(1, r->sharedMaterials().size());
    r->SetSharedMaterials(std::vector<std::shared_ptr<Material>>(slots, flat));
    framedBounds.Encapsulate(r->bounds());
  }

  // The weapon's length is taken along z, and half of it sets the first camera's view size.
  const float halfLength = framedBounds.extents.z;
  Log::Info("Weapon half length: " + std::to_string(halfLength));
  firstPicture = RenderTexture::Create(FIRST_PICTURE_SIZE, FIRST_PICTURE_SIZE, DEPTH_BITS);
  if (first) {
    first->transform()->SetPosition(Vector3(-10.0f, framedBounds.center.y, framedBounds.center.z));
    first->orthographic = true;
    first->orthographicSize = OrthographicSize(halfLength, sizeMultiplier);
    first->SetAspect(1.0f);
    first->SetTargetTexture(firstPicture);
    // Rendered at once rather than with the frame, because the quad needs the finished picture for
    // the second pass.
    first->Render();
    first->SetEnabled(false);
  }
  if (pass2Quad)
    if (auto m = pass2Quad->material()) m->SetTexture("_MainTex", firstPicture);

  const int width = large ? LARGE_PICTURE_WIDTH : PICTURE_WIDTH;
  secondPicture = RenderTexture::Create(width, PICTURE_HEIGHT, DEPTH_BITS, RenderTextureFormat::ARGB32);
  if (Camera* second = pass2Camera.get()) {
    // The view size set in the scene is scaled, not replaced; a smaller value makes the quad
    // appear larger in the picture.
    second->orthographicSize *= large ? 0.5f : 0.85f;
    second->SetTargetTexture(secondPicture);
    second->Render();
    second->SetEnabled(false);
  }
  if (pass2Quad)
    if (auto m = pass2Quad->material()) m->SetTexture("_MainTex", secondPicture);

  // ReadPixels copies from the active render texture, so the second picture is made active for the
  // read and the previous one is put back afterwards.
  RenderTexture* previous = RenderTexture::active();
  RenderTexture::SetActive(secondPicture.get());
  Texture2D image(width, PICTURE_HEIGHT);
  image.ReadPixels(Rect(0, 0, static_cast<float>(width), static_cast<float>(PICTURE_HEIGHT)), 0, 0);
  RenderTexture::SetActive(previous);
  Log::Info("Writing stream");
  const std::vector<uint8_t> png = image.EncodeToPNG();
  std::ofstream out(outputFile, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes the buffered bytes, so the check below also catches a write that fails only at
  // the end, such as on a full disk.
  out.close();
  if (!out) {
    // The tool stops here, without its closing line.
    Log::Error("Could not write " + outputFile);
    return;
  }
  Log::Info("Done!");
}

}  // namespace fp
