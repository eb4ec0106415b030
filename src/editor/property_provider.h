#pragma once
// Collects an object's editable members as bindings, in display order: the base provider takes
// the members that components mark for the map editor (their reflection list's ShowInMapEditor
// marks), sets values by member name and copies values between objects. IPropertyChangeNotify
// stays here: the interface the providers call.
#include <string>
#include <vector>

#include "editor/property_binding.h"
#include "engine/object/component.h"

namespace fp {

// A component told after one of its members was set through a binding.
class IPropertyChangeNotify {
 public:
  virtual ~IPropertyChangeNotify() = default;
  virtual void OnPropertyChanged() = 0;
};

class PropertyProvider : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  // Collected once, then kept.
  const std::vector<PropertyBinding>& GetBindings();
  // Sets the first binding of that member (with its change callback); "Unable to find property: "
  // is logged when there is none.
  void SetValue(const std::string& memberName, const PropertyValue& value);
  // Copies every value of the source object's bindings to the destination's bindings of the same
  // display name and type; the change callbacks run only with `notify`.
  static void CopyProperties(Component& source, Component& destination, bool notify);

  // Bindings over the reflected fields of one component: all of them when `marked` is false
  // (those with a text form), else only those marked for the map editor.
  static std::vector<PropertyBinding> BindingsOf(Component& component, bool marked);

 protected:
  virtual std::vector<PropertyBinding> CollectBindings();
  bool collected_ = false;
  std::vector<PropertyBinding> bindings_;
};

}  // namespace fp
