#include "engine/serial/serial_error.h"

namespace fp {

std::string SerialError::ToString() const {
  std::string out;
  out.append(file.empty() ? std::string_view("<document>") : std::string_view(file));
  if (line > 0) {
    out.push_back(':');
    out.append(std::to_string(line));
  }
  out.append(": ");
  if (!field.empty()) {
    out.append("field '");
    out.append(field);
    out.append("': ");
  }
  out.append(message);
  return out;
}

}  // namespace fp
