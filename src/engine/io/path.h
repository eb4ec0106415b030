#pragma once
// Path text helpers. Paths use '/' as the separator; a '\\' is accepted as one on reading so
// paths written on other systems still split where they should.
#include <string>
#include <string_view>
#include <vector>

namespace fp {

class Path {
 public:
  // a + "/" + b; b alone when it is rooted; either alone when the other is empty.
  static std::string Combine(std::string_view a, std::string_view b);
  // Everything before the last separator ("" when there is none; "/" for a file in the root).
  static std::string GetDirectoryName(std::string_view path);
  // Everything after the last separator.
  static std::string GetFileName(std::string_view path);
  // The extension with its dot (".txt"), "" when the file name has none.
  static std::string GetExtension(std::string_view path);
  static std::string GetFileNameWithoutExtension(std::string_view path);
  // True for "/..." and, for paths from other systems, "\\..." and "C:...".
  static bool IsPathRooted(std::string_view path);
  // Characters no file name may hold on any system the game's files travel to: control
  // characters 0..31 and " < > | : * ? \ /.
  static const std::vector<char>& GetInvalidFileNameChars();
};

}  // namespace fp
