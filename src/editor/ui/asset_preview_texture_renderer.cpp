/*
 * Works through the browser's picture jobs in one routine, from ProcessJobs through RenderLoop to
 * OnFinished. For each job the loop gets a subject, strips it, poses it, waits for the end of the
 * frame, takes the picture and destroys the subject. The monitor pointer doubles as the running
 * flag: it is set while the loop lives and emptied when the loop ends, whether normally or by an
 * exception. Jobs not yet taken stay in the browser's queue for the next ProcessJobs.
 */
#include "editor/ui/asset_preview_texture_renderer.h"

#include <algorithm>
#include <exception>

#include "editor/map_editor_material.h"
#include "editor/map_editor_object.h"
#include "editor/meo_prefab_assistant.h"
#include "editor/prefab_renderer.h"
#include "editor/ui/asset_browser_ui.h"
#include "editor/ui/list_item_picture.h"
#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/log.h"
#include "engine/ui/selectable.h"
#include "weapons/weapon.h"
#include "world/primitive_model.h"

namespace fp {

namespace {

// Rethrowing is the way to read an exception_ptr. The pointer must not be null, which OnFinished
// checks before calling.
std::string What(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown exception";
  }
}

template <class T>
void RemoveAll(GameObject& root) {
  for (T* c : root.GetComponentsInChildren<T>(true)) {
    try {
      Object::DestroyImmediate(c);
    } catch (const std::exception& e) {
      Log::Error(std::string("Unable to remove a component of a preview: ") + e.what());
    }
  }
}

void StripObject(GameObject& go) {
  // An inactive object ends the walk here, so its children keep their components too.
  if (!go.activeInHierarchy()) return;
  std::vector<Component*> components = go.GetComponents<Component>();
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    Component* c = *it;
    try {
      if (dynamic_cast<Transform*>(c) || dynamic_cast<Renderer*>(c) || dynamic_cast<MeshFilter*>(c) ||
          dynamic_cast<PrefabRenderer*>(c))
        continue;
      if (auto* body = dynamic_cast<Rigidbody*>(c)) body->SetIsKinematic(true);
      Object::DestroyImmediate(c);
    } catch (const std::exception& e) {
      Log::Error(std::string("Unable to remove a component of a preview: ") + e.what());
    }
  }
  // Taken as a copy, so a change to the hierarchy during the walk cannot invalidate the loop.
  const std::vector<Transform*> children = go.transform()->children();
  for (Transform* child : children) StripObject(*child->gameObject());
}

}  // namespace

const std::vector<ComponentTest>& AssetPreviewTextureRenderer::PreviewComponentTypes() {
  // This engine has no level-of-detail groups or billboard renderers; the capture circles of the
  // editor are line renderers. The built-in templates' models are primitive models, which give
  // their mesh filter and renderer a mesh and material when the copy wakes.
  static const std::vector<ComponentTest> types{IsA<MeshFilter>(), IsA<MeshRenderer>(), IsA<LineRenderer>(),
                                                IsA<ParticleSystem>(), IsA<PrimitiveModel>()};
  return types;
}

void AssetPreviewTextureRenderer::Awake() {
  // The camera draws only when RenderLoop calls Render, not by itself in each frame.
  if (Camera* c = camera.get()) c->SetEnabled(false);
}

// Joints go first, before StripObject removes the rigid bodies they connect. These two passes also
// reach inactive objects, which StripObject skips.
void AssetPreviewTextureRenderer::StripSubject(GameObject& subject) {
  RemoveAll<Joint>(subject);
  RemoveAll<Weapon>(subject);
  StripObject(subject);
}

void AssetPreviewTextureRenderer::ProcessJobs() {
  if (monitor) return;
  retired_.reset();
  // Stored before the routine starts, since OnFinished moves this pointer away and must find it
  // set even if the loop ends at once.
  monitor = std::make_unique<JobExceptionMonitor>([this](std::exception_ptr error) { OnFinished(error); });
  StartRoutine(monitor->Monitor(RenderLoop()));
}

