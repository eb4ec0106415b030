/*
 * Loads the game's templates before each test and builds soldiers from them; SpawnSoldier is
 * Create followed by a spawn at the same point.
 */
#include "support/soldier_fixture.h"

#include "core/game_content.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/object/template_library.h"
#include "engine/serial/template_loader.h"
#include "support/physics_helpers.h"

namespace fp::test {

void SoldierTest::SetUp() {
  EngineTest::SetUp();
  TemplateLoadResult r = GameContent::Load();
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
  // templates.
  ASSERT_TRUE(r.ok()) << r.message();
}

void SoldierTest::FlatGround(float y, float size) {
  // The box is 1 thick, so its centre lies half a unit below the top: for y = 1 the centre is at
  // 0.5.
  StaticBoxCollider(Vector3(0, y - 0.5f, 0), Vector3(size, 1, size), 0, "Ground");
}

Actor* SoldierTest::Create(const std::string& templateName, const Vector3& at, int team) {
  GameObject* prefab = TemplateLibrary::Find(templateName);
  if (!prefab) {
    ADD_FAILURE() << "no template " << templateName;
    return nullptr;
  }
  GameObject* go = Instantiate(prefab, at, Quaternion::identity());
  Actor* actor = go ? go->GetComponent<Actor>() : nullptr;
  // -2 keeps the template's own team; -1 is still passed on as a team.
  if (actor && team != -2) actor->SetTeam(team);
  return actor;
}

Actor* SoldierTest::SpawnSoldier(const std::string& templateName, const Vector3& at, float yaw) {
  Actor* actor = Create(templateName, at);
  if (actor) actor->SpawnAt(at, Quaternion::Euler(0, yaw, 0));
  return actor;
}

}  // namespace fp::test
