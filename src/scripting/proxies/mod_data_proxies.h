#pragma once
// The script types of mod data: "Mutator", over one mutator entry of the mod manager, through
// which a mutator's scripts read the values the player configured; and "DataContainer", over a
// data container component, through which scripts read a mod author's typed values by id.
// Scripts cannot make either one.
#include <memory>
#include <string>

#include "mods/data_container.h"
#include "mods/mutator_entry.h"
#include "scripting/proxies/scene_object_proxies.h"

namespace fp {

// "Mutator": a reference to a mutator entry. The mod manager keeps its entries at stable
// addresses for its own lifetime, so the proxy holds the plain pointer; one proxy per entry.
class MutatorEntryProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[ProxyIndex("Mutator")];
  explicit MutatorEntryProxy(MutatorEntry* entry) : _value(entry) {}
  // Nil for no entry.
  static std::shared_ptr<MutatorEntryProxy> New(MutatorEntry* entry);
  std::any GetValue() const override { return _value; }
  MutatorEntry& entry() const { return *_value; }
  std::string ToString() const { return _value ? _value->ToString() : std::string("null"); }

 private:
  MutatorEntry* _value;
};

using DataContainerProxy = ComponentProxy<DataContainer, ProxyIndex("DataContainer")>;

template <>
struct ProxyClassOf<ProxyIndex("Mutator")> {
  using type = MutatorEntryProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("DataContainer")> {
  using type = DataContainerProxy;
};

}  // namespace fp
