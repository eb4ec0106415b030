// The test session: "reloadable.json", the loopback-only debug server of content-mod tests, the
// console's hand-off from the engine, bundle ids asked of the mod manager, and debug lines.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/runtime/log.h"
#include "scripting/ingame_debug_gizmos.h"
#include "scripting_fixture.h"

namespace fp::test {
namespace {

class TestSession : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    gm = GameObject::Create("GM")->AddComponent<GameManager>();
    VornscriptManager::debugServerPort = 0;
  }
  void TearDown() override {
    VornscriptManager::debugServerPort = ScriptDebugServer::DEFAULT_PORT;
    ScriptingTest::TearDown();
  }
  std::string Staging() {
    std::string dir = dataDir() + "/Mods";
    std::filesystem::create_directories(dir);
    return dir;
  }
  static void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
  }
  GameManager* gm = nullptr;
};

// One line read from a loopback connection to the port.
std::string ReadGreeting(int port) {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string text;
  if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
    char buffer[512];
    ssize_t n;
    while ((n = ::recv(s, buffer, sizeof buffer, 0)) > 0) text.append(buffer, static_cast<size_t>(n));
  }
  ::close(s);
  return text;
}

TEST_F(TestSession, ReloadableJsonRegistersExistingTxtFilesByName) {
  const std::string staging = Staging();
  Write(dataDir() + "/a/Patrol.txt", "-- a");
  Write(dataDir() + "/b/Patrol.txt", "-- b");
  Write(dataDir() + "/a/Upper.TXT", "-- upper");
  Write(staging + "/reloadable.json", R"({"other": 1, "textAssets": [")" + dataDir() + R"(/a/Patrol.txt", ")" + dataDir() +
                                          R"(/a/Upper.TXT", ")" + dataDir() + R"(/a/Missing.txt", ")" + dataDir() +
                                          R"(/b/Patrol.txt"]})");
  gm->testContentModMode = true;
  Engine();
  LogCapture log;
  VornscriptManager::OnStartTestSession("ignored");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Parse reloadable.json file at " + staging + "/reloadable.json"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Loading reloadable.json file"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "text assets: 4"));
  EXPECT_EQ(Engine().textAssetPaths(), (std::map<std::string, std::string>{{"Patrol", dataDir() + "/b/Patrol.txt"}}));
  EXPECT_TRUE(ScriptEngine::IsDebugServerRunning());
  EXPECT_TRUE(ConsoleHas("Vornscript Debug Server listening to port " + std::to_string(ScriptEngine::debugServer()->port())));
}

TEST_F(TestSession, AMissingOrBrokenFileRegistersNothingAndStartsNoServer) {
  Engine();
  LogCapture log;
  VornscriptManager::OnStartTestSession();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No test session description file found."));
  Write(Staging() + "/reloadable.json", "{ not json");
  VornscriptManager::OnStartTestSession();
  EXPECT_TRUE(Engine().textAssetPaths().empty());
  EXPECT_FALSE(ConsoleHas("listening to port"));
}

TEST_F(TestSession, DebugServerListensOnLoopbackOnlyAndOnlyInTestMode) {
  ScriptEngine& e = Engine();
  e.StartDebugServer(0);  // not testing a content mod
  EXPECT_TRUE(ConsoleHas("Unable to start Vornscript Debug Server: the debug server runs only while a content mod is being tested"));
  gm->testContentModMode = true;
  AddTextAsset("Served", "x = 1");
  e.IncludeTextAsset(*ScriptedBehaviour::FindTextAsset("Served"), true);
  e.StartDebugServer(0);
  e.StartDebugServer(0);  // one server; attached again and the line logged each time
  ScriptDebugServer* server = ScriptEngine::debugServer();
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->boundAddress(), "127.0.0.1");
  EXPECT_EQ(server->attachedNames(), (std::vector<std::string>{"ScriptManager"}));
  int lines = 0;
  for (const std::string& l : console->lines()) lines += l.find("Vornscript Debug Server listening to port") != std::string::npos;
  EXPECT_EQ(lines, 2);
  std::string greeting = ReadGreeting(server->port());
  EXPECT_NE(greeting.find("ScriptManager:"), std::string::npos);
  EXPECT_NE(greeting.find(" Served"), std::string::npos);
  // The engine going detaches its scripts; the server stays for the next engine.
  engine.reset();
  EXPECT_TRUE(ScriptEngine::IsDebugServerRunning());
  EXPECT_TRUE(server->attachedNames().empty());
}

