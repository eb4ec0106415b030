#pragma once
// The settings of the mobile edition's desktop services, from "mobile.json" in the persistent data
// folder (absent: the defaults below). They decide how the desktop advert plug-in and the Java
// bridges answer, so a player or a test can make an advert load, fail, show, complete or be
// skipped, and where a remote copy of the game configuration is read from. For example:
//   {"advertLoad": "fail", "advertShow": "skip", "advertSeconds": 3,
//    "remoteConfig": "file:///home/me/gamedate.json", "reachability": [],
//    "bridge": {"activity": true, "missingClasses": ["com.example.Bridge"], "answers": {"hasCachedFinished": true}}}
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fp {

// What a shown advert does on the desktop.
enum class AdvertShowOutcome { Complete, Skip, Fail };
// The device's network reachability.
enum class NetworkState { None, Mobile, WiFi };

struct MobileSettings {
  // Loads of the advert plug-in succeed ("advertLoad": "ok") or fail ("fail").
  bool advertLoadSucceeds = true;
  // A shown advert is watched to its end ("complete"), closed early ("skip") or fails ("fail").
  AdvertShowOutcome advertShow = AdvertShowOutcome::Complete;
  // How long the window's placeholder advert counts down before it may be closed.
  float advertSeconds = 5.0f;
  // A file:// or http(s):// address of a remote game configuration; "" reads none.
  std::string remoteConfig;
  // The two addresses of the network reachability test, tried in order ("reachability": [a, b]);
  // none: the test contacts nothing and counts the network as reachable.
  std::vector<std::string> reachability;
  // The device's network state ("network": "wifi", "mobile" or "none").
  NetworkState network = NetworkState::WiFi;
  // The Java side: whether the player class has a current activity, which bridge classes are
  // missing, and what the boolean static methods answer by name (others answer false).
  bool bridgeActivity = true;
  std::set<std::string> missingBridgeClasses;
  std::map<std::string, bool> bridgeAnswers;

  // The settings in use: read from the data folder on first use; a broken file is reported
  // with its name and fault and the defaults are used.
  static MobileSettings& Current();
  // Reads a settings document; false with the fault in `error` (out keeps the defaults).
  static bool FromText(const std::string& text, MobileSettings& out, std::string& error);
  // Forgets the settings in use, so the next Current() reads the file again (tests).
  static void Reset();
  // The settings file's name in the persistent data folder.
  static constexpr const char* FILE_NAME = "mobile.json";
};

}  // namespace fp
