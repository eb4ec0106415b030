// The front end's and the modes' widgets where the program places them: the main menu's rows,
// notice, language badge and start page; the match HUD's kill feeds; the dialog scene's modelled
// operator; the battalion HUD's flag row, the maps' attack-and-defend bases and layouts and the
// coastline's connection test; the command room's word on the coastline craft. Each is seen in
// the real scene the program opens, booted from its first scene.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/color_scheme.h"
#include "core/game_manager.h"
#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/dialog/animator_dialog_actor.h"
#include "frontend/dialog/dialog_canvas.h"
#include "frontend/dialog/eyes.h"
#include "frontend/dialog/mouth.h"
#include "frontend/ingame_ui.h"
#include "frontend/instant_action_maps.h"
#include "frontend/kill_indicator_ui.h"
#include "frontend/kill_ifo_ui.h"
#include "frontend/kill_ifo.h"
#include "frontend/kill_indicator.h"
#include "frontend/loadout_ui.h"
#include "frontend/menus/campaign_actor.h"
#include "frontend/menus/main_menu.h"
#include "core/multi_lang_const.h"
#include "frontend/move_on_hover.h"
#include "modes/battle_flag_panel.h"
#include "modes/battle_mode.h"
#include "modes/game_mode_base.h"
#include "modes/spawn_point.h"
#include "modes/ufo.h"
#include "player/fps_actor_controller.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"
#include "support/menu_boot_fixture.h"

