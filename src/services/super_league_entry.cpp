/*
 * Applies a ladder row's stage to its backgrounds, text colours and claimed mark.
 */
#include "services/super_league_entry.h"

#include "engine/object/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace fp {

void SuperLeagueEntry::ChangeStage(int s) {
  stage = s;
  // Activates just the background whose index equals the stage; a stage with no matching index
  // hides them all.
  for (size_t i = 0; i < bgs.size(); ++i)
    if (GameObject* bg = bgs[i].get()) bg->SetActive(static_cast<int>(i) == s);
  const Color black(0, 0, 0, 1), white(1, 1, 1, 1);
  if (Text* t = rewardText.get()) t->SetColor(s == 1 ? black : white);
  if (Text* t = levelText.get()) t->SetColor(s == 0 ? white : black);
  if (Image* i = activeImage.get()) i->SetEnabled(s != 0);
  if (GameObject* g = gotMask.get()) g->SetActive(s == 2);
}

}  // namespace fp
