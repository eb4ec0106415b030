/*
 * Photographs a posed actor with a private camera and copies the result into textures. Awake
 * prepares the render texture, one sprite per team and the default camera placement; Start then
 * paints both team sprites, which the database poses share. The static functions go through the
 * single registered rig to RenderPortrait, which changes global lighting for one picture and puts
 * it back. An offset set with ApplyOffset must come before the render it is meant for, as each
 * render ends by resetting it.
 */
#include "frontend/menus/runtime_portrait_generator.h"

#include "actors/actor_manager.h"
#include "core/color_scheme.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_types.h"
#include "frontend/dialog/sprite_actor_database.h"

namespace fp {

void RuntimePortraitGenerator::Awake() {
  // One rig for the program: it paints poses of the shared portrait database, which must not lose
  // their pictures when the menu's scene goes.
  if (RuntimePortraitGenerator* first = instance.get(); first && first != this) {
    Object::Destroy(gameObject());
    // Leaving here keeps a second rig from creating textures and sprites of its own.
    return;
  }
  SingletonComponent::Awake();
  // A rig under a parent is not kept by this call and depends on what happens to that parent.
  if (!transform()->parent()) SceneManager::DontDestroyOnLoad(gameObject());
  if (Camera* c = camera.get()) {
    // The camera stays disabled and draws only when RenderPortrait calls Render, so it adds no
    // view to normal frames.
    c->SetEnabled(false);
    c->useOcclusionCulling = false;
    c->cullingMask = RIG_LIGHT_MASK;
  }
  renderTexture = RenderTexture::Create(SIZE, SIZE, 24, RenderTextureFormat::ARGB32);
  if (!runtimeDatabase && !runtimeDatabaseName.empty()) runtimeDatabase = SpriteActorDatabase::Find(runtimeDatabaseName);
  for (int t = 0; t < 2; ++t) {
    auto texture = std::make_shared<Texture2D>(SIZE, SIZE, TextureFormat::RGBA32, true);
    // The pose and the rig share this sprite, so repainting its texture updates the picture
    // without assigning the pose again.
    teamSprites[static_cast<size_t>(t)] =
        Sprite::Create(texture, Rect(0, 0, static_cast<float>(SIZE), static_cast<float>(SIZE)), Vector2(0.0f, 0.0f));
    if (!runtimeDatabase) continue;
    if (SpriteActorDatabase::Pose* pose = runtimeDatabase->GetPose(POSE_NAMES[t]))
      pose->baseSprite = teamSprites[static_cast<size_t>(t)];
    else
      Log::Warning(std::string("The portrait database has no pose \"") + POSE_NAMES[t] + "\"");
  }
  rigLights.clear();
  // Lights on inactive objects are included, because parts of the rig may be switched off at this
  // point.
  if (GameObject* root = rootObject.get())
    for (Light* l : root->GetComponentsInChildren<Light>(true)) rigLights.emplace_back(l);
  // The camera placement is recorded before any offset is applied; ApplyOffset and ResetOffset
  // both start from these values.
  if (Camera* c = camera.get()) defaultCameraPosition = c->transform()->localPosition();
  if (Transform* p = cameraParent.get()) defaultParentRotation = p->localRotation();
}

void RuntimePortraitGenerator::Start() {
  for (int t = 0; t < 2; ++t) RenderDatabaseTeamPortrait(t);
}

void RuntimePortraitGenerator::OnDisable() {
  // Takes the sprites out of the poses, so the database no longer refers to them. The rig's own
  // teamSprites still hold them.
  if (!runtimeDatabase) return;
  for (const char* name : POSE_NAMES)
    if (SpriteActorDatabase::Pose* pose = runtimeDatabase->GetPose(name)) pose->baseSprite.reset();
}

void RuntimePortraitGenerator::OnDestroy() {
  SingletonComponent::OnDestroy();
}

// Paints one portrait into target, which the callers here create as a SIZE by SIZE texture to
// match the square that is read back. A null skin means the global skin of the team.
void RuntimePortraitGenerator::RenderPortrait(int team, const ActorSkin::MeshSkin* skin, Texture2D& target) {
  for (const Ref<Light>& l : rigLights)
    if (Light* light = l.get()) light->cullingMask = RIG_LIGHT_MASK;
  // Ambient light is global, so the old mode and colour are saved here and restored after the
  // render; otherwise the rest of the scene would keep the portrait's flat light.
  const AmbientMode savedMode = RenderSettings::ambientMode;
  const Color savedAmbient = RenderSettings::ambientLight();
  RenderSettings::ambientMode = AmbientMode::Flat;
  RenderSettings::SetAmbientLight(Color(AMBIENT_LEVEL, AMBIENT_LEVEL, AMBIENT_LEVEL, 1.0f));
  Light* accent = teamColorLight.get();
  const Color savedAccent = accent ? accent->color : Color::white();
  if (accent) accent->color = ColorScheme::TeamColorBrighter(AccentTeam(team));
  // The rig is active only while its picture is taken, so its actor and lights do not show in the
  // scene between portraits.
  if (GameObject* root = rootObject.get()) root->SetActive(true);
  Camera* c = camera.get();
  if (c) c->SetTargetTexture(renderTexture);
  if (SkinnedMeshRenderer* r = actorRenderer.get()) {
    if (skin)
      ActorManager::ApplyOverrideSkinnedMesh(r, *skin, team);
    else
      ActorManager::ApplyGlobalTeamSkin(r, team);
  }
  if (c) {
    c->Render();
    // ReadPixels reads from the active render texture, so the rig's becomes active for the copy
    // and the previous one is put back afterwards.
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(renderTexture.get());
    target.ReadPixels(Rect(0, 0, static_cast<float>(SIZE), static_cast<float>(SIZE)), 0, 0);
    target.Apply();
    RenderTexture::SetActive(previous);
  }
  RenderSettings::SetAmbientLight(savedAmbient);
  RenderSettings::ambientMode = savedMode;
  if (accent) accent->color = savedAccent;
  if (GameObject* root = rootObject.get()) root->SetActive(false);
  // An offset lasts for one portrait, and the next starts from the default view.
  ResetOffset();
}

void RuntimePortraitGenerator::RenderDatabaseTeamPortrait(int team) {
  RuntimePortraitGenerator* rig = instance.get();
  // Only teams 0 and 1 have a sprite; other numbers are ignored.
  if (!rig || team < 0 || team > 1) return;
  const auto& sprite = rig->teamSprites[static_cast<size_t>(team)];
  if (sprite && sprite->texture) rig->RenderPortrait(team, nullptr, *sprite->texture);
}

std::shared_ptr<Texture2D> RuntimePortraitGenerator::RenderTeamPortrait(int team) {
  RuntimePortraitGenerator* rig = instance.get();
  if (!rig) return nullptr;
  // Each call makes a new texture, so later portraits do not paint over one already handed out.
  auto texture = std::make_shared<Texture2D>(SIZE, SIZE, TextureFormat::RGBA32, true);
  rig->RenderPortrait(team, nullptr, *texture);
  return texture;
}

std::shared_ptr<Texture2D> RuntimePortraitGenerator::RenderSkinPortrait(const ActorSkin::MeshSkin& skin, int team) {
  RuntimePortraitGenerator* rig = instance.get();
  if (!rig) return nullptr;
  auto texture = std::make_shared<Texture2D>(SIZE, SIZE, TextureFormat::RGBA32, true);
  rig->RenderPortrait(team, &skin, *texture);
  return texture;
}

void RuntimePortraitGenerator::ApplyOffset(const Vector3& position, const Quaternion& rotation) {
  RuntimePortraitGenerator* rig = instance.get();
  if (!rig) return;
  // Offsets are added to the recorded defaults and not to the current placement, so they do not
  // build up: two calls with 0.1 move the camera by 0.1, not 0.2.
  if (Camera* c = rig->camera.get()) c->transform()->SetLocalPosition(rig->defaultCameraPosition + position);
  if (Transform* p = rig->cameraParent.get()) p->SetLocalRotation(rig->defaultParentRotation * rotation);
}

void RuntimePortraitGenerator::ResetOffset() {
  RuntimePortraitGenerator* rig = instance.get();
  if (!rig) return;
  if (Camera* c = rig->camera.get()) c->transform()->SetLocalPosition(rig->defaultCameraPosition);
  if (Transform* p = rig->cameraParent.get()) p->SetLocalRotation(rig->defaultParentRotation);
}

}  // namespace fp
