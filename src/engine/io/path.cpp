/*
 * Splits and joins paths purely as text, without touching the file system. The splitting methods
 * cut at the last separator, and both extension methods work on the result of GetFileName, so a
 * dot in a directory name is not taken for an extension.
 */
#include "engine/io/path.h"

namespace fp {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

size_t LastSeparator(std::string_view path) {
  // The unsigned i stays one above the index tested, so the loop can end at 0 without wrapping.
  for (size_t i = path.size(); i > 0; --i)
    if (IsSeparator(path[i - 1])) return i - 1;
  return std::string_view::npos;
}

}  // namespace

std::string Path::Combine(std::string_view a, std::string_view b) {
  if (b.empty()) return std::string(a);
  if (a.empty() || IsPathRooted(b)) return std::string(b);
  std::string out(a);
  if (!IsSeparator(out.back())) out += '/';
  out += b;
  return out;
}

std::string Path::GetDirectoryName(std::string_view path) {
  size_t sep = LastSeparator(path);
  if (sep == std::string_view::npos) return {};
  // A separator at index 0 is the root and is kept: "/a" gives "/", not "".
  if (sep == 0) return std::string(path.substr(0, 1));
  return std::string(path.substr(0, sep));
}

std::string Path::GetFileName(std::string_view path) {
  size_t sep = LastSeparator(path);
  return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string Path::GetExtension(std::string_view path) {
  std::string name = GetFileName(path);
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot + 1 == name.size()) return {};
  return name.substr(dot);
}

std::string Path::GetFileNameWithoutExtension(std::string_view path) {
  std::string name = GetFileName(path);
  size_t dot = name.rfind('.');
  // A trailing dot is cut too: "a." gives "a", though GetExtension returns "" for it. "a.tar.gz"
  // gives "a.tar".
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool Path::IsPathRooted(std::string_view path) {
  if (path.empty()) return false;
  if (IsSeparator(path[0])) return true;
  // No separator is needed after the colon, so Combine("x", "C:y") returns "C:y".
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

const std::vector<char>& Path::GetInvalidFileNameChars() {
  static const std::vector<char> chars = [] {
    std::vector<char> c;
    for (int i = 0; i < 32; ++i) c.push_back(static_cast<char>(i));
    for (char x : std::string_view("\"<>|:*?\\/")) c.push_back(x);
    return c;
  }();
  return chars;
}

}  // namespace fp
