#pragma once
// The root of the touch-controls canvas, kept across scene loads: it shows the canvas in match
// scenes and hides it in the menus, resets auto fire and the time scale on every scene load, shows
// the use and seat buttons, runs the FPS read-out and answers the canvas's button clicks (the
// player's controller reads and clears the click flags).
#include <string>

#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class Scene;
class Slider;
class Text;

class InputCancasRoot : public SingletonComponent<InputCancasRoot, SingletonRule::FirstStays> {
 public:
  static inline Ref<InputCancasRoot>& ins = instance;  // the base's instance
  // Full-screen and interstitial advert kinds.
  static bool IsFullScreenType(int type);

  Ref<GameObject> switchSeatButton, tpsButton, useButton, imgAdAutoFire, close_slider, open_slider, slider, neterr,
      carout, carswitch, autoShotTxt, autoShotToggle, autoShotSuport, autoShotImage, autoShotOffImage;
  Ref<Slider> sliddd;       // the sensitivity slider
  Ref<Text> clientStatus;   // the FPS read-out
  bool hasWatchAutoShotAD = false, lastOpShowAD = false, setting_ok = false;
  bool IsSwitchSeat = false, IsTakeCar = false, IsChange3rd = false, IsScoreBroad = false, IsAutoShot = false;
  bool hasAddedCallback = false;
  float lastBattleTime = 0.0f, t = 0.0f, fps = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("switchSeatButton", switchSeatButton);
    v("tpsButton", tpsButton);
    v("useButton", useButton);
    v("imgAdAutoFire", imgAdAutoFire);
    v("close_slider", close_slider);
    v("open_slider", open_slider);
    v("slider", slider);
    v("neterr", neterr);
    v("carout", carout);
    v("carswitch", carswitch);
    v("autoShotTxt", autoShotTxt);
    v("autoShotToggle", autoShotToggle);
    v("autoShotSuport", autoShotSuport);
    v("autoShotImage", autoShotImage);
    v("autoShotOffImage", autoShotOffImage);
    v("sliddd", sliddd);
    v("clientStatus", clientStatus);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ResetTouchCanvasForScene(Scene* scene);
  void RefreshAutoShotLabel();
  // Whether the canvas (its drawing and its raycasts) is shown.
  void SetCanvasShown(bool shown);
  bool IsCanvasShown() const;

  // Buttons of the canvas.
  void ClickSwitchSeat() { IsSwitchSeat = true; }
  void ClickTakeCar() { IsTakeCar = true; }
  void ClickExitCar() { IsTakeCar = true; }
  void ClickChange3rd() { IsChange3rd = true; }
  void ClickScoreBorad() { IsScoreBroad = true; }
  // Opens (close button and panel shown, open button hidden) or closes the slider panel.
  void ShowSliderPanel(bool open);
  void ChangeSensitivity();
  void OpenSettings();
  void OnEnableAutoShotChanged();
  void OnClickNeterror();
  void ShowNeterr();
  void ResetEnv();
  void IsSeat();
  void IsNotSeat();
  void IsInCarRange(bool inRange);
  void OnAdComplete(int type);
  void SetHasWatchAutoShotAD();

 private:
  void UpdateUseButtons();
  void UpdateFps();
  int sceneListener_ = -1;
};

}  // namespace fp
