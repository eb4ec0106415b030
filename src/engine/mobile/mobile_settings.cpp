/*
 * Loads the desktop services' settings from JSON once and keeps them for later callers. Current
 * creates the defaults, reads the file if there is one and hands its text to FromText, which
 * checks it and replaces the target only on full success. The held object lives until Reset, after
 * which the next Current reads the file again.
 */
#include "engine/mobile/mobile_settings.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"

namespace fp {

namespace {
// A null pointer means that nothing has been loaded yet.
std::unique_ptr<MobileSettings>& Held() {
  static std::unique_ptr<MobileSettings> s;
  return s;
}
}  // namespace

bool MobileSettings::FromText(const std::string& text, MobileSettings& out, std::string& error) {
  // Values gather in this local copy, so a fault halfway through leaves out as it was. Keys that
  // are absent keep their defaults, and unknown keys are ignored.
  MobileSettings s;
  try {
    nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_object()) {
      error = "the document is not a JSON object";
      return false;
    }
    if (j.contains("advertLoad")) {
      std::string v = j.at("advertLoad").get<std::string>();
      if (v != "ok" && v != "fail") {
        error = "\"advertLoad\" must be \"ok\" or \"fail\", not \"" + v + "\"";
        return false;
      }
      s.advertLoadSucceeds = v == "ok";
    }
    if (j.contains("advertShow")) {
      std::string v = j.at("advertShow").get<std::string>();
      if (v == "complete") s.advertShow = AdvertShowOutcome::Complete;
      else if (v == "skip") s.advertShow = AdvertShowOutcome::Skip;
      else if (v == "fail") s.advertShow = AdvertShowOutcome::Fail;
      else {
        error = "\"advertShow\" must be \"complete\", \"skip\" or \"fail\", not \"" + v + "\"";
        return false;
      }
    }
    if (j.contains("advertSeconds")) s.advertSeconds = j.at("advertSeconds").get<float>();
    // The limits are inclusive: 0 and 600 pass, 600.5 is refused.
    if (s.advertSeconds < 0.0f || s.advertSeconds > 600.0f) {
      error = "\"advertSeconds\" must be between 0 and 600";
      return false;
    }
    if (j.contains("remoteConfig")) s.remoteConfig = j.at("remoteConfig").get<std::string>();
    if (j.contains("reachability"))
      for (const auto& a : j.at("reachability")) s.reachability.push_back(a.get<std::string>());
    if (j.contains("network")) {
      std::string v = j.at("network").get<std::string>();
      if (v == "wifi") s.network = NetworkState::WiFi;
      else if (v == "mobile") s.network = NetworkState::Mobile;
      else if (v == "none") s.network = NetworkState::None;
      else {
        error = "\"network\" must be \"wifi\", \"mobile\" or \"none\", not \"" + v + "\"";
        return false;
      }
    }
    if (j.contains("bridge")) {
      const nlohmann::json& b = j.at("bridge");
      if (b.contains("activity")) s.bridgeActivity = b.at("activity").get<bool>();
      if (b.contains("missingClasses"))
        for (const auto& c : b.at("missingClasses")) s.missingBridgeClasses.insert(c.get<std::string>());
      if (b.contains("answers"))
        for (const auto& [k, v] : b.at("answers").items()) s.bridgeAnswers[k] = v.get<bool>();
    }
  } catch (const std::exception& e) {
    // Malformed JSON and values of the wrong type both arrive here as exceptions, for example a
    // number given for "advertLoad".
    error = e.what();
    return false;
  }
  out = std::move(s);
  return true;
}

// The reference is to the shared object: changes made through it are seen by later callers, and
// Reset leaves it dangling.
MobileSettings& MobileSettings::Current() {
  auto& held = Held();
  if (held) return *held;
  // The defaults are held before the file is opened, so an absent or broken file is not tried
  // again on each call.
  held = std::make_unique<MobileSettings>();
  const std::string path = Application::persistentDataPath() + "/" + FILE_NAME;
  std::ifstream in(path, std::ios::binary);
  // An absent file is a normal case and logs no error.
  if (!in) return *held;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  if (!FromText(ss.str(), *held, error))
    Log::Error("The mobile settings " + path + " could not be read (" + error + "); the defaults are used");
  return *held;
}

void MobileSettings::Reset() { Held().reset(); }

namespace {
// The run's reset drops the held settings (read again on next use).
const bool kMobileSettingsReset = RunReset::Add("MobileSettings", [] {
  MobileSettings::Reset();
});
}  // namespace

}  // namespace fp
