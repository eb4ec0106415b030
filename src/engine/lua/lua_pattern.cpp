// string.find, string.match, string.gmatch and string.gsub for sandboxed states: the language's
// pattern matching, with every step of the matcher counted against the state's instruction
// limit. The interpreter's own matcher runs in C without ever reaching the instruction hook, so
// a pattern that backtracks exponentially ('.-.-.-.-.-b' over a few thousand characters) would
// hold the game for hours.
#include <cctype>
#include <cstring>

#include "engine/lua/lua_internal.h"

namespace fp::lua_detail {
namespace {

// Size of the capture_ array. StartCapture raises an error rather than write past it.
constexpr int MAX_CAPTURES = 32;
// Bounds how deeply Match may nest and so how much C stack one pattern can take: 200 nested calls
// are allowed and the next one raises an error. Plain characters are handled by the loop in Match
// and use up none of it.
constexpr int MAX_MATCH_DEPTH = 200;
// Both markers are negative so that they can share Capture::len with real lengths, which are zero
// or more.
constexpr std::ptrdiff_t CAP_UNFINISHED = -1;
constexpr std::ptrdiff_t CAP_POSITION = -2;
constexpr char ESCAPE = '%';
constexpr const char* SPECIALS = "^$*+?.([%-";

// A backtracking matcher over one subject and one pattern. It keeps raw pointers into Lua strings,
// so both strings must stay reachable, on the stack or as upvalues, while it is in use. Callers
// run Reset and Step before each start position, then Match, and read the captures before the next
// Reset.
class Matcher {
 public:
  Matcher(lua_State* L, const char* s, std::size_t ls, const char* p, std::size_t lp)
      : L_(L), core_(CoreOf(L)), srcInit_(s), srcEnd_(s + ls), patEnd_(p + lp) {}

  // Needed before each attempt: a successful match leaves its captures in place for PushCapture,
  // and they would otherwise count as captures of the next attempt.
  void Reset() {
    level_ = 0;
    depth_ = MAX_MATCH_DEPTH;
  }

  // The end of the match of pattern p at s, or null.
  const char* Match(const char* s, const char* p) {
    // Every path out of the loop below must go through done, which gives this level back. An early
    // return would shrink the depth left for the rest of the attempt.
    if (depth_-- == 0) luaL_error(L_, "pattern too complex");
    while (true) {
      Step();
      if (p == patEnd_) break;
      switch (*p) {
        case '(':
          // "()" records only a position and has no closing step, so matching resumes after both
          // characters. A plain "(" stays unfinished until its ")" is reached.
          s = p + 1 < patEnd_ && p[1] == ')' ? StartCapture(s, p + 2, CAP_POSITION) : StartCapture(s, p + 1, CAP_UNFINISHED);
          goto done;
        case ')':
          s = EndCapture(s, p + 1);
          goto done;
        case '$':
          // Only a final '$' is an anchor. In "a$b" it falls through to the default handling and
          // matches a literal '$'.
          if (p + 1 == patEnd_) {
            s = s == srcEnd_ ? s : nullptr;
            goto done;
          }
          break;
        case ESCAPE:
          if (p + 1 < patEnd_ && p[1] == 'b') {
            s = MatchBalance(s, p + 2);
            if (!s) goto done;
            // Skips '%', 'b' and the two delimiters. MatchBalance has already raised an error if
            // the delimiters were absent.
            p += 4;
            continue;
          }
          if (p + 1 < patEnd_ && p[1] == 'f') {
            p += 2;
            if (p >= patEnd_ || *p != '[') luaL_error(L_, "missing '[' after '%%f' in pattern");
            const char* ep = ClassEnd(p);
            // The frontier test treats both edges of the subject as a '\0' character. For "%f[%w]"
            // on "hi", the previous character counts as '\0', which is outside the set, and 'h' is
            // inside it, so the frontier holds at the start without consuming anything.
            unsigned char previous = s == srcInit_ ? '\0' : static_cast<unsigned char>(s[-1]);
            unsigned char current = s < srcEnd_ ? static_cast<unsigned char>(*s) : '\0';
            if (!MatchBracket(previous, p, ep - 1) && MatchBracket(current, p, ep - 1)) {
              p = ep;
              continue;
            }
            s = nullptr;
            goto done;
          }
          if (p + 1 < patEnd_ && std::isdigit(static_cast<unsigned char>(p[1]))) {
            s = MatchCapture(s, static_cast<unsigned char>(p[1]));
            if (!s) goto done;
            p += 2;
            continue;
          }
          break;
        default: break;
      }
      // Default handling: one single-character item p..ep, perhaps followed by a repetition mark
      // at ep.
      const char* ep = ClassEnd(p);
      bool m = s < srcEnd_ && SingleMatch(static_cast<unsigned char>(*s), p, ep);
      char op = ep < patEnd_ ? *ep : '\0';
      if (op == '?') {
        const char* r;
        // Tries with the character taken first. If the rest of the pattern then fails, the item is
        // skipped in this same loop, without another level of recursion.
        if (m && (r = Match(s + 1, ep + 1)) != nullptr) {
          s = r;
          goto done;
        }
        p = ep + 1;
        continue;
      }
      if (op == '+') {
        // One character is already consumed here, so MaxExpand may add zero more and the "at least
        // one" rule still holds.
        s = m ? MaxExpand(s + 1, p, ep) : nullptr;
        goto done;
      }
      if (op == '*') {
        s = MaxExpand(s, p, ep);
        goto done;
      }
      if (op == '-') {
        s = MinExpand(s, p, ep);
        goto done;
      }
      if (!m) {
        s = nullptr;
        goto done;
      }
      ++s;
      p = ep;
    }
  done:
    ++depth_;
    return s;
  }

