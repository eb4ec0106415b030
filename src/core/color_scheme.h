#pragma once
// The one place where the game looks up a team's colour: blips, flags, capture points, owner
// indicators, kill-feed names and menu texts; and which soldier material a team wears.
// Teams: 0 blue, 1 red, negative for none.
#include <string>
#include <vector>

#include "core/game_state.h"
#include "engine/math/color.h"

namespace fp {

class ColorScheme {
 public:
  static Color TeamColor(int team);
  // TeamColor blended 0.4 of the way towards white, alpha included.
  static Color TeamColorBrighter(int team);
  // "<color=#RRGGBB>" with each pair the floor of 255 x the channel; alpha is not written.
  // Only the opening tag: callers append the text and "</color>".
  static std::string RichTextColorTag(const Color& color);
  static std::string RichTextColorTagOfTeam(int team);
  // The team colour blended towards `color` by t (clamped to 0..1).
  static std::string RichTextColorTagOfTeam(int team, const Color& color, float t);

  // Index into the actor registry's soldier materials for a team, or -1 for none: entries 0 and 1
  // for the two teams, 2 and 3 for the red team's zombie look (normal and difficult).
  static int ActorMaterialIndex(int team, bool isZombieMode, bool isDifficultZombieMode);
  // The soldier material of a team from the registry's table; null for none or an index the table
  // does not have.
  template <class Material>
  static Material* GetActorMaterial(int team, const std::vector<Material*>& teamActorMaterial, bool isZombieMode,
                                    bool isDifficultZombieMode) {
    int index = ActorMaterialIndex(team, isZombieMode, isDifficultZombieMode);
    if (index < 0 || index >= static_cast<int>(teamActorMaterial.size())) return nullptr;
    return teamActorMaterial[static_cast<size_t>(index)];
  }

  static inline Color defaultColor{0.75f, 0.75f, 0.75f, 1.0f};
  // Replaced as a whole (GameManager.SetTeamColors), never edited in place.
  static inline std::vector<Color>& teamColors = GameState::Get().teamColors;
};

}  // namespace fp
