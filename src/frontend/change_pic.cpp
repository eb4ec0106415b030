/*
 * Replaces an image's sprite, and the language versions beside it, with copies whose dark pixels
 * are see-through. Update does this once: it calls Filtered for each sprite, which calls
 * FilterBlack for the pixels and rebuilds the sprite around the new texture.
 */
#include "frontend/change_pic.h"

#include <algorithm>
#include <string>

#include "engine/object/game_object.h"
#include "engine/render/texture.h"
#include "engine/runtime/log.h"
#include "engine/ui/image.h"
#include "frontend/localisation/multi_lang_image_handler.h"

namespace fp {

std::shared_ptr<Texture2D> ChangePic::FilterBlack(const Texture2D& source) {
  auto out = Texture2D::Create(source.width(), source.height());
  out->SetName(source.name() + " " + FILTER_SHADER);
  std::vector<Color> pixels = source.GetPixels();
  // Only alpha changes: an opaque (0.2, 0.5, 0.1) ends with alpha 0.5, and pure black with 0.
  for (Color& c : pixels) c.a *= std::max({c.r, c.g, c.b});
  out->SetPixels(pixels);
  out->Apply();
  return out;
}

void ChangePic::Update() {
  SetPassesPaused(CB_UPDATE, true);
  if (applied) return;
  applied = true;
  Image* image = GetComponent<Image>();
  if (!image) return;
  Log::Info(std::string("shader first") + DEFAULT_UI_SHADER);
  image->sprite = Filtered(image->sprite);
  // The pictures a language handler gives this image later are drawn through the filter too.
  if (auto* languages = GetComponent<multiLangImageHandler>())
    for (std::shared_ptr<Sprite>* version : {&languages->cn, &languages->en, &languages->ft}) {
      // The image's sprite has already been replaced, so the pointers no longer match and names
      // are compared instead. Sharing the copy saves filtering the same picture twice.
      if (*version && image->sprite && (*version)->texture && (*version)->name == image->sprite->name)
        *version = image->sprite;  // the one shown now, filtered above
      else
        *version = Filtered(*version);
    }
}

std::shared_ptr<Sprite> ChangePic::Filtered(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite || !sprite->texture) return sprite;  // a plain colour has no black to filter
  auto filtered = Sprite::Create(FilterBlack(*sprite->texture), sprite->rect, sprite->pivot, sprite->pixelsPerUnit);
  // Create takes neither name nor border. The name is needed for the comparison in Update, the
  // border for sliced drawing.
  filtered->name = sprite->name;
  filtered->border = sprite->border;
  return filtered;
}

}  // namespace fp
