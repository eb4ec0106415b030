/*
 * Runs the opening and closing steps of a panel. InitArgs starts the opening state, OnClose starts
 * the closing one, and DisablePanel asks the manager to deactivate the panel's object. With an
 * animator, OnClose leaves the object active until DisablePanel is called.
 */
#include "frontend/menus/ui_base.h"

#include "engine/anim/animator.h"
#include "engine/runtime/log.h"
#include "frontend/menus/ui_manager.h"

namespace fp {

std::string UITypeName(UIType kind) {
  switch (kind) {
    case UIType::MatchSettlePanel: return "MatchSettlePanel";
    case UIType::ShopPanel: return "ShopPanel";
    case UIType::HeroPanel: return "HeroPanel";
    case UIType::SystemPanel: return "SystemPanel";
    case UIType::MatchResultPanel: return "MatchResultPanel";
    case UIType::LoginPanel: return "LoginPanel";
    case UIType::GuidePanel: return "GuidePanel";
    case UIType::RankPanel: return "RankPanel";
    case UIType::OpenRoomPanel: return "OpenRoomPanel";
    default: return "None";
  }
}

Animator* UIBase::Anim() {
  // An empty reference is looked up again on the next call, so a panel without an animator repeats
  // the search each time.
  if (!m_pAnim) m_pAnim = GetComponent<Animator>();
  return m_pAnim.get();
}

void UIBase::InitArgs(const std::vector<std::any>&) {
  if (Animator* anim = Anim()) anim->Play("Enable");
}

void UIBase::OnClose() {
  bool silent = m_eUIType == UIType::MatchSettlePanel || m_eUIType == UIType::SystemPanel ||
                m_eUIType == UIType::MatchResultPanel || m_eUIType == UIType::OpenRoomPanel;
  if (!silent)
    if (UIManager* manager = UIManager::Instance()) manager->PlayAudio(ESoundType::ButtonClick);
  // Without an animator there is no closing animation to end it, so the panel goes at once.
  if (Animator* anim = Anim())
    anim->Play("Disable");
  else
    DisablePanel();
}

// Hiding goes by kind, not by this object: the manager looks up m_eUIType in its map, and a kind
// it does not hold there hides nothing.
void UIBase::DisablePanel() {
  if (UIManager* manager = UIManager::Instance())
    manager->HideSingleSurface(m_eUIType);
  else
    Log::Info("UIManager.Instance = null");
}

}  // namespace fp
