#pragma once
// The menus' stage of the two teams (three soldiers each in their skins with a weapon of the
// team's equipment, the teams' jeep, tank, plane and helicopter), re-rendered on demand into its
// picture, with an icon camera and a header and footer that frame it for a saved configuration.
// The static entries act on the scene's stage and do nothing without one.
#include <array>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/object/object.h"
#include "frontend/menus/preview_team.h"

namespace fp {

class GameObject;

class GamePreview : public SingletonComponent<GamePreview, SingletonRule::LastWins> {
 public:
  static constexpr int PREVIEW_LAYER = PreviewTeam::PREVIEW_LAYER;
  static constexpr float ICON_FOV_WIDE = 45.2f;
  static constexpr float ICON_FOV_NARROW = 5.0f;
  static constexpr float ICON_DEGREES_HORIZONTAL = 25.0f;
  static constexpr float ICON_DEGREES_VERTICAL = 25.0f;


  std::vector<PreviewTeam> team{2};
  Ref<Camera> camera;
  Ref<Camera> iconCamera;
  Ref<Camera> iconUiCamera;
  Ref<GameObject> header, footer;
  Ref<Text> headerText, footerText;
  // Where the menus show the stage: the stage camera renders into this image's texture (made at
  // creation, PICTURE_WIDTH x PICTURE_HEIGHT, when the camera has none).
  Ref<RawImage> picture;
  static constexpr int PICTURE_WIDTH = 1280;
  static constexpr int PICTURE_HEIGHT = 720;

  template <class V>
  void Reflect(V& v) {
    v("team", team);
    v("camera", camera);
    v("iconCamera", iconCamera);
    v("iconUiCamera", iconUiCamera);
    v("header", header);
    v("footer", footer);
    v("headerText", headerText);
    v("footerText", footerText);
    v("picture", picture);
  }

  void Awake() override;
  // The first picture: the set-up page may have asked before the stage existed.
  void Start() override;

  // Both teams from the game manager's equipment, then a render; a failure is logged and dropped.
  static void UpdatePreview();
  // Soldier k of team 0 shows (body and weapon) when k < team0Count, likewise for team 1.
  static void UpdateTeamVisibility(int team0Count, int team1Count);
  static void UpdateIconCamera(float horizontal, float vertical, float zoom);
  static void SetupIconUi(bool headerOn, const std::string& headerTextValue, bool footerOn,
                          const std::string& footerTextValue);
  static void SetIconCameraEnabled(bool enabled);

  // The icon camera's rotation (degrees) and field of view for the sliders' values.
  static Vector3 IconCameraRotation(float horizontal, float vertical);
  static float IconCameraFieldOfView(float zoom);

  // Renders the stage camera once at the end of this frame.
  void Render();
  void RenderNow();

 private:
  Routine RenderAtEndOfFrame();
  bool renderPending_ = false;
};

}  // namespace fp
