#pragma once
// The text of a failed file operation in the message window: a fixed first sentence, a blank
// line, "Error:", a line break, the exception's simple type name, ": " and its message.
#include <exception>
#include <string>

namespace fp {

struct FileErrorText {
  static std::string Format(const std::string& sentence, const std::exception& e);
};

}  // namespace fp
