#pragma once
// The map entry that names one playable map everywhere: made by the menus, the campaign, the map
// editor and the command line, handed to the game manager with the match's parameters.
#include <memory>
#include <string>

namespace fp {

class Sprite;

struct MapEntry {
  std::string name = "Map";
  // A scene name for a built-in map, the full file path for a custom one.
  std::string sceneName = "map";
  bool isCustomMap = false;
  bool hasLoadedMetaData = true;
  // The preview picture (set in code: a custom map's side picture, a legacy level's default).
  std::shared_ptr<Sprite> image;
  int suggestedBots = 50;
  bool nightVersion = false;
  bool isZombieMode = false;
  bool isDifficultZombieMode = false;
  bool isChongziMode = false;
  bool isDifficultChongziMode = false;
  float balance = 0.5f;
  int respawnTime = 10;
  // How the scene constructor opens a map file, as SceneConstructor::Mode: Edit 0, Play 1,
  // PlayTest 2 (kept as a number so this record does not depend on the map editor).
  int mapEditorMode = 1;

  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("sceneName", sceneName);
    v("isCustomMap", isCustomMap);
    v("hasLoadedMetaData", hasLoadedMetaData);
    v("suggestedBots", suggestedBots);
    v("nightVersion", nightVersion);
    v("isZombieMode", isZombieMode);
    v("isDifficultZombieMode", isDifficultZombieMode);
    v("isChongziMode", isChongziMode);
    v("isDifficultChongziMode", isDifficultChongziMode);
    v("balance", balance);
    v("respawnTime", respawnTime);
    v("mapEditorMode", mapEditorMode);
  }
};

}  // namespace fp
