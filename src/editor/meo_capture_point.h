#pragma once
// The editor object of a capture point: owner, ranges and capture rate, the spawn points that
// belong to it (given by DistributeSpawnPoints) and its neighbour links, each held only by the
// point it starts from. Its assistant draws the flag in the owner's colour and the range circles.
#include <vector>

#include "editor/map_editor_object.h"
#include "editor/meo_capture_point_assistant.h"
#include "editor/property_provider.h"
#include "modes/spawn_point.h"

namespace fp {

class MeoCapturePoint;
class MeoSpawnPoint;

class MeoCapturePoint : public MapEditorObject, public IPropertyChangeNotify {
 public:
  struct Neighbour {
    MeoCapturePoint* capturePointA = nullptr;
    MeoCapturePoint* capturePointB = nullptr;
    bool landConnection = false, waterConnection = false, oneWay = false;
  };

  template <class V>
  void Reflect(V& v) {
    v("shortName", shortName, ShowInMapEditor{2});
    v("owner", owner, ShowInMapEditor{3});
    v("protectRange", protectRange, ShowInMapEditor{4}, Range{0, 150});
    v("captureRange", captureRange, ShowInMapEditor{5}, Range{0, 64});
    v("captureFloor", captureFloor, ShowInMapEditor{6}, Range{0, 64});
    v("captureCeiling", captureCeiling, ShowInMapEditor{7}, Range{0, 64});
    v("captureRate", captureRate, ShowInMapEditor{8}, Range{0, 64});
  }
  std::string shortName;
  SpawnPoint::Team owner = SpawnPoint::Team::Neutral;
  float protectRange = 15.0f;
  float captureRange = 10.0f;
  float captureFloor = 5.0f;
  float captureCeiling = 20.0f;
  float captureRate = 1.0f;

  static constexpr const char* DUPLICATE_NEIGHBOUR = "This neighbour already exists!";

  static MeoCapturePoint* Create(Transform* parent);
  std::string GetCategoryName() const override { return "Capture Point"; }
  MapEditorObject* Clone() override;
  void Destroy() override;
  void OnPropertyChanged() override;
  void Start() override;

  std::vector<MeoSpawnPoint*> GetSpawnPoints() const;
  std::vector<Neighbour> GetNeighbours() const { return neighbours_; }
  void AddNeighbour(MeoCapturePoint* other, bool land, bool water, bool oneWay);
  void RemoveNeighbour(const MeoCapturePoint* other);
  void ClearNeighbours() { neighbours_.clear(); }
  // Gives every saved spawn point to its nearest saved capture point (the first of equals); a
  // spawn point that cannot be given (no capture point) is logged and the rest go on.
  static void DistributeSpawnPoints();
  static float Distance(const MeoCapturePoint& point, const MeoSpawnPoint& spawn);

  MeoCapturePointAssistant* assistant() const { return assistant_.get(); }
  // The flag colour of an owner; other values leave `current` as it is.
  static Color FlagColor(SpawnPoint::Team owner, const Color& current);

 private:
  void UpdateLooks();
  Ref<MeoCapturePointAssistant> assistant_;
  std::vector<Ref<MeoSpawnPoint>> spawnPoints_;
  std::vector<Neighbour> neighbours_;
};

}  // namespace fp
