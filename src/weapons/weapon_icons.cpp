/*
 * Gives weapon templates their interface pictures from PNG files in the content folder. LoadInto
 * walks the templates, asks FileName for the file that belongs to each weapon, decodes it into a
 * texture and hangs a full-size sprite on the template's Weapon. A missing file is passed over
 * silently and an unreadable one is logged; either way the loop goes on with the next template.
 */
#include "weapons/weapon_icons.h"

#include <cctype>
#include <filesystem>
#include <memory>

#include "engine/io/file.h"
#include "engine/object/game_object.h"
#include "engine/render/texture.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/ui/ui_types.h"
#include "weapons/weapon.h"

namespace fp {

std::string WeaponIcons::FileName(std::string_view templateName) {
  std::string out;
  bool gap = false;
  for (char ch : templateName) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (std::isalnum(c)) {
      // The "_" is written only once the next letter or digit arrives, so separators at either end
      // leave no trace: " M4 (Mod)" becomes "m4_mod.png".
      if (gap && !out.empty()) out += '_';
      out += static_cast<char>(std::tolower(c));
      gap = false;
    } else {
      gap = true;
    }
  }
  return (out.empty() ? std::string("weapon") : out) + ".png";
}

int WeaponIcons::LoadInto(const std::vector<GameObject*>& templates) {
  const std::filesystem::path folder = std::filesystem::path(Application::dataPath()) / FOLDER;
  int loaded = 0;
  for (GameObject* t : templates) {
    Weapon* weapon = t ? t->GetComponent<Weapon>() : nullptr;
    if (!weapon) continue;
    const std::filesystem::path file = folder / FileName(t->name());
    // With an error code the check answers false on a file system error instead of throwing, which
    // matters because it stands outside the try block.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    auto texture = Texture2D::Create(2, 2);
    bool ok = false;
    try {
      ok = texture->LoadImage(File::ReadAllBytes(file.string()));
    } catch (const std::exception& e) {
      Log::Error("Weapon picture " + file.string() + ": " + e.what());
      continue;
    }
    if (!ok || texture->width() <= 0 || texture->height() <= 0) {
      Log::Error("Weapon picture " + file.string() + " is not a readable PNG image; the weapon keeps no picture");
      continue;
    }
    texture->SetName(file.stem().string());
    texture->wrapMode = TextureWrapMode::Clamp;
    weapon->uiSprite = Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()),
                                                    static_cast<float>(texture->height())));
    weapon->uiSprite->name = texture->name();
    ++loaded;
  }
  return loaded;
}

}  // namespace fp
