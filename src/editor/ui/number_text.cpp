/*
 * Turns floats into display text and typed text back into floats, without keeping any state.
 * Format picks between a fixed count of decimals and seven significant digits. Parse rejects what
 * is not wholly a number, while ParseLenient first throws stray characters away and then relies on
 * Parse, so it ends in a value for whatever was typed.
 */
#include "editor/ui/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fp {

namespace {
std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}
std::string Fixed(float v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
  std::string s = buf;
  // No "-0" for a value that rounds to zero.
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}
}  // namespace

std::string NumberText::Format(float value, std::string_view format) {
  if (!std::isfinite(value)) return value != value ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
  // N is handled like F, so no thousands separators appear: "N2" writes 1234.5 as 1234.50.
  if (format.size() >= 2 && (format[0] == 'F' || format[0] == 'f' || format[0] == 'N' || format[0] == 'n')) {
    int d = std::atoi(std::string(format.substr(1)).c_str());
    if (d >= 0 && d <= 9) return Fixed(value, d);
  }
  if (!format.empty() && format[0] == '0') {
    size_t point = format.find('.');
    if (point == std::string_view::npos) return Fixed(value, 0);
    // "0.00" has four characters with the point at index 1, so 4 - 1 - 1 = 2 decimals.
    return Fixed(value, static_cast<int>(format.size() - point - 1));
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  std::string s = buf;
  if (s == "-0") s = "0";
  return s;
}

std::optional<float> NumberText::Parse(std::string_view text) {
  std::string s(Trim(text));
  if (s.empty()) return std::nullopt;
  // strtof sets errno on a range error but never clears it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size() || errno == ERANGE) return std::nullopt;
  return v;
}

float NumberText::ParseLenient(std::string_view text) {
  std::string kept;
  bool point = false;
  for (char c : Trim(text)) {
    if (c >= '0' && c <= '9') kept += c;
    else if (c == '.' && !point) {
      point = true;
      kept += c;
    } else if (c == '-' && kept.empty()) kept += c;
  }
  return Parse(kept).value_or(0.0f);
}

}  // namespace fp
