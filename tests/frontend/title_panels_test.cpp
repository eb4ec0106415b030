// The title screen's panel manager (one panel per kind, the rising notice, the question box) and
// the menus' music players (the playlist's wrap, the switch to the unlocked music).
#include <gtest/gtest.h>

#include <any>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "frontend/menus/menu_music.h"
#include "frontend/menus/sound_mgr.h"
#include "frontend/menus/back_ground_music.h"
#include "frontend/menus/music_switch.h"
#include "frontend/menus/roadmap_map_text.h"
#include "frontend/menus/dialog.h"
#include "frontend/menus/ui_manager.h"
#include "core/game_manager.h"
#include "frontend/dialog/sprite_actor_database.h"
#include "frontend/menus/game_preview.h"
#include "frontend/menus/runtime_portrait_generator.h"
#include "menu_fixture.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

// A panel that counts its openings.
class CountingPanel : public UIBase {
 public:
  void InitArgs(const std::vector<std::any>& args) override {
    ++opened;
    lastArgs = args.size();
    UIBase::InitArgs(args);
  }
  int opened = 0;
  size_t lastArgs = 0;
};

GameObject* Template(const std::string& name) {
  GameObject* t = GameObject::CreateWith<RectTransform>(name, SceneManager::TemplateStore());
  TemplateLibrary::Add(t);
  return t;
}

GameObject* UiChild(GameObject* parent, const std::string& name) {
  GameObject* c = GameObject::CreateWith<RectTransform>(name, parent->scene());
  c->transform()->SetParent(parent->transform(), false);
  return c;
}

class TitlePanelsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = GameObject::CreateWith<RectTransform>("Canvas");
    manager = GameObject::Create("UI Manager")->AddComponent<UIManager>();
  }
  GameObject* canvas = nullptr;
  UIManager* manager = nullptr;
};

TEST_F(TitlePanelsTest, APanelKindIsMadeOnceAndShowingItWhileOpenDoesNotOpenItAgain) {
  GameObject* shop = Template("UI/ShopPanel");
  shop->AddComponent<CountingPanel>();
  static_cast<RectTransform*>(shop->transform())->SetSizeDelta(Vector2(300, 200));
  static_cast<RectTransform*>(shop->transform())->SetAnchoredPosition(Vector2(10, 20));

  manager->ShowSignalSurface(UIType::ShopPanel, {std::any(1), std::any(2)});
  auto* panel = dynamic_cast<CountingPanel*>(manager->m_pActiveUI[UIType::ShopPanel].get());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->opened, 1);
  EXPECT_EQ(panel->lastArgs, 2u);
  EXPECT_EQ(panel->m_eUIType, UIType::ShopPanel);
  EXPECT_EQ(panel->transform()->parent(), canvas->transform()) << "the scene's Canvas is the root";
  auto* rect = static_cast<RectTransform*>(panel->transform());
  EXPECT_EQ(rect->sizeDelta(), Vector2(300, 200));
  EXPECT_EQ(rect->anchoredPosition(), Vector2(10, 20));

  manager->ShowSignalSurface(UIType::ShopPanel);
  EXPECT_EQ(panel->opened, 1) << "open already: nothing happens";

  manager->HideSingleSurface(UIType::ShopPanel);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  manager->ShowSignalSurface(UIType::ShopPanel);
  EXPECT_EQ(manager->m_pActiveUI[UIType::ShopPanel].get(), panel) << "the recorded panel is re-used";
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->opened, 2);

  // Closing a panel without a closing animation hides it through the manager.
  panel->OnClose();
  EXPECT_FALSE(panel->gameObject()->activeSelf());

  // A kind without a resource opens nothing.
  manager->ShowSignalSurface(UIType::RankPanel);
  EXPECT_EQ(manager->m_pActiveUI.count(UIType::RankPanel), 0u);
}

TEST_F(TitlePanelsTest, ClosingAPanelClicksExceptForTheSettleSystemResultAndRoomPanels) {
  AudioSource* source = canvas->AddComponent<AudioSource>();
  source->playOnAwake = false;
  manager->m_pButtonDownSound = AudioClip::Create("click", 2000, 1, 1000);
  struct Case { UIType kind; bool clicks; };
  const Case cases[] = {{UIType::ShopPanel, true},         {UIType::HeroPanel, true},        {UIType::LoginPanel, true},
                        {UIType::MatchSettlePanel, false}, {UIType::SystemPanel, false},     {UIType::MatchResultPanel, false},
                        {UIType::OpenRoomPanel, false}};
  for (const Case& c : cases) {
    source->Stop();
    GameObject* go = GameObject::CreateWith<RectTransform>("Panel");
    auto* panel = go->AddComponent<UIBase>();
    panel->m_eUIType = c.kind;
    panel->OnClose();
    EXPECT_EQ(source->isPlaying(), c.clicks) << UITypeName(c.kind);
    EXPECT_FALSE(source->loop);
  }
}

