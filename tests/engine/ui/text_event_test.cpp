#include <gtest/gtest.h>

#include "engine/runtime/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "ui_fixture.h"

namespace fp::test {
namespace {

// Fixed-width metrics: Latin glyphs are half the size wide, CJK glyphs the full size.
TextSettings Fixed(Vector2 extents = {}, int size = 20) {
  // TextSettings gets a bare pointer, so the static shared_ptr keeps the font alive after the
  // function returns.
  static std::shared_ptr<Font> f = Font::FixedWidth();
  TextSettings s;
  s.font = f.get();
  s.fontSize = size;
  s.extents = extents;
  return s;
}

TEST(TextLayoutTest, ColourTagLaysOutTwoGlyphsWithTheFirstRed) {
  TextLayout L = LayoutText("<color=#ff0000>红</color>队", Fixed());
  ASSERT_EQ(L.glyphs.size(), 2u);
  EXPECT_EQ(L.glyphs[0].codepoint, U'红');
  EXPECT_EQ(L.glyphs[1].codepoint, U'队');
  EXPECT_EQ(L.glyphs[0].color, Color::red());
  EXPECT_EQ(L.glyphs[1].color, Color::white());
  EXPECT_FLOAT_EQ(L.glyphs[1].rect.x, 20.0f);
  // The opening tag takes indices 0 to 14, the first character 15 and the closing tag 16 to 23, so
  // the second is at 24.
  EXPECT_EQ(L.glyphs[1].sourceIndex, 24);  // code points, tags included
}

TEST(TextLayoutTest, StyleSizeAndSpriteTagsAndLiteralUnknownTags) {
  TextLayout L = LayoutText("<b>B</b><i>I</i><size=40>S</size><sprite index=3><x>", Fixed());
  // B, I, S and the sprite are one glyph each, and the unknown tag adds its three characters: 4 +
  // 3 = 7.
  ASSERT_EQ(L.glyphs.size(), 7u);
  EXPECT_TRUE(L.glyphs[0].bold);
  EXPECT_TRUE(L.glyphs[1].italic && !L.glyphs[1].bold);
  EXPECT_EQ(L.glyphs[2].size, 40);
  EXPECT_EQ(L.glyphs[3].spriteIndex, 3);
  EXPECT_EQ(L.glyphs[4].codepoint, U'<');  // "<x>" is not a tag
  // Without rich text the tags are characters.
  TextSettings plain = Fixed();
  plain.richText = false;
  EXPECT_EQ(LayoutText("<b>B</b>", plain).glyphs.size(), 8u);
}

TEST(TextLayoutTest, WrappingLineStartsAndPreferredHeight) {
  // 10 px per Latin character, 20 px per CJK character, line height 20.
  TextLayout one = LayoutText("aaaa bbbb", Fixed({100, 0}));
  // Nine characters take 90 of the 100, so they stay on one line; the third word would reach 140
  // and starts line two at index 10, after the second space. preferredWidth is the unwrapped
  // width, 14 * 10 = 140, while preferredHeight counts the wrapped lines.
  TextLayout two = LayoutText("aaaa bbbb cccc", Fixed({100, 0}));
  EXPECT_EQ(one.lines.size(), 1u);
  ASSERT_EQ(two.lines.size(), 2u);
  EXPECT_EQ(two.lines[1].startCharIdx, 10);
  EXPECT_GT(two.preferredHeight, one.preferredHeight);
  EXPECT_FLOAT_EQ(two.preferredHeight, 40.0f);
  EXPECT_FLOAT_EQ(two.preferredWidth, 140.0f);
  // CJK breaks between any two characters; a newline always breaks.
  TextLayout cjk = LayoutText("红队蓝队红队\n蓝", Fixed({50, 0}));
  // Two characters take 40 of the 50 and a third would need 60, so the six before the newline make
  // three lines. The newline is index 6 and starts no line itself, so the last one begins at 7.
  ASSERT_EQ(cjk.lines.size(), 4u);
  std::vector<int> starts;
  for (auto& l : cjk.lines) starts.push_back(l.startCharIdx);
  EXPECT_EQ(starts, (std::vector<int>{0, 2, 4, 7}));
  // Line spacing scales each line.
  TextSettings spaced = Fixed({100, 0});
  spaced.lineSpacing = 1.5f;
  EXPECT_FLOAT_EQ(LayoutText("aaaa bbbb cccc", spaced).preferredHeight, 60.0f);
}

TEST(TextLayoutTest, AlignmentTruncationAndBestFit) {
  TextSettings s = Fixed({100, 100});
  s.alignment = TextAnchor::MiddleCenter;
  TextLayout c = LayoutText("ab", s);
  // The two characters are 20 wide and 20 high in a 100x100 box: (100 - 20) / 2 = 40 from the
  // left, and -40 from the top because y goes up.
  EXPECT_FLOAT_EQ(c.glyphs[0].rect.x, 40.0f);
  EXPECT_FLOAT_EQ(c.lines[0].top, -40.0f);
  TextSettings t = Fixed({100, 30});
  TextLayout cut = LayoutText("aaaa bbbb cccc", t);
  // Two lines need 40 and the box has 30, so the second is cut. Eight glyphs remain from nine
  // characters, as the space makes none.
  EXPECT_EQ(cut.lines.size(), 1u);
  EXPECT_EQ(cut.glyphs.size(), 8u);
  t.verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(LayoutText("aaaa bbbb cccc", t).lines.size(), 2u);
  TextSettings fit = Fixed({100, 20});
  fit.bestFit = true;
  fit.minSize = 4;
  fit.maxSize = 60;
  // Ten characters at size 20 are exactly 100 wide and 20 high; a larger size overflows the box,
  // so the choice between 4 and 60 ends at 20.
  EXPECT_EQ(LayoutText("abcdefghij", fit).fontSizeUsed, 20);
}

TEST_F(UiTest, TextComponentPreferredSizesAndQuads) {
  Canvas* c = MakeCanvas("Canvas");
  auto* text = MakeRect("Label", c, {0, 0}, {100, 100}, {100, 100})->gameObject()->AddComponent<Text>();
  text->font = Font::FixedWidth();
  text->fontSize = 20;
  text->SetText("aaaa bbbb");
  float h1 = text->preferredHeight();
  text->SetText("aaaa bbbb cccc dddd");
  EXPECT_GT(text->preferredHeight(), h1);
  EXPECT_FLOAT_EQ(text->preferredWidth(), 190.0f);
  EXPECT_EQ(text->lineStartIndices(), (std::vector<int>{0, 10}));
  EXPECT_FLOAT_EQ(text->GetPreferredHeight(1000.0f), 20.0f);
}

// Layout asks a label for its sizes over and over; every change of text, settings or rect width
// shows in the next answer.
TEST_F(UiTest, TextPreferredSizesFollowEachChangeOfTextSettingsAndWidth) {
  Canvas* c = MakeCanvas("Canvas");
  RectTransform* rt = MakeRect("Label", c, {0, 0}, {100, 100}, {100, 100});
  auto* text = rt->gameObject()->AddComponent<Text>();
  text->font = Font::FixedWidth();
  text->fontSize = 20;
  text->SetText("aaaa bbbb");
  struct Step {
    const char* name;
    std::function<void()> apply;
    float width, height;
  };
  // Each step keeps the state the earlier ones left. Width is the unwrapped one: 14 characters at
  // size 10 are 70, which fits in 100 as one line of 10. Two lines at spacing 1.5 make 2 * 20 *
  // 1.5 = 60. Two bold characters are 24 wide, against 20 when plain, and the same string with its
  // tags shown is nine characters, 90.
  const Step steps[] = {
      {"two words", [] {}, 90, 20},
      {"three words wrap at 100", [&] { text->SetText("aaaa bbbb cccc"); }, 140, 40},
      {"half the size", [&] { text->fontSize = 10; }, 70, 10},
      {"full size in a wider rect", [&] { text->fontSize = 20; rt->SetSizeDelta({200, 100}); }, 140, 20},
      {"back to 100 wide", [&] { rt->SetSizeDelta({100, 100}); }, 140, 40},
      {"no wrapping", [&] { text->horizontalOverflow = HorizontalWrapMode::Overflow; }, 140, 20},
      {"wrapping, lines 1.5 apart", [&] { text->horizontalOverflow = HorizontalWrapMode::Wrap; text->lineSpacing = 1.5f; }, 140, 60},
      {"bold tags", [&] { text->lineSpacing = 1.0f; text->SetText("<b>aa</b>"); }, 24, 20},
      {"tags as characters", [&] { text->supportRichText = false; }, 90, 20},
      {"another font object", [&] { text->font = Font::FixedWidth(); }, 90, 20},
  };
  for (const Step& step : steps) {
    step.apply();
    // Asked twice so that a repeated answer, with nothing changed in between, is checked as well
    // as the first one after the change.
    for (int ask = 0; ask < 2; ++ask) {
      EXPECT_FLOAT_EQ(text->preferredWidth(), step.width) << step.name;
      EXPECT_FLOAT_EQ(text->preferredHeight(), step.height) << step.name;
    }
  }
}

TEST(FontTest, ChineseGlyphRasterisesFromTheFontAndIsCached) {
  std::shared_ptr<Font> f = Font::Load(Font::DEFAULT_FONT_PATH);
  if (!f) FP_SKIP_OR_FAIL("font " << Font::DEFAULT_FONT_PATH << " missing (install fonts-wqy-microhei)");
  EXPECT_TRUE(f->HasGlyph(U'红'));
  EXPECT_TRUE(f->HasGlyph(U'隊'));  // traditional
  GlyphBitmap g = f->RasterizeGlyph(U'红', 32);
  ASSERT_FALSE(g.empty());
  int inked = 0;
  for (uint8_t p : g.pixels) inked += p > 128;
  EXPECT_GT(inked, 20);
  EXPECT_GT(f->Advance(U'红', 32), f->Advance(U'a', 32));
  const AtlasGlyph& a = f->GetAtlasGlyph(U'红', 32);
  EXPECT_TRUE(a.valid);
  // A second request for the same character and size must leave the atlas alone, so its version
  // stays. The count of 1 also shows that HasGlyph, Advance and RasterizeGlyph add nothing to the
  // cache.
  int version = f->atlas().version();
  f->GetAtlasGlyph(U'红', 32);
  EXPECT_EQ(f->atlas().version(), version);
  EXPECT_EQ(f->cachedGlyphCount(), 1);
  EXPECT_FALSE(f->GetAtlasGlyph(U' ', 32).valid);
}

TEST(FontTest, MissingFileFallsBackToFixedWidthWithAWarning) {
  LogCapture log;
  Font::SetDefaultFontPath("/nonexistent/font.ttc");
  std::shared_ptr<Font> f = Font::Default();
  // The path is a static setting that would carry over to later tests, so it is put back before
  // the checks; the fallback is already held in f.
  Font::SetDefaultFontPath(Font::DEFAULT_FONT_PATH);
  EXPECT_TRUE(f->isFallback());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "/nonexistent/font.ttc"));
  EXPECT_FLOAT_EQ(f->Advance(U'a', 20), 10.0f);
  EXPECT_FLOAT_EQ(f->Advance(U'红', 20), 20.0f);
  EXPECT_TRUE(f->RasterizeGlyph(U'a', 20).empty());
}

