#include "services/services_components.h"

#include "engine/object/component_registry.h"
#include "services/run_forever.h"

namespace fp {

void RegisterServicesComponents() { ComponentRegistry::Register<RunForever>("RunForever"); }

}  // namespace fp
