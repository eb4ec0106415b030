/*
 * Turns a team number into a colour, a rich-text tag or a soldier material index. The methods that
 * take a team and give a colour or a tag go through TeamColor, so its fallback to defaultColor
 * covers them too.
 */
#include "core/color_scheme.h"

#include <cstdio>

#include "engine/math/mathf.h"

namespace fp {

Color ColorScheme::TeamColor(int team) {
  if (team >= 0 && team < static_cast<int>(teamColors.size())) return teamColors[static_cast<size_t>(team)];
  return defaultColor;
}

Color ColorScheme::TeamColorBrighter(int team) { return Color::Lerp(TeamColor(team), Color::white(), 0.4f); }

std::string ColorScheme::RichTextColorTag(const Color& color) {
  // Out-of-range channels are held to two digits so the tag always stays well-formed.
  auto byte = [](float channel) { return Mathf::Clamp(Mathf::FloorToInt(255.0f * channel), 0, 255); };
  // The tag is 15 characters plus the terminator, so it fits; a channel of 0.75 gives
  // floor(191.25) = 191, written as BF.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "<color=#%02X%02X%02X>", byte(color.r), byte(color.g), byte(color.b));
  return buffer;
}

std::string ColorScheme::RichTextColorTagOfTeam(int team) { return RichTextColorTag(TeamColor(team)); }

std::string ColorScheme::RichTextColorTagOfTeam(int team, const Color& color, float t) {
  return RichTextColorTag(Color::Lerp(TeamColor(team), color, t));
}

int ColorScheme::ActorMaterialIndex(int team, bool isZombieMode, bool isDifficultZombieMode) {
  if (team < 0) return -1;
  // The difficult flag counts only in zombie mode: team 1 with it set but isZombieMode false still
  // gives 1.
  if (team == 1 && isZombieMode) return isDifficultZombieMode ? 3 : 2;
  return team;
}

}  // namespace fp
