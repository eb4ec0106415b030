/*
 * Loads the "MapEditor" scene before each test and gives derived tests its interface through ui.
 * MapEditor::saveScene is static, so SetUp swaps in a recorder and TearDown puts the earlier
 * writer back. Tests press buttons, answer the message window and step frames, then look at saves,
 * logs, Notices or the files in the level folder.
 */
#pragma once
// The real editor scene with its interface, as content/ builds it: the windows found through the
// interface root, a recorder in place of the map file writer, the message window read and
// answered as the user would, and a log kept for the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "editor/map_descriptor.h"
#include "editor/map_editor.h"
#include "editor/ui/input_with_text.h"
#include "editor/ui/list_view.h"
#include "editor/ui/load_map_ui.h"
#include "editor/ui/map_editor_ui.h"
#include "editor/ui/message_ui.h"
#include "editor/ui/save_map_ui.h"
#include "editor/ui/system_messages_ui.h"
#include "editor/ui/window_frame.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "support/engine_fixture.h"

namespace fp::test {

class EditorSceneTest : public EngineTest {
 protected:
  struct SaveCall {
    std::string path;
    MapEditor::SaveSettings settings;
  };

  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    // Added before the scene loads, so messages logged during loading are kept too.
    logId = Log::AddSink([this](const LogEntry& e) { logs.push_back(e.message); });
    ASSERT_TRUE(SceneManager::LoadScene("MapEditor"));
    Step(2);
    ui = MapEditorUI::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->saveMapWindow, nullptr);
    ASSERT_NE(ui->loadMapWindow, nullptr);
    ASSERT_NE(MessageUI::GetInstance(), nullptr);
    savedWriter = MapEditor::saveScene;
    MapEditor::saveScene = [this](const std::string& path, const MapEditor::SaveSettings& s) {
      // Thrown before anything is recorded or written: a failed save leaves saves unchanged and
      // the target file as it was.
      if (failSave) throw std::runtime_error("disk is full");
      saves.push_back({path, s});
      // Leaves a real file; its text differs from WriteLevel's default "old", so reading it back
      // shows whether a level was overwritten.
      std::ofstream(path) << "saved";
    };
    // An ofstream does not create missing folders; without this the level writes would fail
    // silently.
    std::filesystem::create_directories(MapDescriptor::DATA_PATH());
  }
  void TearDown() override {
    MapEditor::saveScene = savedWriter;
    Log::RemoveSink(logId);
    EngineTest::TearDown();
  }

  static std::string LevelPath(const std::string& name) { return MapDescriptor::DATA_PATH() + "/" + name; }
  static void WriteLevel(const std::string& file, const std::string& content = "old") {
    std::ofstream(LevelPath(file)) << content;
  }
  // A missing file reads as an empty string, the same as an empty one.
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static MessageUI& Message() { return *MessageUI::GetInstance(); }
  static bool MessageShown() { return Message().IsVisible(); }
  static std::string MessageText() { return Message().messageLabel->text(); }
  static std::string MessageTitle() { return Message().GetFrame()->titleText->text(); }
  // Answers the message window with one of its buttons and lets a waiting routine go on.
  void Answer(Button* b) {
    // A failed assertion here returns from Answer only; the calling test goes on.
    ASSERT_TRUE(MessageShown());
    b->Press();
    Step(2);
  }
  // Texts of the system messages in child order. Items already marked for destruction can still be
  // children of the container, so they are skipped, as are items without a Text.
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    RectTransform* c = ui->systemMessages->messageContainer.get();
    for (int i = 0; i < c->childCount(); ++i)
      if (!c->GetChild(i)->gameObject()->IsPendingDestroy())
        if (Text* t = c->GetChild(i)->gameObject()->GetComponentInChildren<Text>(true)) out.push_back(t->text());
    return out;
  }
  // Matches part of a message, at any log level, among everything logged since SetUp added the
  // sink.
  bool Logged(const std::string& part) const {
    for (const std::string& m : logs)
      if (m.find(part) != std::string::npos) return true;
    return false;
  }

  MapEditorUI* ui = nullptr;
  std::vector<SaveCall> saves;
  // While true, each save throws "disk is full"; it stays so until the test clears it.
  bool failSave = false;
  std::vector<std::string> logs;
  int logId = 0;
  std::function<void(const std::string&, const MapEditor::SaveSettings&)> savedWriter;
};

}  // namespace fp::test