TEST_F(UiTest, DrawListHasQuadsInOrderWithGroupAlphaAndFill) {
  Canvas* back = MakeCanvas("Back", 0);
  Canvas* front = MakeCanvas("Front", 5);
  auto* a = MakeScreenRect("A", front, {100, 100}, {50, 20})->gameObject()->AddComponent<Image>();
  auto* b = MakeScreenRect("B", back, {300, 300}, {100, 40})->gameObject()->AddComponent<Image>();
  a->SetColor(Color(1, 0, 0, 1));
  front->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  b->type = Image::Type::Filled;
  b->fillMethod = Image::FillMethod::Horizontal;
  b->SetFillAmount(0.25f);
  // B spans x 250 to 350, and a fill of 0.25 ends it at 275. The group's 0.5 multiplies A's own
  // alpha of 1. Corner 2 is the upper-right, so A's top is 100 + 20 / 2 = 110. The canvas with
  // order 0 comes before the one with 5.
  auto lists = Canvas::BuildDrawLists();
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].canvas, back);
  ASSERT_EQ(lists[0].quads.size(), 1u);
  EXPECT_NEAR(lists[0].quads[0].position[0].x, 250, 0.01f);
  EXPECT_NEAR(lists[0].quads[0].position[2].x, 275, 0.01f);  // a quarter of 100 wide
  ASSERT_EQ(lists[1].quads.size(), 1u);
  EXPECT_FLOAT_EQ(lists[1].quads[0].color.a, 0.5f);
  EXPECT_NEAR(lists[1].quads[0].position[2].y, 110, 0.01f);
  // Radial fills become a fan; an empty fill draws nothing.
  b->fillMethod = Image::FillMethod::Radial360;
  b->SetFillAmount(0.0f);
  EXPECT_TRUE(back->BuildDrawList().quads.empty());
  b->SetFillAmount(1.0f);
  EXPECT_GT(back->BuildDrawList().quads.size(), 8u);
}

