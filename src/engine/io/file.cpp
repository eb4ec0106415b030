#include "engine/io/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/io/io_error.h"
#include "engine/io/path.h"

namespace fs = std::filesystem;

namespace fp {
namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

[[noreturn]] void Fail(const std::string& what, const std::string& path, const std::string& why) {
  throw IoError(what + " '" + path + "': " + why);
}

bool Matches(std::string_view name, std::string_view pattern) {
  // Iterative wildcard match with one back-track point for the last '*'.
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Writes bytes to a fresh temporary file in the target's folder and flushes it to disk; returns
// its path. On any failure the temporary file is removed and the target is untouched. The
// temporaries an earlier write of the same file left when the process died go first.
std::string WriteTemporary(const std::string& path, std::span<const uint8_t> head, std::span<const uint8_t> body) {
  std::string dir = Path::GetDirectoryName(path);
  std::string name = Path::GetFileName(path);
  if (name.empty()) Fail("Cannot write", path, "the path names no file");
  File::RemoveStaleTemporaries(path);
  std::string temp = Path::Combine(dir.empty() ? "." : dir, "." + name + ".tmp-XXXXXX");
  std::vector<char> tempBuf(temp.begin(), temp.end());
  tempBuf.push_back('\0');
  int fd = ::mkstemp(tempBuf.data());
  if (fd < 0) Fail("Cannot write", path, "no temporary file in its folder: " + ErrnoText(errno));
  temp = tempBuf.data();
  auto abandon = [&](const std::string& why) {
    ::close(fd);
    ::unlink(temp.c_str());
    Fail("Cannot write", path, why);
  };
  // Keep the permissions of the file being replaced; new files get the usual rw-r--r--.
  struct stat st{};
  mode_t mode = (::stat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0) abandon(ErrnoText(errno));
  for (auto part : {head, body}) {
    const uint8_t* p = part.data();
    size_t left = part.size();
    while (left > 0) {
      ssize_t w = ::write(fd, p, left);
      if (w < 0) {
        if (errno == EINTR) continue;
        abandon(ErrnoText(errno));
      }
      p += w;
      left -= static_cast<size_t>(w);
    }
  }
  if (::fsync(fd) != 0) abandon(ErrnoText(errno));
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    Fail("Cannot write", path, ErrnoText(err));
  }
  return temp;
}

// Renames the written temporary over the target and makes the rename durable.
void Commit(const std::string& temp, const std::string& path) {
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    Fail("Cannot write", path, ErrnoText(err));
  }
  std::string dir = Path::GetDirectoryName(path);
  int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

// Writes bytes to a temporary file beside the target and renames it over the target.
void WriteAtomically(const std::string& path, std::span<const uint8_t> head, std::span<const uint8_t> body) {
  Commit(WriteTemporary(path, head, body), path);
}

constexpr uint8_t BOM[] = {0xEF, 0xBB, 0xBF};

std::string_view WithoutBom(std::string_view text) {
  if (text.size() >= 3 && static_cast<uint8_t>(text[0]) == BOM[0] && static_cast<uint8_t>(text[1]) == BOM[1] &&
      static_cast<uint8_t>(text[2]) == BOM[2])
    text.remove_prefix(3);
  return text;
}

}  // namespace

bool File::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::vector<uint8_t> File::ReadAllBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("Cannot read", path, File::Exists(path) ? ErrnoText(errno) : "no such file");
  std::vector<uint8_t> bytes;
  char buf[65536];
  while (in) {
    in.read(buf, sizeof buf);
    bytes.insert(bytes.end(), buf, buf + in.gcount());
  }
  if (in.bad()) Fail("Cannot read", path, "read error");
  return bytes;
}

