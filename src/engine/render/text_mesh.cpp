/*
 * Lays text out on a fixed-width grid and turns each filled cell of a glyph's bitmap into one
 * coloured quad of a single mesh. CollectDraws builds that mesh again from the current text and
 * fields on each call that has a transform and some text, then passes it on with the object's
 * matrix. Rebuild and bounds both take the box from LocalSize and place it by the anchor with the
 * same arithmetic, so a change to the scale, the line height or the anchor rule has to reach both.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/object/game_object.h"
#include "engine/render/render_backend.h"

namespace fp {
namespace {

// 5 x 7 block glyphs, top row first; '#' is a filled cell. Lower case draws as upper case.
const std::map<char, const char*>& Glyphs() {
  // Every pattern holds exactly 35 characters, seven rows of five, because Rebuild reads cell (r,
  // c) at r * 5 + c without a length check. 'A' starts with the rows ".###." and "#...#".
  static const std::map<char, const char*> g = {
      {'A', ".###.#...##...#######...##...##...#"}, {'B', "####.#...#####.#...##...##...#####."},
      {'C', ".#####....#....#....#....#.....####"}, {'D', "####.#...##...##...##...##...#####."},
      {'E', "######....####.#....#....#....#####"},  {'F', "######....####.#....#....#....#...."},
      {'G', ".####.#....#....#..###...##...#.###"}, {'H', "#...##...#######...##...##...##...#"},
      {'I', "#####..#....#....#....#....#..#####"},  {'J', "..###...#....#....#....#.#..#..##.."},
      {'K', "#...##..#.###..#..#.#...##...##...#"},  {'L', "#....#....#....#....#....#....#####"},
      {'M', "#...###.###.#.##...##...##...##...#"},  {'N', "#...###..##.#.##..###...##...##...#"},
      {'O', ".###.#...##...##...##...##...#.###."}, {'P', "####.#...##...#####.#....#....#...."},
      {'Q', ".###.#...##...##...##.#.##..#..##.#"}, {'R', "####.#...##...#####.#.#..#..#.#...#"},
      {'S', ".#####....#.....###.....#....#####."}, {'T', "#####..#....#....#....#....#....#.."},
      {'U', "#...##...##...##...##...##...#.###."}, {'V', "#...##...##...##...##...#.#.#...#.."},
      {'W', "#...##...##...##.#.##.#.###.###...#"},  {'X', "#...##...#.#.#...#...#.#.#...##...#"},
      {'Y', "#...##...#.#.#...#....#....#....#.."},  {'Z', "#####....#...#...#...#...#....#####"},
      {'0', ".###.#...##..###.#.###..##...#.###."}, {'1', "..#...##....#....#....#....#...###."},
      {'2', ".###.#...#....#...#...#...#...#####"},  {'3', ".###.#...#....#..##.....##...#.###."},
      {'4', "...#...##..#.#.#..#.#####...#....#."}, {'5', "######....####.....#....##...#.###."},
      {'6', ".###.#....#....####.#...##...#.###."}, {'7', "#####....#...#...#...#....#....#..."},
      {'8', ".###.#...##...#.###.#...##...#.###."}, {'9', ".###.#...##...#.####....#....#.###."},
      {'.', "..............................##..."}, {',', ".........................##...#..#."},
      {'-', "...............###................."}, {':', ".......#...................#......."},
      {'!', "..#....#....#....#....#.........#.."}, {'?', ".###.#...#....#...#...#.........#.."},
      {'+', ".......#....#..#####..#....#......."}, {'/', "....#....#...#...#...#...#....#...."},
      {'%', "##..###..#...#...#...#...#..###..##"}, {'(', "...#...#...#....#....#.....#.....#."},
      {')', ".#.....#.....#....#....#...#...#..."}, {'\'', "..#....#...#......................."},
      {'"', ".#.#..#.#..#.#....................."}, {'=', "..........#####.....#####.........."},
      {'_', "..............................#####"}, {'<', "...#...#...#...#.....#.....#.....#."},
      {'>', "#.....#.....#.....#...#...#...#...."}, {'#', ".#.#.#####.#.#..#.#.#####.#.#......"},
  };
  return g;
}

constexpr float CELL_W = 0.6f;  // advance per glyph at size 1
constexpr float CELL_H = 1.0f;  // line height at size 1

}  // namespace

// The text's colour goes into the vertices in Rebuild, so the material itself stays white.
TextMesh::TextMesh() {
  SetSharedMaterial(Material::Unlit(Color::white()));
  shadowCastingMode = ShadowCastingMode::Off;
}

// The built mesh is left out on purpose of ownership: the copy starts with a null glyphs_ and
// makes its own at its first Rebuild. With a shared mesh, rebuilding one text would overwrite the
// other's quads.
TextMesh::TextMesh(const TextMesh& o)
    : Renderer(o),
      color(o.color),
      fontSize(o.fontSize),
      characterSize(o.characterSize),
      lineSpacing(o.lineSpacing),
      anchor(o.anchor),
      alignment(o.alignment),
      text_(o.text_) {}

// A fontSize of zero or less counts as 13. Size 26 with characterSize 1 gives 26 / 13 * 0.1 = 0.2,
// so a glyph advances 0.6 * 0.2 = 0.12 units.
static float Scale(const TextMesh& t) {
  float size = t.fontSize > 0 ? static_cast<float>(t.fontSize) : 13.0f;
  return size / 13.0f * t.characterSize * 0.1f;
}

// The result has at least one line, even for empty text, and a trailing '\n' adds an empty line
// that counts toward the height: "a\n" gives two lines.
static std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> lines(1);
  for (char c : s) {
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  }
  return lines;
}

// The longest line sets the width, counted in bytes. "AB\nC" at the default sizes (scale 0.1)
// measures 2 * 0.06 = 0.12 wide and 2 * 0.1 = 0.2 high.
Vector2 TextMesh::LocalSize() const {
  auto lines = Lines(text_);
  size_t longest = 0;
  for (const auto& l : lines) longest = std::max(longest, l.size());
  float s = Scale(*this);
  return {static_cast<float>(longest) * CELL_W * s, static_cast<float>(lines.size()) * CELL_H * lineSpacing * s};
}

void TextMesh::Rebuild() {
  if (!glyphs_) {
    glyphs_ = Mesh::Create("Text");
    // Four vertices per filled cell add up quickly: an 'A' has 18 cells and so 72 vertices, and
    // 16-bit indices would run out after about 900 such letters.
    glyphs_->SetIndexFormat(IndexFormat::UInt32);
  }
  auto lines = Lines(text_);
  float s = Scale(*this);
  Vector2 size = LocalSize();
  // Relies on TextAnchor listing its members row by row, three to a row. LowerCenter is 7, so col
  // = 1 and row = 2: the box shifts left by half its width and its top edge sits a full height
  // above the pivot.
  int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  float ox = -size.x * 0.5f * static_cast<float>(col);
  float oy = size.y * 0.5f * static_cast<float>(row);  // y of the top edge relative to the pivot
  std::vector<Vector3> v;
  std::vector<int> tris;
  // The cell is split into 6 columns and 9 rows while a glyph fills 5 by 7. The spare column and
  // rows become the gaps between letters and lines; gx starts half a column in and top one row
  // down to centre the glyph in its cell.
  const float px = CELL_W * s / 6.0f, py = CELL_H * s / 9.0f;
  for (size_t li = 0; li < lines.size(); ++li) {
    const std::string& line = lines[li];
    float lineW = static_cast<float>(line.size()) * CELL_W * s;
    float lx = ox;
    // Alignment moves a line within the block's width, not relative to the pivot, so the longest
    // line never shifts and a single line looks the same under all three settings.
    if (alignment == TextAlignment::Center) lx += (size.x - lineW) * 0.5f;
    if (alignment == TextAlignment::Right) lx += size.x - lineW;
    float top = oy - static_cast<float>(li) * CELL_H * lineSpacing * s - py;
    for (size_t ci = 0; ci < line.size(); ++ci) {
      // The cast to unsigned char matters: std::toupper has undefined behaviour for negative
      // values, which bytes above 127 become where char is signed.
      char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(line[ci])));
      // Skipping a space still leaves its gap, since gx is computed from ci and not from the
      // glyphs drawn so far.
      if (ch == ' ') continue;
      auto it = Glyphs().find(ch);
      const char* bits = it != Glyphs().end() ? it->second : "######...##...##...##...##...######";
      float gx = lx + static_cast<float>(ci) * CELL_W * s + px * 0.5f;
      for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c) {
          if (bits[r * 5 + c] != '#') continue;
          float x0 = gx + static_cast<float>(c) * px, y1 = top - static_cast<float>(r) * py;
          // Taken before the insert, so b is the index of this quad's first corner.
          int b = static_cast<int>(v.size());
          // Faces -Z, toward a camera looking along +Z.
          v.insert(v.end(), {{x0, y1 - py, 0}, {x0, y1, 0}, {x0 + px, y1, 0}, {x0 + px, y1 - py, 0}});
          tris.insert(tris.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
    }
  }
  glyphs_->Clear();
  glyphs_->SetVertices(std::move(v));
  // v has been moved from by now, so the number of colours is read back from the mesh.
  glyphs_->SetColors(std::vector<Color>(glyphs_->vertices().size(), color));
  glyphs_->SetTriangles(tris);
  builtText_ = text_;
  dirty_ = false;
}

Bounds TextMesh::bounds() const {
  // The laid-out box placed by the anchor as Rebuild places it, then taken to world space.
  Vector2 s = LocalSize();
  int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  float left = -s.x * 0.5f * static_cast<float>(col), top = s.y * 0.5f * static_cast<float>(row);
  // Bounds takes a centre, reached from the top-left corner by going half a width right and half a
  // height down. For UpperLeft that is (w / 2, -h / 2).
  Bounds local(Vector3(left + s.x * 0.5f, top - s.y * 0.5f, 0.0f), Vector3(s.x, s.y, 0.0f));
  return transform() ? TransformBounds(local, transform()->localToWorldMatrix()) : local;
}

// Color, sizes, anchor and alignment are public fields that can change without SetText, so
// building on each call is what makes such changes show.
void TextMesh::CollectDraws(const Camera&, detail::DrawList& out) {
  if (!transform() || text_.empty()) return;
  Rebuild();
  AddMeshDraws(glyphs_.get(), transform()->localToWorldMatrix(), out);
}

}  // namespace fp
