#pragma once
// The title screen's panel kinds and the base of its panels. A panel plays its "Enable" state
// when opened and "Disable" when closed; the end of the closing animation hides it through the
// panel manager.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"

namespace fp {

class Animator;

// The resource name of a panel is its kind's name, under "UI/".
enum class UIType : int32_t {
  None = 0,
  MatchSettlePanel = 1,
  ShopPanel = 2,
  HeroPanel = 3,
  SystemPanel = 4,
  MatchResultPanel = 5,
  LoginPanel = 6,
  GuidePanel = 7,
  RankPanel = 8,
  OpenRoomPanel = 9
};
FP_REFLECT_ENUM(UIType, None, MatchSettlePanel, ShopPanel, HeroPanel, SystemPanel, MatchResultPanel, LoginPanel,
                GuidePanel, RankPanel, OpenRoomPanel)

enum class ESoundType : int32_t { None = 0, ButtonClick = 1 };

// The kind's name ("ShopPanel"); "None" for a value outside the list.
std::string UITypeName(UIType kind);

class UIBase : public MonoBehaviour {
 public:
  UIType m_eUIType = UIType::None;

  template <class V>
  void Reflect(V& v) {
    v("m_eUIType", m_eUIType);
  }

  // Plays "Enable".
  virtual void InitArgs(const std::vector<std::any>& args);
  // Plays the button click (not for the settle, system, result and room panels), then "Disable".
  virtual void OnClose();
  virtual void EnablePanel() {}
  // The end of the closing animation: hides this kind through the manager.
  virtual void DisablePanel();

  // Its animator, fetched on first use.
  Animator* Anim();

 private:
  Ref<Animator> m_pAnim;
};

}  // namespace fp
