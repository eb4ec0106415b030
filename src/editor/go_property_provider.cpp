/*
 * Exposes the editable members of one component as bindings and converts a binding's value to text
 * and back. SetTarget has to come before CollectBindings, which gathers the component's bindings,
 * adds one for the owning object's name and sorts the result. Serialize and Deserialize work only
 * on the binding passed to them and choose the format by enumeration first, then by type name, so
 * a type added to one needs a matching branch in the other.
 */
#include "editor/go_property_provider.h"

#include "editor/value_serializers.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/runtime/log.h"

namespace fp {

void GoPropertyProvider::SetTarget(Component* target) {
  if (target_) {
    Log::Error("Target already set");
    return;
  }
  if (collected_) {
    Log::Error("Bindings already created");
    return;
  }
  target_ = target;
}

std::vector<PropertyBinding> GoPropertyProvider::CollectBindings() {
  if (!target_) {
    Log::Error("Target not set");
    return {};
  }
  std::vector<PropertyBinding> out = BindingsOf(*target_, false);
  // The object's name is editable too.
  Ref<GameObject> owner(target_->gameObject());
  // The lambdas hold a Ref instead of a raw pointer because a binding can outlive the object; once
  // it is gone, setting does nothing and getting yields the empty value, which Serialize writes as
  // "".
  out.push_back(PropertyBinding::Explicit(
      "string", "name",
      [owner](const PropertyValue& v) {
        if (auto* s = std::get_if<std::string>(&v))
          if (GameObject* go = owner.get()) go->SetName(*s);
      },
      [owner]() -> PropertyValue { return owner ? PropertyValue(owner->name()) : PropertyValue{}; }, {}));
  SortBindings(out);
  return out;
}

std::string GoPropertyProvider::Serialize(const PropertyBinding& binding) {
  const PropertyValue v = binding.GetValue();
  if (std::holds_alternative<std::monostate>(v)) return "";
  // An enumeration value without a name falls through, and unless a type branch takes it, the last
  // integer branch writes it as a decimal number.
  if (binding.enumInfo)
    if (const std::string* name = binding.enumInfo->NameOf(std::get<int64_t>(v))) return *name;
  if (binding.type == "boolean") return BoolSerializer::Serialize(std::get<bool>(v));
  if (binding.type == "int") return IntSerializer::Serialize(static_cast<int>(std::get<int64_t>(v)));
  if (binding.type == "float") return FloatSerializer::Serialize(static_cast<float>(std::get<double>(v)));
  if (binding.type == "double") return DoubleSerializer::Serialize(std::get<double>(v));
  if (binding.type == "string") return std::get<std::string>(v);
  if (binding.type == "Vector3") return Vector3Serializer::Serialize(std::get<Vector3>(v));
  if (binding.type == "Color") return ColorSerializer::Serialize(std::get<Color>(v));
  if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  return "";
}

bool GoPropertyProvider::Deserialize(const PropertyBinding& binding, const std::string& text, const DeserializeContext&) {
  std::optional<PropertyValue> value;
  try {
    if (binding.enumInfo) {
      if (auto n = binding.enumInfo->ValueOf(text)) value = *n;
    } else if (binding.type == "boolean") {
      if (auto b = BoolSerializer::Deserialize(text)) value = *b;
    } else if (binding.type == "int") {
      // Integers are widened to int64_t and floats to double, the alternatives Serialize reads
      // back out of the variant.
      if (auto i = IntSerializer::Deserialize(text)) value = static_cast<int64_t>(*i);
    } else if (binding.type == "float") {
      if (auto f = FloatSerializer::Deserialize(text)) value = static_cast<double>(*f);
    } else if (binding.type == "double") {
      if (auto d = DoubleSerializer::Deserialize(text)) value = *d;
    } else if (binding.type == "string") {
      value = text;
    } else if (binding.type == "Vector3") {
      if (auto v = Vector3Serializer::Deserialize(text)) value = *v;
    } else if (binding.type == "Color") {
      if (auto c = ColorSerializer::Deserialize(text)) value = *c;
    }
  } catch (const std::exception&) {
    return false;
  }
  // Text that does not parse and a type without a branch both end here, before SetValue, so the
  // binding keeps its old value.
  if (!value) return false;
  binding.SetValue(*value);
  return true;
}

}  // namespace fp
