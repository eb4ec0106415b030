// The desktop workshop's settings, read from the persistent data folder.
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"
#include "mods/steamworks_wrapper.h"

namespace fp {
namespace {

// Built on the first call, so it can be used even while other files' static objects are being
// initialised. A null pointer means the settings have not been read yet.
std::unique_ptr<WorkshopSettings>& Held() {
  static std::unique_ptr<WorkshopSettings> held;
  return held;
}
// Nothing reads the value; initialising it is what registers the reset.
const bool kReset = RunReset::Add("WorkshopSettings", [] { WorkshopSettings::Reset(); });

// A missing key counts as success and leaves `out` as it was. A value that is not a string, or a
// name outside the table such as "OK" in capitals, fails with `out` untouched.
bool ResultOf(const nlohmann::json& j, const char* key, WorkshopResult& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  static const std::pair<const char*, WorkshopResult> names[] = {{"ok", WorkshopResult::OK},
                                                                 {"fail", WorkshopResult::Fail},
                                                                 {"io", WorkshopResult::IOFailure},
                                                                 {"denied", WorkshopResult::AccessDenied},
                                                                 {"timeout", WorkshopResult::Timeout}};
  // The type is checked first because get on a non-string throws, and FromText calls this outside
  // its try block.
  if (it->is_string())
    for (const auto& [name, value] : names)
      if (it->get<std::string>() == name) {
        out = value;
        return true;
      }
  error = std::string("\"") + key + "\" must be one of \"ok\", \"fail\", \"io\", \"denied\" or \"timeout\"";
  return false;
}

}  // namespace

bool WorkshopSettings::FromText(const std::string& text, WorkshopSettings& out, std::string& error) {
  // With exceptions switched off, malformed text gives a discarded value, which is not an object
  // and so fails the next test.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // Starts from the caller's values and is moved back only at the end, so absent keys keep them
  // and an error halfway changes nothing.
  WorkshopSettings s = out;
  try {
    if (j.contains("client")) s.clientAvailable = j.at("client").get<bool>();
    if (j.contains("userName")) s.userName = j.at("userName").get<std::string>();
    if (j.contains("itemsFolder")) s.itemsFolder = j.at("itemsFolder").get<std::string>();
    if (j.contains("legalAgreement")) s.createNeedsLegalAgreement = j.at("legalAgreement").get<bool>();
    if (j.contains("firstItemId")) s.nextItemId = j.at("firstItemId").get<uint64_t>();
    if (j.contains("uploadBytes")) s.uploadTotalBytes = j.at("uploadBytes").get<uint64_t>();
    if (j.contains("uploadUpdates")) s.uploadUpdates = j.at("uploadUpdates").get<int>();
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  // Stops at the first bad result, so `error` names that key.
  if (!ResultOf(j, "create", s.createResult, error) || !ResultOf(j, "submit", s.submitResult, error) ||
      !ResultOf(j, "query", s.queryResult, error))
    return false;
  out = std::move(s);
  return true;
}

WorkshopSettings& WorkshopSettings::Current() {
  auto& held = Held();
  if (held) return *held;
  held = std::make_unique<WorkshopSettings>();
  // Set before the file is parsed, so "itemsFolder" in the file replaces it and a failed parse
  // still keeps it.
  held->itemsFolder = Application::persistentDataPath() + "/Workshop";
  const std::string path = Application::persistentDataPath() + "/" + FILE_NAME;
  std::ifstream in(path, std::ios::binary);
  if (!in) return *held;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  if (!FromText(ss.str(), *held, error))
    Log::Error("The workshop settings " + path + " could not be read (" + error + "); the defaults are used");
  return *held;
}

// Destroys the held object, so references obtained earlier from Current() must not be used
// afterwards.
void WorkshopSettings::Reset() { Held().reset(); }

}  // namespace fp
