// The weapon photo tool: its framing, the flat material, the hidden parts and the picture it
// writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/object/game_object.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "support/engine_fixture.h"
#include "weapons/weapon_photo_shoot.h"

namespace fp::test {
namespace {

using WeaponPhotoShootTest = EngineTest;

// The size is the half-extent times a factor, plus a margin of 0.1. The factor is 1 at a
// multiplier of 1 and 2 at 0.8 (0.6 * 2 + 0.1 = 1.3), so a smaller multiplier shows the weapon
// smaller. An empty extent still leaves the margin, never a size of zero.
TEST_F(WeaponPhotoShootTest, OrthographicSizeFollowsTheMultiplier) {
  EXPECT_FLOAT_EQ(WeaponPhotoShoot::OrthographicSize(0.6f, 1.0f), 0.7f);
  EXPECT_FLOAT_EQ(WeaponPhotoShoot::OrthographicSize(0.6f, 0.8f), 1.3f);
  EXPECT_FLOAT_EQ(WeaponPhotoShoot::OrthographicSize(0.0f, 0.5f), 0.1f);
}

TEST_F(WeaponPhotoShootTest, FramesTheVisiblePartsAtTheOriginAndWritesThePicture) {
  struct Case {
    bool large;
    int width;
    float secondSize;
  };
  // Both picture formats run through the same scene and share the height of 608. They write to the
  // same path, so the second pass also replaces the first pass's file.
  for (const Case& c : {Case{false, 840, 4.25f}, Case{true, 1760, 2.5f}}) {
    SCOPED_TRACE(c.large ? "large" : "small");
    GameObject* gun = GameObject::Create("Gun");
    // The gun starts away from the origin so that the later position check proves the tool moved
    // it.
    gun->transform()->SetPosition({5, 2, 7});
    GameObject* body = CreatePrimitive(PrimitiveType::Cube, "Body");
    body->transform()->SetParent(gun->transform(), false);
    body->transform()->SetLocalScale({0.2f, 0.4f, 3.0f});
    // A disabled renderer 20 m away would stretch the frame if it were counted, and it must also
    // keep its own material.
    GameObject* hidden = CreatePrimitive(PrimitiveType::Cube, "Hidden");
    hidden->transform()->SetParent(gun->transform(), false);
    hidden->transform()->SetLocalPosition({0, 0, 20});
    hidden->GetComponent<Renderer>()->SetEnabled(false);
    // The arms are enabled and 9 m off, so both checks matter: their renderer gets switched off,
    // and they do not widen the frame.
    GameObject* arms = CreatePrimitive(PrimitiveType::Cube, "Arms");
    arms->transform()->SetParent(gun->transform(), false);
    arms->transform()->SetLocalPosition({0, 0, -9});

    GameObject* tool = GameObject::Create("Photo");
    // The object stays inactive while its fields are filled in, so that nothing in the component
    // runs before the target, cameras and output path are set.
    tool->SetActive(false);
    Camera* first = tool->AddComponent<Camera>();
    Camera* second = GameObject::Create("Pass 2")->AddComponent<Camera>();
    second->orthographic = true;
    second->orthographicSize = 5.0f;
    auto* shoot = tool->AddComponent<WeaponPhotoShoot>();
    shoot->fallbackTarget = gun->transform();
    shoot->pass2Camera = second;
    shoot->large = c.large;
    shoot->sizeMultiplier = 0.8f;
    shoot->material = Material::Unlit(Color(0.5f, 0.5f, 0.5f, 1));
    shoot->outputFile = dataDir() + "/weapon_render.png";
    LogCapture log;
    // The log capture has to exist before this point, because activating the tool and stepping one
    // frame does the whole job.
    tool->SetActive(true);
    Step(1);

    EXPECT_EQ(gun->transform()->position(), Vector3());
    EXPECT_FALSE(arms->GetComponent<Renderer>()->enabled());
    EXPECT_EQ(body->GetComponent<Renderer>()->sharedMaterial(), shoot->material);
    EXPECT_NE(hidden->GetComponent<Renderer>()->sharedMaterial(), shoot->material);
    // Only the body (3 m long along z) and the origin are framed.
    EXPECT_NEAR(shoot->framedBounds.extents.z, 1.5f, 1e-4f);
    // The multiplier of 0.8 doubles the half-extent, which gives 3.1 with the margin.
    EXPECT_NEAR(first->orthographicSize, 2 * 1.5f + 0.1f, 1e-4f);
    EXPECT_EQ(first->transform()->position(), Vector3(-10, shoot->framedBounds.center.y, shoot->framedBounds.center.z));
    EXPECT_TRUE(first->orthographic);
    // Both cameras are left disabled once the pictures are taken.
    EXPECT_FALSE(first->enabled());
    EXPECT_FALSE(second->enabled());
    EXPECT_FLOAT_EQ(second->orthographicSize, c.secondSize);
    ASSERT_TRUE(shoot->firstPicture);
    EXPECT_EQ(shoot->firstPicture->width(), 2048);
    EXPECT_EQ(shoot->firstPicture->depth(), 16);
    // The second picture sets the size of the written file, as the decoded image below has the
    // same width and height.
    EXPECT_EQ(shoot->secondPicture->width(), c.width);
    EXPECT_EQ(shoot->secondPicture->height(), 608);

    // The file is read back and decoded, so the test covers the PNG itself and not just the log.
    // The 1 x 1 texture takes its real size from the image.
    std::ifstream in(shoot->outputFile, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texture2D image(1, 1);
    ASSERT_TRUE(image.LoadImage(png));
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), 608);
    EXPECT_TRUE(log.Contains("Writing stream"));
    EXPECT_TRUE(log.Contains("Done!"));
    // The next pass builds objects with the same names, so these go at once and not at the end of
    // a frame. Body, hidden part and arms go with the gun, but the second camera is on an object
    // of its own.
    Object::DestroyImmediate(gun);
    Object::DestroyImmediate(tool);
    Object::DestroyImmediate(second->gameObject());
  }
}

TEST_F(WeaponPhotoShootTest, NoTargetWritesNothing) {
  // This object is active from the start, so the path must be set before the step, in which the
  // tool does its work.
  auto* shoot = GameObject::Create("Photo")->AddComponent<WeaponPhotoShoot>();
  shoot->outputFile = dataDir() + "/weapon_render.png";
  LogCapture log;
  Step(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No weapon target"));
  EXPECT_FALSE(log.Contains("Done!"));
  EXPECT_FALSE(std::filesystem::exists(shoot->outputFile));
}

// The folder does not exist, so opening the file fails after "Writing stream" is logged. The error
// must end the run there, since "Done!" stands for a written picture.
TEST_F(WeaponPhotoShootTest, UnwritableOutputStopsBeforeDone) {
  GameObject* gun = CreatePrimitive(PrimitiveType::Cube, "Gun");
  auto* shoot = GameObject::Create("Photo")->AddComponent<WeaponPhotoShoot>();
  shoot->fallbackTarget = gun->transform();
  shoot->outputFile = dataDir() + "/no-such-folder/weapon_render.png";
  LogCapture log;
  Step(1);
  EXPECT_TRUE(log.Contains("Writing stream"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not write"));
  EXPECT_FALSE(log.Contains("Done!"));
}

}  // namespace
}  // namespace fp::test