TEST_F(TitlePanelsTest, TheFirstManagerStaysAndTheTouchCanvasIsNotNeededForTheRoot) {
  GameObject* second = GameObject::Create("Second Manager");
  second->AddComponent<UIManager>();
  EXPECT_EQ(UIManager::Instance(), manager);
  EXPECT_EQ(manager->GetUIRoot(), canvas->transform());
}

TEST_F(TitlePanelsTest, AFloatingTextRisesAt40UnitsASecondForOneSecondThenLeavesTheCanvas) {
  GameObject* flow = Template("UI/FlowText");
  flow->AddComponent<Text>();
  manager->ShowFlowTextWithColor("无网络连接", Color(1, 0, 0, 1));
  GameObject* text = manager->flowText.get();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetComponent<Text>()->text(), "无网络连接");
  EXPECT_EQ(text->GetComponent<Text>()->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(text->transform()->parent(), canvas->transform());
  EXPECT_TRUE(manager->flowTextMoving);
  EXPECT_FLOAT_EQ(manager->flowTextTime, 1.0f);

  Step(25, 0.02f);  // half a second
  EXPECT_NEAR(text->transform()->localPosition().y, 20.0f, 0.5f);
  EXPECT_TRUE(manager->flowTextMoving);

  // A second text restarts the second from the root's origin, in white without colour.
  manager->ShowFlowText("second", false);
  EXPECT_EQ(manager->flowText.get(), text) << "made once";
  EXPECT_EQ(text->GetComponent<Text>()->text(), "second");
  EXPECT_EQ(text->GetComponent<Text>()->color(), Color::white());
  EXPECT_NEAR(text->transform()->localPosition().y, 0.0f, 1e-4f);
  Step(50, 0.02f);
  EXPECT_NEAR(text->transform()->localPosition().y, 40.0f, 1.0f);
  Step(2, 0.02f);
  EXPECT_FALSE(manager->flowTextMoving);
  EXPECT_EQ(text->transform()->parent(), manager->transform()) << "off the canvas, no longer drawn";
}

class DialogTest : public TitlePanelsTest {
 protected:
  void SetUp() override {
    TitlePanelsTest::SetUp();
    GameObject* box = Template("UI/Dialog");
    auto* d = box->AddComponent<title::Dialog>();
    d->m_pContentText = UiChild(box, "Content")->AddComponent<Text>();
    d->m_pYesButton = UiChild(box, "Yes")->AddComponent<Button>();
    d->m_pNoButton = UiChild(box, "No")->AddComponent<Button>();
    d->m_pConfirmButton = UiChild(box, "Confirm")->AddComponent<Button>();
  }
  static bool Shown(const Ref<Button>& b) { return b->gameObject()->activeSelf(); }
};

TEST_F(DialogTest, YesAndNoShowOnlyWithANoActionAndTheConfirmButtonOnlyWithoutOne) {
  int yes = 0, no = 0;
  manager->ShowDialog("Quit?", [&] { ++yes; }, [&] { ++no; });
  title::Dialog* box = manager->dialog.get();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->gameObject()->activeSelf());
  EXPECT_EQ(box->m_pContentText->text(), "Quit?");
  EXPECT_TRUE(Shown(box->m_pYesButton));
  EXPECT_TRUE(Shown(box->m_pNoButton));
  EXPECT_FALSE(Shown(box->m_pConfirmButton));
  box->m_pYesButton->onClick.Invoke();
  box->m_pNoButton->onClick.Invoke();
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 1);

  manager->ShowDialog("Saved", [&] { ++yes; });
  EXPECT_EQ(manager->dialog.get(), box) << "one dialog";
  EXPECT_FALSE(Shown(box->m_pYesButton));
  EXPECT_FALSE(Shown(box->m_pNoButton));
  EXPECT_TRUE(Shown(box->m_pConfirmButton));
  box->m_pConfirmButton->onClick.Invoke();
  EXPECT_EQ(yes, 2);
  EXPECT_EQ(no, 1) << "the earlier no action is gone";
  box->No();
  EXPECT_EQ(no, 1);
}