namespace fp {
namespace {

constexpr float STEP = 1.0f / 60.0f;

// An object of the active scene by its path from the root, active or not.
GameObject* Find(const std::string& path) {
  const size_t start = path[0] == '/' ? 1 : 0;
  const size_t cut = path.find('/', start);
  const std::string root = path.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
  GameObject* go = nullptr;
  for (GameObject* r : SceneManager::GetActiveScene()->GetRootGameObjects())
    if (!go && r->name() == root) {
      Transform* t = cut == std::string::npos ? r->transform() : r->transform()->Find(path.substr(cut + 1));
      go = t ? t->gameObject() : nullptr;
    }
  EXPECT_NE(go, nullptr) << path;
  return go;
}

template <class T>
T* Get(const std::string& path) {
  GameObject* go = Find(path);
  T* c = go ? go->GetComponent<T>() : nullptr;
  EXPECT_NE(c, nullptr) << path;
  return c;
}

SpawnPoint* PointNamed(const std::string& name) {
  for (const Ref<SpawnPoint>& p : ActorManager::instance->spawnPoints)
    if (p && p->gameObject()->name() == name) return p.get();
  ADD_FAILURE() << "no spawn point " << name;
  return nullptr;
}

class PlacedFrontendTest : public test::MenuBootTest {
 protected:
  void Frames(int n) { Engine::RunFrames(n, STEP); }
  void Seconds(float s) { Frames(static_cast<int>(s / STEP + 0.5f)); }
  // A match from the menu on a built-in map, as the set-up page starts it; the player spectates
  // unless `team` is 0 or 1, in which case the loadout screen's deploy brings the player in.
  Actor* StartMatch(const char* map, GameModeType type, int team, int actors = 12) {
    GameManager* gm = GameManager::instance.get();
    EXPECT_NE(gm, nullptr);
    if (!gm) return nullptr;
    InstantActionMaps::MapEntry entry;
    entry.name = map;
    entry.sceneName = map;
    GameModeParameters parameters = gm->session.gameModeParameters;
    parameters.gameModePrefab = GameManager::GetGameModePrefab(type);
    parameters.actorCount = actors;
    parameters.playerTeam = team;
    GameManager::StartLevel(entry, parameters);
    for (int i = 0; i < 900 && !(InScene(map) && gm->ingame && GameModeBase::instance); ++i) Frames(1);
    EXPECT_TRUE(InScene(map));
    if (team < 0) return nullptr;
    for (int i = 0; i < 1800; ++i) {
      Frames(1);
      FpsActorController* p = FpsActorController::instance.get();
      if (p && p->actor && p->actor->dead && LoadoutUi::IsOpen()) LoadoutUi::instance->deployButton->Press();
      if (p && p->actor && !p->actor->dead && !ActorManager::AliveActorsOnTeam(1 - team).empty()) return p->actor.get();
    }
    ADD_FAILURE() << "the player never came into the match";
    return nullptr;
  }
};

// ---- The main menu --------------------------------------------------------------------------

// The menu page as a player opens it from the start page: each row's label slides 24 units right
// at four times its offset per second while the pointer is over the row, and back when it leaves;
// the notice shows only the current language's text each time the page opens; the language badge
// shows the current language's picture without its black ground, after a language change too.
TEST_F(PlacedFrontendTest, TheMenuPageSlidesItsRowsShowsTheNoticeAndTheBadgeInTheCurrentLanguage) {
  ASSERT_TRUE(InScene("MainMenu"));
  LogCapture log;
  GameManager::SetupLanguage("en");
  GameObject* page = Find("/Canvas/Menu Page");
  MainMenu* menu = Get<MainMenu>("/Menu");
  ASSERT_TRUE(page && menu);
  for (int i = 0; i < 600 && !page->activeInHierarchy(); ++i) {
    menu->OpenPageIndex(1);  // once the content has loaded
    Frames(1);
  }
  ASSERT_TRUE(page && page->activeInHierarchy());

  for (const char* row : {"Play", "Quit"}) {
    SCOPED_TRACE(row);
    auto* hover = Get<MoveOnHover>(std::string("/Canvas/Menu Page/") + row);
    ASSERT_TRUE(hover && hover->target);
    EXPECT_EQ(hover->target->gameObject(), Find(std::string("/Canvas/Menu Page/") + row + "/Text"));
    const float base = hover->target->anchoredPosition().x;
    PointerEventData pointer(nullptr);
    hover->OnPointerEnter(pointer);
    Frames(6);  // 0.1 s: 0.4 of the way
    EXPECT_NEAR(hover->target->anchoredPosition().x, base + 24.0f * 0.4f, 0.01f);
    Frames(12);
    EXPECT_NEAR(hover->target->anchoredPosition().x, base + 24.0f, 0.001f) << "full offset after 0.25 s";
    hover->OnPointerExit(pointer);
    Frames(15);
    EXPECT_NEAR(hover->target->anchoredPosition().x, base, 0.001f) << "back 0.25 s after leaving";
  }

  auto shown = [] {
    std::string s;
    for (const char* t : {"Chinese", "English", "Traditional"})
      if (Get<Text>(std::string("/Canvas/Menu Page/Notice/") + t)->enabled()) s += t[0];
    return s;
  };
  EXPECT_EQ(shown(), "E");
  struct Case {
    const char* code;
    const char* notice;  // the notice's texts shown once the page opens again
    const char* badge;   // the badge's picture
    Color mark;          // the badge's mark at its centre
  };
  const Case cases[] = {{"cn", "C", "ui/language_cn.png", Color(0.85f, 0.15f, 0.12f, 1)},
                        {"ft", "T", "ui/language_ft.png", Color(0.2f, 0.7f, 0.35f, 1)},
                        {"xx", "T", "ui/language_ft.png", Color(0.2f, 0.7f, 0.35f, 1)},  // unknown: notice unchanged
                        {"en", "E", "ui/language_en.png", Color(0.2f, 0.35f, 0.85f, 1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    GameManager::SetupLanguage(c.code);
    page->SetActive(false);
    page->SetActive(true);
    Frames(1);
    EXPECT_EQ(shown(), c.notice);
    Image* badge = Get<Image>("/Canvas/Menu Page/Language Badge");
    ASSERT_TRUE(badge && badge->sprite && badge->sprite->texture);
    EXPECT_EQ(badge->sprite->name, c.badge);
    const Texture2D& picture = *badge->sprite->texture;
    EXPECT_FLOAT_EQ(picture.GetPixel(0, 0).a, 0.0f) << "the black ground is filtered out";
    const Color centre = picture.GetPixel(48, 24);
    EXPECT_NEAR(centre.r, c.mark.r, 0.01f);
    EXPECT_NEAR(centre.g, c.mark.g, 0.01f);
    EXPECT_NEAR(centre.b, c.mark.b, 0.01f);
    EXPECT_NEAR(centre.a, std::max({c.mark.r, c.mark.g, c.mark.b}), 0.01f) << "opacity times the brightest channel";
  }
  int swaps = 0;
  for (const LogEntry& e : log.Entries()) swaps += e.message == "shader firstUI/Default";
  EXPECT_EQ(swaps, 1) << "the badge is swapped once, on its first frame";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The campaign page's two soldiers stand on their own stage, shown exactly while the page is,
// each moving through its own animator.
TEST_F(PlacedFrontendTest, TheCampaignPagesSoldiersShowWithThePage) {
  ASSERT_TRUE(InScene("MainMenu"));
  MainMenu* menu = Get<MainMenu>("/Menu");
  GameObject* page = Find("/Canvas/Campaign");
  GameObject* stage = Find("/Campaign Stage");
  ASSERT_TRUE(menu && page && stage);
  EXPECT_FALSE(stage->activeSelf());
  for (int i = 0; i < 600 && !page->activeInHierarchy(); ++i) {
    menu->OpenPageIndex(4);
    Frames(1);
  }
  ASSERT_TRUE(page->activeInHierarchy());
  EXPECT_TRUE(stage->activeSelf());
  int actors = 0;
  for (CampaignActor* a : stage->GetComponentsInChildren<CampaignActor>(false)) {
    ++actors;
    EXPECT_EQ(a->animator.get(), a->GetComponent<Animator>());
  }
  EXPECT_EQ(actors, 2);
  menu->OpenPageIndex(1);
  Frames(2);
  EXPECT_FALSE(page->activeInHierarchy());
  EXPECT_FALSE(stage->activeSelf()) << "the stage goes with the page";
}

// The start page: its hint beats with |sin(2 t)| once it has swelled in over its first second,
// and the ring round the start mark grows from nothing to twice its size every 1.5 s.
TEST_F(PlacedFrontendTest, TheStartPageHintBeatsAndItsRingGrowsEveryPeriod) {
  ASSERT_TRUE(InScene("MainMenu"));
  GameObject* splash = Find("/Canvas/Splash");
  ASSERT_TRUE(splash);
  splash->SetActive(false);
  splash->SetActive(true);
  Text* hint = Get<Text>("/Canvas/Splash/Hint");
  Transform* ring = Find("/Canvas/Splash/Start Ring")->transform();
  Seconds(1.1f);
  for (int i = 0; i < 4; ++i) {
    Frames(7);
    const float t = Time::time() - STEP;  // the clock the last frame's updates read, before its step
    EXPECT_NEAR(hint->color().a, std::fabs(std::sin(t * 2.0f)), 1e-3f) << "at " << t << " s";
    const float a = std::fmod(t, 1.5f) / 1.5f;
    EXPECT_NEAR(ring->localScale().x, 2.0f * a, 1e-3f);
    EXPECT_NEAR(ring->localScale().y, 2.0f * a, 1e-3f);
    EXPECT_NEAR(ring->localScale().z, a, 1e-3f);
  }
}

// ---- The match HUD ------------------------------------------------------------------------------

// The player's kill shows in the kill feed: "击败" in the current language and the victim's name in
// its team's colour, revealed over 0.2 s. The second pool of the HUD, switched on when created,
// shows a killer and a victim side by side; its fourth message takes its first line again, which
// moves last. The layout frame of the template is off in the game.
TEST_F(PlacedFrontendTest, TheHudsKillFeedsShowAKillAndTheKillerBesideTheVictim) {
  Actor* me = StartMatch("island", GameModeType::PointMatch, 0);
  ASSERT_NE(me, nullptr);
  me->isInvulnerable = true;
  IngameUi* hud = IngameUi::instance.get();
  ASSERT_NE(hud, nullptr);
  Transform* guideAt = hud->transform()->Find("Safe Area Guide");
  ASSERT_NE(guideAt, nullptr);
  GameObject* guide = guideAt->gameObject();
  EXPECT_FALSE(guide->activeSelf());
  Actor* victim = nullptr;
  for (const Ref<Actor>& a : ActorManager::AliveActorsOnTeam(1))
    if (a && a->aiControlled) victim = a.get();
  ASSERT_NE(victim, nullptr);

  victim->Damage(me, 10000.0f, 0.0f, false, false, false, victim->Position(), Vector3::forward(), Vector3::zero(), false);
  ASSERT_TRUE(victim->dead);
  Seconds(0.3f);
  const std::string expected = multiLangConst::GetValue("击败") + " " + KillIndicatorUi::ColoredName(victim);
  KillIndicatorUi* feed = KillIndicatorUi::instance.get();
  ASSERT_TRUE(feed && !feed->lines.empty());
  KillIndicator* line = feed->lines[0].get();
  ASSERT_TRUE(line && line->text && line->mask);
  EXPECT_EQ(line->text->text(), expected);
  EXPECT_EQ(line->transform()->GetSiblingIndex(), 0) << "the newest line on top";
  EXPECT_FLOAT_EQ(line->mask->anchorMin().x, 0.0f);
  EXPECT_FLOAT_EQ(line->mask->anchorMax().x, 1.0f) << "fully revealed 0.2 s after the kill";

  KillIfoUi* pool = KillIfoUi::instance.get();
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->lines.size(), 3u);
  for (const Ref<KillIfo>& l : pool->lines) EXPECT_TRUE(l->gameObject()->activeSelf()) << "switched on by the pool";
  KillIfoUi::ShowActorMessage(me, victim);
  KillIfo* first = pool->lines[0].get();
  EXPECT_EQ(first->killertext->text(), KillIndicatorUi::ColoredName(me));
  EXPECT_EQ(first->victimtext->text(), KillIndicatorUi::ColoredName(victim));
  EXPECT_TRUE(first->Bg->activeSelf());
  EXPECT_FALSE(pool->lines[1]->Bg->activeSelf());
  for (int i = 0; i < 3; ++i) KillIfoUi::ShowMessage("killer " + std::to_string(i), "victim " + std::to_string(i));
  EXPECT_EQ(first->killertext->text(), "killer 2");
  EXPECT_EQ(first->transform()->GetSiblingIndex(), 2) << "the reused line moves last";
}

// The AUG's read-out on its body: the rounds loaded and spare as plain numbers, and the readiness
// light that turns red with "RELOAD" while the weapon reloads and back to green "READY" once the
// magazine is full again, 2.2 s later.
TEST_F(PlacedFrontendTest, TheAugsReadOutCountsItsRoundsAndItsLightFollowsTheReload) {
  Actor* me = StartMatch("island", GameModeType::PointMatch, 0);
  ASSERT_NE(me, nullptr);
  me->isInvulnerable = true;
  std::shared_ptr<WeaponEntry> aug;
  for (const std::shared_ptr<WeaponEntry>& e : WeaponManager::allWeapons)
    if (e && e->prefab && e->prefab->name() == "Catalogue Aug") aug = e;
  ASSERT_NE(aug, nullptr);
  Weapon* gun = me->EquipNewWeaponEntry(aug, 0, true);
  ASSERT_NE(gun, nullptr);
  me->SwitchWeapon(0);
  Seconds(1.5f);  // drawn
  Transform* counter = gun->transform()->Find("Body/Ammo Counter");
  ASSERT_NE(counter, nullptr);
  Text* rounds = counter->Find("Rounds")->gameObject()->GetComponent<Text>();
  Text* spare = counter->Find("Spare")->gameObject()->GetComponent<Text>();
  Text* status = counter->Find("Status")->gameObject()->GetComponent<Text>();
  Image* light = counter->Find("Light")->gameObject()->GetComponent<Image>();
  ASSERT_TRUE(rounds && spare && status && light);
  const Color green(0.2f, 0.9f, 0.3f, 1), red(0.9f, 0.2f, 0.15f, 1);
  EXPECT_EQ(rounds->text(), "30");
  EXPECT_EQ(spare->text(), std::to_string(gun->spareAmmo));
  EXPECT_EQ(status->text(), "READY");
  EXPECT_EQ(light->color(), green);

  gun->ammo = 7;
  Frames(1);
  EXPECT_EQ(rounds->text(), "7");
  const int spareBefore = gun->spareAmmo;
  gun->Reload(false);
  Frames(2);
  ASSERT_TRUE(gun->reloading);
  EXPECT_EQ(status->text(), "RELOAD");
  EXPECT_EQ(light->color(), red);
  Seconds(2.4f);
  EXPECT_FALSE(gun->reloading);
  EXPECT_EQ(status->text(), "READY");
  EXPECT_EQ(light->color(), green);
  EXPECT_EQ(rounds->text(), "30");
  EXPECT_EQ(spare->text(), std::to_string(spareBefore - 23));
}

// The hostile craft's marker: it sits on the craft's screen point under the main camera, and its
// ring shows only while the craft is in front of the camera.
TEST_F(PlacedFrontendTest, TheCraftsMarkerSitsOnItsScreenPointAndHidesBehindTheCamera) {
  Actor* me = StartMatch("island", GameModeType::PointMatch, 0);
  ASSERT_NE(me, nullptr);
  me->isInvulnerable = true;
  Camera* camera = GameManager::GetMainCamera();
  ASSERT_NE(camera, nullptr);
  GameObject* prefab = TemplateLibrary::Find("Ufo");
  ASSERT_NE(prefab, nullptr);
  GameObject* craft = Instantiate(prefab, Vector3::zero(), Quaternion::identity());
  ASSERT_NE(craft, nullptr);
  if (auto* ufo = craft->GetComponent<Ufo>()) ufo->SetEnabled(false);  // held where it is put
  auto* marker = craft->transform()->Find("Marker Canvas/Marker")->gameObject()->GetComponent<RectTransform>();
  GameObject* ring = craft->transform()->Find("Marker Canvas/Marker/Ring")->gameObject();
  ASSERT_TRUE(marker && ring);
  struct Place {
    float ahead;  // metres along the view
    bool shown;
  };
  for (const Place& p : {Place{80.0f, true}, Place{-80.0f, false}, Place{60.0f, true}}) {
    SCOPED_TRACE(p.ahead);
    const Transform* view = camera->transform();
    craft->transform()->SetPosition(view->position() + view->forward() * p.ahead + view->right() * 10.0f + Vector3(0, 8, 0));
    Frames(2);
    const Vector3 screen = camera->WorldToScreenPoint(craft->transform()->position());
    EXPECT_NEAR(marker->anchoredPosition().x, screen.x, 1.0f);
    EXPECT_NEAR(marker->anchoredPosition().y, screen.y, 1.0f);
    EXPECT_EQ(ring->activeSelf(), p.shown);
  }
}

// ---- The dialog scene ---------------------------------------------------------------------------

// The briefing's operator: while it speaks its mouth steps through shapes of its eight-shape strip
// (never the same twice in a row) and rests on shape 7 when the line is done; its eyes stay open
// and turn toward the camera: (0, 0.25 x 0.21 / 2.67) from (0, 1.66, 0.13) to (0, 1.45, 2.8).
TEST_F(PlacedFrontendTest, TheDialogsOperatorTalksWithItsMouthAndLooksAtTheCamera) {
  ASSERT_TRUE(SceneManager::LoadScene("Dialog"));
  Frames(2);
  DialogCanvas* canvas = DialogCanvas::instance.get();
  ASSERT_NE(canvas, nullptr);
  ASSERT_EQ(canvas->actors.size(), 3u);
  auto* op = dynamic_cast<AnimatorDialogActor*>(canvas->actors[2].get());
  ASSERT_TRUE(op && op->mouth && op->eyes);
  Mouth* mouth = op->mouth.get();
  Eyes* eyes = op->eyes.get();
  ASSERT_TRUE(mouth->material && eyes->eyeCardMaterial);
  EXPECT_FLOAT_EQ(mouth->material->GetTextureScale("_MainTex").y, 0.125f);
  auto frame = [&] { return static_cast<int>(std::lround(mouth->material->mainTextureOffset().y / 0.125f)); };
  EXPECT_EQ(frame(), 7);

  std::vector<int> shapes;
  bool spoke = false;
  for (int i = 0; i < 60 * 60 && SceneManager::GetActiveScene()->name() == "Dialog"; ++i) {
    Frames(1);
    DialogCanvas* c = DialogCanvas::instance.get();
    if (!c) break;
    if (c->speaker.get() == op && c->isPrintingText) {
      spoke = true;
      if (shapes.empty() || shapes.back() != frame()) shapes.push_back(frame());
    } else if (spoke) {
      break;
    }
    if (!c->isPrintingText && c->IsPlaying() && Time::time() - c->lineStartTime > 0.5f) {
      InputSimulator::PressKey(KeyCode::Space);
      Frames(1);
      InputSimulator::ReleaseKey(KeyCode::Space);
    }
    EXPECT_EQ(eyes->eyeState, Eyes::OPEN);
  }
  InputSimulator::Clear();
  ASSERT_TRUE(spoke) << "the operator's line came";
  std::set<int> distinct(shapes.begin(), shapes.end());
  EXPECT_GE(distinct.size(), 3u);
  for (int s : shapes) EXPECT_TRUE(s >= 0 && s < 8) << s;
  Frames(2);
  EXPECT_EQ(frame(), 7) << "the resting mouth once the line is typed";

  const float look = 0.25f * 0.21f / 2.67f;
  EXPECT_NEAR(eyes->targetOffset.x, 0.0f, 1e-4f);
  EXPECT_NEAR(eyes->targetOffset.y, look, 1e-4f);
  const Vector4 card = eyes->eyeCardMaterial->GetVector("_Offset");
  EXPECT_NEAR(card.x, 0.0f, 1e-4f);
  EXPECT_NEAR(card.y, look, 1e-4f);
}

// ---- The modes on the built-in maps -------------------------------------------------------------

// A battalion match on the island: each side also starts on the point next to its base (the
// map's battalion layout), the HUD's flag row holds one panel per spawn point of the level in the
// registry's order, and the map's attack-and-defend bases give their points to the two sides.
TEST_F(PlacedFrontendTest, ABattalionMatchShowsTheIslandsFlagsWithItsLayoutsOwnersAndAttackDefendBases) {
  StartMatch("island", GameModeType::Battalion, GameManager::SPECTATOR_TEAM);
  auto* mode = dynamic_cast<BattleMode*>(GameModeBase::instance.get());
  ASSERT_NE(mode, nullptr);
  Frames(2);
  struct Owner {
    const char* point;
    int owner;
  };
  for (const Owner& o : {Owner{"Blue base", 0}, Owner{"West hill", 0}, Owner{"Village", -1}, Owner{"Lighthouse", -1},
                         Owner{"East hill", 1}, Owner{"Farm", -1}, Owner{"Red base", 1}}) {
    SpawnPoint* p = PointNamed(o.point);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->owner, o.owner) << o.point;
  }
  const std::vector<Ref<SpawnPoint>>& points = ActorManager::instance->spawnPoints;
  ASSERT_EQ(mode->flagPanels.size(), points.size());
  ASSERT_EQ(mode->flagPanels.size(), 7u);
  for (size_t i = 0; i < points.size(); ++i) {
    BattleFlagPanel* panel = mode->flagPanels[i].get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->spawnPoint.get(), points[i].get());
    EXPECT_EQ(panel->transform()->parent(), mode->transform()->Find("HUD/Flags"));
  }
  EXPECT_EQ(mode->flagCount[0], 2);
  EXPECT_EQ(mode->flagCount[1], 2);

  struct AttackDefend {
    int bases;
    int blueBase, eastHill, farm, redBase, lighthouse;
  };
  for (const AttackDefend& c : {AttackDefend{1, 1, -1, -1, 0, -1}, AttackDefend{3, 1, 0, 0, 0, -1}}) {
    SCOPED_TRACE(c.bases);
    mode->SetupOwnersAttackDefend(1, 0, c.bases);
    EXPECT_EQ(PointNamed("Blue base")->owner, c.blueBase);
    EXPECT_EQ(PointNamed("East hill")->owner, c.eastHill);
    EXPECT_EQ(PointNamed("Farm")->owner, c.farm);
    EXPECT_EQ(PointNamed("Red base")->owner, c.redBase);
    EXPECT_EQ(PointNamed("Lighthouse")->owner, c.lighthouse);
  }
}

// The coastline's connection test logs, 0.1 s into the match, whether the beach and the lagoon are
// linked by land and by water.
TEST_F(PlacedFrontendTest, TheCoastlinesConnectionTestLogsTheBeachToLagoonLinks) {
  LogCapture log;
  StartMatch("coastal", GameModeType::PointMatch, GameManager::SPECTATOR_TEAM);
  Seconds(0.5f);
  EXPECT_TRUE(log.Contains("Connection test Beach to Lagoon)"));
  EXPECT_TRUE(log.Contains("Land? True"));
  EXPECT_TRUE(log.Contains("Water? True"));
}

// ---- The command room ---------------------------------------------------------------------------

// Headquarters' word on the coastline craft: the wreck report until the craft's event has been set
// off in this run of the game, then its flight.
TEST_F(PlacedFrontendTest, TheCommandRoomsHqMessageFollowsTheCoastlineEvent) {
  for (bool triggered : {false, true}) {
    SCOPED_TRACE(triggered);
    GameManager::triggeredUfo = triggered;
    ASSERT_TRUE(SceneManager::LoadScene("CommandRoom"));
    Frames(3);
    GameObject* before = Find("/Board Canvas/HQ Messages/Before");
    GameObject* after = Find("/Board Canvas/HQ Messages/After");
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->activeSelf(), !triggered);
    EXPECT_EQ(after->activeSelf(), triggered);
  }
  GameManager::triggeredUfo = false;
}

}  // namespace
}  // namespace fp
