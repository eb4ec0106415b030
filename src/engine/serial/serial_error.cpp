#include "engine/serial/serial_error.h"

#include <span>

#include "engine/io/file.h"
#include "engine/io/io_error.h"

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

SerialResult ReadFileBytes(const std::filesystem::path& path, std::string& bytes) {
  try {
    auto data = File::ReadAllBytes(path.string());
    bytes.assign(data.begin(), data.end());
  } catch (const IoError& e) {
    return SerialResult::Fail({path.string(), "", 0, e.what()});
  }
  return SerialResult::Ok();
}

SerialResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  try {
    if (path.has_parent_path()) Directory::CreateDirectory(path.parent_path().string());
    File::WriteAllBytes(path.string(), std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  } catch (const IoError& e) {
    return SerialResult::Fail({path.string(), "", 0, e.what()});
  }
  return SerialResult::Ok();
}

}  // namespace fp
