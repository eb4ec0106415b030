/*
 * Drains the SDL event queue and turns each event into the engine's own key codes, units and axis
 * directions, then hands it to the detail::Queue functions. Window events take another route: quit
 * and resize are returned to the caller in WindowEvents. Keys, mouse buttons and controller
 * buttons all end up in QueueKey, told apart only by their code. ApplyCursorToWindow works the
 * other way, pushing the cursor state to SDL.
 */
#include "engine/input/sdl_events.h"

#include <SDL.h>

#include "engine/input/input_internal.h"

namespace fp {
namespace {

// SDL gives character keys their ASCII value, which the engine's codes share, so those pass
// through as numbers. Other keys have large SDL values and are mapped by range or by the switch.
// None means the key has no counterpart.
KeyCode FromSdl(SDL_Keycode sym) {
  if (sym >= 0 && sym < 128) {
    int v = static_cast<int>(sym);
    // Capitals have no key code of their own, so 'A' (65) is moved to 97.
    if (v >= 'A' && v <= 'Z') v += 'a' - 'A';
    return IsKeyCode(v) ? static_cast<KeyCode>(v) : KeyCode::None;
  }
  // SDL numbers F1 to F12 in one run and F13 onward in another, hence two ranges. F5 gives 282 + 4
  // = 286.
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
  if (sym >= SDLK_F13 && sym <= SDLK_F15) return static_cast<KeyCode>(static_cast<int>(KeyCode::F13) + (sym - SDLK_F13));
  // SDL places keypad 0 after keypad 9, so only 1 to 9 can be mapped by offset and 0 is left to
  // the switch.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sym - SDLK_KP_1));
  switch (sym) {
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_NUMLOCKCLEAR: return KeyCode::Numlock;
    case SDLK_CAPSLOCK: return KeyCode::CapsLock;
    case SDLK_SCROLLLOCK: return KeyCode::ScrollLock;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_LGUI: return KeyCode::LeftWindows;
    case SDLK_RGUI: return KeyCode::RightWindows;
    case SDLK_MODE: return KeyCode::AltGr;
    case SDLK_HELP: return KeyCode::Help;
    case SDLK_PRINTSCREEN: return KeyCode::Print;
    case SDLK_SYSREQ: return KeyCode::SysReq;
    case SDLK_PAUSE: return KeyCode::Pause;
    case SDLK_MENU: return KeyCode::Menu;
    default: return KeyCode::None;
  }
}

// SDL counts the middle button before the right one, while the engine has right as 1 and middle as
// 2, so the number cannot simply be shifted. -1 marks a button that is ignored.
int MouseButtonIndex(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}

// Gives 0 when the id no longer belongs to a window.
int WindowHeight(Uint32 windowId) {
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  int width = 0, height = 0;
  if (w) SDL_GetWindowSize(w, &width, &height);
  return height;
}

}  // namespace

namespace detail {
void ApplyCursorToWindow(CursorLockMode lock, bool visible) {
  // Returning before the remembered values change means a request made without video is not taken
  // as applied, so a later call still reaches SDL.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  // Last values sent to SDL, so that repeated calls cost nothing. The -1 matches neither 0 nor 1,
  // which forces the first call through.
  static int appliedLock = -1;
  static int appliedVisible = -1;
  int l = lock == CursorLockMode::Locked ? 1 : 0;
  if (l != appliedLock) {
    SDL_SetRelativeMouseMode(l ? SDL_TRUE : SDL_FALSE);
    appliedLock = l;
  }
  int v = visible ? 1 : 0;
  if (v != appliedVisible) {
    SDL_ShowCursor(v ? SDL_ENABLE : SDL_DISABLE);
    appliedVisible = v;
  }
}
}  // namespace detail

WindowEvents PumpWindowEvents() {
  WindowEvents out;
  // Comes first because the cases below queue into the input system.
  detail::EnsureInputSystem();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return out;
  // Once started, SDL announces controllers that are already plugged in as added events, and the
  // loop below opens them.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: out.quit = true; break;
      case SDL_WINDOWEVENT:
        // When several size changes arrive in one pump, the last one wins.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          out.resized = true;
          out.width = e.window.data1;
          out.height = e.window.data2;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is dropped so that a held key counts as one press. The break leaves the
        // switch, not the loop.
        if (e.key.repeat) break;
        if (KeyCode k = FromSdl(e.key.keysym.sym); k != KeyCode::None) detail::QueueKey(k, e.type == SDL_KEYDOWN);
        break;
      case SDL_TEXTINPUT: detail::QueueText(e.text.text); break;
      case SDL_MOUSEMOTION: {
        float h = static_cast<float>(WindowHeight(e.motion.windowID));
        // SDL's y grows downward from the top, so in a window 720 high y = 100 becomes 620. The
        // movement only changes sign, since the height cancels out of a difference.
        detail::QueueMouseMotion({static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y)},
                                 {static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (int b = MouseButtonIndex(e.button.button); b >= 0)
          detail::QueueKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + b), e.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEWHEEL: detail::QueueScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}); break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int w = 0, h = 0;
        if (SDL_Window* win = SDL_GetMouseFocus()) SDL_GetWindowSize(win, &w, &h);
        // SDL gives finger positions as fractions of the window. In a 1280 by 720 window, (0.25,
        // 0.25) becomes (320, 540) after the vertical flip.
        Vector2 p{e.tfinger.x * static_cast<float>(w), (1.0f - e.tfinger.y) * static_cast<float>(h)};
        int phase = e.type == SDL_FINGERDOWN ? 0 : (e.type == SDL_FINGERMOTION ? 1 : 2);
        detail::QueueTouch(phase, static_cast<int>(e.tfinger.fingerId), p);
        break;
      }
      // SDL sends axis and button events only for controllers that have been opened.
      case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
      case SDL_CONTROLLERAXISMOTION: {
        int joy = static_cast<int>(e.caxis.which) + 1;
        if (joy > 8 || e.caxis.axis >= 7) break;
        // Scales the signed 16-bit reading so that 32767 becomes 1.
        float v = static_cast<float>(e.caxis.value) / 32767.0f;
        // Stick Y grows downward in SDL; the game's axes grow upward.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
        // SDL counts axes from 0 and the engine from 1.
        detail::QueueJoyAxis(joy, e.caxis.axis + 1, v);
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        int joy = static_cast<int>(e.cbutton.which) + 1;
        if (joy > 8 || e.cbutton.button >= JOYSTICK_BUTTON_COUNT) break;
        // A which of 1 with button 3 is joystick 2, so code 373. The joystick number starts at 1
        // here, so the any-joystick codes are not queued from this loop.
        detail::QueueKey(JoystickButton(joy, e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      }
      default: break;
    }
  }
  return out;
}

}  // namespace fp
