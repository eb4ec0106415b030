#pragma once
// The advert plug-in of this desktop edition. It has the calls of a phone's advert plug-in (set
// the test devices, initialise, create, load, show and destroy advert objects) and answers as a
// device would, from the mobile settings: a load answers in the next frame, loaded or failed; a
// shown advert opens, then is watched to its end (a rewarded one earns its reward), closed early
// or fails to show. In the window a presenter (the game's placeholder panel) shows the advert and
// calls Finish when the player closes it; without one the advert ends in the frame after it
// opened. No advert network is contacted. Every call is written to the log and kept in Calls().
#include <string>
#include <vector>

#include "engine/runtime/std_function.h"

namespace fp {

enum class AdvertKind { Rewarded, Interstitial, Banner };

// What the plug-in reports about one advert object, each with a text.
struct AdvertCallbacks {
  std::function<void(const std::string&)> loaded;
  std::function<void(const std::string&)> failedToLoad;
  std::function<void(const std::string&)> opening;
  std::function<void(const std::string&)> failedToShow;
  std::function<void(const std::string&)> closed;
  std::function<void(const std::string&)> earnedReward;
};

class AdvertDevice {
 public:
  static void SetTestDeviceIds(std::vector<std::string> ids);
  static const std::vector<std::string>& testDeviceIds();
  // Initialises the plug-in; onDone runs at once. Counted by initializeCount().
  static void Initialize(std::function<void()> onDone);
  static int initializeCount();
  static void SetPauseOnBackground(bool pause);

  // Makes an advert object and returns its id (never 0).
  static int Create(AdvertKind kind, const std::string& unitId, AdvertCallbacks callbacks);
  static void Load(int id);
  static bool IsLoaded(int id);
  static void Show(int id);
  static void Destroy(int id);
  static bool Exists(int id);
  static std::string UnitId(int id);

  // The window's presenter: shown adverts are handed to it with the seconds they count down; it
  // answers false when it cannot show one now (no window), and the settings decide instead.
  using Presenter = std::function<bool(int id, AdvertKind kind, float seconds)>;
  static void SetPresenter(Presenter presenter);
  static bool HasPresenter();
  // Ends a presented advert: watched to the end (a rewarded advert earns its reward) or closed early.
  static void Finish(int id, bool watchedToEnd);

  // Every call so far, e.g. "Create Rewarded ca-app-pub-1/2 -> 1", "Load 1", "Show 1".
  static const std::vector<std::string>& Calls();
  static void ClearCalls();
  // Forgets every advert object, the presenter and the calls (engine reset, tests).
  static void Reset();
};

}  // namespace fp
