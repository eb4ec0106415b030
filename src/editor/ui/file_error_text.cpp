#include "editor/ui/file_error_text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace fp {

std::string FileErrorText::TypeName(const std::exception& e) {
  const char* mangled = typeid(e).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

std::string FileErrorText::Format(const std::string& sentence, const std::exception& e) {
  return sentence + "\r\n\r\nError:\r\n" + TypeName(e) + ": " + e.what();
}

}  // namespace fp
