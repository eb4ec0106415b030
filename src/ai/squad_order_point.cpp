/*
 * Registers the point with the order overlay once one exists, takes it out again on destruction,
 * and builds the order's label.
 */
#include "ai/squad_order_point.h"

#include "ai/squad_point_ui.h"

namespace fp {

const char* SquadOrderPoint::TypeName(Type t) {
  switch (t) {
    case Type::Attack: return "Attack";
    case Type::Defend: return "Defend";
    case Type::Enter: return "Enter";
    case Type::Exit: return "Exit";
    case Type::Commandeer: return "Commandeer";
    case Type::Custom: break;
  }
  // Custom shares this return with values outside the enum, so the result is never null.
  return "Custom";
}

std::string SquadOrderPoint::ToString() const {
  if (type == Type::Custom) return targetText;
  return std::string(TypeName(type)) + " " + targetText;
}

void SquadOrderPoint::Update() {
  if (!registered && SquadPointUi::instance) SquadPointUi::Register(this);
}

void SquadOrderPoint::OnDestroy() {
  if (registered) SquadPointUi::Unregister(this);
}

}  // namespace fp
