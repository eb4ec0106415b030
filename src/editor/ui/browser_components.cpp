#include "editor/ui/browser_components.h"

#include "editor/ui/asset_browser_ui.h"
#include "editor/ui/asset_preview_texture_renderer.h"
#include "editor/ui/browser_list_view.h"
#include "editor/ui/material_browser_ui.h"
#include "editor/ui/texture_browser_ui.h"
#include "editor/ui/texture_slot.h"
#include "engine/object/component_registry.h"

namespace fp {

void RegisterBrowserComponents() {
  ComponentRegistry::Register<AssetBrowserUI>("AssetBrowserUI");
  ComponentRegistry::Register<AssetPreviewTextureRenderer>("AssetPreviewTextureRenderer");
  ComponentRegistry::Register<BrowserListView>("BrowserListView");
  ComponentRegistry::Register<MaterialBrowserUI>("MaterialBrowserUI");
  ComponentRegistry::Register<TextureBrowserUI>("TextureBrowserUI");
  ComponentRegistry::Register<TextureSlot>("TextureSlot");
}

}  // namespace fp
