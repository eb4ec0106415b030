#pragma once
// Opening an address in the system browser. This desktop edition starts no browser: an https
// address is written to the log (and kept in Opened()); any other address is refused and logged.
#include <string>
#include <vector>

namespace fp {

class SystemBrowser {
 public:
  // True when the address was accepted (https:// only).
  static bool Open(const std::string& url);
  static const std::vector<std::string>& Opened();
  static void Reset();
};

}  // namespace fp
