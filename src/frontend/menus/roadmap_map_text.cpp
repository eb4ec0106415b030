/*
 * Draws two random counts on every enable and builds the text from them. The upper bound of Range
 * is exclusive, so 7 gives at most 6.
 */
#include "frontend/menus/roadmap_map_text.h"

#include "engine/math/random.h"
#include "engine/ui/text.h"

namespace fp {

std::string RoadmapMapText::Placeholder(int questionMarks, int exclamationMarks) {
  return std::string(static_cast<size_t>(questionMarks > 0 ? questionMarks : 0), '?') +
         std::string(static_cast<size_t>(exclamationMarks > 0 ? exclamationMarks : 0), '!');
}

void RoadmapMapText::OnEnable() {
  Text* text = GetComponent<Text>();
  if (!text) return;
  int questions = Random::Range(1, 7);
  int exclamations = Random::Range(1, 7);
  text->SetText(Placeholder(questions, exclamations));
}

}  // namespace fp