  // The value of capture i (the whole match s..e when the pattern has none and i is 0).
  void PushCapture(int i, const char* s, const char* e) {
    // With no captures at all, index 0 stands for the whole match, which is why "%1" in a gsub
    // replacement works for a pattern without parentheses.
    if (i >= level_) {
      if (i != 0) luaL_error(L_, "invalid capture index");
      lua_pushlstring(L_, s, static_cast<std::size_t>(e - s));
      return;
    }
    std::ptrdiff_t len = capture_[i].len;
    if (len == CAP_UNFINISHED) luaL_error(L_, "unfinished capture");
    if (len == CAP_POSITION)
      lua_pushinteger(L_, static_cast<lua_Integer>(capture_[i].init - srcInit_ + 1));
    else
      lua_pushlstring(L_, capture_[i].init, static_cast<std::size_t>(len));
  }

  // Every capture (or the whole match when s is set and there is none); returns their count.
  int PushCaptures(const char* s, const char* e) {
    // A null s, as string.find passes, means that a pattern without captures adds no values, since
    // find has already pushed the positions.
    int n = (level_ == 0 && s) ? 1 : level_;
    luaL_checkstack(L_, n, "too many captures");
    for (int i = 0; i < n; ++i) PushCapture(i, s, e);
    return n;
  }

  // One unit of work, charged to the instruction limit of the current host call.
  void Step() {
    std::uint64_t limit = core_.options.instructionLimit;
    // A limit of 0 means no limit, and the counter is then left alone. With a limit of 1000 the
    // 1000th step still passes and the 1001st raises the error.
    if (limit == 0 || ++core_.instructionsUsed <= limit) return;
    core_.instructionsExceeded = true;
    // A script can catch the error below with pcall, so the hook is also set to fire after every
    // single instruction, which hands control to CountHook as soon as the script runs on.
    lua_sethook(L_, CountHook, LUA_MASKCOUNT, 1);
    luaL_error(L_, "instruction limit exceeded: the script ran more than %f instructions (in pattern matching)",
               static_cast<double>(limit));
  }

  const char* srcInit() const { return srcInit_; }
  const char* srcEnd() const { return srcEnd_; }

