#pragma once
// The picture of a list item: the first raw image on the item's object or below it. It is drawn
// only while it has a texture, so an item waiting for its picture shows none.
#include <memory>

namespace fp {

class Component;
class RawImage;
class Texture;

struct ListItemPicture {
  static RawImage* Of(const Component* item);
  // Null hides the picture.
  static void Set(const Component* item, std::shared_ptr<Texture> texture);
};

}  // namespace fp