TEST_F(UiTest, TextDrawsGlyphQuadsFromTheAtlas) {
  if (Font::Default()->isFallback()) FP_SKIP_OR_FAIL("font " << Font::DEFAULT_FONT_PATH << " missing");
  Canvas* c = MakeCanvas("Canvas");
  auto* text = MakeScreenRect("T", c, {200, 200}, {300, 60})->gameObject()->AddComponent<Text>();
  text->fontSize = 24;
  text->SetText("<color=#ff0000>红</color>队 ok");
  auto list = c->BuildDrawList();
  ASSERT_EQ(list.quads.size(), 4u);
  EXPECT_EQ(list.quads[0].kind, UiTextureKind::FontAtlas);
  EXPECT_EQ(list.quads[0].color, Color::red());
  EXPECT_LT(list.quads[0].position[0].x, list.quads[1].position[0].x);
  EXPECT_EQ(list.quads[0].fontAtlas, &Font::Default()->atlas());
}

// Records the pointer events it gets.
class Recorder : public MonoBehaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string> events;
  void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
  void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(PointerEventData&) override { events.push_back("drag"); }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

TEST_F(UiTest, PointerEnterExitAndDragEvents) {
  Canvas* c = MakeCanvas("Canvas");
  RectTransform* outer = MakeScreenRect("Outer", c, {500, 500}, {400, 400});
  outer->gameObject()->AddComponent<Image>();
  auto* outerRec = outer->gameObject()->AddComponent<Recorder>();
  RectTransform* inner = MakeRect("Inner", outer, {0.5f, 0.5f}, {0, 0}, {100, 100});
  inner->gameObject()->AddComponent<Image>();
  auto* innerRec = inner->gameObject()->AddComponent<Recorder>();
  // Outer covers 300 to 700 on both axes. Inner is its child, so moving onto inner does not count
  // as leaving outer: each gets one enter and one exit.
  es->queue().PointerMove({350, 350});  // outer only
  es->queue().PointerMove({500, 500});  // into inner: outer stays entered
  es->queue().PointerMove({1000, 1000});
  es->Process();
  EXPECT_EQ(outerRec->events, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_EQ(innerRec->events, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_FALSE(es->IsPointerOverGameObject());
  innerRec->events.clear();
  // Moving less than the drag threshold is no drag; past it begins one.
  es->queue().PointerDown({500, 500});
  es->queue().PointerMove({505, 500});
  es->Process();
  EXPECT_TRUE(es->IsPointerOverGameObject());
  EXPECT_EQ(innerRec->events, (std::vector<std::string>{"enter"}));
  // 30 px from the press is past the threshold: this move gives both begin and the first drag, the
  // next gives the second drag, and the release gives end.
  es->queue().PointerMove({530, 500});
  es->queue().PointerMove({540, 500});
  es->queue().PointerUp({540, 500});
  es->Process();
  EXPECT_EQ(innerRec->events, (std::vector<std::string>{"enter", "begin", "drag", "drag", "end"}));
}

TEST_F(UiTest, DraggingAScrollViewDoesNotClickTheButtonInIt) {
  Canvas* c = MakeCanvas("Canvas");
  RectTransform* view = MakeScreenRect("View", c, {500, 500}, {300, 300});
  view->gameObject()->AddComponent<Image>();
  auto* sr = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect("Content", view, {0.5f, 1}, {0, 0}, {300, 900}, {0.5f, 1});
  sr->content = content;
  sr->horizontal = false;
  sr->movementType = ScrollRect::MovementType::Clamped;
  RectTransform* brt = MakeRect("Button", content, {0.5f, 1}, {0, -100}, {200, 60});
  brt->gameObject()->AddComponent<Image>();
  int clicks = 0;
  brt->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  // Five moves of 20 px, starting on the button, which hangs 100 below the content's top at 650.
  // The drag goes to the scroll view further up the hierarchy, and the button gets no click from
  // the release.
  es->queue().Drag({500, 550}, {500, 650}, 5);
  es->Process();
  EXPECT_EQ(clicks, 0);
  // The drag starts at the first move past the threshold (20 px up), so the content follows 80 px.
  EXPECT_NEAR(content->anchoredPosition().y, 80.0f, 0.01f);
  // The rect is read again because the button moved up 80 with the content, to y 630, still below
  // the view's top at 650.
  Click(brt->worldRect().center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, SelectionMovesBetweenSelectablesAndClearsOnEmptySpace) {
  Canvas* c = MakeCanvas("Canvas");
  RectTransform* a = MakeScreenRect("A", c, {100, 100}, {50, 50});
  a->gameObject()->AddComponent<Image>();
  auto* sa = a->gameObject()->AddComponent<Button>();
  RectTransform* b = MakeScreenRect("B", c, {300, 100}, {50, 50});
  b->gameObject()->AddComponent<Image>();
  auto* sb = b->gameObject()->AddComponent<Button>();
  Click({100, 100});
  EXPECT_EQ(es->currentSelectedGameObject(), a->gameObject());
  EXPECT_TRUE(sa->hasSelection());
  Click({300, 100});
  EXPECT_FALSE(sa->hasSelection());
  EXPECT_TRUE(sb->hasSelection());
  Click({900, 900});
  EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
  // Destroying the hovered object mid-hover is safe.
  es->queue().PointerMove({300, 100});
  es->Process();
  Object::DestroyImmediate(b->gameObject());
  es->queue().PointerMove({100, 100});
  es->Process();
  EXPECT_TRUE(es->IsPointerOverGameObject());
}

}  // namespace
}  // namespace fp::test
