// The set-up page's team preview in the program, drawn offscreen: both teams' soldiers and their
// vehicles are on the stage's picture, and turning a weapon off in the weapon switch for one team
// changes what that team's soldiers hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/render.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "frontend/menus/game_preview.h"
#include "frontend/menus/main_menu.h"
#include "frontend/menus/weapon_switch.h"
#include "support/offscreen_window_fixture.h"

namespace fp {
namespace {

// Loads scene 0, opens the menu's set-up page and judges the stage camera's render target by
// counting team-coloured pixels in each half. Count turns that picture into four totals, while
// Held reads the object tree instead, so a soldier's weapon is checked by name rather than by
// looks. The steps depend on each other: the menu must exist before a page opens, and the weapon
// names are read before the switch page changes them. Going back to the set-up page is what lets
// the second reading differ from the first.
class TeamPreviewWindowTest : public test::OffscreenWindowTest {
 protected:
  TeamPreviewWindowTest() : OffscreenWindowTest(640, 360) {}
  // Pixels of the stage's picture near a team's colour, in the picture's left and right halves.
  struct TeamPixels {
    // blueRight and redLeft count strays on the other team's side; the test bounds them against
    // the main counts.
    int blueLeft = 0, redRight = 0, blueRight = 0, redLeft = 0;
  };
  static TeamPixels Count(RenderTexture& target) {
    const std::vector<Color32> px = target.ReadPixels();
    // With FP_KEEP_SHOTS set, the picture is also written as team_preview.png into that directory,
    // which must already exist because fopen creates none. A failed open is passed over and the
    // counts are unaffected.
    if (const char* keep = std::getenv("FP_KEEP_SHOTS")) {
      Texture2D shot(target.width(), target.height());
      shot.SetPixels32(px);
      const std::vector<uint8_t> png = shot.EncodeToPNG();
      if (FILE* f = std::fopen((std::string(keep) + "/team_preview.png").c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
      }
    }
    TeamPixels t;
    const int w = target.width();
    for (size_t i = 0; i < px.size(); ++i) {
      const Color32& c = px[i];
      // The remainder is the pixel's column: in a picture 640 wide, index 1000 is column 360, so
      // it falls in the right half. Row order does not matter here.
      const bool left = static_cast<int>(i % static_cast<size_t>(w)) < w / 2;
      // Blue must dominate, not just be present: (40, 80, 150) passes, while a pale (100, 120,
      // 180) fails because 180 is not above twice 100.
      const bool blue = c.b > 90 && c.b > c.r * 2 && c.b > c.g + 30;
      const bool red = c.r > 90 && c.r > c.b * 2 && c.r > c.g * 2;
      if (blue) ++(left ? t.blueLeft : t.blueRight);
      if (red) ++(left ? t.redLeft : t.redRight);
    }
    return t;
  }
  // Gives a name only when the holder has exactly one child. A missing holder, an empty one and
  // one with two weapons left on it all read as "none".
  static std::string Held(const PreviewTeam& team, int k) {
    Transform* holder = team.weaponParents[static_cast<size_t>(k)].get();
    return holder && holder->childCount() == 1 ? holder->GetChild(0)->gameObject()->name() : std::string("none");
  }
};

TEST_F(TeamPreviewWindowTest, TheSetUpPageShowsBothTeamsAndTheirWeaponSwitchesArmTheirSoldiers) {
  SceneManager::LoadScene(0);
  MainMenu* menu = nullptr;
  // The instance is fetched anew after each frame, and the wait ends early once the menu exists
  // and its content is loaded, or after 120 frames.
  for (int i = 0; i < 120 && !(menu && MainMenu::ContentLoaded()); ++i) {
    Frames(1);
    menu = MainMenu::instance.get();
  }
  ASSERT_NE(menu, nullptr);
  menu->OpenPageIndex(MainMenu::PAGE_INSTANT_ACTION);
  Frames(3);
  GamePreview* stage = GamePreview::instance.get();
  ASSERT_NE(stage, nullptr) << "the menu has the team stage";
  ASSERT_NE(stage->camera.get(), nullptr);
  auto target = stage->camera->targetTexture();
  ASSERT_NE(target, nullptr);
  ASSERT_NE(stage->picture.get(), nullptr);
  EXPECT_EQ(stage->picture->texture, target) << "the page shows the stage's picture";
  EXPECT_TRUE(stage->picture->gameObject()->activeInHierarchy());

  EXPECT_GE(stage->camera->renderCount(), 1) << "the first picture comes by itself";
  EXPECT_EQ(stage->team[1].jeep->childCount(), 1);
  GamePreview::UpdatePreview();
  // Read after the request and before the next frames, so the check below proves that two frames
  // add exactly one render.
  const int renders = stage->camera->renderCount();
  Frames(2);
  EXPECT_EQ(stage->camera->renderCount(), renders + 1) << "one render on demand";
  const TeamPixels seen = Count(*target);
  EXPECT_GT(seen.blueLeft, 400) << "blue soldiers on the left";
  EXPECT_GT(seen.redRight, 400) << "red soldiers on the right";
  // Strays must stay under a quarter, in whole numbers: with 401 blue pixels on the left, at most
  // 99 may lie on the right.
  EXPECT_LT(seen.blueRight, seen.blueLeft / 4);
  EXPECT_LT(seen.redLeft, seen.redRight / 4);

  for (int t = 0; t < 2; ++t) {
    const PreviewTeam& team = stage->team[static_cast<size_t>(t)];
    ASSERT_EQ(team.actors.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_NE(Held(team, k), "none") << "team " << t << " soldier " << k;
    for (Transform* holder : {team.jeep.get(), team.tank.get(), team.plane.get(), team.helicopter.get()}) {
      ASSERT_NE(holder, nullptr);
      ASSERT_EQ(holder->childCount(), 1) << holder->gameObject()->name();
      EXPECT_FALSE(holder->GetChild(0)->GetComponentsInChildren<Renderer>().empty()) << holder->gameObject()->name();
    }
  }

  // Team 0's weapon switches: the first soldier's weapon goes off for team 0 only.
  const std::string blueBefore = Held(stage->team[0], 0), redBefore = Held(stage->team[1], 0);
  menu->OpenPageIndex(MainMenu::PAGE_WEAPON_SWITCH);
  Frames(2);
  WeaponSwitch* weapons = WeaponSwitch::instance.get();
  ASSERT_NE(weapons, nullptr);
  // The argument 1 selects the team the stage keeps at index 0, as the closing checks show.
  weapons->SetTeam(1);
  Frames(1);
  int switchedOff = 0;
  // Matches by prefix, so a held object whose name adds a suffix to the prefab's still counts.
  // More than one entry may match, hence a count rather than a flag.
  for (auto& [entry, toggles] : weapons->entryToggles)
    if (entry && entry->prefab && blueBefore.rfind(entry->prefab->name(), 0) == 0 && !toggles.empty() && toggles.front()) {
      toggles.front()->SetIsOn(false);
      ++switchedOff;
    }
  ASSERT_GT(switchedOff, 0) << "the held weapon " << blueBefore << " has a switch";
  menu->GoBack();  // applies the switches and returns to the set-up page
  Frames(3);
  EXPECT_EQ(menu->currentPage, MainMenu::PAGE_INSTANT_ACTION);
  EXPECT_NE(Held(stage->team[0], 0), blueBefore) << "team 0's soldier holds another weapon";
  // Needed beside the check above, since an empty hand would also differ from the old name.
  EXPECT_NE(Held(stage->team[0], 0), "none");
  EXPECT_EQ(Held(stage->team[1], 0), redBefore) << "team 1 keeps its weapons";
}

}  // namespace
}  // namespace fp
