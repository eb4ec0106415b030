#pragma once
// What a load of object templates made and what failed (TemplateLoader's result).
#include <string>
#include <vector>

#include "engine/serial/serial_error.h"

namespace fp {

class GameObject;

struct TemplateLoadResult {
  std::vector<GameObject*> templates;  // the roots that loaded
  std::vector<SerialError> errors;     // one per document that failed (each is also logged)
  bool ok() const { return errors.empty(); }
  std::string message() const;
};

}  // namespace fp
