// The body helpers: the footstep player's clip list by ground and stance, its source and clip
// rotation (never back to the one before), pitch and output group; the look-at and hand weights
// the IK pass hands the animator; ForceIk pinning a model only when it has a look target.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "actors/actor_ik.h"
#include "actors/force_ik.h"
#include "actors/change_skinned_bone_heirarchy.h"
#include "engine/render/renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "actors/footstep_audio.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_mixer.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

// Play is static and takes no player, so a test first makes one with Player, then calls through
// the class and reads the outcome from that player's fields and sources.
class Footsteps : public EngineTest {
 protected:
  FootstepAudio* Player(int sources) {
    GameObject* root = GameObject::Create("Footsteps");
    for (int i = 0; i < sources; ++i) {
      GameObject* s = GameObject::Create("Source");
      s->transform()->SetParent(root->transform(), false);
      // The volume starts at 0.3 so that a later reading of 1 shows the player set it; a source
      // already at 1 could not show that.
      s->AddComponent<AudioSource>()->volume = 0.3f;
    }
    // The player is added after its sources, so they already hang under the root when it collects
    // them.
    return root->AddComponent<FootstepAudio>();
  }
  static std::vector<std::shared_ptr<AudioClip>> Clips(const char* name, int n) {
    std::vector<std::shared_ptr<AudioClip>> out;
    for (int i = 0; i < n; ++i) out.push_back(AudioClip::Tone(std::string(name) + "-" + std::to_string(i), 200.0f, 0.05f));
    return out;
  }
};

// Two of the three lists are empty in each case, so the return value alone tells which list Play
// turned to. Indoor and prone gives true with only outdoor clips and false with only indoor ones;
// a standing step in water does not fall back to the outdoor list.
TEST_F(Footsteps, TheClipListFollowsTheGroundAndAProneSoldierIndoorsSoundsOutdoors) {
  struct Case {
    FootstepAudio::FootstepType type;
    bool prone;
    const char* list;  // the only list that holds clips
    bool plays;
  };
  const Case cases[] = {
      {FootstepAudio::FootstepType::Terrain, false, "outdoor", true},
      {FootstepAudio::FootstepType::Terrain, true, "outdoor", true},
      {FootstepAudio::FootstepType::Indoor, false, "indoor", true},
      {FootstepAudio::FootstepType::Indoor, true, "outdoor", true},
      {FootstepAudio::FootstepType::Indoor, true, "indoor", false},
      {FootstepAudio::FootstepType::Water, true, "water", true},
      {FootstepAudio::FootstepType::Water, false, "outdoor", false},
  };
  FootstepAudio* f = Player(1);
  for (const Case& c : cases) {
    // All three lists are written on each pass, because one player serves every case and clips
    // left from the case before could make a refusal succeed.
    f->outdoorClips = std::string(c.list) == "outdoor" ? Clips("o", 2) : decltype(f->outdoorClips){};
    f->indoorClips = std::string(c.list) == "indoor" ? Clips("i", 2) : decltype(f->indoorClips){};
    f->waterClips = std::string(c.list) == "water" ? Clips("w", 2) : decltype(f->waterClips){};
    EXPECT_EQ(FootstepAudio::Play(Vector3(1, 2, 3), c.type, c.prone, true), c.plays)
        << static_cast<int>(c.type) << " prone " << c.prone << " " << c.list;
  }
}

