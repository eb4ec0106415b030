/*
 * Builds the technology chart once at start and then only shows or hides its canvas. Start obtains
 * the tree, makes a card per entry, schedules the arrows and applies the player team's progress
 * before hiding the window. Cards are found through a map keyed by the address of their entry, so
 * the tree's entries must not be moved or replaced while the window lives. A failed load or card
 * is logged, and the rest carries on.
 */
#include "campaign/ui/tech_tree_ui.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "campaign/campaign_base.h"
#include "campaign/campaign_board_loader.h"
#include "campaign/tech_manager.h"
#include "campaign/tech_tree.h"
#include "campaign/ui/command_room_main_camera.h"
#include "campaign/ui/tech_tree_entry_panel.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace fp {

void TechTreeUi::Awake() {
  RegisterInvokable("Show", [this] { Show(); });
  RegisterInvokable("Hide", [this] { Hide(); });
}

void TechTreeUi::Start() {
  treeCanvas = GetComponent<Canvas>();
  if (Button* b = closeButton.get()) b->onClick.AddListener([this] { Hide(); });
  // A tree set directly wins over the name. When loading fails techTree stays empty, and the
  // window still reaches Hide below.
  if (!techTree && !techTreeName.empty()) {
    const std::string path = (std::filesystem::path(CampaignBoardLoader::DefaultFolder()) / "techtrees" / (techTreeName + ".json")).string();
    try {
      techTree = CampaignBoardLoader::LoadTechTree(path);
    } catch (const std::exception& e) {
      Log::Error(std::string("The tech tree window cannot show its tree: ") + e.what());
    }
  }
  if (techTree) {
    techTree->UpdateViewportSize();
    if (RectTransform* c = panelContainer.get()) c->SetSizeDelta(techTree->viewportSize);
    for (const TechTreeEntry& entry : techTree->entries) {
      // Caught per entry, so a faulty one costs only its own card; DrawArrow later passes over
      // arrows to or from it.
      try {
        CreateEntryPanel(entry);
      } catch (const std::exception& e) {
        Log::Exception(e, "Creating the tech tree card of '" + entry.name + "'");
      }
    }
    StartRoutine(DrawArrowsRoutine());
    UpdateState();
  }
  // Comes last and runs even without a tree, so the window starts hidden in either case.
  Hide();
}

void TechTreeUi::CreateEntryPanel(const TechTreeEntry& entry) {
  if (!entryPanelPrefab) throw std::runtime_error("the window has no card template");
  GameObject* go = Instantiate(entryPanelPrefab.get(), panelContainer ? static_cast<Transform*>(panelContainer.get()) : transform());
  TechTreeEntryPanel* card = go->GetComponent<TechTreeEntryPanel>();
  try {
    if (!card) throw std::runtime_error("the card template has no TechTreeEntryPanel");
    card->SetEntry(*techTree, entry);
  } catch (...) {
    // The half-made card is removed before the error goes on to Start. As the map is filled only
    // after this block, it never holds a card that failed.
    Object::Destroy(go);
    throw;
  }
  entryPanels[&entry] = card;
}

// Waits a frame before reading the cards' rectangles, on which both the hover sides and the arrow
// ends depend.
Routine TechTreeUi::DrawArrowsRoutine() {
  co_await Wait::NextFrame();
  const Canvas* canvas = treeCanvas.get();
  for (auto& [entry, card] : entryPanels)
    if (card) card->SetupHoverPanelPosition(canvas);
  if (!techTree) co_return;
  for (const TechTreeEntry& entry : techTree->entries)
    for (int parent : entry.parents)
      if (parent >= 0 && parent < static_cast<int>(techTree->entries.size()))
        DrawArrow(techTree->entries[static_cast<size_t>(parent)], entry);
}

void TechTreeUi::DrawArrow(const TechTreeEntry& from, const TechTreeEntry& to) {
  auto a = entryPanels.find(&from), b = entryPanels.find(&to);
  if (a == entryPanels.end() || b == entryPanels.end() || !a->second || !b->second || !arrowPrefab) return;
  const Vector2 start = a->second->GetArrowOutputPosition(), end = b->second->GetArrowInputPosition();
  GameObject* go = Instantiate(arrowPrefab.get(), panelContainer ? static_cast<Transform*>(panelContainer.get()) : transform());
  go->SetName("Arrow " + from.name + " > " + to.name);
  auto* rect = dynamic_cast<RectTransform*>(go->transform());
  if (!rect) return;
  rect->SetAnchoredPosition(start);
  // Turns the arrow from its start towards its end, with the factor converting radians to degrees.
  // From (100, -110) to (100, -200) gives -90 degrees and a length of 90; the template keeps its
  // own thickness.
  rect->SetLocalEulerAngles(Vector3(0.0f, 0.0f, std::atan2(end.y - start.y, end.x - start.x) * 57.29578f));
  rect->SetSizeDelta(Vector2((end - start).magnitude(), rect->sizeDelta().y));
}

// Unlocked is tested first, so an owned entry is never offered again. An entry that is neither
// keeps its present look, which is the locked one from SetEntry on a new card.
void TechTreeUi::UpdateState() {
  const CampaignBase* board = CampaignBase::instance.get();
  if (!techTree || !board) return;
  for (const TechTreeEntry& entry : techTree->entries) {
    auto it = entryPanels.find(&entry);
    if (it == entryPanels.end() || !it->second) continue;
    if (TechManager::IsEntryUnlocked(board->playerTeam, entry)) it->second->OnUnlocked();
    else if (techTree->IsAvailableForUnlock(board->playerTeam, &entry)) it->second->OnAvailable();
  }
}

// Looks the canvas up itself when called by name before Start has stored it.
void TechTreeUi::Show() {
  if (Canvas* c = treeCanvas ? treeCanvas.get() : GetComponent<Canvas>()) c->SetEnabled(true);
  if (CommandRoomMainCamera* main = CommandRoomMainCamera::instance.get()) main->isLocked = true;
}

void TechTreeUi::Hide() {
  if (Canvas* c = treeCanvas ? treeCanvas.get() : GetComponent<Canvas>()) c->SetEnabled(false);
  // The lock is a plain flag, not a count, so hiding releases the camera whoever locked it.
  if (CommandRoomMainCamera* main = CommandRoomMainCamera::instance.get()) main->isLocked = false;
}

bool TechTreeUi::IsShown() const {
  const Canvas* c = treeCanvas ? treeCanvas.get() : GetComponent<Canvas>();
  return c && c->enabled();
}

}  // namespace fp
