/*
 * Finds a list item's raw image, inactive ones included, and sets its texture; an item without one
 * is left alone.
 */
#include "editor/ui/list_item_picture.h"

#include "engine/object/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

namespace fp {

RawImage* ListItemPicture::Of(const Component* item) {
  return item ? item->gameObject()->GetComponentInChildren<RawImage>(true) : nullptr;
}

void ListItemPicture::Set(const Component* item, std::shared_ptr<Texture> texture) {
  if (RawImage* picture = Of(item)) {
    // Tested before the move below, which leaves texture null.
    picture->SetEnabled(texture != nullptr);
    picture->texture = std::move(texture);
  }
}

}  // namespace fp