TEST_F(Footsteps, TheSourceMovesToTheStepWithPitchAndGroupBySightAndStance) {
  FootstepAudio* f = Player(1);
  EXPECT_FLOAT_EQ(f->sources[0]->volume, 1.0f);  // every source at full volume
  f->outdoorClips = Clips("o", 1);
  f->indoorClips = Clips("i", 1);
  auto mixer = AudioMixer::Create("Steps");
  f->sightOutputGroup = mixer->AddGroup("Seen");
  f->noSightOutputGroup = mixer->AddGroup("Unseen");
  AudioSource* s = f->sources[0].get();

  // A prone, unseen step gives exactly 0.5, while the standing, seen steps below vary within a
  // range. Prone indoors draws on the outdoor list, so that list has to be filled before this
  // call.
  ASSERT_TRUE(FootstepAudio::Play(Vector3(4, 0, 5), FootstepAudio::FootstepType::Indoor, true, false));
  EXPECT_EQ(s->transform()->position(), Vector3(4, 0, 5));
  EXPECT_FLOAT_EQ(s->pitch, 0.5f);
  EXPECT_EQ(s->outputAudioMixerGroup, f->noSightOutputGroup);
  EXPECT_TRUE(s->isPlaying());
  // Fifty steps sample the pitch range. With one source and one clip both indices must stay 0 and
  // not run past the end.
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(FootstepAudio::Play(Vector3(), FootstepAudio::FootstepType::Terrain, false, true));
    EXPECT_GE(s->pitch, 0.9f);
    EXPECT_LE(s->pitch, 1.05f);
    EXPECT_EQ(s->outputAudioMixerGroup, f->sightOutputGroup);
    EXPECT_EQ(f->sourceIndex, 0);  // a single source is always the one
    EXPECT_EQ(f->lastOutdoorIndex, 0);
  }
}

TEST_F(Footsteps, SourcesAndClipsAdvanceByZeroToCountLessTwo) {
  // The fixed seed makes the 300 draws repeat on each run, so the check that 0, 1 and 2 all turn
  // up cannot fail by luck.
  Random::InitState(11);
  FootstepAudio* f = Player(4);
  f->outdoorClips = Clips("o", 4);
  std::set<int> sourceSteps, clipSteps;
  for (int i = 0; i < 300; ++i) {
    // Both indices are read before Play because it overwrites them.
    const int source = f->sourceIndex, clip = f->lastOutdoorIndex;
    ASSERT_TRUE(FootstepAudio::Play(Vector3(), FootstepAudio::FootstepType::Terrain, false, true));
    // The step is measured forwards around a ring of four; the added 4 keeps a wrap from going
    // negative. From index 3 to index 1 it is (1 - 3 + 4) % 4 = 2, and from 2 back to 1 it would
    // be 3.
    sourceSteps.insert((f->sourceIndex - source + 4) % 4);
    clipSteps.insert((f->lastOutdoorIndex - clip + 4) % 4);
  }
  // Steps of 0, 1 and 2 all occur; 3 (back to the one before) never does.
  EXPECT_EQ(sourceSteps, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(clipSteps, (std::set<int>{0, 1, 2}));
  int last = 0;
  // An empty list gives null; no entry may be looked up in it.
  EXPECT_EQ(FootstepAudio::GetRandomClip({}, last), nullptr);
}

TEST_F(Footsteps, NoPlayerOrNoSourceIsRefusedWithoutACrash) {
  EXPECT_FALSE(FootstepAudio::Play(Vector3(), FootstepAudio::FootstepType::Terrain, false, true));
  FootstepAudio* f = Player(0);
  // Clips are present, so the refusal below can come only from the lack of a source.
  f->outdoorClips = Clips("o", 2);
  EXPECT_FALSE(FootstepAudio::Play(Vector3(), FootstepAudio::FootstepType::Terrain, false, true));
}

// Clip files are read from the content folder when the player is created; a file that is missing,
// is no WAV or lies outside the content folder is reported by name and left out, the rest loads.
TEST_F(Footsteps, ClipFilesLoadFromTheContentFolderAndBadOnesAreReportedAndLeftOut) {
  // The data path is shared by the whole application, so the built-in one is kept here, both to
  // copy a real clip from and to put back later.
  const std::string builtIn = Application::dataPath();
  TempDir content;
  std::filesystem::create_directories(content / "steps");
  std::filesystem::copy_file(builtIn + "/audio/footsteps/outdoor_1.wav", content / "steps/good.wav");
  std::ofstream(content / "steps/text.wav") << "not a sound";
  Application::SetDataPath(content.path());
  GameObject* root = GameObject::Create("Footsteps");
  // The root stays inactive while it is set up. Loading happens on activation, so the file lists
  // must be filled before SetActive(true).
  root->SetActive(false);
  GameObject::Create("Source")->transform()->SetParent(root->transform(), false);
  root->transform()->GetChild(0)->gameObject()->AddComponent<AudioSource>();
  FootstepAudio* f = root->AddComponent<FootstepAudio>();
  // Five entries give one clip and four errors. The last two both lead to a file named good.wav,
  // one by climbing out of the folder and one by the folder's full path, and both are refused.
  f->outdoorClipFiles = {"steps/good.wav", "steps/missing.wav", "steps/text.wav", "../steps/good.wav",
                         content / "steps/good.wav"};
  f->waterClipFiles = {"steps/good.wav"};
  LogCapture log;
  root->SetActive(true);
  // The path is put back as soon as loading is done, ahead of the checks: a failing ASSERT leaves
  // the test early and would leave later tests with the temporary folder.
  Application::SetDataPath(builtIn);
  EXPECT_EQ(f->outdoorClips.size(), 1u);
  EXPECT_EQ(f->waterClips.size(), 1u);
  EXPECT_TRUE(f->indoorClips.empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
  for (const char* name : {"missing.wav", "text.wav", "'../steps/good.wav'"}) EXPECT_TRUE(log.Contains(LogLevel::Error, name)) << name;
  ASSERT_FALSE(f->outdoorClips.empty());
  EXPECT_GT(f->outdoorClips[0]->length(), 0.1f);
  EXPECT_TRUE(FootstepAudio::Play(Vector3(), FootstepAudio::FootstepType::Terrain, false, true));
}

// The animator and the IK component share one object, with the animator added first, so that
// ActorIk can find it without being told.
class BodyIk : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    model = GameObject::Create("Model");
    animator = model->AddComponent<Animator>();
    ik = model->AddComponent<ActorIk>();
  }
  GameObject* model = nullptr;
  Animator* animator = nullptr;
  ActorIk* ik = nullptr;
};

