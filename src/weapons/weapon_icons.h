#pragma once
// The weapons' pictures for the loadout screen, the weapon pickers and the weapon bag: one PNG per
// weapon template in content/textures/weapons/, made by the weapon photo tool (`flagpoint
// --weapon-icons DIR`, see tools/make_weapon_icons.sh) and given to each weapon template's
// `uiSprite` when the content loads.
#include <string>
#include <string_view>
#include <vector>

namespace fp {

class GameObject;

class WeaponIcons {
 public:
  // The pictures' folder under the content folder.
  static constexpr const char* FOLDER = "textures/weapons";
  // The picture file of a weapon template: its name in lower case, every run of other characters
  // than letters and digits one "_" ("Catalogue Ak47" -> "catalogue_ak47.png").
  static std::string FileName(std::string_view templateName);
  // Gives every weapon template among `templates` the picture of its file in the content folder,
  // when there is one; an unreadable picture is reported with its file. Returns how many got one.
  static int LoadInto(const std::vector<GameObject*>& templates);
};

}  // namespace fp
