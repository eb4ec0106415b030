// Line and trail ribbons and 3D text meshes, built headless from what a camera collects.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/render/render.h"
#include "engine/render/render_backend.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Gives each test a camera at z = -10 looking along +Z, and a way to fetch the mesh a renderer
// would draw for it.
class LineTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    auto* go = GameObject::Create("cam");
    go->transform()->SetPosition({0, 0, -10});
    cam = go->AddComponent<Camera>();
  }
  // The ribbon a renderer draws for the camera (null when it draws nothing).
  const Mesh* Ribbon(Renderer* r) {
    // The list is reused, so it is emptied first; otherwise items[0] would be the draw of an
    // earlier call. The returned mesh is borrowed, so read it before asking for the next one.
    list.items.clear();
    r->CollectDraws(*cam, list);
    return list.items.empty() ? nullptr : list.items[0].mesh;
  }
  Camera* cam = nullptr;
  detail::DrawList list;
};

TEST_F(LineTest, RibbonHasTwoVerticesPerPointAndTheGivenWidths) {
  auto* lr = GameObject::Create("line")->AddComponent<LineRenderer>();
  lr->SetPositions({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
  lr->SetWidth(1.0f, 0.2f);
  const Mesh* m = Ribbon(lr);
  ASSERT_NE(m, nullptr);
  // Three points give 3 * 2 vertices, and the two segments give 2 triangles of 3 indices each, so
  // 12.
  ASSERT_EQ(m->vertexCount(), 6);
  EXPECT_EQ(m->triangles().size(), 12u);
  const auto& v = m->vertices();
  // A horizontal line seen from -Z widens along Y: start 1 wide, end 0.2 wide, middle between.
  EXPECT_NEAR(Vector3::Distance(v[0], v[1]), 1.0f, 1e-4f);
  // Halfway along, the width is (1.0 + 0.2) / 2 = 0.6.
  EXPECT_NEAR(Vector3::Distance(v[2], v[3]), 0.6f, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(v[4], v[5]), 0.2f, 1e-4f);
  EXPECT_NEAR(std::fabs(v[0].y - v[1].y), 1.0f, 1e-4f);
  // The multiplier scales the widths already set, so the start goes from 1 to 2.
  lr->widthMultiplier = 2.0f;
  m = Ribbon(lr);
  EXPECT_NEAR(Vector3::Distance(m->vertices()[0], m->vertices()[1]), 2.0f, 1e-4f);
}

TEST_F(LineTest, ColoursRunFromStartToEndOrFollowTheGradient) {
  auto* lr = GameObject::Create("line")->AddComponent<LineRenderer>();
  lr->SetPositions({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
  lr->SetColors(Color::red(), Color::blue());
  const Mesh* m = Ribbon(lr);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->colors()[0], Color::red());
  // Vertices 2 and 3 belong to the middle point, which mixes half of each end colour.
  EXPECT_EQ(m->colors()[2], Color(0.5f, 0, 0.5f, 1));
  EXPECT_EQ(m->colors()[5], Color::blue());
  // The gradient now replaces the start and end colours. Its colour keys stay green while its
  // alpha keys fall from 1 to 0, so the last vertex is fully transparent.
  lr->useGradient = true;
  lr->colorGradient.SetKeys({{Color::green(), 0}, {Color::green(), 1}}, {{1, 0}, {0, 1}});
  m = Ribbon(lr);
  EXPECT_EQ(m->colors()[0], Color::green());
  EXPECT_NEAR(m->colors()[5].a, 0.0f, 1e-5f);
}

TEST_F(LineTest, LoopClosesTheLineBackToItsFirstPoint) {
  auto* lr = GameObject::Create("line")->AddComponent<LineRenderer>();
  lr->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  const Mesh* open = Ribbon(lr);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->vertexCount(), 6);
  lr->loop = true;
  const Mesh* closed = Ribbon(lr);
  // Closing the loop repeats the first point at the end: 4 points, 8 vertices. Vertices 6 and 7
  // are that extra pair, and their midpoint is the first point again.
  ASSERT_EQ(closed->vertexCount(), 8);
  Vector3 lastMid = (closed->vertices()[6] + closed->vertices()[7]) * 0.5f;
  EXPECT_EQ(lastMid, Vector3(0, 0, 0));
}

TEST_F(LineTest, LocalSpaceFollowsTheTransformWorldSpaceDoesNot) {
  auto* go = GameObject::Create("line");
  go->transform()->SetPosition({5, 0, 0});
  auto* lr = go->AddComponent<LineRenderer>();
  lr->SetPositions({{0, 0, 0}, {1, 0, 0}});
  // Averages the two vertices of point i, which gives the centre line whatever the width. The
  // ribbon is rebuilt on each call, so a changed setting shows at once.
  auto mid = [&](int i) {
    const Mesh* m = Ribbon(lr);
    return (m->vertices()[static_cast<size_t>(i) * 2] + m->vertices()[static_cast<size_t>(i) * 2 + 1]) * 0.5f;
  };
  EXPECT_EQ(mid(1), Vector3(1, 0, 0)) << "world space ignores the transform";
  lr->useWorldSpace = false;
  // In local space the object's x of 5 is added to each point: 0 becomes 5 and 1 becomes 6, which
  // puts the centre of the bounds at 5.5.
  EXPECT_EQ(mid(0), Vector3(5, 0, 0));
  EXPECT_EQ(mid(1), Vector3(6, 0, 0));
  EXPECT_NEAR(lr->bounds().center.x, 5.5f, 1e-4f);
}

TEST_F(LineTest, PositionsOutOfRangeAreIgnoredAndFewerThanTwoDrawNothing) {
  auto* lr = GameObject::Create("line")->AddComponent<LineRenderer>();
  // The count makes the slots; SetPosition fills existing ones and does not add more, so indices 5
  // and -1 change nothing.
  lr->SetPositionCount(2);
  lr->SetPosition(1, {3, 0, 0});
  lr->SetPosition(5, {9, 9, 9});
  lr->SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(lr->positionCount(), 2);
  EXPECT_EQ(lr->GetPosition(1), Vector3(3, 0, 0));
  // Reading out of range answers zero rather than failing.
  EXPECT_EQ(lr->GetPosition(7), Vector3::zero());
  lr->SetPositionCount(1);
  // One point has no segment to draw, so no draw is collected at all.
  EXPECT_EQ(Ribbon(lr), nullptr);
}

TEST_F(LineTest, TrailKeepsPointsForItsTimeAndSpacesThemByMinVertexDistance) {
  auto* go = GameObject::Create("mover");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.5f;
  for (int i = 0; i < 10; ++i) {  // 0.2 m per frame: a point every third frame at most
    go->transform()->SetPosition({0.2f * static_cast<float>(i), 0, 0});
    Step();
  }
  // At 0.2 per frame the 0.5 spacing is passed every third frame, at x = 0, 0.6, 1.2 and 1.8,
  // about 4 points. The ten frames last 0.2 s, so none has reached its 0.5 s limit; the range
  // allows for one more or one fewer.
  int n = trail->trailPointCount();
  EXPECT_GE(n, 3);
  EXPECT_LE(n, 5);
  const Mesh* m = Ribbon(trail);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->vertexCount(), n * 2);
  // Newest point first: it sits at the object's position.
  Vector3 head = (m->vertices()[0] + m->vertices()[1]) * 0.5f;
  // The object stops at 0.2 * 9 = 1.8. The tolerance lets the newest point lag by up to two
  // frames, or 0.4.
  EXPECT_NEAR(head.x, 1.8f, 0.41f);
  Step(40);  // standing still for 0.8 s: older points expire, one remains where it stands
  EXPECT_LE(trail->trailPointCount(), 1);
  // Emission stops before the clear, so the steps that follow cannot add a point where the object
  // stands.
  trail->emitting = false;
  trail->Clear();
  Step(5);
  EXPECT_EQ(trail->trailPointCount(), 0);
}

TEST_F(LineTest, TrailAutodestructRemovesItsObjectOnceEmpty) {
  auto* go = GameObject::Create("mover");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.1f;
  trail->autodestruct = true;
  Step(2);
  // The trail must stop emitting before it can run empty. Its 0.1 s is 5 frames, well inside the
  // 20 steps below.
  trail->emitting = false;
  // The object is destroyed during the steps, so its end is checked through a Ref, which then
  // reads null, and not through the raw pointer.
  Ref<GameObject> ref = go;
  Step(20);
  EXPECT_TRUE(ref == nullptr);
}

class TextMeshTest : public LineTest {};

TEST_F(TextMeshTest, SizeScalesWithFontSizeCharacterSizeAndLines) {
  auto* tm = GameObject::Create("text")->AddComponent<TextMesh>();
  tm->SetText("ABCD");
  Vector2 base = tm->LocalSize();
  EXPECT_NEAR(base.x, 4 * 0.06f, 1e-5f);
  EXPECT_NEAR(base.y, 0.1f, 1e-5f);
  // Size follows fontSize * characterSize. 26 * 0.5 = 13 matches the default, and 26 * 2 = 52 is
  // four times as large, so a fontSize of 0 counts as 13.
  tm->fontSize = 26;
  tm->characterSize = 0.5f;
  EXPECT_NEAR(tm->LocalSize().x, base.x, 1e-5f);
  tm->characterSize = 2.0f;
  EXPECT_NEAR(tm->LocalSize().x, base.x * 4, 1e-5f);
  tm->fontSize = 0;
  tm->characterSize = 1.0f;
  tm->SetText("AB\nABCDEF");
  // The widest line sets the width, here the 6 characters of the second; the two lines add up to a
  // height of 0.2.
  EXPECT_NEAR(tm->LocalSize().x, 6 * 0.06f, 1e-5f);
  EXPECT_NEAR(tm->LocalSize().y, 0.2f, 1e-5f);
}

// An anchor with the expected left and top edges of the text box. "HHHH" is 0.24 x 0.1, so
// MiddleCenter with -0.5 and 0.5 puts the left edge at -0.12 and the top at 0.05.
struct AnchorCase {
  TextAnchor anchor;
  float minX, maxY;  // where the laid-out box starts, in multiples of its width and height
};
class TextAnchorTest : public TextMeshTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(TextAnchorTest, AnchorPlacesTheBoxAroundThePivot) {
  auto* tm = GameObject::Create("text")->AddComponent<TextMesh>();
  tm->SetText("HHHH");  // H fills its glyph's full width and height
  tm->anchor = GetParam().anchor;
  const Mesh* m = Ribbon(tm);
  ASSERT_NE(m, nullptr);
  Vector2 size = tm->LocalSize();
  Bounds b = m->bounds();
  // Glyphs sit inside their cells with a margin; compare box edges within one cell margin.
  EXPECT_NEAR(b.min().x, GetParam().minX * size.x, 0.02f);
  EXPECT_NEAR(b.max().y, GetParam().maxY * size.y, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAnchorTest,
                         ::testing::Values(AnchorCase{TextAnchor::UpperLeft, 0, 0}, AnchorCase{TextAnchor::UpperRight, -1, 0},
                                           AnchorCase{TextAnchor::MiddleCenter, -0.5f, 0.5f},
                                           AnchorCase{TextAnchor::LowerLeft, 0, 1}, AnchorCase{TextAnchor::LowerRight, -1, 1}));

TEST_F(TextMeshTest, GlyphsBecomeQuadsInTheTextColourAndSpacesDrawNothing) {
  auto* tm = GameObject::Create("text")->AddComponent<TextMesh>();
  tm->color = Color::yellow();
  tm->SetText("I");
  const Mesh* one = Ribbon(tm);
  ASSERT_NE(one, nullptr);
  int quadsI = one->vertexCount() / 4;
  EXPECT_EQ(quadsI, 15);  // the filled cells of the I glyph
  for (const auto& c : one->colors()) EXPECT_EQ(c, Color::yellow());
  tm->SetText("I I");
  // The two letters make 30 quads, or 120 vertices; the space between them moves the second letter
  // along without adding a quad.
  EXPECT_EQ(Ribbon(tm)->vertexCount(), 2 * quadsI * 4);
  tm->SetText("i");
  EXPECT_EQ(Ribbon(tm)->vertexCount(), quadsI * 4) << "lower case draws as upper case";
  tm->SetText("");
  // Empty text collects no draw, rather than a draw with an empty mesh.
  EXPECT_EQ(Ribbon(tm), nullptr);
}

}  // namespace
}  // namespace fp

