#pragma once
// The Java side of the mobile edition, on the desktop. The advert adapters call static methods
// of bridge classes and the Java side answers with messages to a scene object named after the
// adapter. Here the calls are recorded (Calls()) and logged and answer as the mobile settings
// say: the player class has a current activity, every bridge class exists unless listed as
// missing, and a boolean method answers the settings' answer for its name (false otherwise).
// A test or a player's settings drive the messages through SendMessage.
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/runtime/std_function.h"

namespace fp {

// A Java object handle (the current activity).
struct JavaObject {
  std::string name;
  bool operator==(const JavaObject&) const = default;
};

// A failed Java call (a missing class or method, an exception on the Java side).
struct JavaException : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class JavaBridge {
 public:
  using Arg = std::variant<bool, int, std::string, JavaObject>;
  struct Call {
    std::string className;
    std::string method;
    std::vector<Arg> args;
    // "com.example.Bridge.loadAd(\"pos\", 2, \"user\")"
    std::string ToText() const;
  };

  // The engine player class's static field "currentActivity"; none when the settings say so.
  static std::optional<JavaObject> CurrentActivity();
  // Whether a bridge class of that name exists.
  static bool FindClass(const std::string& className);
  // Static calls; a missing class (or an injected failure) throws JavaException.
  static void CallStatic(const std::string& className, const std::string& method, std::vector<Arg> args = {});
  static bool CallStaticBool(const std::string& className, const std::string& method, std::vector<Arg> args = {});

  static const std::vector<Call>& Calls();
  // The number of recorded calls of a method name.
  static int CountCalls(const std::string& method);
  static void ClearCalls();
  // The next static call throws JavaException(message) (tests).
  static void FailNextCall(std::string message);

  // The game's side of the messages: takes (object name, method name, text) and says whether an
  // object of that name took it.
  using Receiver = std::function<bool(const std::string&, const std::string&, const std::string&)>;
  static void SetReceiver(Receiver receiver);
  // A message from the Java side; delivered at once on the calling (main) thread.
  static bool SendMessage(const std::string& objectName, const std::string& method, const std::string& text = {});

  static void Reset();
};

}  // namespace fp
