#pragma once
// The fixed table of the advert adapters: one row per adapter class name, saying which network
// bridge it binds, which bridge methods it calls and which Java messages it accepts. Adapters are
// made only from these rows (never from a class named in a configuration text), and a message
// that is not in its adapter's list is ignored.
#include <string_view>
#include <vector>

#include "ads/ad_types.h"

namespace fp {

// The networks; those without a bridge make no Java call.
enum class AdNetwork { CSJ, GDT, KS, LG, MetaAd, ADUnion, FB, GAD, IronSource };

// The arguments of a bridge load call after the position id.
enum class LoadArgs { None, Pos, Pos2, Pos2User, PosUser };

// How a show answers.
enum class ShowKind {
  Result,           // the bridge's boolean
  ResultLogged,     // the bridge's boolean, also logged
  BaseFirstResult,  // clears the completion flag, then the bridge's boolean
  BaseFirstTrue,    // clears the completion flag, calls the bridge, answers true
  Guarded,          // loads instead when nothing is cached (false), else shows (true)
};

// What a Java message does.
enum class MessageEffect {
  Show,              // raises OnADShow
  Close,             // raises OnADClose, then hands a completed advert to the dispatcher as a reward request
  CloseNoRequest,    // raises OnADClose only
  Complete,          // raises OnADComplete and sets the completion flag
  CompleteNoFlag,    // raises OnADComplete only
  LoadFailed,        // raises OnADLoadFail when load failures are reported
  LoadFailedAlways,  // raises OnADLoadFail
  Skipped,           // raises OnADSkiped
  LoadOk,            // raises OnADLoadOk
  SetLoaded,         // marks an advert loaded
  SetLoadedLoadOk,   // marks an advert loaded and raises OnADLoadOk
  Clicked,           // raises OnADClicked
  Log,               // writes to the log when debugging
  LogErrorDebug,     // logs the text as an error when debugging
  LogError,          // logs the text as an error
  LogInitFailed,     // logs "-/---初始化失败--" + the text as an error
  Nothing,
};

// The message's own text stands in the event (see MessageRule::eventText).
inline constexpr const char* MESSAGE_TEXT = "\x01";

struct MessageRule {
  const char* message;
  MessageEffect effect;
  const char* eventText = "";  // MESSAGE_TEXT: the text that came with the message
  bool logTextWhenDebugging = false;
  bool appendMessageText = false;  // the event text is eventText followed by the message's text
};

struct AdapterRecord {
  const char* className;
  EADSDKType type;
  EADStyle style;
  AdNetwork network;
  const char* bindThird = nullptr;  // the third "bind" argument, when the network takes one
  const char* loadMethod = nullptr;
  LoadArgs loadArgs = LoadArgs::None;
  const char* showMethod = nullptr;
  ShowKind show = ShowKind::Result;
  const char* cacheMethod = nullptr;
  const char* closeMethod = nullptr;
  // A failing bridge load or show passes to the caller instead of being logged.
  bool failuresPass = false;
  std::vector<MessageRule> messages;
};

// The bridge class of a network ("" for those without one).
const char* BridgeClassOf(AdNetwork network);
// The row of an adapter class name or of a type code; null when there is none.
const AdapterRecord* FindAdapterRecord(std::string_view className);
const AdapterRecord* FindAdapterRecord(EADSDKType type);
const std::vector<AdapterRecord>& AdapterRecords();

}  // namespace fp
