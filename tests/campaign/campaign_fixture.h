#pragma once
// The campaign tests' engine: a clean live campaign state around each test, and small boards of
// territories and miniatures built in code.
#include <memory>
#include <string>
#include <vector>

#include "campaign/campaign_base.h"
#include "campaign/campaign_state.h"
#include "campaign/conquest_campaign.h"
#include "campaign/level_clickable.h"
#include "campaign/soldier_miniature.h"
#include "campaign/tech_tree.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "support/engine_fixture.h"

namespace fp::test {

class CampaignTest : public EngineTest {
 protected:
  // A live state for the technology and resource operations.
  CampaignState& LiveState() {
    if (!CampaignBase::cachedState) CampaignBase::cachedState = std::make_shared<CampaignState>();
    return *CampaignBase::cachedState;
  }

  // A territory at `at` with `places` miniature places one step apart along x.
  static LevelClickable* Territory(const std::string& name, const Vector3& at = {}, int places = 3) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* level = go->AddComponent<LevelClickable>();
    for (int i = 0; i < places; ++i) {
      GameObject* place = GameObject::Create(name + " place " + std::to_string(i));
      place->transform()->SetParent(go->transform(), false);
      place->transform()->SetLocalPosition(Vector3(0.1f * static_cast<float>(i), 0, 0));
      level->soldierRootTransforms.emplace_back(place->transform());
    }
    return level;
  }

  static SoldierMiniature* Miniature(LevelClickable* level, int team = 0) {
    auto* m = GameObject::Create("Miniature")->AddComponent<SoldierMiniature>();
    m->SetTeam(team);
    if (level) m->SetLevel(level);
    return m;
  }

  // A conquest board over the territories made so far, with the connections given as pairs of
  // indices into `levels`; the player's turn of a new campaign (the board places no miniatures:
  // the territories start without default owners).
  ConquestCampaign* Board(const std::vector<LevelClickable*>& levels, const std::vector<std::pair<int, int>>& links,
                          GameObject* arrowTemplate = nullptr) {
    GameObject* go = GameObject::Create("Board");
    go->SetActive(false);
    auto* board = go->AddComponent<ConquestCampaign>();
    for (auto [a, b] : links)
      board->levelConnections.push_back(std::make_shared<LevelClickableConnection>(levels[static_cast<size_t>(a)], levels[static_cast<size_t>(b)]));
    board->arrowPrefab = arrowTemplate;
    go->SetActive(true);
    Step(1);
    return board;
  }

  // A tree from (techId, parents) pairs; entries are named after their ids.
  static std::shared_ptr<TechTree> Tree(const std::vector<std::pair<std::string, std::vector<int>>>& entries,
                                        ResourceType currency = ResourceType::Research) {
    auto tree = std::make_shared<TechTree>();
    tree->defaultPriceResource = currency;
    for (size_t i = 0; i < entries.size(); ++i) {
      TechTreeEntry e(Vector2(100.0f * static_cast<float>(i), 0));
      e.techId = entries[i].first;
      e.name = "Tech " + entries[i].first;
      e.parents = entries[i].second;
      tree->entries.push_back(e);
    }
    tree->OnAfterLoad();
    return tree;
  }
};

}  // namespace fp::test
