// table.sort for sandboxed states: a quicksort over the table through the public API, with every
// comparison charged to the state's instruction limit. The interpreter's own sort runs in C and
// never reaches the instruction hook when it compares with the default order, so sorting a few
// million numbers would run far past the limit.
#include "engine/lua/lua_internal.h"

namespace fp::lua_detail {
namespace {

// A comparison with its two table reads and a share of the swaps costs about as much as this many
// interpreter instructions.
constexpr std::uint64_t COMPARISON_COST = 10;

class Sorter {
 public:
  explicit Sorter(lua_State* L) : L_(L), core_(CoreOf(L)), hasOrder_(!lua_isnil(L, 2)) {}

  void Sort(int lo, int up) {
    while (lo < up) {
      if (LessAt(up, lo)) SwapAt(lo, up);
      if (up - lo == 1) return;
      const int mid = lo + (up - lo) / 2;
      if (LessAt(mid, lo)) SwapAt(mid, lo);
      else if (LessAt(up, mid)) SwapAt(mid, up);
      if (up - lo == 2) return;
      // The median of the three is the pivot; it waits at up - 1 while the rest is split.
      luaL_checkstack(L_, 6, "table too deep to sort");
      lua_rawgeti(L_, 1, mid);
      const int pivot = lua_gettop(L_);
      SwapAt(mid, up - 1);
      int i = lo, j = up - 1;
      while (true) {
        while (lua_rawgeti(L_, 1, ++i), Less(-1, pivot)) {
          if (i >= up) luaL_error(L_, "invalid order function for sorting");
          lua_pop(L_, 1);
        }
        lua_pop(L_, 1);
        while (lua_rawgeti(L_, 1, --j), Less(pivot, -1)) {
          if (j <= lo) luaL_error(L_, "invalid order function for sorting");
          lua_pop(L_, 1);
        }
        lua_pop(L_, 1);
        if (j < i) break;
        SwapAt(i, j);
      }
      SwapAt(up - 1, i);
      lua_pop(L_, 1);
      // The smaller part by recursion, the larger in this loop: the depth stays logarithmic.
      if (i - lo < up - i) {
        Sort(lo, i - 1);
        lo = i + 1;
      } else {
        Sort(i + 1, up);
        up = i - 1;
      }
    }
  }

 private:
  void Charge() {
    const std::uint64_t limit = core_.options.instructionLimit;
    if (limit == 0) return;
    core_.instructionsUsed += COMPARISON_COST;
    if (core_.instructionsUsed <= limit) return;
    core_.instructionsExceeded = true;
    lua_sethook(L_, CountHook, LUA_MASKCOUNT, 1);
    luaL_error(L_, "instruction limit exceeded: the script ran more than %f instructions (in table.sort)",
               static_cast<double>(limit));
  }

  // Whether the value at stack index a sorts before the one at b.
  bool Less(int a, int b) {
    Charge();
    a = lua_absindex(L_, a);
    b = lua_absindex(L_, b);
    if (!hasOrder_) return lua_compare(L_, a, b, LUA_OPLT) != 0;
    lua_pushvalue(L_, 2);
    lua_pushvalue(L_, a);
    lua_pushvalue(L_, b);
    lua_call(L_, 2, 1);
    const bool less = lua_toboolean(L_, -1) != 0;
    lua_pop(L_, 1);
    return less;
  }

  bool LessAt(int i, int j) {
    lua_rawgeti(L_, 1, i);
    lua_rawgeti(L_, 1, j);
    const bool less = Less(-2, -1);
    lua_pop(L_, 2);
    return less;
  }

  void SwapAt(int i, int j) {
    lua_rawgeti(L_, 1, i);
    lua_rawgeti(L_, 1, j);
    lua_rawseti(L_, 1, i);
    lua_rawseti(L_, 1, j);
  }

  lua_State* L_;
  Core& core_;
  bool hasOrder_;
};

int Sort(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  const lua_Integer n = luaL_len(L, 1);
  if (!lua_isnoneornil(L, 2)) luaL_checktype(L, 2, LUA_TFUNCTION);
  lua_settop(L, 2);
  if (n > 0x7fffffff) return luaL_error(L, "array too big to sort");
  Sorter(L).Sort(1, static_cast<int>(n));
  return 0;
}

}  // namespace

void InstallCountedSort(lua_State* L, int tableLibrary) {
  lua_pushcfunction(L, Sort);
  lua_setfield(L, tableLibrary, "sort");
}

}  // namespace fp::lua_detail