TEST_F(BodyIk, TheLookAtAndHandWeightsGoToTheAnimator) {
  EXPECT_EQ(ik->animator.get(), animator);  // found on its own object
  Transform* left = GameObject::Create("L")->transform();
  left->SetPosition(Vector3(1, 1, 0));
  ik->handTargetL = left;
  ik->aimPoint = Vector3(0, 1, 50);
  ik->weight = 0.75f;
  struct Case {
    bool turnBody, leftOn, rightOn;
    float body, leftWeight;
  };
  // The left target stays set in both passes, so its weight follows the switch alone: 1 when
  // enabled, 0 when not. The second pass also shows that a weight of 1 from the first is cleared
  // and does not linger.
  for (const Case& c : {Case{true, true, false, 0.75f, 1.0f}, Case{false, false, true, 0.0f, 0.0f}}) {
    ik->turnBody = c.turnBody;
    ik->SetHandIkEnabled(c.leftOn, c.rightOn);
    // The callback is called by hand, so the weights can be read at once without stepping the
    // engine.
    ik->OnAnimatorIK(0);
    EXPECT_EQ(animator->lookAtPosition(), Vector3(0, 1, 50));
    EXPECT_FLOAT_EQ(animator->lookAtWeight(), 0.75f);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), c.leftWeight);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), c.leftWeight);
    // The right hand is asked for without a target: the pass goes on, weight 0.
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
  }
  // The last pass had the left hand switched off, yet its goal position is still that of the
  // target; only the weight takes the hand out.
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(1, 1, 0));
}

