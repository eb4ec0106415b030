// The sanity rules: their order and messages, which levels pass each, and the details action of
// the spawner rules selecting the spawners outside every protection ring.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/controller/editor_fixture.h"
#include "editor/editor_object_components.h"
#include "editor/meo_capture_point.h"
#include "editor/meo_turret_spawner.h"
#include "editor/meo_vehicle_spawner.h"
#include "editor/validation_rule.h"

namespace fp {
namespace {

// Each test builds a small level out of capture points and spawners, then runs rules against it,
// either all of them through ValidationRule::FindAll() or one at a time as temporaries. The rules
// are handed no level: they look at the editor's live state, so creating, linking or deleting an
// object between two calls changes the next answer. A failing rule fills the shared
// ValidationResult with its message and a details action, and a passing one overwrites it, so a
// reused result describes the last call only.
class SanityRulesTest : public test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    RegisterEditorObjectComponents();
  }
  MeoCapturePoint* Point(SpawnPoint::Team owner, Vector3 at) {
    MeoCapturePoint* p = MeoCapturePoint::Create(nullptr);
    p->owner = owner;
    p->transform()->SetPosition(at);
    return p;
  }
  // The messages of the failing rules, in rule order.
  static std::vector<std::string> Failures() {
    std::vector<std::string> out;
    for (auto& rule : ValidationRule::FindAll()) {
      // A fresh result for each rule keeps one rule's message from being read as another's.
      ValidationResult r;
      if (!rule->Validate(r)) out.push_back(r.message);
    }
    return out;
  }
};

TEST_F(SanityRulesTest, RulesComeInTheirOrderWithTheirMessages) {
  // The vector comparison below pins wording, order and count at once. The order is that of the
  // rule class names, from AllNeighboursAssigned to RedCapturePoint, so a new or renamed rule can
  // shift the entries.
  const std::vector<std::string> all = {
      "Some neighbours are unassigned",
      "Some turrent spawners are not inside the protection ring of any capture point",
      "Some vehicle spawners are not inside the protection ring of any capture point",
      "The level must contain at-least two capture points",
      "A capture point must belong to the blue team",
      "A name is required (save level to disk)",
      "A photo is required (snap one with the Photo tool)",
      "A capture point must belong to the red team",
  };
  // One capture point without links, a turret and a vehicle spawner far away, never saved.
  Point(SpawnPoint::Team::Neutral, Vector3());
  MeoTurretSpawner::Create(nullptr)->transform()->SetPosition(Vector3(500, 0, 0));
  MeoVehicleSpawner::Create(nullptr)->transform()->SetPosition(Vector3(0, 0, 500));
  EXPECT_EQ(Failures(), all);
  // Together with the comparison above, this shows that every rule found has failed, with none
  // passing unnoticed.
  ASSERT_EQ(ValidationRule::FindAll().size(), 8u);
  // A passing rule leaves the empty result.
  ValidationResult r("stale", nullptr);
  EXPECT_TRUE(AtleastTwoCapturePoints().Validate(r) == false);
  // The second point reaches the minimum of two exactly, so the same rule turns from failing to
  // passing.
  Point(SpawnPoint::Team::Blue, Vector3(100, 0, 0));
  EXPECT_TRUE(AtleastTwoCapturePoints().Validate(r));
  EXPECT_EQ(r.message, "");
  // The action stays callable after a pass, so a caller can invoke it without checking it first.
  ASSERT_TRUE(r.openDetails);
  r.openDetails();  // does nothing
}

