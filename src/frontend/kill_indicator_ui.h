#pragma once
// The kill-indicator lines of the HUD. Today it draws none: hiding them, the kill messages and
// the kill chime do nothing until the HUD is built.
#include <string>

#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class Actor;

class KillIndicatorUi : public SingletonComponent<KillIndicatorUi, SingletonRule::LastWins> {
 public:
  // Forwards to the scene's indicator; empty today.
  static void Hide() {
    if (KillIndicatorUi* k = instance.get()) k->HideLines();
  }
  // The text, a blank and the actor's name in its team colour.
  static void ShowActorMessage(const std::string& text, Actor* actor) {
    if (KillIndicatorUi* k = instance.get()) k->AddActorLine(text, actor);
  }
  static void ShowMessage(const std::string& text) {
    if (KillIndicatorUi* k = instance.get()) k->AddLine(text);
  }
  // The kill chime, when the kill-indicator option is on.
  static void PlayKillChime() {
    if (KillIndicatorUi* k = instance.get()) k->PlayChime();
  }

 protected:
  virtual void HideLines() {}
  virtual void AddActorLine(const std::string& text, Actor* actor) { (void)text, (void)actor; }
  virtual void AddLine(const std::string& text) { (void)text; }
  virtual void PlayChime() {}
};

}  // namespace fp
