// The script console: kept lines, the shown text with its close hint, the banner and the error
// counter.
#include <gtest/gtest.h>

#include "scripting/vornscript_manager.h"
#include "scripting_fixture.h"

namespace fp::test {
namespace {

// Checks how script output is kept, shown and counted. The tests write through static log calls,
// which reach whatever ScriptConsole::instance points at, and read the result back from the
// fixture's console. The two must be the same object for the checks to mean anything, so a test
// that clears the instance puts it back before it ends.
class Console : public ScriptingTest {};

TEST_F(Console, LinesAreSplitTrimmedAndBounded) {
  ScriptConsole::LogInfo("one\r\ntwo\nthree  ");
  ASSERT_EQ(console->lines().size(), 3u);
  // Only the first line of a message gets the leading space; the carriage return and the trailing
  // spaces are cut.
  EXPECT_EQ(console->lines()[0], " one");
  EXPECT_EQ(console->lines()[1], "two");
  EXPECT_EQ(console->lines()[2], "three");
  for (int i = 0; i < 150; ++i) ScriptConsole::LogInfo("line {0}", i);
  ASSERT_EQ(console->lines().size(), 100u);
  EXPECT_EQ(console->lines().front(), " line 50");
  ScriptConsole::LogError("bad thing");
  EXPECT_EQ(console->lines().back(), "<color=red> Error: bad thing</color>");
}

TEST_F(Console, ShownTextFitsAndEndsWithTheCloseHint) {
  std::string hint = "<i><color=grey>Press " + ScriptConsole::ConsoleKeyLabel() + " to close the console</color></i>";
  // With its leading space each message is 500 characters. The letters run from 'a' to 't', so the
  // ten newest are 'k' to 't' and 'j' is the first one left out.
  for (int i = 0; i < 20; ++i) ScriptConsole::LogInfo(std::string(499, 'a' + static_cast<char>(i % 26)));
  std::string text = console->OutputText();
  ASSERT_GE(text.size(), hint.size());
  EXPECT_EQ(text.substr(text.size() - hint.size()), hint);
  // Ten lines of 500 characters fit; the newest is last.
  size_t shown = 0;
  for (char c : text) shown += c == '\n';
  EXPECT_EQ(shown, 10u);
  EXPECT_NE(text.find(std::string(499, 't')), std::string::npos);
  EXPECT_EQ(text.find(std::string(499, 'j')), std::string::npos);
}

TEST_F(Console, ErrorCounter) {
  LogCapture quiet;
  std::string key = ScriptConsole::ConsoleKeyLabel();
  EXPECT_EQ(console->ErrorCounterText(true), "");
  ScriptConsole::LogError("oops");
  EXPECT_EQ(console->ErrorCounterText(false), "") << "only while a content mod is tested";
  EXPECT_EQ(console->ErrorCounterText(true), "1 Errors (" + key + " to view)");
  // One error plus 999 makes 1000, where the text changes to its "1000+" form.
  for (int i = 0; i < 999; ++i) ScriptConsole::LogError("oops");
  EXPECT_EQ(console->ErrorCounterText(true), "1000+ Errors (" + key + " to view)");
  console->Toggle();
  EXPECT_TRUE(console->IsVisible());
  EXPECT_EQ(console->ErrorCounterText(true), "");
  EXPECT_EQ(console->errorCount(), 0) << "showing the console clears the count";
  console->Toggle();
  EXPECT_FALSE(console->IsVisible());
}

TEST_F(Console, ReportingNeverThrows) {
  EXPECT_NO_THROW(ScriptConsole::LogError("no throw"));
  // With no instance to write to, the error must still reach the engine log.
  ScriptConsole::instance.reset();
  LogCapture log;
  EXPECT_NO_THROW(ScriptConsole::LogError("without a console"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Lua Error: without a console"));
  ScriptConsole::instance = console;
}

TEST_F(Console, Banner) {
  VornscriptManager::WriteBanner();
  ASSERT_EQ(console->lines().size(), 6u);
  EXPECT_EQ(console->lines()[0], " Dunmarch Console");
  EXPECT_EQ(console->lines()[2], " ");
  EXPECT_EQ(console->lines()[3], " Use " + ScriptConsole::ConsoleKeyLabel() + " to toggle console");
  EXPECT_EQ(console->lines()[4].rfind(" Use ", 0), 0u);
  EXPECT_NE(console->lines()[4].find(" to reload scripts (Only available in test mode)"), std::string::npos);
}

}  // namespace
}  // namespace fp::test
