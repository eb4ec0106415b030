/*
 * Fills one technology's card and switches its look between locked, available and unlocked.
 * SetEntry must come first: it puts the card in the locked state and finds the background and
 * price text that the later state changes use. A click only asks the board to unlock; the new look
 * arrives through OnUnlocked. The arrow positions and the hover card's side are derived from the
 * card's place in the chart.
 */
#include "campaign/ui/tech_tree_entry_panel.h"

#include <stdexcept>

#include "campaign/campaign_base.h"
#include "campaign/conquest_campaign.h"
#include "campaign/tech_tree.h"
#include "campaign/ui/tech_tree_ui.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {

// A price of 3 with one additional cost of 2 reads "UNLOCK FOR 3", its tag, two blanks, "2" and
// the second tag.
std::string TechTreeEntryPanel::PriceText(const TechTree& tree, const TechTreeEntry& entry) {
  std::string text = "UNLOCK FOR " + std::to_string(entry.price) + ConquestCampaign::GetResourceSpriteTag(tree.defaultPriceResource);
  for (const ResourceAmount& cost : entry.additionalCosts)
    text += "  " + std::to_string(cost.amount) + ConquestCampaign::GetResourceSpriteTag(cost.type);
  return text;
}

void TechTreeEntryPanel::SetEntry(const TechTree& tree, const TechTreeEntry& entry) {
  panelBackground = GetComponent<Graphic>();
  if (Graphic* g = panelBackground.get()) g->SetColor(lockedColor);
  treeUi = gameObject()->GetComponentInParent<TechTreeUi>(true);
  // Checked before the entry is stored or the button wired, so a rejected card never offers an
  // unlock. TechTreeUi catches the error and destroys the card.
  for (int parent : entry.parents)
    if (parent < 0 || parent >= static_cast<int>(tree.entries.size()))
      throw std::out_of_range("technology '" + entry.name + "' names parent " + std::to_string(parent) +
                              ", which its tree does not have");

  // Only the address is kept, so the tree's entry must outlive the card and stay where it is in
  // memory.
  techEntry = &entry;
  if (Text* t = title.get()) {
    t->SetText(entry.name);
    t->raycastTarget = false;
  }
  if (Text* t = description.get()) t->SetText(entry.description);
  if (RawImage* i = icon.get()) i->raycastTarget = false;

  if (Button* b = unlockButton.get()) {
    // Adds a listener on every call, so SetEntry is meant for a fresh card; a second call would
    // make one click ask twice.
    b->onClick.AddListener([this] { OnUnlockClicked(); });
    unlockButtonText = b->gameObject()->GetComponentInChildren<Text>(true);
  }
  // Entry positions count downwards and anchored ones upwards, hence the sign: (120, 80) becomes
  // (120, -80).
  if (auto* rect = dynamic_cast<RectTransform*>(transform())) rect->SetAnchoredPosition(Vector2(entry.position.x, -entry.position.y));
  if (RectTransform* h = hoverPanel.get()) h->gameObject()->SetActive(false);
  if (Button* b = unlockButton.get()) b->SetInteractable(false);
  if (RawImage* i = icon.get()) i->SetColor(Color(1, 1, 1, 0.4f));
  if (Text* t = unlockButtonText.get()) {
    t->SetText(PriceText(tree, entry));
    // Only the alpha changes, so the text keeps the template's colour and OnAvailable can restore
    // it to full.
    Color c = t->color();
    c.a = 0.3f;
    t->SetColor(c);
  }
}

void TechTreeEntryPanel::OnAvailable() {
  if (Graphic* g = panelBackground.get()) g->SetColor(availableColor);
  if (Button* b = unlockButton.get()) b->SetInteractable(true);
  if (RawImage* i = icon.get()) i->SetColor(Color::white());
  if (Text* t = unlockButtonText.get()) {
    Color c = t->color();
    c.a = 1.0f;
    t->SetColor(c);
  }
}

// Also works straight from the locked state, as it sets the icon itself. The button disappears
// with its price, since nothing is left to buy.
void TechTreeEntryPanel::OnUnlocked() {
  if (Graphic* g = panelBackground.get()) g->SetColor(unlockedColor);
  if (Button* b = unlockButton.get()) b->gameObject()->SetActive(false);
  if (RawImage* i = icon.get()) i->SetColor(Color::white());
}

void TechTreeEntryPanel::OnUnlockClicked() {
  CampaignBase* board = CampaignBase::instance.get();
  if (board && techEntry) board->TryUnlockTechTreeEntry(board->playerTeam, *techEntry);
}

// Half the height is measured from the anchored position, which therefore has to be the card's
// middle. At (120, -80) with height 60, arrows leave at y -110 and enter at y -50.
Vector2 TechTreeEntryPanel::GetArrowOutputPosition() const {
  const auto* rect = dynamic_cast<const RectTransform*>(transform());
  return rect ? rect->anchoredPosition() - Vector2(0.0f, rect->rect().height * 0.5f) : Vector2();
}

Vector2 TechTreeEntryPanel::GetArrowInputPosition() const {
  const auto* rect = dynamic_cast<const RectTransform*>(transform());
  return rect ? rect->anchoredPosition() + Vector2(0.0f, rect->rect().height * 0.5f) : Vector2();
}

void TechTreeEntryPanel::OnPointerEnter(PointerEventData&) {
  if (RectTransform* h = hoverPanel.get()) h->gameObject()->SetActive(true);
  // The last sibling is drawn on top, so neighbouring cards don't cover the hover card.
  transform()->SetAsLastSibling();
}

void TechTreeEntryPanel::OnPointerExit(PointerEventData&) {
  if (RectTransform* h = hoverPanel.get()) h->gameObject()->SetActive(false);
}

void TechTreeEntryPanel::SetupHoverPanelPosition(const Canvas*) {
  RectTransform* h = hoverPanel.get();
  const auto* rect = dynamic_cast<const RectTransform*>(transform());
  const auto* parent = rect ? dynamic_cast<const RectTransform*>(rect->parent()) : nullptr;
  if (!automaticHoverPanelPosition || !h || !rect || !parent) return;
  // In a chart 1000 wide, a card at x 300 is in the left half: its hover card is anchored to the
  // right edge (1) with its pivot on the left (0), and so extends rightwards. Vertical values stay
  // as they were.
  const bool leftHalf = rect->anchoredPosition().x < parent->rect().width * 0.5f;
  const float side = leftHalf ? 1.0f : 0.0f;
  h->SetPivot(Vector2(leftHalf ? 0.0f : 1.0f, h->pivot().y));
  h->SetAnchors(Vector2(side, h->anchorMin().y), Vector2(side, h->anchorMax().y));
}

}  // namespace fp
