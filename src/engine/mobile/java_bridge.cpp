/*
 * Simulates static Java calls by logging and storing them, then answering or throwing. Both call
 * methods go through Record, which handles the planned failure and the missing classes before
 * CallStaticBool looks up its answer. Calls, planned failure and receiver share one state object,
 * which Reset replaces whole; the answers come from MobileSettings on each call.
 */
#include "engine/mobile/java_bridge.h"

#include "engine/mobile/mobile_settings.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"

namespace fp {

namespace {

struct BridgeState {
  std::vector<JavaBridge::Call> calls;
  std::optional<std::string> failNext;
  JavaBridge::Receiver receiver;
};

BridgeState& State() {
  static BridgeState s;
  return s;
}

std::string ArgText(const JavaBridge::Arg& a) {
  if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
  if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
  // Quotes set text apart from numbers and flags, so the string "2" and the int 2 read differently
  // in the log.
  if (auto* s = std::get_if<std::string>(&a)) return "\"" + *s + "\"";
  return "<" + std::get<JavaObject>(a).name + ">";
}

void Record(const std::string& cls, const std::string& method, std::vector<JavaBridge::Arg> args) {
  JavaBridge::Call call{cls, method, std::move(args)};
  // The text has to be made before the call is moved into the list.
  Log::Info("Java bridge (desktop): " + call.ToText());
  // Storing comes before both throws, so CountCalls includes calls that failed.
  State().calls.push_back(std::move(call));
  if (State().failNext) {
    // The message is copied out before reset destroys it. Clearing it before the throw limits the
    // failure to one call, and it takes precedence over a missing class.
    std::string message = *State().failNext;
    State().failNext.reset();
    throw JavaException(message);
  }
  if (!JavaBridge::FindClass(cls)) throw JavaException("java.lang.ClassNotFoundException: " + cls);
}

}  // namespace

std::string JavaBridge::Call::ToText() const {
  std::string text = className + "." + method + "(";
  for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + ArgText(args[i]);
  return text + ")";
}

std::optional<JavaObject> JavaBridge::CurrentActivity() {
  if (!MobileSettings::Current().bridgeActivity) return std::nullopt;
  return JavaObject{"currentActivity"};
}

bool JavaBridge::FindClass(const std::string& className) {
  return !className.empty() && !MobileSettings::Current().missingBridgeClasses.count(className);
}

void JavaBridge::CallStatic(const std::string& className, const std::string& method, std::vector<Arg> args) {
  Record(className, method, std::move(args));
}

bool JavaBridge::CallStaticBool(const std::string& className, const std::string& method, std::vector<Arg> args) {
  Record(className, method, std::move(args));
  const auto& answers = MobileSettings::Current().bridgeAnswers;
  // The lookup uses the method name alone, so two classes with a method of the same name share one
  // answer.
  auto it = answers.find(method);
  return it != answers.end() && it->second;
}

const std::vector<JavaBridge::Call>& JavaBridge::Calls() { return State().calls; }

int JavaBridge::CountCalls(const std::string& method) {
  int n = 0;
  for (const Call& c : State().calls) n += c.method == method;
  return n;
}

void JavaBridge::ClearCalls() { State().calls.clear(); }

void JavaBridge::FailNextCall(std::string message) { State().failNext = std::move(message); }

void JavaBridge::SetReceiver(Receiver receiver) { State().receiver = std::move(receiver); }

bool JavaBridge::SendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
  Log::Info("Java bridge (desktop): message " + method + " to " + objectName);
  // Without a receiver the result is false, though the message has been logged; otherwise the
  // receiver's own answer is returned.
  return State().receiver && State().receiver(objectName, method, text);
}

void JavaBridge::Reset() { State() = BridgeState{}; }

namespace {
// The run's reset forgets the bridge's calls, receiver and planned failure.
const bool kJavaBridgeReset = RunReset::Add("JavaBridge", [] {
  JavaBridge::Reset();
});
}  // namespace

}  // namespace fp
