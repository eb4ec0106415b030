#pragma once
// The base of every editor window: the window's content, which on first use puts itself into a
// frame made from a frame template, and is shown and hidden through that frame. Windows start
// hidden; they initialise lazily, on their first frame or on the first call that needs the frame.
#include <functional>
#include <string>

#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class WindowFrame;

// A value-change callback as the settings windows register it on all their widgets at once.
using DelOnValueChangedCallback = std::function<void()>;

// A widget that can call a callback whenever its value changes.
class IValueChangeCallbackProvider {
 public:
  virtual ~IValueChangeCallbackProvider() = default;
  virtual void RegisterOnValueChangeCallback(const DelOnValueChangedCallback& callback) = 0;
};

// A component whose reflected fields hold further value-change providers (walked recursively).
class IValueChangeFieldsProvider {
 public:
  virtual ~IValueChangeFieldsProvider() = default;
};

class WindowBase : public MonoBehaviour {
 public:
  WindowBase() = default;
  WindowBase(const WindowBase&) = default;

  template <class V>
  void Reflect(V& v) {
    v("windowPrefab", windowPrefab);
    v("initialTitle", initialTitle);
    v("frame", frame);
  }

  // The frame template made around this window on first use; without one a plain frame is made.
  Ref<WindowFrame> windowPrefab;
  std::string initialTitle;
  // The frame made from windowPrefab; none until initialised.
  Ref<WindowFrame> frame;

  WindowFrame* GetFrame();
  void SetTitle(const std::string& title);
  // Whether the frame is active in the hierarchy (it and every parent active).
  bool IsVisible();
  // A visible window is left alone: no second OnShow.
  void Show();
  // A hidden window is left alone: no second OnHide.
  void Hide();
  // Hands `callback` to every value-change provider among this window's reflected fields, walking
  // providers of fields recursively.
  void RegisterAllOnValueChangeCallbacks(const DelOnValueChangedCallback& callback);

  void Awake() override { OnCreate(); }
  // A window framed by a template initialises on its first frame; one without (a frame made in
  // code, or none) is framed when first used, so that nothing of the scene is moved unasked.
  void Start() override;

 protected:
  // Makes the frame once: the frame template copied under this window's parent, this window set as
  // its content, the frame deactivated, then OnInitialize.
  void Initialize();
  virtual void OnInitialize() {}
  // Before the frame is hidden.
  virtual void OnHide() {}
  // After the frame is shown.
  virtual void OnShow() {}
  // When the component is created.
  virtual void OnCreate() {}
  // After the frame was hidden (OnHide ran while it was still up), for work that may show the
  // window again, such as a message's answer callback.
  virtual void OnHidden() {}
};

}  // namespace fp
