#pragma once
// Registers the campaign's component types by name and connects the main menu's campaign page to
// the campaign's live state and autosave.
namespace fp {

void RegisterCampaignComponents();

}  // namespace fp
