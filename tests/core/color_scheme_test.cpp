/*
 * Checks how team numbers and colours become rich text tags, how a team colour is brightened, and
 * which material an actor gets. The tag and brightness functions read a static colour table that a
 * test may replace, so the fixture saves it before each test and puts it back afterwards. The
 * material choice works on a table passed in by the caller.
 */
#include "core/color_scheme.h"

#include <gtest/gtest.h>

namespace fp {
namespace {

class ColorSchemeTest : public ::testing::Test {
 protected:
  void SetUp() override { saved = ColorScheme::teamColors; }
  void TearDown() override { ColorScheme::teamColors = saved; }
  std::vector<Color> saved;
};

TEST_F(ColorSchemeTest, TeamTagsAndUnknownTeams) {
  struct Case {
    int team;
    const char* tag;
  };
  const Case cases[] = {{0, "<color=#0000FF>"}, {1, "<color=#FF0000>"}, {-1, "<color=#BFBFBF>"}, {2, "<color=#BFBFBF>"}};
  for (const Case& c : cases) EXPECT_EQ(ColorScheme::RichTextColorTagOfTeam(c.team), c.tag) << c.team;
}

TEST_F(ColorSchemeTest, ColourTagsFloorChannelsAndDropAlpha) {
  struct Case {
    Color color;
    const char* tag;
  };
  // Channels are scaled by 255 and cut, not rounded: 0.5 gives 127.5, so 7F, and 0.25 gives 63.75,
  // so 3F.
  const Case cases[] = {
      {Color(0.5f, 0.25f, 1.0f, 0.0f), "<color=#7F3FFF>"},
      {Color(1, 1, 1, 1), "<color=#FFFFFF>"},
      {Color(0, 0, 0, 0), "<color=#000000>"},
      {Color(0.1f, 0.2f, 0.3f, 0.5f), "<color=#19334C>"},
  };
  for (const Case& c : cases) EXPECT_EQ(ColorScheme::RichTextColorTag(c.color), c.tag);
  // Blended 0.5 towards white (and the blend factor clamped).
  EXPECT_EQ(ColorScheme::RichTextColorTagOfTeam(0, Color::white(), 0.5f), "<color=#7F7FFF>");
  EXPECT_EQ(ColorScheme::RichTextColorTagOfTeam(1, Color::white(), 3.0f), "<color=#FFFFFF>");
}

TEST_F(ColorSchemeTest, BrighterColourAndReplacedTable) {
  Color c = ColorScheme::TeamColorBrighter(0);
  EXPECT_FLOAT_EQ(c.r, 0.4f);
  EXPECT_FLOAT_EQ(c.g, 0.4f);
  EXPECT_FLOAT_EQ(c.b, 1.0f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  ColorScheme::teamColors = {Color(0, 0, 1, 1), Color(0.5f, 0.5f, 0.5f, 1)};
  EXPECT_EQ(ColorScheme::RichTextColorTagOfTeam(1), "<color=#7F7F7F>");
}

TEST_F(ColorSchemeTest, ActorMaterialForTeamAndZombieMode) {
  int m0 = 0, m1 = 1, m2 = 2, m3 = 3;
  const std::vector<int*> table = {&m0, &m1, &m2, &m3};
  struct Case {
    int team;
    bool zombie, difficult;
    int* want;
  };
  // The zombie flags change the result for team 1 only, to entry 2, or entry 3 when difficult;
  // team 0 keeps its own. A team below 0 or past the table gives null.
  const Case cases[] = {
      {-1, false, false, nullptr}, {0, false, false, &m0}, {1, false, false, &m1}, {1, true, false, &m2},
      {1, true, true, &m3},        {0, true, true, &m0},   {9, false, false, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColorScheme::GetActorMaterial(c.team, table, c.zombie, c.difficult), c.want) << c.team;
}

}  // namespace
}  // namespace fp
