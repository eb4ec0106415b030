/*
 * Builds the error text from the exception's dynamic type, so a derived exception shows its own
 * name.
 */
#include "editor/ui/file_error_text.h"

#include <typeinfo>

#include "core/type_name.h"

namespace fp {

std::string FileErrorText::Format(const std::string& sentence, const std::exception& e) {
  return sentence + "\r\n\r\nError:\r\n" + SimpleTypeName(typeid(e)) + ": " + e.what();
}

}  // namespace fp