TEST_F(TestSession, ConsoleGetsTheReplAndBundleIdsComeFromTheModManager) {
  EXPECT_EQ(console->Prompt(), "> ");
  Engine();
  EXPECT_TRUE(ConsoleHas("Ready"));
  EXPECT_EQ(console->Prompt(), ">  ");  // the loop's classic prompt and a blank
  ASSERT_NE(console->repl(), nullptr);
  EXPECT_EQ(console->repl()->Feed("return 1 + 2").output, "3");
  ModManager::bundleTextAssets.push_back({"Shared", "answer = 41", 3});
  TextAsset fromBundle{"Shared", "answer = 41", std::nullopt};
  EXPECT_EQ(ScriptEngine::CacheId(fromBundle), "Shared#3");
  IncludeTextAssetResult r = Engine().IncludeTextAsset(fromBundle, true);
  EXPECT_TRUE(r.success);
  EXPECT_TRUE(r.environment == Engine().GetOrCreateEnvironment(3));
  EXPECT_TRUE(Engine().lua().GetGlobal("answer").IsNil());
  TextAsset builtin{"BuiltinOnly", "", std::nullopt};
  EXPECT_EQ(ScriptEngine::CacheId(builtin), "BuiltinOnly");
}

// No game manager here: its start-up would take the test's scene away from the frame loop.
using DebugLines = ScriptingTest;

TEST_F(DebugLines, OnlyWhileEnabledAndForTheirDuration) {
  GameObject* holder = GameObject::Create("Gizmos");
  auto* gizmos = holder->AddComponent<IngameDebugGizmos>();
  gizmos->SetEnabled(false);
  EXPECT_EQ(IngameDebugGizmos::DrawLine(Vector3(), Vector3(1, 0, 0), Color::red(), 2.0f), nullptr);
  EXPECT_TRUE(gizmos->gizmos().empty());
  gizmos->SetEnabled(true);
  IngameDebugGizmos::DrawLine(Vector3(), Vector3(1, 0, 0), Color::red(), 2.0f);
  IngameDebugGizmos::Gizmo* ray = IngameDebugGizmos::DrawRay(Vector3(4, 5, 6), Vector3(), Color::green(), 0.0f);
  ASSERT_NE(ray, nullptr);
  EXPECT_EQ(ray->WorldTo(), Vector3(4, 5, 6));  // a degenerate line of one point
  IngameDebugGizmos::Gizmo* framed = IngameDebugGizmos::DrawLine(Vector3(0, 0, 0), Vector3(0, 0, 1), Color::blue(), 2.0f);
  framed->localToWorldMatrix = Matrix4x4::Translate(Vector3(10, 0, 0));
  EXPECT_EQ(framed->WorldTo(), Vector3(10, 0, 1));
  Step(1, 0.5f);  // the zero-length-duration ray goes at the first expiry pass
  ASSERT_EQ(gizmos->gizmos().size(), 2u);
  ASSERT_EQ(gizmos->lineRenderers().size(), 2u);  // one shown per kept line, on layer 0
  EXPECT_EQ(gizmos->lineRenderers()[0]->gameObject()->layer(), 0);
  EXPECT_EQ(gizmos->lineRenderers()[1]->positions(), (std::vector<Vector3>{Vector3(10, 0, 0), Vector3(10, 0, 1)}));
  Step(2, 0.5f);
  EXPECT_EQ(gizmos->gizmos().size(), 2u);
  Step(2, 0.5f);  // 2 s of game time after drawing
  EXPECT_TRUE(gizmos->gizmos().empty());
  EXPECT_FALSE(gizmos->lineRenderers()[0]->gameObject()->activeSelf());
  // From a script: value arguments are checked in order before anything is drawn.
  LuaValue r = Engine().lua().Run("return select(2, pcall(function() Debug.DrawLine(nil, nil, nil) end))", "d").at(0);
  EXPECT_NE(r.ToString().find("argument 'from' is nil"), std::string::npos);
  r = Engine().lua().Run("return select(2, pcall(function() Debug.DrawRay(Vector3(), nil, nil, 1) end))", "d").at(0);
  EXPECT_NE(r.ToString().find("argument 'direction' is nil"), std::string::npos);
  r = Engine().lua().Run("return select(2, pcall(function() Debug.DrawRay(Vector3(), Vector3(), nil, 1) end))", "d").at(0);
  EXPECT_NE(r.ToString().find("argument 'color' is nil"), std::string::npos);
  EXPECT_TRUE(gizmos->gizmos().empty());
}

}  // namespace
}  // namespace fp::test
