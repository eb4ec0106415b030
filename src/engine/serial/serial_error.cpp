#include "engine/serial/serial_error.h"

#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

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
  std::ifstream in(path, std::ios::binary);
  if (!in) return SerialResult::Fail({path.string(), "", 0, "cannot open the file for reading"});
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return SerialResult::Fail({path.string(), "", 0, "read error"});
  bytes = std::move(ss).str();
  return SerialResult::Ok();
}

SerialResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  std::random_device rd;
  fs::path temp = path;
  temp += ".tmp" + std::to_string(rd() % 1000000u);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return SerialResult::Fail({path.string(), "", 0, "cannot open a temporary file for writing"});
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return SerialResult::Fail({path.string(), "", 0, "write error"});
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return SerialResult::Fail({path.string(), "", 0, "cannot replace the file: " + ec.message()});
  }
  return SerialResult::Ok();
}

}  // namespace fp
