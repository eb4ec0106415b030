#pragma once
// The neutral tool: select objects and edit their properties.
#include "editor/abstract_tool.h"

namespace fp {

class NoopTool : public AbstractTool, public IShowPropertiesSidebarUI {};

}  // namespace fp
