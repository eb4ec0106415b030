/*
 * Fills in a name label once, when the component starts: the nearest actor up the hierarchy
 * supplies text and team, and later changes to either are not followed.
 */
#include "ai/ai_name.h"

#include "actors/actor.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/text_mesh.h"

namespace fp {

void AIName::Start() {
  const Actor* a = GetComponentInParent<Actor>();
  Transform* parent = nameParent.get();
  TextMesh* text = parent ? parent->GetComponentInChildren<TextMesh>(true) : nullptr;
  // Without an actor or a text, the label keeps its authored content.
  if (!a || !text) return;
  text->SetText(a->gameObject()->name());
  const Color colour = a->team == 1 ? Color::red() : Color::blue();
  text->color = colour;
  if (auto m = text->material()) m->SetColor("_Color", colour);
}

}  // namespace fp
