// The capture points' markers in the program's match on the island: each point makes its marker
// under the map's marker canvas, labelled with the point's name and coloured by its owner; the
// marker of the point the player faces stands over its flag on the screen, and a point behind the
// player shows none.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/find_objects.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "island_play_fixture.h"
#include "core/multi_lang_const.h"
#include "modes/capture_point.h"
#include "modes/flag_arrow.h"
#include "player/fps_actor_controller.h"
#include "support/frame_thread_paths.h"

namespace fp {
namespace {

class FlagMarkersTest : public IslandPlayTest {};

TEST_F(FlagMarkersTest, EveryPointMarksItsFlagOnScreenInItsOwnersColourWhileInView) {
  test::FrameThreadPaths framePaths;
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  player->actor->isInvulnerable = true;
  GameObject* canvas = GameObject::Find("Flag Markers");
  ASSERT_NE(canvas, nullptr);
  int points = 0;
  FlagArrow* lighthouse = nullptr;
  for (CapturePoint* cp : FindObjectsOfType<CapturePoint>()) {
    SCOPED_TRACE(cp->gameObject()->name());
    ++points;
    FlagArrow* arrow = cp->GetComponent<FlagArrow>();
    ASSERT_NE(arrow, nullptr) << "every capture point has its marker";
    ASSERT_TRUE(arrow->arrowImage);
    EXPECT_EQ(arrow->arrowImage->transform()->parent(), canvas->transform());
    const Text* label = arrow->arrowImage->GetComponentInChildren<Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), multiLangConst::GetValue(cp->pointName)) << "labelled with the point's name";
    EXPECT_EQ(arrow->arrowImage->color(), FlagArrow::OwnerColor(cp->owner));
    if (cp->gameObject()->name() == "Lighthouse") lighthouse = arrow;
  }
  EXPECT_EQ(points, 7);
  ASSERT_NE(lighthouse, nullptr);
  EXPECT_EQ(FlagArrow::OwnerColor(0), FlagArrow::BLUE);
  EXPECT_EQ(FlagArrow::OwnerColor(1), FlagArrow::RED);
  EXPECT_EQ(FlagArrow::OwnerColor(-1), FlagArrow::NEUTRAL);

  // Facing the lighthouse from 40 m west: its marker stands over the flag.
  const Vector3 flag = lighthouse->transform()->position();
  Vector3 at = flag + Vector3(-40, 0, 0);
  at.y = GroundBelow(at) + 0.05f;
  player->SetPositionAndRotation(at, Quaternion::LookRotation(Vector3(1, 0, 0)));
  for (int i = 0; i < 60; ++i) {
    AimWithTheMouseAt(player, flag);
    Frames(1);
  }
  ASSERT_TRUE(lighthouse->arrowImage->gameObject()->activeSelf()) << "in view, the marker shows";
  Camera* cam = player->fpCamera.get();
  const Vector3 s = cam->WorldToScreenPoint(flag);
  auto* rt = dynamic_cast<RectTransform*>(lighthouse->arrowImage->transform());
  ASSERT_NE(rt, nullptr);
  EXPECT_NEAR(rt->anchoredPosition().x, s.x - static_cast<float>(Screen::width() / 2), 1.0f);
  EXPECT_NEAR(rt->anchoredPosition().y, s.y - static_cast<float>(Screen::height() / 2), 1.0f);
  EXPECT_LT(std::abs(rt->anchoredPosition().x), Screen::width() * 0.2f) << "near the middle of the screen";
  // Turned away, it is gone.
  for (int i = 0; i < 60; ++i) {
    AimWithTheMouseAt(player, at + (at - flag));
    Frames(1);
  }
  EXPECT_FALSE(lighthouse->arrowImage->gameObject()->activeSelf()) << "behind the player, no marker";
}

}  // namespace
}  // namespace fp
