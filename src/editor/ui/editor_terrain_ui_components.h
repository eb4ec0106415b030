#pragma once

namespace fp {

// The terrain sidebar, the neighbour editor and the level settings windows.
void RegisterEditorTerrainUIComponents();

}  // namespace fp