// A null error means a normal end. Moving the monitor out also makes IsRunning false, so
// ProcessJobs can start a new loop.
void AssetPreviewTextureRenderer::OnFinished(std::exception_ptr error) {
  if (error) Log::Error(std::string(ERROR_MESSAGE) + "\n" + What(error));
  // This runs inside the monitor's own routine, so the monitor is kept until the next start.
  retired_ = std::move(monitor);
}

Routine AssetPreviewTextureRenderer::RenderLoop() {
  for (;;) {
    // Looked up again for each job, because the window may have gone during the waits below.
    AssetBrowserUI* owner = browser ? browser.get() : AssetBrowserUI::instance.get();
    if (!owner) co_return;
    std::optional<AssetBrowserUI::RenderPrefabPreviewTextureJob> job = owner->GetNextRenderJob();
    if (!job || !job->entry) co_return;
    // This shared pointer keeps the entry alive across the waits, even if the browser drops it
    // meanwhile.
    const AssetBrowserUI::EntryPtr entry = job->entry;

    GameObject* subject = nullptr;
    if (GameObject* templ = entry->asset.gameObject) {
      const GameObject* source = templ;
      if (auto* assistant = templ->GetComponentInChildren<MeoPrefabAssistant>(true)) {
        if (GameObject* rendering = assistant->inEditorRendering.get()) source = rendering;
        if (!assistant->previewTexture.empty()) {
          if (auto picture = LoadContentTexture(assistant->previewTexture)) {
            ListItemPicture::Set(entry->listItem.get(), picture);
            // No frame is waited for here, so several entries with their own pictures can be done
            // in one go.
            continue;
          }
          Log::Warning("Preview picture " + assistant->previewTexture + " of " + templ->name() + " does not load");
        }
      }
      subject = Utils::Instantiate(*source, nullptr, PreviewComponentTypes(), false);
      Utils::SetStatic(*subject, false);
    } else if (entry->createObject) {
      MapEditorObject* object = entry->createObject();
      if (!object) continue;
      subject = object->gameObject();
      // Only the editor component is removed; its game object stays and becomes the subject.
      Object::DestroyImmediate(object);
    } else {
      continue;
    }
    Ref<GameObject> subjectRef(subject);

    StripSubject(*subject);

    auto texture = RenderTexture::Create(TEXTURE_SIZE, TEXTURE_SIZE, 0, RenderTextureFormat::ARGB32);
    Transform* t = subject->transform();
    t->SetPosition(Vector3());
    // Multiplying on the left turns the subject about the world axes, on top of the rotation it
    // came with: first 30 degrees about up, then -25 about right. Swapping the two gives another
    // view.
    t->SetRotation(Quaternion::AngleAxis(30.0f, Vector3::up()) * t->rotation());
    t->SetRotation(Quaternion::AngleAxis(-25.0f, Vector3::right()) * t->rotation());
    Utils::MoveToLayer(*subject, PREVIEW_LAYER);
    co_await Wait::EndOfFrame();

    // The subject may have been destroyed during the wait, so it is fetched again through the
    // reference.
    if (GameObject* s = subjectRef.get()) {
      std::vector<MeshRenderer*> renderers = s->GetComponentsInChildren<MeshRenderer>(false);
      Camera* c = camera.get();
      if (!renderers.empty() && c) {
        // Starts from a real renderer's box, since an empty box at the origin would wrongly count
        // as part of the subject.
        Bounds bounds = renderers.front()->bounds();
        for (MeshRenderer* r : renderers) bounds.Encapsulate(r->bounds());
        c->transform()->SetPosition(bounds.center - Vector3(0, 0, 500));
        // The size is half the visible height, and the picture is square, so the larger half
        // extent decides. Half extents of 2 and 3 give 3.3: the 6 units of height fill about 116
        // of the 128 pixels.
        c->orthographicSize = std::max(bounds.extents.x, bounds.extents.y) * 1.1f;
        c->SetTargetTexture(texture);
        c->Render();
        c->SetTargetTexture(nullptr);
        ListItemPicture::Set(entry->listItem.get(), texture);
      }
      // Destroyed at once, even if no picture was taken, so that it cannot appear in the next
      // subject's picture at the same spot.
      Object::DestroyImmediate(s);
    }
    co_await Wait::EndOfFrame();
  }
}

}  // namespace fp
