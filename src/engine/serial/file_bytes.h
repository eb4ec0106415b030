#pragma once
// Whole files read and written for the document readers, with the errors of a SerialResult.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/serial/serial_error.h"

namespace fp {

// Whole-file helpers: reading names the file in its error; writing goes to a temporary file in
// the same folder that is then renamed over the target, so a failed write never leaves half a file.
SerialResult ReadFileBytes(const std::filesystem::path& path, std::string& bytes);
SerialResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace fp
