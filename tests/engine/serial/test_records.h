/*
 * Gives the serializer tests one record with many kinds of field, a way to compare it and a filled
 * instance of it. Each record lists its fields in a Reflect template that hands name, member and
 * attributes to whatever visitor calls it; since writing, reading and inspecting all use that
 * list, the order of the v calls is the order in the output. A new Settings field therefore needs
 * a member, a v call, a term in operator== and a value in FilledSettings.
 */
#pragma once
// Records shared by the serial tests: nested records, lists, enums, colours, vectors and curves.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/reflect.h"

namespace fp::test {

// The numbers matter as well as the names: a JSON document may give the team as 1 and get Vorn.
enum class Team { Eagle = 0, Vorn = 1 };
// Gives the enum its names, so it is written as "Vorn". Unnamed goes without this and is written
// as its number.
FP_REFLECT_ENUM(Team, Eagle, Vorn)

enum class Unnamed : uint8_t { A = 3, B = 7 };

// Stays an aggregate, because FilledSettings and other code build it from braces in the order
// weapon, ammo, extras.
struct Loadout {
  std::string weapon = "rifle";
  int ammo = 30;
  std::vector<std::string> extras;
  template <class V>
  void Reflect(V& v) {
    v("weapon", weapon);
    v("ammo", ammo, Range{0, 300});
    v("extras", extras);
  }
  // Settings compares a whole vector of these, which needs equality on the element.
  bool operator==(const Loadout&) const = default;
};

struct Target {
  int techTreeIndex = -1;
  int entryIndex = -1;
  template <class V>
  void Reflect(V& v) {
    v("techTreeIndex", techTreeIndex);
    v("entryIndex", entryIndex);
  }
  bool operator==(const Target&) const = default;
};

struct Settings {
  static constexpr const char* TYPE_NAME = "Settings";
  bool enabled = true;
  int count = -3;
  uint64_t big = 0;
  // A byte that has to be treated as a number from 0 to 255, not as a character: -1 and 256 are
  // refused by the readers.
  uint8_t small = 0;
  float ratio = 0.5f;
  double precise = 0.1;
  std::string title;
  Team team = Team::Eagle;
  Unnamed unnamed = Unnamed::A;
  std::vector<Team> teams;
  Vector2 aim;
  Vector3 spawn;
  Vector4 extra;
  Quaternion facing;
  Color tint{1, 1, 1, 1};
  Color32 tint32{255, 255, 255, 255};
  Rect area;
  Bounds box;
  AnimationCurve falloff;
  Loadout primary;
  std::vector<Loadout> loadouts;
  std::vector<int> scores;
  std::optional<Target> target;

  template <class V>
  void Reflect(V& v) {
    v("enabled", enabled);
    v("count", count, ShowInMapEditor{1, "Count"});
    v("big", big);
    v("small", small);
    v("ratio", ratio);
    v("precise", precise);
    v("title", title);
    v("team", team, ShowInMapEditor{2});
    v("unnamed", unnamed);
    v("teams", teams);
    v("aim", aim);
    v("spawn", spawn);
    v("extra", extra);
    v("facing", facing);
    v("tint", tint);
    v("tint32", tint32);
    v("area", area);
    v("box", box);
    v("falloff", falloff);
    v("primary", primary);
    v("loadouts", loadouts);
    // Hidden is an attribute for whoever inspects the fields; scores is still written and read
    // like the others.
    v("scores", scores, Hidden{});
    v("target", target);
  }
};

// Compares the curves key by key and without tolerance, as a round trip must not change a float.
// Lengths are compared first, so the index is valid for both curves in the loop.
inline bool SameCurve(const AnimationCurve& a, const AnimationCurve& b) {
  if (a.length() != b.length() || a.preWrapMode != b.preWrapMode || a.postWrapMode != b.postWrapMode) return false;
  for (int i = 0; i < a.length(); ++i)
    if (a[i].time != b[i].time || a[i].value != b[i].value || a[i].inTangent != b[i].inTangent ||
        a[i].outTangent != b[i].outTangent)
      return false;
  return true;
}

// Floats are compared exactly. A NaN in any of them makes a record unequal even to itself.
inline bool operator==(const Settings& a, const Settings& b) {
  return a.enabled == b.enabled && a.count == b.count && a.big == b.big && a.small == b.small && a.ratio == b.ratio &&
         a.precise == b.precise && a.title == b.title && a.team == b.team && a.unnamed == b.unnamed &&
         a.teams == b.teams && a.aim == b.aim && a.spawn == b.spawn && a.extra == b.extra &&
         a.facing.x == b.facing.x && a.facing.y == b.facing.y && a.facing.z == b.facing.z &&
         a.facing.w == b.facing.w && a.tint == b.tint && a.tint32 == b.tint32 && a.area == b.area &&
         a.box == b.box && SameCurve(a.falloff, b.falloff) && a.primary == b.primary && a.loadouts == b.loadouts &&
         a.scores == b.scores && a.target == b.target;
}

// Every field away from its default, with values that do not survive a sloppy float format.
inline Settings FilledSettings() {
  Settings s;
  s.enabled = false;
  // The smallest int is written as a subtraction because 2147483648 alone does not fit an int.
  s.count = -2147483647 - 1;
  s.big = 18446744073709551615ull;
  s.small = 200;
  s.ratio = 0.1f;
  s.precise = 1.0 / 3.0;
  // Has something to escape for both formats: quotes and a line break for JSON, angle brackets and
  // an ampersand for XML, plus a two-byte UTF-8 letter.
  s.title = "Caf\xC3\xA9 \"quoted\" <tag> & more\n2nd line";
  s.team = Team::Vorn;
  s.unnamed = Unnamed::B;
  s.teams = {Team::Vorn, Team::Eagle, Team::Vorn};
  s.aim = {1.5f, -2.25f};
  // A tiny value, one close to the largest float (about 3.4028e38) and a negative zero.
  s.spawn = {1e-7f, 3.4e38f, -0.0f};
  s.extra = {1, 2, 3, 4};
  s.facing = Quaternion::Euler(10, 20, 30);
  s.tint = {0.2f, 0.4f, 0.6f, 0.8f};
  s.tint32 = {1, 2, 3, 250};
  s.area = {1, 2, 30, 40};
  s.box.center = {1, 2, 3};
  s.box.extents = {4, 5, 6};
  s.falloff = AnimationCurve::Linear(0, 1, 2, 0);
  s.falloff.postWrapMode = WrapMode::Loop;
  s.primary = {"pistol", 12, {"scope", "grip"}};
  s.loadouts = {{"smg", 90, {}}, {"rocket", 2, {"sight"}}};
  s.scores = {3, -1, 0};
  s.target = Target{2, 5};
  return s;
}

}  // namespace fp::test
