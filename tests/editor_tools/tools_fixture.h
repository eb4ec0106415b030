#pragma once
// The editor test scene with the tool manager on its own object, started, so the neutral tool is
// current; counts the tool-change events.
#include "editor/controller/editor_fixture.h"
#include "editor/me_tools.h"

namespace fp::test {

class ToolsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    GameObject* go = GameObject::Create("Tools");
    tools = go->AddComponent<MeTools>();
    tools->onToolChanged.AddListener([this] { ++toolChanges; });
    Step(1);
  }
  Ref<MeTools> tools;
  int toolChanges = 0;
};

}  // namespace fp::test
