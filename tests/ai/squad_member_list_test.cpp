/*
 * Checks a list that keeps two shared pointers inline and grows beyond that, at sizes on both
 * sides of the limit. The tests build lists from numbered entries and read them back as plain ints
 * to compare order. Reference counts on the entries show whether the list has let go of what it
 * erased.
 */
#include "ai/squad_member_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace fp {
namespace {

using Entry = std::shared_ptr<int>;
using List = SquadMemberList<Entry, 2>;

std::vector<int> Values(const List& l) {
  std::vector<int> out;
  // A null entry reads as -1, a value no entry holds since they are numbered from 0, so an emptied
  // place would show up in the comparison.
  for (const Entry& e : l) out.push_back(e ? *e : -1);
  return out;
}

List Filled(const std::vector<Entry>& entries) {
  List l;
  for (const Entry& e : entries) l.push_back(e);
  return l;
}

// Entries keep their order through growth past the inline places and through erases, and every
// place an erase frees lets its reference go.
TEST(SquadMemberListTest, KeepsOrderAcrossTheInlinePlacesAndReleasesWhatItErases) {
  std::vector<Entry> e;
  for (int i = 0; i < 5; ++i) e.push_back(std::make_shared<int>(i));
  struct Case {
    size_t count;
    size_t eraseAt;
    std::vector<int> left;
  };
  const Case cases[] = {{1, 0, {}}, {2, 0, {1}}, {2, 1, {0}}, {3, 1, {0, 2}}, {5, 0, {1, 2, 3, 4}}, {5, 4, {0, 1, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " entries, erasing " << c.eraseAt);
    {
      // The temporary vector's references end with this statement, so afterwards only e and l own
      // the entries and the count of 1 below is exact.
      List l = Filled({e.begin(), e.begin() + static_cast<std::ptrdiff_t>(c.count)});
      ASSERT_EQ(l.size(), c.count);
      l.erase(l.begin() + static_cast<std::ptrdiff_t>(c.eraseAt));
      EXPECT_EQ(Values(l), c.left);
      EXPECT_EQ(e[c.eraseAt].use_count(), 1);
      EXPECT_EQ(l.empty(), c.left.empty());
    }
    // With l destroyed, the entries that were not erased must be released too.
    for (const Entry& x : e) EXPECT_EQ(x.use_count(), 1);
  }
}

TEST(SquadMemberListTest, CopiesAreIndependentAndMovesEmptyTheSource) {
  std::vector<Entry> e;
  for (int i = 0; i < 4; ++i) e.push_back(std::make_shared<int>(i));
  // Two entries just fill the inline places; four go past them.
  for (size_t count : {size_t{2}, size_t{4}}) {
    SCOPED_TRACE(testing::Message() << count << " entries");
    const List source = Filled({e.begin(), e.begin() + static_cast<std::ptrdiff_t>(count)});
    List copy = source;
    copy.EraseValue(e[0]);
    EXPECT_EQ(Values(source).size(), count);
    EXPECT_EQ(Values(copy).size(), count - 1);
    EXPECT_EQ(Values(copy).front(), 1);

    List moved = List(source);
    List target;
    target = std::move(moved);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(Values(target), Values(source));
    // A moved-from list must still accept new entries.
    moved.push_back(e[3]);
    EXPECT_EQ(Values(moved), std::vector<int>{3});

    const std::vector<Entry> plain = target;
    EXPECT_EQ(plain.size(), count);
    EXPECT_EQ(plain.front(), e[0]);
  }
}

}  // namespace
}  // namespace fp
