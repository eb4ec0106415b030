/*
 * Checks an address and, if it passes, stores and logs it in place of opening a browser. Accepted
 * addresses gather in one shared list until Reset empties it.
 */
#include "engine/mobile/system_browser.h"

#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"

namespace fp {

namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> v;
  return v;
}
}  // namespace

bool SystemBrowser::Open(const std::string& url) {
  // Searching backwards from position 0 makes this a prefix test, and it is case-sensitive.
  // Whitespace or a quote anywhere also refuses the address.
  if (url.rfind("https://", 0) != 0 || url.find_first_of(" \t\r\n\"'") != std::string::npos) {
    Log::Warning("Not opening the address \"" + url + "\": only https addresses are opened");
    return false;
  }
  List().push_back(url);
  Log::Info("System browser (desktop): would open " + url);
  return true;
}

const std::vector<std::string>& SystemBrowser::Opened() { return List(); }
void SystemBrowser::Reset() { List().clear(); }

namespace {
// The run's reset forgets the opened addresses.
const bool kSystemBrowserReset = RunReset::Add("SystemBrowser", [] {
  SystemBrowser::Reset();
});
}  // namespace

}  // namespace fp