 private:
  // Returns the position just after the single-character item at p, where a repetition mark may
  // stand. It rejects truncated items, so SingleMatch and MatchBracket can read inside p..ep
  // without bounds checks of their own.
  const char* ClassEnd(const char* p) {
    char c = *p++;
    if (c == ESCAPE) {
      if (p >= patEnd_) luaL_error(L_, "malformed pattern (ends with '%%')");
      return p + 1;
    }
    if (c == '[') {
      if (p < patEnd_ && *p == '^') ++p;
      do {  // look for the ']'; the first character after '[' (or '[^') never closes the set
        if (p >= patEnd_) luaL_error(L_, "malformed pattern (missing ']')");
        char k = *p++;
        // An escaped character is stepped over, so the first ']' in "[%]]" does not close the set.
        if (k == ESCAPE && p < patEnd_) ++p;
      } while (p >= patEnd_ || *p != ']');
      return p + 1;
    }
    return p;
  }

  static bool MatchClass(unsigned char c, unsigned char cl) {
    bool r;
    switch (std::tolower(cl)) {
      case 'a': r = std::isalpha(c); break;
      case 'c': r = std::iscntrl(c); break;
      case 'd': r = std::isdigit(c); break;
      case 'g': r = std::isgraph(c); break;
      case 'l': r = std::islower(c); break;
      case 'p': r = std::ispunct(c); break;
      case 's': r = std::isspace(c); break;
      case 'u': r = std::isupper(c); break;
      case 'w': r = std::isalnum(c); break;
      case 'x': r = std::isxdigit(c); break;
      // Anything that is not a class letter stands for itself, as in "%." for a dot.
      default: return cl == c;
    }
    // An upper-case class letter is the complement: "%D" accepts whatever "%d" refuses.
    return std::isupper(cl) ? !r : r;
  }

  // p at '[', ec at the closing ']'.
  static bool MatchBracket(unsigned char c, const char* p, const char* ec) {
    bool sig = true;
    if (p[1] == '^') {
      sig = false;
      ++p;
    }
    while (++p < ec) {
      if (*p == ESCAPE) {
        ++p;
        if (MatchClass(c, static_cast<unsigned char>(*p))) return sig;
      } else if (p[1] == '-' && p + 2 < ec) {
        p += 2;
        if (static_cast<unsigned char>(p[-2]) <= c && c <= static_cast<unsigned char>(*p)) return sig;
      } else if (static_cast<unsigned char>(*p) == c) {
        return sig;
      }
    }
    return !sig;
  }

  static bool SingleMatch(unsigned char c, const char* p, const char* ep) {
    switch (*p) {
      case '.': return true;
      case ESCAPE: return MatchClass(c, static_cast<unsigned char>(p[1]));
      case '[': return MatchBracket(c, p, ep - 1);
      default: return static_cast<unsigned char>(*p) == c;
    }
  }

  const char* MatchBalance(const char* s, const char* p) {
    if (p + 1 >= patEnd_) luaL_error(L_, "malformed pattern (missing arguments to '%%b')");
    if (s >= srcEnd_ || *s != *p) return nullptr;
    char open = *p, close = p[1];
    int depth = 1;
    while (++s < srcEnd_) {
      Step();
      // The closing character is tested first, so with equal delimiters the next occurrence ends
      // the match. For "%b()" on "(a(b)c)d" the depth goes 1, 2, 1, 0 and the match ends before
      // 'd'.
      if (*s == close) {
        if (--depth == 0) return s + 1;
      } else if (*s == open) {
        ++depth;
      }
    }
    return nullptr;
  }

  // Greedy repetition: counts as many characters as the item accepts, then gives them back one at
  // a time until the rest matches. For "%a*b" on "aab" it takes three, fails on "b" at the end,
  // gives one back and succeeds.
  const char* MaxExpand(const char* s, const char* p, const char* ep) {
    std::ptrdiff_t i = 0;
    while (s + i < srcEnd_ && SingleMatch(static_cast<unsigned char>(s[i]), p, ep)) {
      Step();
      ++i;
    }
    for (; i >= 0; --i) {
      if (const char* r = Match(s + i, ep + 1)) return r;
    }
    return nullptr;
  }