std::string File::ReadAllText(const std::string& path) {
  std::vector<uint8_t> bytes = ReadAllBytes(path);
  return std::string(WithoutBom(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

std::vector<std::string> File::ReadAllLines(const std::string& path) {
  std::string text = ReadAllText(path);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

void File::WriteAllText(const std::string& path, std::string_view text, bool byteOrderMark) {
  std::span<const uint8_t> head;
  if (byteOrderMark) head = std::span<const uint8_t>(BOM, 3);
  WriteAtomically(path, head, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void File::WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) {
  WriteAtomically(path, {}, bytes);
}

void File::WriteAllBytesTogether(const std::vector<FileBytes>& files) {
  std::vector<std::string> temps;
  try {
    for (const FileBytes& f : files) temps.push_back(WriteTemporary(f.path, {}, f.bytes));
  } catch (...) {
    for (const std::string& t : temps) ::unlink(t.c_str());
    throw;
  }
  // Every file is written: only renames are left, which do not fail for lack of room. A folder
  // standing where a file goes would refuse its rename, so it is found before any rename.
  for (const FileBytes& f : files) {
    std::error_code ec;
    if (fs::is_directory(f.path, ec)) {
      for (const std::string& t : temps) ::unlink(t.c_str());
      Fail("Cannot write", f.path, "a folder has that name");
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    try {
      Commit(temps[i], files[i].path);
    } catch (...) {
      for (size_t j = i + 1; j < temps.size(); ++j) ::unlink(temps[j].c_str());
      throw;
    }
  }
}

void File::Delete(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) Fail("Cannot delete file", path, "it is a folder");
  if (!fs::remove(path, ec) && ec) Fail("Cannot delete file", path, ec.message());
}

std::chrono::system_clock::time_point File::GetLastWriteTimeUtc(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) Fail("Cannot read the write time of", path, ErrnoText(errno));
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::seconds(st.st_mtim.tv_sec) +
                                                                       std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
}

namespace {

// Moves (or, with keep set, copies) the file to the first free ".bad" name beside it.
std::string PutAside(const std::string& path, bool keep) {
  constexpr int MAX_COPIES = 1000;
  const char* what = keep ? "Cannot copy aside" : "Cannot move aside";
  std::error_code ec;
  for (int n = 1; n <= MAX_COPIES; ++n) {
    std::string aside = path + ".bad";
    if (n > 1) aside.append(".").append(std::to_string(n));
    // Hard-linking claims the name atomically: it fails when a copy of that name exists. Every
    // write replaces a file by renaming a new one over it, so a link keeps the old contents.
    if (::link(path.c_str(), aside.c_str()) == 0) {
      if (!keep && ::unlink(path.c_str()) != 0) Fail(what, path, ErrnoText(errno));
      return aside;
    }
    if (errno == EEXIST) continue;
    // Folders that refuse links: fall back to a checked rename or copy.
    if (fs::exists(aside, ec)) continue;
    if (keep)
      fs::copy_file(path, aside, fs::copy_options::none, ec);
    else
      fs::rename(path, aside, ec);
    if (ec) Fail(what, path, ec.message());
    return aside;
  }
  Fail(what, path, "it already has " + std::to_string(MAX_COPIES) + " damaged copies");
}

}  // namespace

std::string File::MoveAside(const std::string& path) { return PutAside(path, false); }

std::string File::CopyAside(const std::string& path) { return PutAside(path, true); }

void File::RemoveStaleTemporaries(const std::string& path) {
  std::string dir = Path::GetDirectoryName(path);
  std::string prefix = ".";
  prefix.append(Path::GetFileName(path)).append(".tmp-");
  std::error_code ec;
  fs::directory_iterator it(dir.empty() ? "." : dir, ec);
  if (ec) return;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return;
    std::string name = it->path().filename().string();
    // mkstemp's names: the prefix and exactly six more characters.
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 && it->is_regular_file(ec))
      fs::remove(it->path(), ec);
  }
}

bool Directory::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

void Directory::CreateDirectory(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec || !Exists(path)) Fail("Cannot create folder", path, ec ? ec.message() : "a file has that name");
}

namespace {

void ListEntries(const std::string& path, bool wantDirectories, std::vector<std::string>& names) {
  std::error_code ec;
  fs::directory_iterator it(path, ec);
  if (ec) Fail("Cannot list folder", path, ec.message());
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) Fail("Cannot list folder", path, ec.message());
    std::error_code typeEc;
    // A linked folder is not descended into, so a link loop cannot recurse forever.
    bool isDir = it->is_directory(typeEc) && !it->is_symlink(typeEc);
    if (isDir == wantDirectories && (isDir || it->is_regular_file(typeEc)))
      names.push_back(it->path().filename().string());
  }
  if (ec) Fail("Cannot list folder", path, ec.message());
  std::sort(names.begin(), names.end());
}

void CollectFiles(const std::string& path, std::string_view pattern, bool recursive, std::vector<std::string>& out) {
  std::vector<std::string> files;
  ListEntries(path, false, files);
  for (const auto& f : files)
    if (Matches(f, pattern)) out.push_back(Path::Combine(path, f));
  if (!recursive) return;
  std::vector<std::string> dirs;
  ListEntries(path, true, dirs);
  for (const auto& d : dirs) CollectFiles(Path::Combine(path, d), pattern, true, out);
}

}  // namespace

std::vector<std::string> Directory::GetFiles(const std::string& path, std::string_view pattern, bool recursive) {
  std::vector<std::string> out;
  CollectFiles(path, pattern, recursive, out);
  return out;
}

std::vector<std::string> Directory::GetDirectories(const std::string& path) {
  std::vector<std::string> names;
  ListEntries(path, true, names);
  for (auto& n : names) n = Path::Combine(path, n);
  return names;
}

void Directory::Delete(const std::string& path, bool recursive) {
  std::error_code ec;
  if (!Exists(path)) Fail("Cannot delete folder", path, "no such folder");
  if (recursive)
    fs::remove_all(path, ec);
  else
    fs::remove(path, ec);
  if (ec) Fail("Cannot delete folder", path, ec.message());
}

}  // namespace fp
