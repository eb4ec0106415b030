#pragma once
// The one error type of the io service: every failed read, write, decode or parse throws it with a
// message that names what failed (the path, the byte offset, the limit that was hit).
#include <stdexcept>
#include <string>

namespace fp {

class IoError : public std::runtime_error {
 public:
  explicit IoError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace fp