TEST_F(BodyIk, ForceIkPinsTheHandsAndLooksOnlyWithALookTarget) {
  auto* force = model->AddComponent<ForceIk>();
  // Only the right target is set, so the right hand must come on and the left must go off.
  force->ikTargetR = GameObject::Create("R")->transform();
  ik->aimPoint = Vector3(7, 7, 7);
  // The aim and weight get values that ForceIk would not write itself, so an overwrite would show
  // in the checks after the first steps.
  ik->weight = 0.2f;
  Step(2);
  EXPECT_EQ(ik->handTargetR.get(), force->ikTargetR.get());
  EXPECT_FALSE(ik->leftHandIk);
  EXPECT_TRUE(ik->rightHandIk);
  // No look target: the aim stays the actor's.
  EXPECT_EQ(ik->aimPoint, Vector3(7, 7, 7));
  EXPECT_FLOAT_EQ(ik->weight, 0.2f);
  EXPECT_TRUE(ik->turnBody);
  Transform* look = GameObject::Create("Look")->transform();
  look->SetPosition(Vector3(0, 2, 9));
  force->lookTarget = look;
  // The look target is given after the component has already run, and one step is enough for it to
  // take effect, so it is read while running and not just at the start.
  Step(1);
  EXPECT_EQ(ik->aimPoint, Vector3(0, 2, 9));
  EXPECT_FLOAT_EQ(ik->weight, 1.0f);
  EXPECT_FALSE(ik->turnBody);
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

class Rebind : public EngineTest {
 protected:
  Transform* Node(const char* name, Transform* parent) {
    Transform* t = GameObject::Create(name)->transform();
    if (parent) t->SetParent(parent, false);
    return t;
  }
};

TEST_F(Rebind, BonesAreMatchedByNameUnderTheParentOrTheRendererIsLeftAlone) {
  // The new skeleton: Root/Hips/Spine/Head beside the skinned mesh's own object.
  Transform* parent = Node("Model", nullptr);
  Transform* hips = Node("Hips", Node("Root", parent));
  Transform* spine = Node("Spine", hips);
  Transform* head = Node("Head", spine);
  // The old bones hang under a separate root, so a search below "Model" cannot find them by
  // mistake and report a match that changes nothing.
  Transform* oldSkeleton = Node("Old", nullptr);
  std::vector<Ref<Transform>> old = {Node("Hips", oldSkeleton), Node("Spine", oldSkeleton), Node("Head", oldSkeleton)};
  // FindDeepChild takes a path with slashes as well as a bare name at any depth, and gives null
  // when nothing matches.
  EXPECT_EQ(ChangeSkinnedBoneHeirarchy::FindDeepChild(parent, "Root/Hips"), hips);
  EXPECT_EQ(ChangeSkinnedBoneHeirarchy::FindDeepChild(parent, "Head"), head);
  EXPECT_EQ(ChangeSkinnedBoneHeirarchy::FindDeepChild(parent, "Tail"), nullptr);

  for (bool missing : {true, false}) {
    // The unmatched bone sits in the middle: Hips is matched before it and Head would come after
    // it, so the log shows both that the search began and that it stopped.
    if (missing) old[1] = Node("Tail", oldSkeleton);
    else old[1] = Node("Spine", oldSkeleton);
    GameObject* mesh = GameObject::Create("Mesh");
    // The mesh is inactive until its bones are set, because the rebinding runs on activation and
    // reads them then.
    mesh->SetActive(false);
    mesh->transform()->SetParent(parent, false);
    auto* skinned = mesh->AddComponent<SkinnedMeshRenderer>();
    skinned->bones = old;
    mesh->AddComponent<ChangeSkinnedBoneHeirarchy>();
    LogCapture log;
    mesh->SetActive(true);
    EXPECT_TRUE(log.Contains("Matching Hips"));
    EXPECT_EQ(log.Contains(LogLevel::Error, "Could not match bone Tail"), missing);
    EXPECT_EQ(log.Contains("Matching Head"), !missing);  // the search stops at the first miss
    EXPECT_EQ(log.Contains("Bone references updated!"), !missing);
    if (missing) {
      // Hips had been matched by the time Tail failed, yet bones[0] must still be the old one: the
      // new list is taken as a whole or not at all.
      EXPECT_EQ(skinned->bones, old);
    } else {
      EXPECT_EQ(skinned->bones[0].get(), hips);
      EXPECT_EQ(skinned->bones[1].get(), spine);
      EXPECT_EQ(skinned->bones[2].get(), head);
    }
  }
}

}  // namespace
}  // namespace fp::test
