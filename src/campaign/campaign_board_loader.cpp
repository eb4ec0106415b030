/*
 * Turns the JSON documents of a campaign folder into a live board in two stages. Load reads and
 * checks the documents and throws CampaignContentError at the first fault, before any scene object
 * is made. Build then creates the territories, the board component and its connections from that
 * content without checking it again. A template or scene object that is named but not found is
 * logged, and the build goes on without it. BuildDefault joins both stages and turns a content
 * error into a log line and a null result.
 */
#include "campaign/campaign_board_loader.h"

#include <set>

#include "campaign/campaign_base.h"
#include "campaign/conquest_campaign.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/io/file.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/serial/json_serializer.h"

namespace fp {
namespace {

// Existence is tested first so that a missing file gets its own message. Either failure throws, so
// callers can use the record without testing a result.
template <class T>
void ReadDocument(const std::string& path, T& record) {
  if (!File::Exists(path)) throw CampaignContentError(path + ": the campaign document is missing");
  if (SerialResult r = ReadJsonFile(path, record); !r) throw CampaignContentError(r.message());
}

// The fault text is an argument and so is built even when the check passes; building it must be
// possible for good content too.
void Check(bool ok, const std::string& file, const std::string& fault) {
  if (!ok) throw CampaignContentError(file + ": " + fault);
}

void CheckAmounts(const std::vector<ResourceAmount>& amounts, const std::string& file, const std::string& what) {
  for (const ResourceAmount& a : amounts) {
    // The type comes from a document and later serves as an index into the resource arrays, so a
    // value outside their size is rejected here.
    const int slot = static_cast<int>(a.type);
    Check(slot >= 0 && slot < ConquestTeamResources::RESOURCES_MAX_COUNT, file, what + " names a resource slot out of 0..15");
  }
}

}  // namespace

std::string CampaignBoardLoader::DefaultFolder() { return Application::dataPath() + "/campaign"; }

std::shared_ptr<TechTree> CampaignBoardLoader::LoadTechTree(const std::string& path) {
  auto tree = std::make_shared<TechTree>();
  ReadDocument(path, *tree);
  tree->OnAfterLoad();
  const int count = static_cast<int>(tree->entries.size());
  std::set<std::string> ids;
  for (int i = 0; i < count; ++i) {
    const TechTreeEntry& e = tree->entries[static_cast<size_t>(i)];
    const std::string at = "entry " + std::to_string(i) + " (" + e.name + ")";
    // Parents are indices into the same entry list. With 3 entries, entry 1 may name 0 or 2; it
    // may not name 1, which is itself, or 3, which is past the end.
    for (int parent : e.parents)
      Check(parent >= 0 && parent < count && parent != i, path, at + " names the parent " + std::to_string(parent) +
                                                                     ", which is not another entry of the tree");
    Check(e.price >= 0, path, at + " has a negative price");
    CheckAmounts(e.additionalCosts, path, at + "'s additional cost");
    // Entries without a tech id may occur several times; the short circuit keeps the empty id out
    // of the set. For the others insert reports false on a repeat.
    Check(e.techId.empty() || ids.insert(e.techId).second, path, at + " repeats the tech id '" + e.techId + "'");
  }
  tree->UpdateViewportSize();
  return tree;
}

std::shared_ptr<CampaignTeamPrefabs> CampaignBoardLoader::LoadTeamPrefabs(const std::string& path) {
  auto prefabs = std::make_shared<CampaignTeamPrefabs>();
  ReadDocument(path, *prefabs);
  return prefabs;
}

CampaignBoardContent CampaignBoardLoader::Load(const std::string& folder) {
  CampaignBoardContent content;
  const std::string file = folder + "/" + BOARD_FILE;
  ReadDocument(file, content.board);
  const CampaignBoardDocument& b = content.board;
  CheckAmounts(b.playerTeamStartingResources, file, "playerTeamStartingResources");
  CheckAmounts(b.aiTeamStartingResources, file, "aiTeamStartingResources");
  // Filled by the territory loop and read by the connection loop, so the territories have to be
  // checked first.
  std::set<std::string> names;
  for (size_t i = 0; i < b.territories.size(); ++i) {
    const CampaignTerritoryDocument& t = b.territories[i];
    const std::string at = "territory " + std::to_string(i) + " (" + t.objectName + ")";
    Check(!t.objectName.empty(), file, at + " has no objectName");
    // The insert both tests and records the name. Build relies on unique names too, since byName
    // returns the first match.
    Check(names.insert(t.objectName).second, file, at + ": the objectName is used twice; the save keys territories by it");
    Check(!t.sceneName.empty(), file, at + " names no sceneName for its battles");
    Check(t.startBattalionCount >= 0 && t.startBattalionCount <= LevelClickable::MAX_SOLDIERS, file,
          at + " starts with " + std::to_string(t.startBattalionCount) + " battalions; a territory holds 0 to 3");
    Check(t.recruitsPerTurn >= 0 && t.recruitCost >= 0, file, at + " has a negative recruit count or cost");
  }
  for (size_t i = 0; i < b.connections.size(); ++i) {
    const CampaignConnectionDocument& c = b.connections[i];
    const std::string at = "connection " + std::to_string(i) + " (" + c.a + " - " + c.b + ")";
    Check(names.count(c.a) && names.count(c.b), file, at + " names a territory the board does not have");
    Check(c.a != c.b, file, at + " connects a territory to itself");
  }
  // A name such as "red" becomes teams/red.json under the campaign folder. An empty name is
  // rejected before a path is made from it.
  auto teamFile = [&folder, &file](const std::string& name, const char* field) {
    Check(!name.empty(), file, std::string(field) + " names no team equipment document");
    return folder + "/teams/" + name + ".json";
  };
  content.playerTeamPrefabs = LoadTeamPrefabs(teamFile(b.playerTeamPrefabs, "playerTeamPrefabs"));
  content.aiTeamPrefabs = LoadTeamPrefabs(teamFile(b.aiTeamPrefabs, "aiTeamPrefabs"));
  for (const std::string& name : b.aiTeamTechTrees) {
    auto tree = LoadTechTree(folder + "/techtrees/" + name + ".json");
    tree->name = name;
    content.aiTeamTechTrees.push_back(std::move(tree));
  }
  return content;
}

// Expects content that has passed Load: an unknown name in a connection would give a null end, and
// BuildLevelConnections leaves such a connection out without a message.
CampaignBase* CampaignBoardLoader::Build(const CampaignBoardContent& content, Scene* scene) {
  const CampaignBoardDocument& b = content.board;
  // An empty name means plain objects and logs nothing; a name that is not loaded logs an error
  // and also falls back to plain objects.
  GameObject* territoryTemplate = b.territoryTemplate.empty() ? nullptr : TemplateLibrary::Find(b.territoryTemplate);
  if (!b.territoryTemplate.empty() && !territoryTemplate)
    Log::Error("The campaign board names the territory template '" + b.territoryTemplate + "', which is not loaded");

  std::vector<LevelClickable*> made;
  for (const CampaignTerritoryDocument& t : b.territories) {
    GameObject* go = nullptr;
    if (territoryTemplate) {
      go = Instantiate(territoryTemplate);
      go->SetName(t.objectName);
    } else {
      go = GameObject::Create(t.objectName, scene);
    }
    go->SetActive(false);
    go->SetLayer(LevelClickable::CLICKABLE_LAYER);
    go->transform()->SetPosition(t.position);
    auto* level = go->AddComponent<LevelClickable>();
    level->displayName = t.displayName;
    level->description = t.description;
    level->sceneName = t.sceneName;
    level->defaultGameMode = t.defaultGameMode;
    level->defaultOwner = t.defaultOwner;
    level->startBattalionCount = t.startBattalionCount;
    level->isHq = t.isHq;
    level->isMoveAgainTile = t.isMoveAgainTile;
    level->recruitsPerTurn = t.recruitsPerTurn;
    level->recruitCostType = t.recruitCostType;
    level->recruitCost = t.recruitCost;
    level->production = t.production;
    for (size_t i = 0; i < t.soldierPlaces.size(); ++i) {
      GameObject* place = GameObject::Create("Place " + std::to_string(i), scene);
      place->transform()->SetParent(go->transform(), false);
      // Set after the parent, so the document's places are measured from the territory.
      place->transform()->SetLocalPosition(t.soldierPlaces[i]);
      level->soldierRootTransforms.emplace_back(place->transform());
    }
    // The indicators are children found by these fixed names. A missing child leaves its field
    // unset without a log, as happens for territories built without a template, so renaming one in
    // the template silently drops the link.
    if (Transform* blue = go->transform()->Find("Blue Owner")) level->blueOwnerIndicator = blue->gameObject();
    if (Transform* red = go->transform()->Find("Red Owner")) level->redOwnerIndicator = red->gameObject();
    if (Transform* on = go->transform()->Find("Move Again")) level->moveAgainIndicatorActive = on->gameObject();
    if (Transform* hover = go->transform()->Find("Hover")) level->hoverActivate = hover->gameObject();
    level->clickableGroup = b.territoryClickableGroup;
    go->SetActive(true);
    level->SetOwner(static_cast<int>(t.defaultOwner));
    made.push_back(level);
  }
  auto byName = [&made](const std::string& name) -> LevelClickable* {
    for (LevelClickable* l : made)
      if (l->gameObject()->name() == name) return l;
    return nullptr;
  };

  GameObject* boardObject = GameObject::Create("Board", scene);
  boardObject->SetActive(false);
  auto* board = boardObject->AddComponent<ConquestCampaign>();
  // An empty name is an allowed absence and gives null quietly; only a named template that is not
  // loaded is logged.
  auto templateNamed = [](const std::string& name, const char* what) -> GameObject* {
    if (name.empty()) return nullptr;
    GameObject* t = TemplateLibrary::Find(name);
    if (!t) Log::Error("The campaign board names the " + std::string(what) + " template '" + name + "', which is not loaded");
    return t;
  };
  board->levelHighlightPanelPrefab = templateNamed(b.territoryPanelTemplate, "territory panel");
  board->soldierMiniaturePrefab = templateNamed(b.miniatureTemplate, "miniature");
  board->arrowPrefab = templateNamed(b.moveArrowTemplate, "move arrow");
  board->maxBattalions = b.maxBattalions;
  if (!b.worldMapCanvas.empty()) {
    Scene* where = scene ? scene : SceneManager::GetActiveScene();
    // Only a canvas at the root of the scene qualifies, so one of the same name deeper down is
    // passed over. With several matches the last one found stays.
    for (Canvas* c : FindObjectsOfTypeInScene<Canvas>(where, true))
      if (c->gameObject()->name() == b.worldMapCanvas && c->gameObject()->transform()->parent() == nullptr) board->worldMapCanvas = c;
    if (!board->worldMapCanvas) Log::Error("The campaign board's world-map canvas '" + b.worldMapCanvas + "' is not in the scene");
  }
  {
    Scene* where = scene ? scene : SceneManager::GetActiveScene();
    auto find = [where](const std::string& path) -> GameObject* {
      if (path.empty()) return nullptr;
      // For "UI/Top/Phase" the root is UI and Top/Phase is searched below it; a path without a
      // slash names the root object itself.
      const size_t slash = path.find('/');
      const std::string root = path.substr(0, slash);
      for (GameObject* go : where ? where->GetRootGameObjects() : std::vector<GameObject*>{}) {
        if (go->name() != root) continue;
        if (slash == std::string::npos) return go;
        // If this root lacks the child, the loop goes on to other roots of the same name.
        if (Transform* t = go->transform()->Find(path.substr(slash + 1))) return t->gameObject();
      }
      Log::Error("The campaign board names the object '" + path + "', which is not in the scene");
      return nullptr;
    };
    if (GameObject* go = find(b.phaseText)) board->phaseText = go->GetComponent<Text>();
    if (GameObject* go = find(b.endTurnButton)) board->endTurnButton = go->GetComponent<Button>();
  }
  board->phaseCycleName = b.phaseCycleName;
  board->turnPhases = b.turnPhases;
  board->playerTeam = b.playerTeam;
  board->playerTeamStartingResources = b.playerTeamStartingResources;
  board->aiTeamStartingResources = b.aiTeamStartingResources;
  board->aiTeamAvailableTech = b.aiTeamAvailableTech;
  // These are shared pointers: the board and the content refer to the same equipment and trees,
  // and the board keeps them alive after the content is gone.
  board->playerTeamPrefabs = content.playerTeamPrefabs;
  board->aiTeamPrefabs = content.aiTeamPrefabs;
  board->aiTeamTechTrees = content.aiTeamTechTrees;
  if (!b.connectionTemplate.empty()) {
    board->levelConnectionPrefab = TemplateLibrary::Find(b.connectionTemplate);
    if (!board->levelConnectionPrefab)
      Log::Error("The campaign board names the connection template '" + b.connectionTemplate + "', which is not loaded");
  }
  for (const CampaignConnectionDocument& c : b.connections)
    board->levelConnections.push_back(std::make_shared<LevelClickableConnection>(byName(c.a), byName(c.b)));
  // Activated last: Awake reads playerTeam, levelConnections and levelConnectionPrefab, and
  // connections added after it has run would get no neighbours or arrows.
  boardObject->SetActive(true);
  return board;
}

CampaignBase* CampaignBoardLoader::BuildDefault(Scene* scene) {
  try {
    // Only content errors are caught; anything else thrown passes to the caller.
    return Build(Load(DefaultFolder()), scene);
  } catch (const CampaignContentError& e) {
    Log::Error(std::string("The campaign board cannot be built: ") + e.what());
    return nullptr;
  }
}

}  // namespace fp
