#pragma once
// The campaign board as content: content/campaign/board.json lists the territories (their map,
// owner and battalions in a new campaign, recruitment, production and the places of their
// miniatures), the connections between them, both teams' starting resources, the AI's first
// technologies and which technology trees (content/campaign/techtrees/<name>.json) and team
// equipment documents (content/campaign/teams/<name>.json) the board uses. The loader checks every
// document and names the file and the fault; the board scene is built from what it read.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "campaign/campaign_team_prefabs.h"
#include "campaign/conquest_campaign.h"
#include "campaign/level_clickable.h"
#include "campaign/resource_type.h"
#include "campaign/tech_tree.h"
#include "engine/math/vector3.h"
#include "core/game_mode_parameters.h"
#include "modes/spawn_point.h"

namespace fp {

class CampaignBase;
class Scene;

class CampaignContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CampaignTerritoryDocument {
  static constexpr const char* TYPE_NAME = "Territory";
  std::string objectName;
  std::string displayName;
  std::string description;
  std::string sceneName;
  GameModeType defaultGameMode = GameModeType::Domination;
  Vector3 position;
  std::vector<Vector3> soldierPlaces;
  SpawnPoint::Team defaultOwner = SpawnPoint::Team::Neutral;
  int startBattalionCount = 0;
  bool isHq = false;
  bool isMoveAgainTile = false;
  int recruitsPerTurn = 0;
  ResourceType recruitCostType = ResourceType::Gold;
  int recruitCost = 0;
  std::vector<LevelClickable::ResourceProduction> production;
  template <class V>
  void Reflect(V& v) {
    v("objectName", objectName);
    v("displayName", displayName);
    v("description", description);
    v("sceneName", sceneName);
    v("defaultGameMode", defaultGameMode);
    v("position", position);
    v("soldierPlaces", soldierPlaces);
    v("defaultOwner", defaultOwner);
    v("startBattalionCount", startBattalionCount);
    v("isHq", isHq);
    v("isMoveAgainTile", isMoveAgainTile);
    v("recruitsPerTurn", recruitsPerTurn);
    v("recruitCostType", recruitCostType);
    v("recruitCost", recruitCost);
    v("production", production);
  }
};

struct CampaignConnectionDocument {
  static constexpr const char* TYPE_NAME = "Connection";
  std::string a, b;
  template <class V>
  void Reflect(V& v) {
    v("a", a);
    v("b", b);
  }
};

struct CampaignBoardDocument {
  static constexpr const char* TYPE_NAME = "CampaignBoard";
  int playerTeam = 0;
  std::vector<ResourceAmount> playerTeamStartingResources{{ResourceType::Gold, 100}, {ResourceType::Research, 5}};
  std::vector<ResourceAmount> aiTeamStartingResources{{ResourceType::Gold, 100}, {ResourceType::Research, 5}};
  std::vector<std::string> aiTeamAvailableTech;
  std::string playerTeamPrefabs;
  std::string aiTeamPrefabs;
  std::vector<std::string> aiTeamTechTrees;
  // Templates (content/templates/) of a territory's look and of a connection arrow; may be empty.
  std::string territoryTemplate;
  std::string connectionTemplate;
  // Templates of a territory's panel, a battalion miniature and a move arrow, and the name of the
  // command room's canvas the panels float on; may be empty.
  std::string territoryPanelTemplate;
  std::string miniatureTemplate;
  std::string moveArrowTemplate;
  std::string worldMapCanvas;
  // The clickable group of the territories (the map table's viewpoint shows it).
  int territoryClickableGroup = 1;
  int maxBattalions = 15;
  // Paths (a root object's name, then the child path) of the turn caption's text and the end-turn
  // button in the command room; may be empty.
  std::string phaseText;
  std::string endTurnButton;
  std::string phaseCycleName = "DAY";
  std::vector<ConquestTurnPhase> turnPhases;
  std::vector<CampaignTerritoryDocument> territories;
  std::vector<CampaignConnectionDocument> connections;
  template <class V>
  void Reflect(V& v) {
    v("playerTeam", playerTeam);
    v("playerTeamStartingResources", playerTeamStartingResources);
    v("aiTeamStartingResources", aiTeamStartingResources);
    v("aiTeamAvailableTech", aiTeamAvailableTech);
    v("playerTeamPrefabs", playerTeamPrefabs);
    v("aiTeamPrefabs", aiTeamPrefabs);
    v("aiTeamTechTrees", aiTeamTechTrees);
    v("territoryTemplate", territoryTemplate);
    v("connectionTemplate", connectionTemplate);
    v("territoryPanelTemplate", territoryPanelTemplate);
    v("miniatureTemplate", miniatureTemplate);
    v("moveArrowTemplate", moveArrowTemplate);
    v("worldMapCanvas", worldMapCanvas);
    v("territoryClickableGroup", territoryClickableGroup);
    v("maxBattalions", maxBattalions);
    v("phaseText", phaseText);
    v("endTurnButton", endTurnButton);
    v("phaseCycleName", phaseCycleName);
    v("turnPhases", turnPhases);
    v("territories", territories);
    v("connections", connections);
  }
};

// What the board is made of, read and checked.
struct CampaignBoardContent {
  CampaignBoardDocument board;
  std::shared_ptr<CampaignTeamPrefabs> playerTeamPrefabs;
  std::shared_ptr<CampaignTeamPrefabs> aiTeamPrefabs;
  std::vector<std::shared_ptr<TechTree>> aiTeamTechTrees;
};

class CampaignBoardLoader {
 public:
  static constexpr const char* BOARD_FILE = "board.json";

  // Reads board.json of `folder` and the documents it names; throws CampaignContentError naming
  // the file and the fault.
  static CampaignBoardContent Load(const std::string& folder);
  static std::shared_ptr<TechTree> LoadTechTree(const std::string& path);
  static std::shared_ptr<CampaignTeamPrefabs> LoadTeamPrefabs(const std::string& path);
  // The built-in board's folder: the content folder's "campaign".
  static std::string DefaultFolder();

  // The territories and the conquest board object in the scene being built; the board is created
  // last so its creation step finds every territory. Returns the board.
  static CampaignBase* Build(const CampaignBoardContent& content, Scene* scene = nullptr);
  // Loads the built-in board and builds it; a broken document is logged and builds nothing.
  static CampaignBase* BuildDefault(Scene* scene = nullptr);
};

}  // namespace fp