  // Lazy repetition: tries the rest of the pattern first and takes one more character only when
  // that fails. Each round is charged through the Step in Match.
  const char* MinExpand(const char* s, const char* p, const char* ep) {
    while (true) {
      if (const char* r = Match(s, ep + 1)) return r;
      if (s < srcEnd_ && SingleMatch(static_cast<unsigned char>(*s), p, ep))
        ++s;
      else
        return nullptr;
    }
  }

  const char* StartCapture(const char* s, const char* p, std::ptrdiff_t what) {
    if (level_ >= MAX_CAPTURES) luaL_error(L_, "too many captures");
    capture_[level_].init = s;
    capture_[level_].len = what;
    ++level_;
    const char* r = Match(s, p);
    // Undoes the capture on failure, so that a caller trying another alternative sees the capture
    // list as it was.
    if (!r) --level_;
    return r;
  }

  const char* EndCapture(const char* s, const char* p) {
    int l = -1;
    // Searches from the newest capture down, so ")" closes the innermost open one: in "((a)b)" the
    // first ")" ends capture 2.
    for (int i = level_ - 1; i >= 0; --i)
      if (capture_[i].len == CAP_UNFINISHED) {
        l = i;
        break;
      }
    if (l < 0) luaL_error(L_, "invalid pattern capture");
    capture_[l].len = s - capture_[l].init;
    const char* r = Match(s, p);
    // Reopens the capture, because backtracking may reach this ")" again with a different end.
    if (!r) capture_[l].len = CAP_UNFINISHED;
    return r;
  }

  const char* MatchCapture(const char* s, unsigned char digit) {
    int l = digit - '1';
    // "%0" gives -1 here and is refused, as is a reference to a capture that is still open, such
    // as "(a%1)".
    if (l < 0 || l >= level_ || capture_[l].len == CAP_UNFINISHED) luaL_error(L_, "invalid capture index %%%d", l + 1);
    std::size_t len = static_cast<std::size_t>(capture_[l].len);
    // For a position capture the negative marker becomes a huge unsigned length, so the first test
    // fails and the back reference simply does not match.
    if (static_cast<std::size_t>(srcEnd_ - s) >= len && std::memcmp(capture_[l].init, s, len) == 0) return s + len;
    return nullptr;
  }

  // The start in the subject, and either the finished length or one of the CAP_ markers.
  struct Capture {
    const char* init;
    std::ptrdiff_t len;
  };