TEST_F(DialogTest, WithoutAYesActionYesClosesTheDialog) {
  manager->ShowDialog("Notice", {});
  title::Dialog* box = manager->dialog.get();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Shown(box->m_pConfirmButton));
  box->Yes();
  EXPECT_FALSE(box->gameObject()->activeSelf());
  manager->ShowDialog("Again", {});
  EXPECT_TRUE(box->gameObject()->activeSelf());
  manager->HideDialog();
  EXPECT_FALSE(box->gameObject()->activeSelf());
}

// ---- Music ----

std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
  auto c = AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
  return c;
}

class MenuMusicTest : public EngineTest {};

TEST_F(MenuMusicTest, ThePlaylistPlaysEachClipWhenTheLastEndsAndWrapsToTheFirst) {
  GameObject* go = GameObject::Create("Music");
  AudioSource* source = go->AddComponent<AudioSource>();
  source->playOnAwake = false;
  MenuMusic* music = go->AddComponent<MenuMusic>();
  music->audio = source;
  music->clips = {Clip("a", 0.1f), Clip("b", 0.1f), Clip("c", 0.1f)};
  std::string played;
  std::shared_ptr<AudioClip> last;
  for (int i = 0; i < 80; ++i) {
    Step(1, 0.02f);
    if (source->isPlaying() && source->clip != last) {
      last = source->clip;
      played += last->name;
    }
  }
  EXPECT_EQ(played.substr(0, 7), "abcabca");
  EXPECT_FALSE(source->loop);

  music->Play();
  EXPECT_EQ(source->clip->name, "a");
  EXPECT_EQ(music->index, 0);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(MenuMusicTest, APlaylistOfOneClipRepeatsIt) {
  GameObject* go = GameObject::Create("Music");
  AudioSource* source = go->AddComponent<AudioSource>();
  source->playOnAwake = false;
  MenuMusic* music = go->AddComponent<MenuMusic>();
  music->audio = source;
  music->clips = {Clip("only", 0.1f)};
  int starts = 0;
  bool wasPlaying = false;
  for (int i = 0; i < 60; ++i) {
    Step(1, 0.02f);
    if (source->isPlaying() && !wasPlaying) ++starts;
    wasPlaying = source->isPlaying();
    EXPECT_EQ(music->index, 0);
  }
  EXPECT_GE(starts, 5);
}

TEST_F(MenuMusicTest, TheUnlockedMusicIsChosenWhenTheKeyExistsWhateverItsValue) {
  struct Case { bool set; int value; bool music; };
  for (const Case& c : {Case{false, 0, false}, Case{true, 0, true}, Case{true, 1, true}}) {
    PlayerPrefs::DeleteKey(MusicSwitch::KEY);
    if (c.set) PlayerPrefs::SetInt("unlockedmusic", c.value);
    GameObject* sound = GameObject::Create("Background Sound");
    GameObject* musicObject = GameObject::Create("Background Music");
    musicObject->SetActive(false);
    GameObject* go = GameObject::Create("Switch");
    go->SetActive(false);
    MusicSwitch* s = go->AddComponent<MusicSwitch>();
    s->backgroundSound = sound;
    s->backgroundMusic = musicObject;
    go->SetActive(true);
    EXPECT_EQ(musicObject->activeSelf(), c.music) << c.set << c.value;
    EXPECT_EQ(sound->activeSelf(), !c.music) << c.set << c.value;
  }
  PlayerPrefs::DeleteKey(MusicSwitch::KEY);
}

TEST_F(MenuMusicTest, BackgroundMusicAndSoundsPlayTheChosenClipAndIgnoreOthers) {
  GameObject* go = GameObject::Create("BGM");
  go->AddComponent<AudioSource>()->playOnAwake = false;
  BackGroundMusic* bgm = go->AddComponent<BackGroundMusic>();
  bgm->BGMs = {Clip("menu", 2), Clip("other", 2)};
  GameObject* sfx = GameObject::Create("Sounds");
  sfx->AddComponent<AudioSource>()->playOnAwake = false;
  SoundMgr* sounds = sfx->AddComponent<SoundMgr>();
  sounds->Sounds = {Clip("click", 1)};
  Step();
  EXPECT_EQ(BackGroundMusic::instance.get(), bgm);
  EXPECT_EQ(SoundMgr::instance.get(), sounds);
  bgm->ChangeBgm(1);
  EXPECT_EQ(bgm->audioSource->clip->name, "other");
  EXPECT_TRUE(bgm->audioSource->isPlaying());
  bgm->ChangeBgm(5);
  EXPECT_EQ(bgm->audioSource->clip->name, "other");
  sounds->ChangeSound(0);
  EXPECT_EQ(sounds->audioSource->clip->name, "click");
  EXPECT_FALSE(sounds->audioSource->loop);
}

TEST(RoadmapMapTextTest, ThePlaceholderIsQuestionMarksThenExclamationMarks) {
  EXPECT_EQ(RoadmapMapText::Placeholder(1, 1), "?!");
  EXPECT_EQ(RoadmapMapText::Placeholder(6, 3), "??????!!!");
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

// The menu scene as the content builds it: its panel manager with the packaged notice line and
// question box, the music switch, the team stage and the portrait rig.
class MenuSceneTitleTest : public MenuContentTest {
 protected:
  void SetUp() override {
    MenuContentTest::SetUp();
    UseMenuContent(true);
  }
  void Open() {
    SceneManager::LoadScene(GameManager::MENU_LEVEL_INDEX);
    Step(3);
  }
};

TEST_F(MenuSceneTitleTest, TheMenuBringsItsPanelManagerMusicStageAndPortraitRig) {
  PlayerPrefs::DeleteKey(MusicSwitch::KEY);
  Open();
  UIManager* manager = UIManager::Instance();
  ASSERT_NE(manager, nullptr);
  manager->ShowFlowText("无网络连接");
  ASSERT_NE(manager->flowText.get(), nullptr) << "from the template UI/FlowText";
  EXPECT_EQ(manager->flowText->transform()->parent()->gameObject()->name(), "Canvas");
  manager->ShowDialog("?", [] {}, [] {});
  ASSERT_NE(manager->dialog.get(), nullptr) << "from the template UI/Dialog";
  EXPECT_TRUE(manager->dialog->m_pNoButton->gameObject()->activeSelf());
  EXPECT_FALSE(manager->dialog->m_pConfirmButton->gameObject()->activeSelf());

  ASSERT_NE(BackGroundMusic::instance.get(), nullptr) << "the plain background loop plays without the key";
  ASSERT_NE(BackGroundMusic::instance->audioSource.get(), nullptr);
  EXPECT_EQ(BackGroundMusic::instance->audioSource->clip->name, "music/menu_ambience");

  ASSERT_NE(GamePreview::instance.get(), nullptr);
  for (const PreviewTeam& team : GamePreview::instance->team) {
    EXPECT_EQ(team.actors.size(), 3u);
    EXPECT_EQ(team.weaponParents.size(), 3u);
    EXPECT_TRUE(team.jeep && team.tank && team.plane && team.helicopter);
  }
  ASSERT_NE(RuntimePortraitGenerator::instance.get(), nullptr);
  for (const char* pose : RuntimePortraitGenerator::POSE_NAMES) {
    SpriteActorDatabase::Pose* p = SpriteActorDatabase::GetSpritePoseFromDefaultDatabase(pose);
    ASSERT_NE(p, nullptr) << pose;
    ASSERT_NE(p->baseSprite, nullptr) << pose;
    EXPECT_EQ(p->baseSprite->texture->width(), 512) << "the rig's picture, not the document's";
  }
}

TEST_F(MenuSceneTitleTest, WithTheUnlockedKeyTheMenuPlaysItsPlaylist) {
  PlayerPrefs::SetInt(MusicSwitch::KEY, 0);
  Open();
  EXPECT_EQ(BackGroundMusic::instance.get(), nullptr);
  GameObject* music = GameObject::Find("Background Music");
  ASSERT_NE(music, nullptr);
  MenuMusic* playlist = music->GetComponent<MenuMusic>();
  ASSERT_NE(playlist, nullptr);
  ASSERT_EQ(playlist->clips.size(), 2u);
  ASSERT_NE(playlist->clips[0], nullptr);
  EXPECT_GT(playlist->clips[0]->length(), 5.0f) << "the synthesised track";
  EXPECT_TRUE(playlist->audio->isPlaying());
  PlayerPrefs::DeleteKey(MusicSwitch::KEY);
}

}  // namespace
}  // namespace fp::test