TEST_F(SanityRulesTest, TeamsLinksNameAndPhoto) {
  MeoCapturePoint* a = Point(SpawnPoint::Team::Blue, Vector3());
  MeoCapturePoint* b = Point(SpawnPoint::Team::Blue, Vector3(100, 0, 0));
  MeoCapturePoint* c = Point(SpawnPoint::Team::Neutral, Vector3(200, 0, 0));
  ValidationResult r;
  EXPECT_TRUE(BlueCapturePoint().Validate(r));
  EXPECT_FALSE(RedCapturePoint().Validate(r));  // neutral counts for neither
  b->owner = SpawnPoint::Team::Red;
  EXPECT_TRUE(RedCapturePoint().Validate(r));
  // This links a with b and leaves c without a link, which is enough to fail the rule.
  a->AddNeighbour(b, true, false, false);
  EXPECT_FALSE(AllNeighboursAssigned().Validate(r));
  EXPECT_EQ(r.message, AllNeighboursAssigned::MESSAGE);
  int shown = 0;
  // The hook is static and this lambda refers to a local counter, so it is cleared below before
  // the counter goes out of scope.
  ValidationRule::showNeighbourWindow = [&] { ++shown; };
  r.openDetails();
  EXPECT_EQ(shown, 1);
  ValidationRule::showNeighbourWindow = nullptr;
  // Being the target of a link is enough for c, which adds none itself.
  b->AddNeighbour(c, true, false, false);
  EXPECT_TRUE(AllNeighboursAssigned().Validate(r));
  // A deleted point is not counted.
  c->Delete();
  a->ClearNeighbours();
  b->ClearNeighbours();
  a->AddNeighbour(b, true, false, false);
  EXPECT_TRUE(AllNeighboursAssigned().Validate(r));

  EXPECT_FALSE(HasName().Validate(r));
  EXPECT_FALSE(HasPhoto().Validate(r));
  const std::string path = dataDir() + "/Level.dmld";
  std::ofstream(path) << "{}";
  MapEditor::descriptorFilePath = path;
  EXPECT_TRUE(HasName().Validate(r));
  EXPECT_FALSE(HasPhoto().Validate(r)) << "saved, but no photo yet";
  // The photo sits beside the level under its full file name plus an extension, here
  // Level.dmld.png.
  std::ofstream(path + ".png") << "png";
  EXPECT_TRUE(HasPhoto().Validate(r));
}

TEST_F(SanityRulesTest, SpawnersOnTheRingPassAndTheDetailsSelectTheOnesOutside) {
  ValidationResult r;
  EXPECT_TRUE(AllVehiclesWithinProtectRange().Validate(r)) << "no spawners";
  EXPECT_TRUE(AllTurretsWithinProtectRange().Validate(r));
  MeoCapturePoint* p = Point(SpawnPoint::Team::Blue, Vector3(10, 0, 0));
  p->protectRange = 15.0f;
  MeoVehicleSpawner* onRing = MeoVehicleSpawner::Create(nullptr);
  onRing->transform()->SetPosition(Vector3(10, 9, 12));  // 15 away: 9-12-15
  EXPECT_TRUE(AllVehiclesWithinProtectRange().Validate(r));
  MeoVehicleSpawner* outside = MeoVehicleSpawner::Create(nullptr);
  // Just past the edge: 9.01² + 12² = 225.18, about 15.006 away against a range of 15. The height
  // counts in the distance.
  outside->transform()->SetPosition(Vector3(10, 9.01f, 12));
  MeoTurretSpawner* turret = MeoTurretSpawner::Create(nullptr);
  turret->transform()->SetPosition(Vector3(10, 0, 5));
  EXPECT_TRUE(AllTurretsWithinProtectRange().Validate(r));
  ASSERT_FALSE(AllVehiclesWithinProtectRange().Validate(r));
  EXPECT_EQ(r.message, "Some vehicle spawners are not inside the protection ring of any capture point");
  r.openDetails();
  // Only the failing spawner is selected, neither the one on the ring nor the turret.
  const std::vector<SelectableObject*> selected = editor->GetSelection().GetObjects();
  EXPECT_EQ(selected, std::vector<SelectableObject*>{outside->GetSelectableObject()});
  // A deleted spawner is not checked.
  outside->Delete();
  EXPECT_TRUE(AllVehiclesWithinProtectRange().Validate(r));
}

}  // namespace
}  // namespace fp
