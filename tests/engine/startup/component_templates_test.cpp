// Every engine component type, registered by the engine's start-up, through the template path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/startup/engine_startup.h"
#include "support/engine_fixture.h"
#include "support/engine_template_round_trip.h"

namespace fp::test {
namespace {

class EngineComponentTemplatesTest : public EngineTest {};

TEST_F(EngineComponentTemplatesTest, EveryRegisteredTypeLoadsCopiesAndWritesBack) {
  StartEngineLibraries();
  std::vector<std::string> checked = CheckEveryRegisteredTemplateRoundTrip();
  // The start-up lists each kind of engine component (a few of each library named here).
  for (const char* name : {"Transform", "Rigidbody", "BoxCollider", "WheelCollider", "CharacterController", "HingeJoint",
                           "Camera", "Light", "MeshFilter", "MeshRenderer", "SkinnedMeshRenderer", "AudioSource",
                           "Animator", "Seeker", "RectTransform", "Canvas", "Button", "Toggle", "Slider", "Dropdown"})
    EXPECT_NE(std::find(checked.begin(), checked.end(), name), checked.end()) << name << " is not registered";
}

}  // namespace
}  // namespace fp::test
