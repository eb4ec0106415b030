#pragma once
// Registers the browsers' components (asset, material and texture browsers, the preview
// renderer and the texture slot) by name, for scene documents.

namespace fp {

void RegisterBrowserComponents();

}  // namespace fp