  lua_State* L_;
  Core& core_;
  const char* srcInit_;
  const char* srcEnd_;
  const char* patEnd_;
  // Captures begun so far in this attempt, finished or not; entries of capture_ from this index up
  // are stale.
  int level_ = 0;
  int depth_ = MAX_MATCH_DEPTH;
  Capture capture_[MAX_CAPTURES];
};

// A relative string position (negative counts from the end) as an absolute one.
std::size_t PosRelative(lua_Integer pos, std::size_t len) {
  if (pos >= 0) return static_cast<std::size_t>(pos);
  if (static_cast<std::size_t>(-pos) > len) return 0;
  // With a length of 5, -1 gives 5 and -3 gives 3. Positions before the start give 0, which
  // FindOrMatch raises to 1.
  return len - static_cast<std::size_t>(-pos) + 1;
}

bool NoSpecials(const char* p, std::size_t lp) {
  for (std::size_t i = 0; i < lp; ++i)
    if (std::strchr(SPECIALS, p[i]) && p[i] != '\0') return false;
  return true;
}

const char* FindPlain(const char* s, std::size_t ls, const char* p, std::size_t lp) {
  if (lp == 0) return s;
  if (lp > ls) return nullptr;
  // end is one past the last start at which the whole text still fits, so the memcmp below stays
  // inside the subject.
  for (const char* end = s + ls - lp + 1; s < end; ++s) {
    const char* hit = static_cast<const char*>(std::memchr(s, *p, static_cast<std::size_t>(end - s)));
    if (!hit) return nullptr;
    if (std::memcmp(hit + 1, p + 1, lp - 1) == 0) return hit;
    s = hit;
  }
  return nullptr;
}

int FindOrMatch(lua_State* L, bool find) {
  std::size_t ls, lp;
  const char* s = luaL_checklstring(L, 1, &ls);
  const char* p = luaL_checklstring(L, 2, &lp);
  std::size_t init = PosRelative(luaL_optinteger(L, 3, 1), ls);
  if (init < 1) init = 1;
  // ls + 1 is still a valid start: an empty pattern or "$" can match just past the last character.
  if (init > ls + 1) {
    lua_pushnil(L);
    return 1;
  }
  if (find && (lua_toboolean(L, 4) || NoSpecials(p, lp))) {
    if (const char* hit = FindPlain(s + init - 1, ls - init + 1, p, lp)) {
      // Positions are 1-based and inclusive: "ll" in "hello" is hit at offset 2 and gives 3 and 4.
      lua_pushinteger(L, static_cast<lua_Integer>(hit - s + 1));
      lua_pushinteger(L, static_cast<lua_Integer>(hit - s + lp));
      return 2;
    }
  } else {
    bool anchor = lp > 0 && *p == '^';
    if (anchor) {
      ++p;
      --lp;
    }
    Matcher m(L, s, ls, p, lp);
    const char* s1 = s + init - 1;
    do {
      m.Reset();
      m.Step();
      if (const char* e = m.Match(s1, p)) {
        if (find) {
          lua_pushinteger(L, static_cast<lua_Integer>(s1 - s + 1));
          lua_pushinteger(L, static_cast<lua_Integer>(e - s));
          return m.PushCaptures(nullptr, nullptr) + 2;
        }
        return m.PushCaptures(s1, e);
      }
    } while (s1++ < m.srcEnd() && !anchor);
  }
  lua_pushnil(L);
  return 1;
}

int Find(lua_State* L) { return FindOrMatch(L, true); }
int MatchFn(lua_State* L) { return FindOrMatch(L, false); }

// Upvalues: the subject, the pattern, the position to go on from.
int GmatchNext(lua_State* L) {
  std::size_t ls, lp;
  const char* s = lua_tolstring(L, lua_upvalueindex(1), &ls);
  const char* p = lua_tolstring(L, lua_upvalueindex(2), &lp);
  Matcher m(L, s, ls, p, lp);
  for (const char* src = s + static_cast<std::size_t>(lua_tointeger(L, lua_upvalueindex(3))); src <= m.srcEnd(); ++src) {
    m.Reset();
    m.Step();
    if (const char* e = m.Match(src, p)) {
      lua_Integer next = e - s;
      // Without this the iterator would return the same empty match forever. For "x*" on "ab" the
      // stored offset goes 1, 2, 3, and 3 lies past the end, which stops the loop.
      if (e == src) ++next;  // an empty match: go on one character further
      lua_pushinteger(L, next);
      lua_replace(L, lua_upvalueindex(3));
      return m.PushCaptures(src, e);
    }
  }
  return 0;
}

int Gmatch(lua_State* L) {
  // Besides checking, this turns number arguments into strings in place, so the upvalues that
  // GmatchNext reads are real strings.
  luaL_checkstring(L, 1);
  luaL_checkstring(L, 2);
  // Drops extra arguments so that exactly the subject, the pattern and the offset become upvalues
  // 1 to 3.
  lua_settop(L, 2);
  lua_pushinteger(L, 0);
  lua_pushcclosure(L, GmatchNext, 3);
  return 1;
}

void AddReplacementString(Matcher& m, luaL_Buffer& b, const char* s, const char* e) {
  lua_State* L = b.L;
  std::size_t l;
  const char* news = lua_tolstring(L, 3, &l);
  for (std::size_t i = 0; i < l; ++i) {
    if (news[i] != ESCAPE) {
      luaL_addchar(&b, news[i]);
      continue;
    }
    ++i;
    // A replacement that ends in a lone '%' yields '\0' here and is refused as invalid use.
    unsigned char c = i < l ? static_cast<unsigned char>(news[i]) : '\0';
    if (!std::isdigit(c)) {
      if (c != ESCAPE) luaL_error(L, "invalid use of '%c' in replacement string", ESCAPE);
      luaL_addchar(&b, news[i]);
    } else if (c == '0') {
      luaL_addlstring(&b, s, static_cast<std::size_t>(e - s));
    } else {
      m.PushCapture(c - '1', s, e);
      // A position capture is an integer, so it is converted to text; the original is then
      // removed, since luaL_addvalue takes just the one value on top.
      luaL_tolstring(L, -1, nullptr);
      lua_remove(L, -2);
      luaL_addvalue(&b);
    }
  }
}

void AddReplacement(Matcher& m, luaL_Buffer& b, const char* s, const char* e, int type) {
  lua_State* L = b.L;
  if (type == LUA_TFUNCTION) {
    lua_pushvalue(L, 3);
    int n = m.PushCaptures(s, e);
    lua_call(L, n, 1);
  } else if (type == LUA_TTABLE) {
    // The key is the first capture, or the whole match when the pattern has none.
    m.PushCapture(0, s, e);
    lua_gettable(L, 3);
  } else {
    AddReplacementString(m, b, s, e);
    return;
  }
  if (!lua_toboolean(L, -1)) {  // nil or false: keep the original text
    lua_pop(L, 1);
    lua_pushlstring(L, s, static_cast<std::size_t>(e - s));
  } else if (!lua_isstring(L, -1)) {
    luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
  }
  // The buffer may keep its own data on the stack, so each path must arrive here with exactly one
  // value added on top.
  luaL_addvalue(&b);
}

int Gsub(lua_State* L) {
  std::size_t srcl, lp;
  const char* src = luaL_checklstring(L, 1, &srcl);
  const char* p = luaL_checklstring(L, 2, &lp);
  int type = lua_type(L, 3);
  // The default never cuts matching short: a subject of n characters has at most n + 1 places to
  // match, counting its end.
  lua_Integer maxN = luaL_optinteger(L, 4, static_cast<lua_Integer>(srcl) + 1);
  luaL_argcheck(L, type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TFUNCTION || type == LUA_TTABLE, 3,
                "string/function/table expected");
  bool anchor = lp > 0 && *p == '^';
  if (anchor) {
    ++p;
    --lp;
  }
  Matcher m(L, src, srcl, p, lp);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  lua_Integer n = 0;
  while (n < maxN) {
    m.Reset();
    m.Step();
    const char* e = m.Match(src, p);
    if (e) {
      ++n;
      AddReplacement(m, b, src, e, type);
    }
    // A non-empty match is skipped over. After an empty match or none, one character is copied so
    // the loop advances: gsub("ab", "x*", "-") gives "-a-b-" and 3.
    if (e && e > src) {
      src = e;
    } else if (src < m.srcEnd()) {
      luaL_addchar(&b, *src++);
    } else {
      break;
    }
    if (anchor) break;
  }
  // Copies what is left when the count or the anchor ended the loop early; at the end of the
  // subject this adds nothing.
  luaL_addlstring(&b, src, static_cast<std::size_t>(m.srcEnd() - src));
  luaL_pushresult(&b);
  lua_pushinteger(L, n);
  return 2;
}

}  // namespace

// stringTable must not be relative to the top of the stack: the function is pushed before
// lua_setfield, so -1 would then name the function instead of the table.
void InstallCountedPatterns(lua_State* L, int stringTable) {
  const luaL_Reg functions[] = {{"find", Find}, {"match", MatchFn}, {"gmatch", Gmatch}, {"gsub", Gsub}};
  for (const luaL_Reg& f : functions) {
    lua_pushcfunction(L, f.func);
    lua_setfield(L, stringTable, f.name);
  }
}

}  // namespace fp::lua_detail
