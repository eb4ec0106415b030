#include "mods/mutator_configuration.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace fp {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

template <class Fields, class Out>
void Append(Fields& fields, Out& out) {
  for (auto& f : fields) out.push_back(&f);
}

}  // namespace

std::string MutatorConfiguration::FloatText(float value) {
  // The shortest text that reads back as the same float, in the invariant form.
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

bool MutatorConfiguration::ParseInt(std::string_view text, int& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool MutatorConfiguration::ParseFloat(std::string_view text, float& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float v = 0.0f;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string IntegerConfigurationField::SerializeValue() const { return std::to_string(value); }

bool IntegerConfigurationField::DeserializeValue(std::string_view text) {
  if (MutatorConfiguration::ParseInt(text, value)) return true;
  value = 0;
  return false;
}

std::string FloatConfigurationField::SerializeValue() const { return MutatorConfiguration::FloatText(value); }

bool FloatConfigurationField::DeserializeValue(std::string_view text) {
  if (MutatorConfiguration::ParseFloat(text, value)) return true;
  value = 0.0f;
  return false;
}

std::string RangeConfigurationField::SerializeValue() const { return MutatorConfiguration::FloatText(value.value); }

bool RangeConfigurationField::DeserializeValue(std::string_view text) {
  if (MutatorConfiguration::ParseFloat(text, value.value)) return true;
  value.value = 0.0f;
  return false;
}

bool BoolConfigurationField::DeserializeValue(std::string_view text) {
  text = Trim(text);
  auto equalsIgnoringCase = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
  };
  if (equalsIgnoringCase(text, "true")) {
    value = true;
    return true;
  }
  value = false;
  return equalsIgnoringCase(text, "false");
}

std::string DropdownConfigurationField::SerializeValue() const { return std::to_string(value.index); }

bool DropdownConfigurationField::DeserializeValue(std::string_view text) {
  if (MutatorConfiguration::ParseInt(text, value.index)) return true;
  value.index = 0;
  return false;
}

std::vector<MutatorConfigurationSortableField*> MutatorConfiguration::GetAllFields() {
  std::vector<MutatorConfigurationSortableField*> out;
  Append(labels, out);
  Append(integers, out);
  Append(floats, out);
  Append(ranges, out);
  Append(strings, out);
  Append(bools, out);
  Append(dropdowns, out);
  return out;
}

std::vector<const MutatorConfigurationSortableField*> MutatorConfiguration::GetAllFields() const {
  std::vector<const MutatorConfigurationSortableField*> out;
  Append(labels, out);
  Append(integers, out);
  Append(floats, out);
  Append(ranges, out);
  Append(strings, out);
  Append(bools, out);
  Append(dropdowns, out);
  return out;
}

}  // namespace fp
