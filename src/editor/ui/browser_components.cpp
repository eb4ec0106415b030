/*
 * Enters the browser window components in the registry under fixed names. Call it before loading a
 * scene document that uses one of them, so that the name can be resolved.
 */
#include "editor/ui/browser_components.h"

#include "editor/ui/asset_browser_ui.h"
#include "editor/ui/asset_preview_texture_renderer.h"
#include "editor/ui/material_browser_ui.h"
#include "editor/ui/texture_browser_ui.h"
#include "editor/ui/texture_slot.h"
#include "editor/map_editor.h"
#include "editor/me_input.h"
#include "editor/material_list.h"
#include "editor/ui/list_view.h"
#include "editor/ui/list_view_toggle.h"
#include "editor/ui/window_frame.h"
#include "engine/object/component_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace fp {

void RegisterBrowserComponents() {
  // The strings are the keys that documents refer to. They match the class names today, but
  // renaming a class must not change its string, or existing documents would no longer find the
  // component.
  ComponentRegistry::Register<AssetBrowserUI>("AssetBrowserUI");
  ComponentRegistry::Register<AssetPreviewTextureRenderer>("AssetPreviewTextureRenderer");
  // The material browser's toggle list (registering a name twice is harmless).
  ComponentRegistry::Register<ListViewToggle>("ListViewToggle");
  ComponentRegistry::Register<MaterialBrowserUI>("MaterialBrowserUI");
  ComponentRegistry::Register<TextureBrowserUI>("TextureBrowserUI");
  ComponentRegistry::Register<TextureSlot>("TextureSlot");
}

}  // namespace fp
