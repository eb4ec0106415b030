/*
 * Checks where UI rects end up after a layout pass, with y going up. The tests build a canvas on a
 * 1920x1080 screen, change anchors, layout components or scroll state, call
 * Canvas::ForceUpdateCanvases where a rebuild is needed, and compare world corners, indexed 0
 * lower-left, 1 upper-left and 2 upper-right. Scroll input is queued and takes effect in Process.
 * The last test checks which graphics a root canvas lists when a nested one is disabled.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace fp::test {
namespace {

void ExpectNear(Vector3 a, Vector2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 0.01f) << what;
  EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

TEST_F(UiTest, TopRightAnchoredChildKeepsItsOffsetWhenTheCanvasResizes) {
  Canvas* c = MakeCanvas("Canvas");
  // Anchor and pivot are both the top-right corner, so that corner sits at (1920 - 10, 1080 - 20)
  // = (1910, 1060), and the lower-left one is 100 and 50 less. At 1280x720 the same offset gives
  // (1270, 700).
  RectTransform* rt = MakeRect("Corner", c, {1, 1}, {-10, -20}, {100, 50}, {1, 1});
  ExpectNear(rt->GetWorldCorners()[2], {1910, 1060}, "top-right at 1920x1080");
  ExpectNear(rt->GetWorldCorners()[0], {1810, 1010}, "bottom-left at 1920x1080");
  Canvas::SetScreenSize({1280, 720});
  Canvas::ForceUpdateCanvases();
  ExpectNear(rt->GetWorldCorners()[2], {1270, 700}, "top-right at 1280x720");
  EXPECT_EQ(rt->anchoredPosition(), Vector2(-10, -20));
  EXPECT_EQ(rt->rect().size(), Vector2(100, 50));
}

TEST_F(UiTest, StretchedRectFollowsItsParentAndOffsets) {
  Canvas* c = MakeCanvas("Canvas");
  RectTransform* rt = MakeRect("Fill", c, {0, 0}, {0, 0}, {0, 0});
  rt->SetAnchors({0, 0}, {1, 1});
  // With stretched anchors the offsets are insets from the parent's edges: 1920 - 10 - 30 = 1880
  // wide and 1080 - 20 - 40 = 1020 high. The maximum offset is negative to move the upper-right
  // corner inwards.
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  EXPECT_EQ(rt->rect().size(), Vector2(1880, 1020));
  ExpectNear(rt->GetWorldCorners()[0], {10, 20}, "lower-left");
  Canvas::SetScreenSize({1000, 500});
  Canvas::ForceUpdateCanvases();
  ExpectNear(rt->GetWorldCorners()[2], {970, 460}, "upper-right after resize");
  EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
}

TEST_F(UiTest, ScalerScalesWithTheScreenAndMovingTheTransformMovesTheAnchoredPosition) {
  Canvas* c = MakeCanvas("Canvas");
  auto* scaler = c->gameObject()->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  // Both axes give the same ratio, 1920 / 960 = 1080 / 540 = 2, so the factor doesn't depend on
  // how width and height are weighed. Rect sizes are in units before scaling, world positions
  // after it: (50, 50) lands at (100, 100).
  scaler->referenceResolution = {960, 540};
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(c->scaleFactor(), 2.0f);
  EXPECT_EQ(c->rectTransform()->rect().size(), Vector2(960, 540));
  RectTransform* rt = MakeRect("R", c, {0, 0}, {50, 50}, {10, 10});
  ExpectNear(rt->position(), {100, 100}, "scaled position");
  rt->SetLocalPosition({0, 0, 0});  // the pivot at the canvas's centre
  EXPECT_EQ(rt->anchoredPosition(), Vector2(480, 270));
}

class LayoutGroupTest : public UiTest {
 protected:
  RectTransform* Group(Component* parent) {
    return MakeRect("Group", parent, {0, 1}, {100, -100}, {500, 300}, {0, 1});  // top-left (100, 980)
  }
  // The rects start at 1x1, so a larger size seen after a rebuild comes from the LayoutElement
  // through the group, not from the rect's own setup.
  std::vector<RectTransform*> Children(RectTransform* group, Vector2 size) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < 3; ++i) {
      RectTransform* rt = MakeRect(std::string("C").append(std::to_string(i)), group, {0.5f, 0.5f}, {0, 0}, {1, 1});
      auto* le = rt->gameObject()->AddComponent<LayoutElement>();
      le->preferredWidth = size.x;
      le->preferredHeight = size.y;
      out.push_back(rt);
    }
    return out;
  }
};

TEST_F(LayoutGroupTest, HorizontalAndVerticalPlaceThreeChildrenWithSpacingAndPadding) {
  Canvas* c = MakeCanvas("Canvas");
  RectTransform* g = Group(c);
  auto* h = g->gameObject()->AddComponent<HorizontalLayoutGroup>();
  // Padding runs left, right, top, bottom, and one step is 100 wide plus 4 of spacing: left edges
  // at 110, 214 and 318, tops at 975.
  h->padding = {10, 0, 5, 0};
  h->spacing = 4;
  h->childForceExpandWidth = h->childForceExpandHeight = false;
  auto kids = Children(g, {100, 30});
  Canvas::ForceUpdateCanvases();
  for (int i = 0; i < 3; ++i) {
    auto corners = kids[i]->GetWorldCorners();
    ExpectNear(corners[1], {100 + 10 + 104.0f * i, 980 - 5}, "upper-left in a row");
    EXPECT_EQ(kids[i]->rect().size(), Vector2(100, 30));
  }
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(g), 10 + 3 * 100 + 2 * 4);

  // Removed first so that only the vertical group places the children; the step is then 30 + 4 =
  // 34, downwards.
  Object::DestroyImmediate(h);
  auto* v = g->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->padding = {10, 0, 5, 0};
  v->spacing = 4;
  v->childForceExpandWidth = v->childForceExpandHeight = false;
  Canvas::ForceUpdateCanvases();
  for (int i = 0; i < 3; ++i) ExpectNear(kids[i]->GetWorldCorners()[1], {110, 975 - 34.0f * i}, "upper-left in a column");
}

TEST_F(LayoutGroupTest, ForceExpandSharesTheSpareWidth) {
  Canvas* c = MakeCanvas("Canvas");
  RectTransform* g = Group(c);
  auto* h = g->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  auto kids = Children(g, {100, 30});
  Canvas::ForceUpdateCanvases();
  // 500 wide, 20 of spacing: each child gets 160, and the full height.
  EXPECT_EQ(kids[1]->rect().size(), Vector2(160, 300));
  // Two children and two gaps come before it, 2 * (160 + 10) = 340; its bottom is the group's, 980
  // - 300 = 680.
  ExpectNear(kids[2]->GetWorldCorners()[0], {100 + 340, 680}, "third child lower-left");
}

TEST_F(LayoutGroupTest, GridAndContentSizeFitter) {
  Canvas* c = MakeCanvas("Canvas");
  RectTransform* g = Group(c);
  auto* grid = g->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {50, 40};
  grid->spacing = {5, 6};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  auto* fit = g->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // The preferred size of 1x1 has no effect on the cells, which take cellSize. Three children in
  // two columns make two rows: the second column starts at 100 + 50 + 5 = 155, the second row at
  // 980 - 40 - 6 = 934, and the fitted height is 2 * 40 + 6 = 86. The group's pivot is at its top,
  // so fitting moves the bottom edge alone.
  auto kids = Children(g, {1, 1});
  Canvas::ForceUpdateCanvases();
  ExpectNear(kids[1]->GetWorldCorners()[1], {155, 980}, "second cell");
  ExpectNear(kids[2]->GetWorldCorners()[1], {100, 934}, "third cell on row two");
  EXPECT_FLOAT_EQ(g->rect().height, 86.0f);
}

// Each rebuild sees the layout elements, graphics and groups the rects hold at that moment.
TEST_F(LayoutGroupTest, ARebuildSeesTheLayoutComponentsChangedSinceTheLastOne) {
  Canvas* c = MakeCanvas("Canvas");
  RectTransform* g = Group(c);
  auto* v = g->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->childForceExpandWidth = v->childForceExpandHeight = false;
  auto kids = Children(g, {100, 30});
  auto heights = [&] {
    Canvas::ForceUpdateCanvases();
    std::vector<float> out;
    for (RectTransform* k : kids) out.push_back(k->rect().height);
    out.push_back(980 - kids[2]->GetWorldCorners()[1].y);  // the third child's top below the group's
    return out;
  };
  struct Step {
    const char* name;
    std::function<void()> apply;
    std::vector<float> want;
  };
  // The steps build on each other, so their order matters. An ignored child keeps its height of 30
  // but takes no room, leaving 50 above the third; without its element it has no preferred height
  // and shrinks to 0; with the image, 40 + 50 = 90. Removing the group leaves the rects as they
  // were last placed.
  const Step steps[] = {
      {"three elements", [] {}, {30, 30, 30, 60}},
      {"the second element replaced",
       [&] {
         Object::DestroyImmediate(kids[1]->GetComponent<LayoutElement>());
         kids[1]->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 50;
       },
       {30, 50, 30, 80}},
      {"the first one ignores layout",
       [&] { kids[0]->GetComponent<LayoutElement>()->ignoreLayout = true; }, {30, 50, 30, 50}},
      {"the first one's element removed",
       [&] { Object::DestroyImmediate(kids[0]->GetComponent<LayoutElement>()); }, {0, 50, 30, 50}},
      {"the first one given a 40 high image",
       [&] { kids[0]->gameObject()->AddComponent<Image>()->sprite = Sprite::Create(nullptr, Rect(0, 0, 20, 40)); },
       {40, 50, 30, 90}},
      {"the group removed", [&] { Object::DestroyImmediate(v); }, {40, 50, 30, 90}},
      {"a horizontal group in its place",
       [&] { g->gameObject()->AddComponent<HorizontalLayoutGroup>()->childForceExpandHeight = false; },
       {40, 50, 30, 0}},
  };
  for (const Step& step : steps) {
    step.apply();
    const std::vector<float> got = heights();
    ASSERT_EQ(got.size(), step.want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], step.want[i], 0.01f) << step.name << ", value " << i;
  }
}

TEST_F(UiTest, ScrollRectNormalizedPositionScrollAndScrollbar) {
  Canvas* c = MakeCanvas("Canvas");
  RectTransform* view = MakeScreenRect("View", c, {500, 500}, {200, 200});  // y 400..600
  view->gameObject()->AddComponent<Image>();
  auto* sr = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect("Content", view, {0, 1}, {0, 0}, {200, 1000}, {0, 1});
  sr->content = content;
  sr->horizontal = false;
  sr->movementType = ScrollRect::MovementType::Clamped;
  RectTransform* barRt = MakeScreenRect("Bar", c, {620, 500}, {20, 200});
  barRt->gameObject()->AddComponent<Image>();
  auto* bar = barRt->gameObject()->AddComponent<Scrollbar>();
  bar->direction = SliderDirection::BottomToTop;
  sr->SetVerticalScrollbar(bar);
  // The content is 1000 high in a view of 200, so the bar's size is 200 / 1000 = 0.2 and 800 can
  // be scrolled; position 1 is the top and 0 the bottom.
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 1.0f, 1e-4f);  // top of the content shows
  EXPECT_NEAR(bar->size(), 0.2f, 1e-4f);
  sr->SetVerticalNormalizedPosition(0.0f);
  ExpectNear(content->GetWorldCorners()[0], {400, 400}, "content bottom at the view's bottom");
  EXPECT_NEAR(bar->value(), 0.0f, 1e-4f);
  // The wheel cannot push clamped content past its edge.
  es->queue().Scroll({500, 500}, {0, -500});
  es->Process();
  ExpectNear(content->GetWorldCorners()[0], {400, 400}, "clamped at the bottom");
  es->queue().Scroll({500, 500}, {0, 100});
  es->Process();
  // From the bottom, 100 of the 800 scrollable units is 0.125.
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.125f, 1e-3f);
  // The link works both ways: the bar followed the view above, and here it drives the view.
  bar->SetValue(0.5f);
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

TEST_F(UiTest, ADisabledNestedCanvasHidesItsGraphicsFromItsParent) {
  Canvas* root = MakeCanvas("Root");
  RectTransform* tab = MakeRect("Tab", root, {0.5f, 0.5f}, {0, 0}, {400, 300});
  auto* tabCanvas = tab->gameObject()->AddComponent<Canvas>();
  auto* hidden = MakeRect("Row", tabCanvas, {0.5f, 0.5f}, {0, 0}, {100, 40})->gameObject()->AddComponent<Image>();
  auto* shown = MakeRect("Title", root, {0.5f, 0.5f}, {0, 200}, {100, 40})->gameObject()->AddComponent<Image>();
  auto contains = [](const std::vector<Graphic*>& v, Graphic* g) { return std::find(v.begin(), v.end(), g) != v.end(); };
  EXPECT_TRUE(contains(root->GraphicsInOrder(), hidden));
  // Only the nested Canvas component is switched off; the row's image and its object stay enabled,
  // so the root must leave it out because of the canvas between them.
  tabCanvas->SetEnabled(false);
  EXPECT_FALSE(contains(root->GraphicsInOrder(), hidden));
  EXPECT_TRUE(contains(root->GraphicsInOrder(), shown));
}

}  // namespace
}  // namespace fp::test
