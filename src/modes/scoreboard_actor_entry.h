#pragma once
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace fp {

class Actor;

// One row of the scoreboard, a component on the row's object.
class ScoreboardActorEntry : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("nameText", nameText);
    v("kText", kText);
    v("dText", dText);
    v("fText", fText);
    v("vText", vText);
    v("background", background);
  }

  void AddKill();
  void SubtractKill();
  void AddDeath();
  void AddVehicle();
  void AddFlag();
  int Score() const { return kills + flags + vehicles; }
  // Sets the sort score and re-sorts the row's team.
  void Sort();
  // Shows the actor's current name.
  void UpdateNameLabel();
  // Binds the row to an actor: its name, zero counters, the background lit for the player.
  void Bind(const Ref<Actor>& who, bool highlight);

  Ref<Text> nameText, kText, dText, fText, vText;
  Ref<Image> background;
  Ref<Actor> actor;
  int team = 0;
  int kills = 0;
  int deaths = 0;
  int vehicles = 0;
  int flags = 0;
  // The score the rows are sorted by.
  int sortScore = 0;

 private:
  static void Show(Text* t, int value);
};

}  // namespace fp
