/*
 * Exercises path splitting, file and folder access and atomic saving, the latter two on real
 * temporary folders. RawRead and RawWrite go around File, so what File writes or reads can be
 * compared with the exact bytes on disk. The atomic tests list the whole folder after a save,
 * because a forgotten temporary would show only there. Two of them lower the size limit for files
 * of the whole process and put it back before they check anything. The calls used for limits,
 * modes and times are POSIX.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>

#include "engine/io/file.h"
#include "engine/io/io_error.h"
#include "engine/io/path.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Returns the bytes as they are, byte order mark included. A file that cannot be opened gives an
// empty string, not an error.
std::string RawRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces any earlier contents; the stream is flushed and closed when it goes out of scope, so
// the bytes are on disk for the next call.
void RawWrite(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

TEST(PathTest, Parts) {
  struct Case {
    const char* path;
    const char* directory;
    const char* fileName;
    const char* extension;
    const char* stem;
    bool rooted;
  };
  // The directory loses its last slash unless it is the root itself. Only the last dot of the file
  // name starts an extension, so "a.b/c" has none, and a trailing dot gives an empty extension but
  // is still cut from the stem. Backslashes and drive letters count as well, whatever the
  // platform.
  const Case cases[] = {
      {"/data/maps/level.dmld", "/data/maps", "level.dmld", ".dmld", "level", true},
      {"maps/archive.tar.gz", "maps", "archive.tar.gz", ".gz", "archive.tar", false},
      {"noext", "", "noext", "", "noext", false},
      {"dir/trailing.", "dir", "trailing.", "", "trailing", false},
      {"/top", "/", "top", "", "top", true},
      {"dir/", "dir", "", "", "", false},
      {"a.b/c", "a.b", "c", "", "c", false},
      {"C:\\Users\\me\\save.dgc", "C:\\Users\\me", "save.dgc", ".dgc", "save", true},
      {"", "", "", "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Path::GetDirectoryName(c.path), c.directory);
    EXPECT_EQ(Path::GetFileName(c.path), c.fileName);
    EXPECT_EQ(Path::GetExtension(c.path), c.extension);
    EXPECT_EQ(Path::GetFileNameWithoutExtension(c.path), c.stem);
    EXPECT_EQ(Path::IsPathRooted(c.path), c.rooted);
  }
}

TEST(PathTest, CombineAndInvalidCharacters) {
  EXPECT_EQ(Path::Combine("a", "b.txt"), "a/b.txt");
  EXPECT_EQ(Path::Combine("a/", "b.txt"), "a/b.txt");
  // A rooted second part replaces the first altogether. An empty part adds no separator, as the
  // next two lines show.
  EXPECT_EQ(Path::Combine("a", "/abs"), "/abs");
  EXPECT_EQ(Path::Combine("", "b"), "b");
  EXPECT_EQ(Path::Combine("a", ""), "a");
  const auto& bad = Path::GetInvalidFileNameChars();
  for (char c : std::string("/\\:*?\"<>|\n\t")) EXPECT_NE(std::find(bad.begin(), bad.end(), c), bad.end()) << int(c);
  // The null character needs its own check because a string built from a literal ends at the first
  // one.
  EXPECT_NE(std::find(bad.begin(), bad.end(), '\0'), bad.end());
  for (char c : std::string("aZ09 .-_#")) EXPECT_EQ(std::find(bad.begin(), bad.end(), c), bad.end()) << c;
}

TEST(FileTest, TextWithAndWithoutByteOrderMark) {
  test::TempDir dir;
  // The literal is split before "e" because a hex escape takes in all hex digits that follow, and
  // e is one.
  const std::string text = "Gr\xC3\xBC\xC3\x9F" "e\n\xE6\xBC\xA2\xE5\xAD\x97";  // "Grüße\n漢字"
  File::WriteAllText(dir / "bom.txt", text, true);
  File::WriteAllText(dir / "plain.txt", text);
  // Passing true puts the three mark bytes in front, and the default writes none. Reading drops
  // the mark, so both files give the same text.
  EXPECT_EQ(RawRead(dir / "bom.txt"), "\xEF\xBB\xBF" + text);
  EXPECT_EQ(RawRead(dir / "plain.txt"), text);
  EXPECT_EQ(File::ReadAllText(dir / "bom.txt"), text);
  EXPECT_EQ(File::ReadAllText(dir / "plain.txt"), text);
  EXPECT_EQ(File::ReadAllLines(dir / "bom.txt"), (std::vector<std::string>{"Gr\xC3\xBC\xC3\x9F" "e", "\xE6\xBC\xA2\xE5\xAD\x97"}));
}

TEST(FileTest, ReadLinesSplitsEveryLineEnd) {
  test::TempDir dir;
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // A line end closes a line and does not open another: "a\n" is one line, "a\n\n" is two, and an
  // empty file has none. "\r\n" counts as one end, while a lone "\r" also counts.
  const Case cases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n", {"a"}},
      {"a\n\n", {"a", ""}},
      {"\n", {""}},
      {"", {}},
      {"\xEF\xBB\xBFonly", {"only"}},
      {"x\r\n\r\ny", {"x", "", "y"}},
  };
  for (const auto& c : cases) {
    RawWrite(dir / "lines.txt", c.bytes);
    EXPECT_EQ(File::ReadAllLines(dir / "lines.txt"), c.lines) << c.bytes;
  }
}

TEST(FileTest, BytesExistsDeleteAndMissingFiles) {
  test::TempDir dir;
  std::vector<uint8_t> bytes;
  // The cast wraps at 256. As 7 shares no factor with 256, the first 256 steps produce each byte
  // value once, nulls and line ends among them.
  for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<uint8_t>(i * 7));
  File::WriteAllBytes(dir / "data.bin", bytes);
  EXPECT_TRUE(File::Exists(dir / "data.bin"));
  EXPECT_FALSE(File::Exists(dir.path()));  // a folder is not a file
  EXPECT_EQ(File::ReadAllBytes(dir / "data.bin"), bytes);
  File::Delete(dir / "data.bin");
  EXPECT_FALSE(File::Exists(dir / "data.bin"));
  EXPECT_NO_THROW(File::Delete(dir / "data.bin"));  // deleting what is gone is no error
  try {
    File::ReadAllText(dir / "data.bin");
    FAIL() << "reading a missing file must throw";
  } catch (const IoError& e) {
    // The message must contain the path, so that a user can tell which file was meant.
    EXPECT_NE(std::string(e.what()).find(dir / "data.bin"), std::string::npos) << e.what();
  }
  // Saving does not create missing parent folders.
  EXPECT_THROW(File::WriteAllText(dir / "no/such/folder/x.txt", "x"), IoError);
}

TEST(FileTest, LastWriteTime) {
  test::TempDir dir;
  File::WriteAllText(dir / "t.txt", "x");
  // The first entry is the access time and the second the modification time. They differ, so
  // mixing them up would fail, and the half second shows that fractions survive: 1700000000.5 s is
  // 1700000000500 ms.
  struct timespec times[2] = {{1600000000, 0}, {1700000000, 500000000}};
  ASSERT_EQ(utimensat(AT_FDCWD, (dir / "t.txt").c_str(), times, 0), 0);
  auto t = File::GetLastWriteTimeUtc(dir / "t.txt");
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count(), 1700000000500LL);
  EXPECT_THROW(File::GetLastWriteTimeUtc(dir / "missing"), IoError);
}

TEST(DirectoryTest, CreateListAndDelete) {
  test::TempDir dir;
  const std::string root = dir / "root";
  // Missing parents are created too: neither root nor sub1 exists yet.
  Directory::CreateDirectory(root + "/sub1/deep");
  Directory::CreateDirectory(root + "/sub2");
  Directory::CreateDirectory(root + "/sub2");  // exists already: no error
  EXPECT_TRUE(Directory::Exists(root + "/sub1/deep"));
  // The files are created out of order, so the sorted lists below cannot come from creation order.
  for (const char* f : {"b.txt", "a.txt", "c.png", "sub2/x.txt", "sub1/y.txt", "sub1/deep/z.txt", "sub1/deep/w.png"})
    File::WriteAllText(root + "/" + f, f);

  EXPECT_EQ(Directory::GetFiles(root), (std::vector<std::string>{root + "/a.txt", root + "/b.txt", root + "/c.png"}));
  EXPECT_EQ(Directory::GetFiles(root, "*.txt"), (std::vector<std::string>{root + "/a.txt", root + "/b.txt"}));
  EXPECT_EQ(Directory::GetFiles(root, "?.png"), (std::vector<std::string>{root + "/c.png"}));
  // A folder's own files come before those of its subfolders. A plain sort of whole paths would
  // put sub1/deep/z.txt ahead of sub1/y.txt.
  EXPECT_EQ(Directory::GetFiles(root, "*.txt", true),
            (std::vector<std::string>{root + "/a.txt", root + "/b.txt", root + "/sub1/y.txt",
                                      root + "/sub1/deep/z.txt", root + "/sub2/x.txt"}));
  // Only direct children are listed, so sub1/deep is absent.
  EXPECT_EQ(Directory::GetDirectories(root), (std::vector<std::string>{root + "/sub1", root + "/sub2"}));
  EXPECT_THROW(Directory::GetFiles(root + "/missing"), IoError);

  File::WriteAllText(dir / "plain", "x");
  EXPECT_THROW(Directory::CreateDirectory(dir / "plain"), IoError);  // a file stands there

  EXPECT_THROW(Directory::Delete(root), IoError);  // not empty
  Directory::Delete(root, true);
  EXPECT_FALSE(Directory::Exists(root));
}

TEST(AtomicWriteTest, ReplacesAndLeavesNoTemporaryFiles) {
  test::TempDir dir;
  for (int i = 0; i < 20; ++i) File::WriteAllText(dir / "config.json", "version " + std::to_string(i), i % 2 == 0);
  File::WriteAllBytes(dir / "blob.bin", std::vector<uint8_t>(100000, 0xAB));
  // The list covers the whole folder, so one temporary left by any of the 21 saves would break it.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"blob.bin", "config.json"}));
  EXPECT_EQ(File::ReadAllText(dir / "config.json"), "version 19");
}

TEST(AtomicWriteTest, KeepsPermissionsOfTheReplacedFile) {
  test::TempDir dir;
  File::WriteAllText(dir / "script.sh", "old");
  // A mode of 0750 differs from what a new file normally gets, so it can survive only if the save
  // carries it over to the replacement.
  ASSERT_EQ(chmod((dir / "script.sh").c_str(), 0750), 0);
  File::WriteAllText(dir / "script.sh", "new");
  struct stat st{};
  ASSERT_EQ(stat((dir / "script.sh").c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(st.st_mode & 0777, 0750u);
}

TEST(AtomicWriteTest, FailedWriteKeepsTheOldFile) {
  test::TempDir dir;
  File::WriteAllText(dir / "save.xml", "old contents");

  // The process may write files of at most 4 KB: the write of 1 MB fails part-way (EFBIG).
  struct rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default this signal ends the process. When it is ignored, the write fails with an error
  // that can be reported.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered; the hard limit stays, so the process may raise it again
  // without special rights.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  try {
    File::WriteAllText(dir / "save.xml", std::string(1 << 20, 'n'));
  } catch (const IoError& e) {
    // The message is kept and checked later, so the limit and the signal handler are restored
    // first. If nothing is thrown it stays empty, and the search for the file name fails.
    error = e.what();
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_NE(error.find("save.xml"), std::string::npos) << "the write must fail and name the file: " << error;
  EXPECT_EQ(File::ReadAllText(dir / "save.xml"), "old contents");
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"save.xml"}));
}

TEST(AtomicWriteTest, FolderInTheWayIsAnErrorWithoutLeftovers) {
  test::TempDir dir;
  // The inner folder makes "taken" non-empty and shows afterwards that the failed save removed
  // nothing.
  Directory::CreateDirectory(dir / "taken/inner");
  EXPECT_THROW(File::WriteAllText(dir / "taken", "x"), IoError);
  EXPECT_TRUE(Directory::Exists(dir / "taken/inner"));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"taken"}));
}

// Two files that belong together are replaced together or not at all: a write that fails part-way
// through the second leaves both old files whole, and no temporary behind.
TEST(AtomicWriteTest, FilesWrittenTogetherKeepTheOldPairOnFailure) {
  test::TempDir dir;
  // Sizes and fill values both matter. With a limit of 4096 bytes, fresh fits and big does not, so
  // the failure falls on the second file, and the fill values tell old contents from new.
  const std::vector<uint8_t> small(100, 1), big(1 << 20, 2), fresh(10, 3);
  File::WriteAllBytesTogether({{dir / "level.bytes", small}, {dir / "level_cover.bytes", small}});
  EXPECT_EQ(File::ReadAllBytes(dir / "level_cover.bytes"), small);

  struct rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = old;
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  std::string error;
  try {
    File::WriteAllBytesTogether({{dir / "level.bytes", fresh}, {dir / "level_cover.bytes", big}});
  } catch (const IoError& e) {
    error = e.what();
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_NE(error.find("level_cover.bytes"), std::string::npos) << error;
  // The first file's new contents were within the limit, so finding the old ones shows that it was
  // not replaced ahead of the second.
  EXPECT_EQ(File::ReadAllBytes(dir / "level.bytes"), small);
  EXPECT_EQ(File::ReadAllBytes(dir / "level_cover.bytes"), small);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"level.bytes", "level_cover.bytes"}));

  // A folder where the second goes is found before the first is replaced.
  Directory::CreateDirectory(dir / "taken.bytes");
  EXPECT_THROW(File::WriteAllBytesTogether({{dir / "level.bytes", fresh}, {dir / "taken.bytes", fresh}}), IoError);
  EXPECT_EQ(File::ReadAllBytes(dir / "level.bytes"), small);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"level.bytes", "level_cover.bytes", "taken.bytes"}));
}

// A process killed while it saved leaves its temporary beside the file; the next save of that file
// (whatever writes it: a match configuration, a cache, the preferences) removes it, and no other's.
TEST(AtomicWriteTest, EverySaveRemovesItsOwnStaleTemporaries) {
  test::TempDir dir;
  // A temporary is named with a dot, the file's name, ".tmp-" and six characters. The first two
  // match and must go, whatever their size. The third belongs to another file, and the fourth ends
  // in seven characters, so both must stay.
  RawWrite(dir / ".Squad A.dgc.tmp-a1B2c3", std::string(6000, 'x'));
  RawWrite(dir / ".Squad A.dgc.tmp-zzzzzz", "x");
  RawWrite(dir / ".other.dgc.tmp-a1B2c3", "x");
  RawWrite(dir / ".Squad A.dgc.tmp-toolong", "x");
  File::WriteAllText(dir / "Squad A.dgc", "{}", true);
  // The order is by byte value, where a capital S comes before a small o.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{".Squad A.dgc.tmp-toolong", ".other.dgc.tmp-a1B2c3", "Squad A.dgc"}));
  RawWrite(dir / ".level.bytes.tmp-q9q9q9", "x");
  // Saving through the group call clears stale temporaries as well, even with one file in the
  // group.
  File::WriteAllBytesTogether({{dir / "level.bytes", std::vector<uint8_t>{1}}});
  EXPECT_FALSE(File::Exists(dir / ".level.bytes.tmp-q9q9q9"));
}

}  // namespace
}  // namespace fp
