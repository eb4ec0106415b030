/*
 * Turns an IoError from a whole-file read or write into a failed SerialResult that names the path;
 * exceptions of other types pass through.
 */
#include "engine/serial/file_bytes.h"

#include <cstdint>
#include <span>

#include "engine/io/file.h"
#include "engine/io/io_error.h"

namespace fp {

SerialResult ReadFileBytes(const std::filesystem::path& path, std::string& bytes) {
  try {
    auto data = File::ReadAllBytes(path.string());
    // Reached only after a complete read, so a failed one leaves the caller's string unchanged.
    bytes.assign(data.begin(), data.end());
  } catch (const IoError& e) {
    return SerialResult::Fail({path.string(), "", 0, e.what()});
  }
  return SerialResult::Ok();
}

SerialResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  try {
    // A bare file name has no parent folder to create.
    if (path.has_parent_path()) Directory::CreateDirectory(path.parent_path().string());
    File::WriteAllBytes(path.string(), std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  } catch (const IoError& e) {
    return SerialResult::Fail({path.string(), "", 0, e.what()});
  }
  return SerialResult::Ok();
}

}  // namespace fp
