#pragma once
// Renders the asset browser's preview pictures in the background: one entry per two frame ends,
// entries shown in the browser's list first. Each subject (a rendering-only copy of the template,
// or a new built-in editor object) is stripped to what draws, turned to a three-quarter view,
// put on the preview layer at the origin and photographed by this object's orthographic camera
// into a 128 x 128 picture that becomes the entry's picture. A template may bring its own
// picture, which is used as it is.
#include <memory>
#include <vector>

#include "editor/ui/job_exception_monitor.h"
#include "editor/utils.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/runtime/routine.h"

namespace fp {

class AssetBrowserUI;
class Camera;
class GameObject;

class AssetPreviewTextureRenderer : public MonoBehaviour {
 public:
  AssetPreviewTextureRenderer() = default;
  // A copy takes the settings; a running loop stays with the original.
  AssetPreviewTextureRenderer(const AssetPreviewTextureRenderer& o) : MonoBehaviour(o), camera(o.camera), browser(o.browser) {}

  template <class V>
  void Reflect(V& v) {
    v("camera", camera);
    v("browser", browser);
  }
  static constexpr int TEXTURE_SIZE = 128;
  static constexpr int PREVIEW_LAYER = 30;
  static constexpr const char* ERROR_MESSAGE = "An exception occured while rendering asset preview textures";

  Ref<Camera> camera;
  // The browser whose jobs are done (AssetBrowserUI::instance when unset).
  Ref<AssetBrowserUI> browser;
  std::unique_ptr<JobExceptionMonitor> monitor;

  // The component kinds a preview copy of a template keeps.
  static const std::vector<ComponentTest>& PreviewComponentTypes();

  void Awake() override;
  // Starts the render loop unless it runs already.
  void ProcessJobs();
  bool IsRunning() const { return monitor != nullptr; }

  // Removes what a preview does not draw with: joints and weapons anywhere, then on each active
  // object every component but transforms, renderers, mesh filters and the prefab renderer
  // (rigid bodies made kinematic first). A failure on one component is logged and the rest go on.
  static void StripSubject(GameObject& subject);

 private:
  Routine RenderLoop();
  void OnFinished(std::exception_ptr error);
  std::unique_ptr<JobExceptionMonitor> retired_;
};

}  // namespace fp
