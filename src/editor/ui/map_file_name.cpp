/*
 * Decides whether a typed level name can serve as a file name. Check trims the text first and
 * judges only what is left, so a caller that builds a path must use Trim's result, not the raw
 * text. Device names and the autosave prefix are compared on upper-case copies, so case makes no
 * difference.
 */
#include "editor/ui/map_file_name.h"

#include <array>
#include <cctype>
#include <string_view>

#include "editor/map_descriptor.h"

namespace fp {

namespace {

// Takes an unsigned char because UTF-8 bytes above 0x7F would be negative as signed ones and fall
// under the 0x20 test.
bool Forbidden(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
         c == '>' || c == '|';
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string MapFileName::Trim(const std::string& typed) {
  const auto trimmed = [](char c) { return c == ' ' || c == '\t' || c == '.'; };
  size_t b = 0, e = typed.size();
  while (b < e && trimmed(typed[b])) ++b;
  while (e > b && trimmed(typed[e - 1])) --e;
  return typed.substr(b, e - b);
}

bool MapFileName::IsDeviceName(const std::string& name) {
  // A device name counts alone and before any extension ("nul.txt"), with blanks before the dot.
  std::string_view base(name);
  if (const size_t dot = base.find('.'); dot != std::string_view::npos) base = base.substr(0, dot);
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  const std::string u = Upper(base);
  static constexpr std::array<std::string_view, 6> plain = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (std::string_view p : plain)
    if (u == p) return true;
  // Exactly four characters: "com1 .map" is cut to "COM1" and refused, while "COM10" and "COMA"
  // pass.
  return u.size() == 4 && (u.starts_with("COM") || u.starts_with("LPT")) && std::isdigit(static_cast<unsigned char>(u[3]));
}

MapFileName::Verdict MapFileName::Check(const std::string& typed) {
  const std::string name = Trim(typed);
  if (name.empty()) return Verdict::Empty;
  for (char c : name)
    if (Forbidden(static_cast<unsigned char>(c))) return Verdict::Invalid;
  if (IsDeviceName(name)) return Verdict::Invalid;
  if (Upper(name).starts_with(Upper(MapDescriptor::AUTOSAVE_PREFIX))) return Verdict::Invalid;
  return Verdict::Ok;
}

}  // namespace fp