namespace fp {
namespace {

// The world bounds must hold what is drawn, whatever the anchor and the transform.
TEST_F(TextMeshTest, BoundsEncloseTheDrawnGlyphs) {
  for (TextAnchor anchor : {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
    auto* go = GameObject::Create("text");
    go->transform()->SetPosition({3, 2, 1});
    // A position and scale other than the default make bounds left in local space fail the check.
    go->transform()->SetLocalScale({2, 2, 2});
    auto* tm = go->AddComponent<TextMesh>();
    tm->SetText("HELLO\nWORLD");
    tm->anchor = anchor;
    const Mesh* m = Ribbon(tm);
    ASSERT_NE(m, nullptr);
    // Taken from the draw that Ribbon has just collected, so it must follow that call.
    Matrix4x4 model = list.items[0].model;
    Bounds b = tm->bounds();
    // A small margin keeps rounding from pushing vertices on the very edge outside.
    b.Expand(1e-4f);
    int outside = 0;
    // Mesh vertices are local while the bounds are in world space, so each vertex goes through the
    // model matrix first. Counting the misses gives one message per anchor instead of one per
    // vertex.
    for (const auto& v : m->vertices()) outside += b.Contains(model.MultiplyPoint3x4(v)) ? 0 : 1;
    EXPECT_EQ(outside, 0) << "anchor " << static_cast<int>(anchor) << ": vertices outside the bounds";
    Object::DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace fp
