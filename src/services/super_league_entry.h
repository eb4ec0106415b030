#pragma once
// One row of the league ladder: its level, rank band and suffix, reward, stars, progress bar and
// the claimed mark; its background and text colours follow its stage (0 locked, 1 claimable,
// 2 claimed).
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class GameObject;
class Image;
class Text;
class Transform;

class SuperLeagueEntry : public MonoBehaviour {
 public:
  Ref<Transform> starParent;
  Ref<Text> duanWeiText, levelText, rewardText;
  Ref<GameObject> gotMask;
  Ref<Image> activeImage, progImage;
  std::vector<Ref<GameObject>> bgs;
  int stage = -1;
  int unlockLevel = 0;
  int row = 0;

  template <class V>
  void Reflect(V& v) {
    v("starParent", starParent);
    v("duanWeiText", duanWeiText);
    v("levelText", levelText);
    v("rewardText", rewardText);
    v("gotMask", gotMask);
    v("activeImage", activeImage);
    v("progImage", progImage);
    v("bgs", bgs);
  }

  void ChangeStage(int s);
};

}  // namespace fp
