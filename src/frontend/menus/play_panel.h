#pragma once
// The play page: a tab per map pack, a button per map of the pack, each with a selection frame;
// the chosen map goes to the instant-action set-up page, whose start button then starts it. The
// page also shows the coin count, the player's name and short tips from the profile code.
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class GameObject;
class Image;
class Text;
class Toggle;
struct Sprite;

class PlayPanel : public SingletonComponent<PlayPanel, SingletonRule::LastWins> {
 public:
  static constexpr float TIP_SECONDS = 1.5f;
  static constexpr const char* NICK_NAME_KEY = "nickName";
  static constexpr const char* DEFAULT_NICK_NAME = "Soilder";

  static inline Ref<PlayPanel>& ins = instance;  // the base's instance

  // One label per tab, highlighted while its tab is open.
  std::vector<Ref<Text>> firstTexts;
  Ref<Text> lastSelectText;
  Ref<GameObject> tip;
  Ref<Text> tipText;
  std::shared_ptr<Sprite> coinSprite;
  Ref<GameObject> rewardTip;
  Ref<Image> rewardImage;
  Ref<Text> rewardText;
  Ref<Text> coinText;
  // The pack tabs and their map panels, by tab.
  std::vector<Ref<Toggle>> toggles;
  std::vector<Ref<GameObject>> panels;
  // One selection frame per map button of packs 0, 2 and 1.
  std::vector<Ref<GameObject>> robotMapSelectImages;
  std::vector<Ref<GameObject>> spaceMapSelectImages;
  std::vector<Ref<GameObject>> xiangSuMapSelectImages;
  Ref<GameObject> currentSelectImage;
  Ref<Text> playerNameText;

  template <class V>
  void Reflect(V& v) {
    v("firstTexts", firstTexts);
    v("tip", tip);
    v("tipText", tipText);
    v("rewardTip", rewardTip);
    v("rewardImage", rewardImage);
    v("rewardText", rewardText);
    v("coinText", coinText);
    v("toggles", toggles);
    v("panels", panels);
    v("robotMapSelectImages", robotMapSelectImages);
    v("spaceMapSelectImages", spaceMapSelectImages);
    v("xiangSuMapSelectImages", xiangSuMapSelectImages);
    v("playerNameText", playerNameText);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  // A tab switched on: its label and panel show and the pack's first map is chosen (map 4 of
  // pack 0 on tab 0, map 0 of pack 1 on tab 1, map 0 of pack 2 on tab 2).
  void OnToggleChange(bool on, int tab);
  void ChangeTextColor(Text* label);
  void SelectRobotLevel(int i);
  void SelectXiangSuLevel(int i);
  void SelectSpaceLevel(int i);
  void ShowTip(const std::string& text);
  void ShowRewardTip(const std::shared_ptr<Sprite>& icon, int amount);
  void ShowGetCoinTip(int amount);

 private:
  void SelectLevel(const std::vector<Ref<GameObject>>& frames, int i, int pack);
  std::vector<int> listeners_;
};

}  // namespace fp
