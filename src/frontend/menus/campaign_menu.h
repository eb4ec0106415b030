#pragma once
// The campaign page of the main menu: "continue" and "new" for the conquest campaign, both leading
// to the command room. When it starts it reads the autosave into the campaign's live state unless
// a state is already live; with nothing live afterwards (no save, or one that cannot be read) the
// continue button is disabled and its label grey. "New" over an existing campaign asks first.
//
// The menu reaches the campaign's state through CampaignSaveAccess, which the campaign subsystem
// fills in when its components are registered, so the menu needs none of its headers.
// CampaignSaveAccess stays here: it is the menu's own seam.
#include <functional>
#include <string>

#include "core/singleton_component.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Button;
class GameObject;
class Text;

struct CampaignSaveAccess {
  // Whether a campaign state is live.
  std::function<bool()> hasCachedState;
  // Whether the autosave file is there.
  std::function<bool()> autoSaveExists;
  // Reads the autosave and makes it the live state; throws with a message when it cannot.
  std::function<void()> loadAutoSave;
  // Drops the live state.
  std::function<void()> clearCachedState;
};

class CampaignMenu : public SingletonComponent<CampaignMenu, SingletonRule::LastWins> {
 public:
  static constexpr const char* COMMAND_ROOM_SCENE = "CommandRoom";
  static inline const Color DISABLED_LABEL_COLOR{0.5f, 0.5f, 0.5f, 1.0f};

  static inline CampaignSaveAccess access;

  Ref<Button> continueButton;
  Ref<Text> continueLabel;
  // The question asked before a new campaign replaces the existing one.
  Ref<GameObject> confirmNewPanel;
  // The stage of the page's animated soldiers (their own camera draws them), shown while the page is.
  Ref<GameObject> soldiers;

  template <class V>
  void Reflect(V& v) {
    v("continueButton", continueButton);
    v("continueLabel", continueLabel);
    v("confirmNewPanel", confirmNewPanel);
    v("soldiers", soldiers);
  }

  void Start() override;
  void OnEnable() override { ShowSoldiers(true); }
  void OnDisable() override { ShowSoldiers(false); }
  void ShowSoldiers(bool shown);

  void ContinueConquest();
  // Asks first when a campaign exists (live or saved); otherwise starts the new one at once.
  void NewConquest();
  // Drops the live state and opens the command room, where a new campaign starts.
  void ConfirmNewConquest();
  void CancelNewConquest();
  bool IsContinueAvailable() const;

 private:
  bool HasCampaign() const;
};

}  // namespace fp
