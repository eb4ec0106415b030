#pragma once
// The title screen's panel manager, one for the program (the first wins, kept across scene
// loads): opens panels by kind from the templates "UI/" + kind name, one panel per kind; shows a
// floating notice line that rises for a second; asks yes/no or confirm questions in one dialog.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "frontend/menus/ui_base.h"

namespace fp {

class Text;
class Transform;
namespace title { class Dialog; }

class UIManager : public SingletonComponent<UIManager, SingletonRule::LastWins> {
 public:
  static constexpr const char* RESOURCE_FOLDER = "UI/";
  static constexpr const char* FLOW_TEXT_RESOURCE = "UI/FlowText";
  static constexpr const char* DIALOG_RESOURCE = "UI/Dialog";
  static constexpr float FLOW_TEXT_SECONDS = 1.0f;
  static constexpr float FLOW_TEXT_SPEED = 40.0f;  // units per second upwards

  static UIManager* Instance() { return instance_.get(); }

  std::map<UIType, Ref<UIBase>> m_pActiveUI;
  Ref<Transform> uiRoot;
  Ref<GameObject> flowText;
  Ref<title::Dialog> dialog;
  // The button click: the sound file's name, its clip fetched on first use.
  std::string buttonDownSoundName;
  std::shared_ptr<AudioClip> m_pButtonDownSound;
  Ref<AudioSource> m_pUIAudioSource;
  bool flowTextMoving = false;
  float flowTextTime = 0.0f;
  Color flowTextColour = Color::white();

  template <class V>
  void Reflect(V& v) {
    v("m_pButtonDownSound", buttonDownSoundName);
  }

  void Awake() override;
  void Update() override;

  // The parent of every panel: the touch-control canvas root while its object is active, else the
  // scene object "Canvas"; cached once found.
  Transform* GetUIRoot();
  void ShowSignalSurface(UIType kind, const std::vector<std::any>& args = {});
  void HideSingleSurface(UIType kind);
  void Notification(UIType, const std::vector<std::any>&) {}
  void PlayAudio(ESoundType sound);
  void ShowFlowText(const std::string& text, bool useColour = false);
  void ShowFlowTextWithColor(const std::string& text, const Color& colour);
  void ShowDialog(const std::string& content, std::function<void()> yes, std::function<void()> no = {});
  void HideDialog();

 private:
  static inline Ref<UIManager>& instance_ = instance;  // the base's instance
};

}  // namespace fp
