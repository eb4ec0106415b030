// The program's match on "island" with simulated keys and mouse: the scenes, the manager object,
// the key bindings and the player's soldier are the real ones, started as the program starts
// them. The window test renders offscreen.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "actors/ladder.h"
#include "ai/ai_actor_controller.h"
#include "frontend/kill_camera.h"
#include "modes/game_mode_base.h"
#include "modes/spawn_point.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "engine/scene/find_objects.h"
#include "app/match_flow.h"
#include "app/scene_catalogue.h"
#include "core/game_manager.h"
#include "core/game_content.h"
#include "engine/input/input.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/serial/template_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/input_ui_source.h"
#include "app/window_app.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "frontend/in_game_weapon_bag_ui.h"
#include "frontend/ingame_menu_ui.h"
#include "frontend/vehicle_blip.h"
#include "frontend/ingame_ui.h"
#include "frontend/minimap_ui.h"
#include "frontend/kill_indicator_ui.h"
#include "frontend/kill_indicator.h"
#include "frontend/loadout_ui.h"
#include "frontend/weapon_selection_ui.h"
#include "player/first_person_controller.h"
#include "player/fps_actor_controller.h"
#include "scripting/vornscript_manager.h"
#include "island_play_fixture.h"
#include "support/engine_fixture.h"
#include "support/frame_thread_paths.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

namespace fp {
namespace {

// The walk and the jump run as one course: the jump starts from where the walk ends. Frames steps
// 1/60 s at a time, so frame counts read as time: 120 frames are 2 s, 180 are 3 s.
TEST_F(IslandPlayTest, HoldingForwardWalksOnTheTerrainAndJumpLeavesTheGroundAndLands) {
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr) << "the player's soldier never stood on the island";
  // The match's bots are armed and shoot: the walk is measured out of their reach of harm.
  player->actor->isInvulnerable = true;
  // Position and view direction are read before the key goes down, because the walk is judged
  // against the direction the player faced at the start.
  Transform* body = player->actor->transform();
  const Vector3 start = body->position();
  const Vector3 forward = player->FacingDirection();

  InputSimulator::PressKey(KeyCode::W);
  Frames(120);
  // The extra frame runs with the key up, so the walk has been told to stop before the position is
  // read.
  InputSimulator::ReleaseKey(KeyCode::W);
  Frames(1);
  const Vector3 walked = body->position() - start;
  // Both vectors are flattened to the ground plane, so climbing or dropping with the terrain
  // neither adds to nor takes from the distance. Full speed for 2 s would give 7.4 m; the 5 m
  // bound leaves room for getting up to speed and for slopes.
  EXPECT_GT(Vector3::Dot(Vector3(walked.x, 0, walked.z), Vector3(forward.x, 0, forward.z).normalized()), 5.0f)
      << "2 s at 3.7 m/s along the view";
  // GroundBelow casts from 50 m above the soldier to 50 m below and gives -1000 when it hits
  // nothing, so a soldier who has left the terrain fails here too.
  EXPECT_NEAR(body->position().y, GroundBelow(body->position()), 0.15f) << "still on the terrain";
  EXPECT_TRUE(player->OnGround());

  // The take-off height is taken after the walk, since the terrain here may lie higher or lower
  // than at the start.
  const float groundY = body->position().y;
  InputSimulator::PressKey(KeyCode::Space);
  Frames(2);
  InputSimulator::ReleaseKey(KeyCode::Space);
  float highest = groundY;
  bool left = false, landed = false;
  // Landing counts only once the soldier has been seen off the ground. Without that order, the
  // first frames, where the jump may not have lifted him yet, would pass for a landing. If he
  // never leaves the ground, the loop runs its full 3 s and both flags stay false.
  for (int i = 0; i < 180 && !landed; ++i) {
    Frames(1);
    highest = Mathf::Max(highest, body->position().y);
    if (!player->OnGround()) left = true;
    else if (left) landed = true;
  }
  EXPECT_FALSE(player->actor->dead);
  EXPECT_FALSE(player->actor->fallenOver);
  EXPECT_TRUE(left);
  EXPECT_TRUE(landed);
  EXPECT_GT(highest - groundY, 0.3f);
}

TEST_F(IslandPlayTest, HoldingFireAtABotTwentyMetresAheadKillsItAndTheMagazineCountDrops) {
  // The same course on every run: with worker threads, when the bots' path searches finish
  // follows the machine's load, and with it where the other bots are when the target is chosen.
  test::FrameThreadPaths paths;
  FpsActorController* player = PlayerOnIsland();
  // The pointers taken from the player from here on are plain ones, so they hold for as long as
  // this match's objects do.
  ASSERT_NE(player, nullptr);
  Actor* me = player->actor.get();
  me->isInvulnerable = true;
  Weapon* gun = me->activeWeapon.get();
  ASSERT_NE(gun, nullptr) << "the player spawns holding the first weapon of the stored loadout";
  EXPECT_EQ(gun->weaponEntry, WeaponManager::allWeapons.front()) << "nothing stored: the catalogue's first primary";
  // One enemy bot is the target; every other bot leaves the match so only the player can kill it,
  // and the vehicles go too, so the target stays on foot where it is put.
  Actor* target = LoneEnemyOf(me);
  // The enemy must be chosen before the vehicles are destroyed: LoneEnemyOf looks for one without
  // a seat, and gives null when the other side has nobody on foot.
  ASSERT_NE(target, nullptr);
  for (Vehicle* v : FindObjectsOfType<Vehicle>()) Object::Destroy(v->gameObject());
  // A direction whose ground 20 m out is level with the player's; the bot stands there.
  Transform* body = me->transform();
  const Vector3 feet = body->position();
  Vector3 ahead;
  bool level = false;
  // 24 steps of 15 degrees sweep the full circle, starting from world yaw 0 and not from the
  // player's view. Step 6, for example, tries yaw 90, which points along +x.
  for (int step = 0; step < 24 && !level; ++step) {
    const float yaw = 15.0f * static_cast<float>(step);
    ahead = Quaternion::Euler(0, yaw, 0) * Vector3::forward();
    // Where the ray finds no ground, GroundBelow gives -1000, so such a direction can't pass as
    // level.
    level = Mathf::Abs(GroundBelow(feet + ahead * 20.0f) - feet.y) < 0.25f;
    // The player turns on the spot: feet stays the same, so the point 20 m along ahead is still
    // the one that was measured.
    if (level) player->SetPositionAndRotation(feet, Quaternion::Euler(0, yaw, 0));
  }
  ASSERT_TRUE(level) << "no level ground 20 m around the player";
  const Vector3 there = feet + ahead * 20.0f;
  // The height comes from the ground at the target spot and not from the player's feet, which may
  // differ by up to 0.25 m. Looking along -ahead turns the bot to face the player.
  target->SetPositionAndRotation(Vector3(there.x, GroundBelow(there), there.z), Quaternion::LookRotation(-ahead));
  // The bot stays there: its squad's order would take it away.
  if (auto* bot = dynamic_cast<AiActorController*>(target->controller.get())) {
    bot->OverrideDefaultMovement();
    bot->CancelPath(true);
  }
  Actor* killer = nullptr;
  // Other soldiers may come in and die while the fire goes on, so the listener ignores every death
  // but the target's. It writes to locals of this test by reference and is of use only while the
  // test body runs.
  VornscriptManager::events().onActorDied.AddListener([&](Actor* who, Actor* by, bool) {
    if (who == target) killer = by;
  });
  Frames(1);
  // The count is read after a frame of the match and must equal the configured magazine, so the
  // later drop is measured from a full one.
  const int loaded = gun->ammo;
  EXPECT_EQ(loaded, gun->configuration.ammo);

  // Fire held (through reloads) while the mouse keeps the view on the bot.
  InputSimulator::PressMouseButton(0);
  // The lowest count seen is kept, because the magazine may be full again by the time the bot
  // dies. With 30 loaded, 12 shots, a reload and 5 more shots, the final count would be 25 but the
  // lowest 18.
  int lowest = loaded;
  for (int i = 0; i < 600 && !target->dead; ++i) {
    // The mouse is moved before the frame runs, so that frame already turns the view. The aim goes
    // to the bot's centre, since its position is where it stands on the ground.
    AimWithTheMouseAt(player, target->CenterPosition());
    Frames(1);
    // Counts during a reload are left out, so a magazine emptied or swapped by the reload can't
    // pass for shots fired.
    if (!gun->reloading) lowest = std::min(lowest, gun->ammo);
  }
  InputSimulator::ReleaseMouseButton(0);
  EXPECT_TRUE(target->dead) << "10 s of automatic fire at a bot 20 m ahead";
  EXPECT_EQ(killer, me);
  EXPECT_LT(lowest, loaded) << "each shot takes a round from the magazine";
  EXPECT_FALSE(me->dead);
}

TEST_F(IslandPlayTest, TheWindowShowsTheFirstPersonViewThatTheMouseTurnsAndTheFireButtonFires) {
  // The offscreen context must exist before the match is started, so that the cameras have
  // something to draw to from the first frame.
  if (!GraphicsDevice::OpenOffscreen(640, 360)) FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Camera* view = player->fpCamera.get();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isActiveAndEnabled());
  EXPECT_EQ(GameManager::GetMainCamera(), view);
  // Both values are taken before the mouse moves: the render count shows that frames are drawn
  // afterwards, the forward vector that the view has turned.
  const int rendersBefore = view->renderCount();
  const Vector3 lookBefore = view->transform()->forward();

  // At about 0.4 degrees a pixel, 20 frames of 20 pixels turn the view by some 160 degrees, and
  // the 5 pixels a frame add a change of pitch.
  for (int i = 0; i < 20; ++i) {
    InputSimulator::MoveMouse(Vector2(20, 5));
    Frames(1);
  }
  EXPECT_GT(view->renderCount(), rendersBefore) << "the first-person camera draws the frames";
  // The dot product of two unit vectors is the cosine of the angle between them; 0.98 stands for
  // about 11 degrees, far less than the mouse movement asks for.
  EXPECT_LT(Vector3::Dot(lookBefore, view->transform()->forward()), 0.98f) << "the mouse turned the view";

  player->actor->isInvulnerable = true;
  Weapon* gun = player->actor->activeWeapon.get();
  ASSERT_NE(gun, nullptr);
  const int loaded = gun->ammo;
  InputSimulator::PressMouseButton(0);
  // Two frames let the press reach the controller before Fire is asked; with the 58 that follow,
  // the trigger is held for 60 frames, one second.
  Frames(2);
  EXPECT_TRUE(player->Fire());
  Frames(58);
  EXPECT_LT(gun->ammo, loaded) << "a second of fire held shoots";
  InputSimulator::ReleaseMouseButton(0);
  Frames(2);
  EXPECT_FALSE(player->Fire());
  // The count is taken two frames after the release, so a shot that still falls on the frame of
  // the release isn't held against the weapon. The next half second must then leave it unchanged.
  const int after = gun->ammo;
  Frames(30);
  EXPECT_EQ(gun->ammo, after) << "released, the weapon stops";
  GraphicsDevice::Close();
}

TEST_F(IslandPlayTest, EscapePausesTheMatchResumeGoesOnAndMainMenuReturnsToTheMenuScene) {
  if (!GraphicsDevice::OpenOffscreen(640, 360)) FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  IngameMenuUi* menu = IngameMenuUi::instance.get();
  ASSERT_NE(menu, nullptr) << "the match's in-game UI carries the pause menu";
  ASSERT_FALSE(IngameMenuUi::IsOpen());
  player->actor->isInvulnerable = true;

  // The press and the release get a frame each, so the next tap is a new press and not the same
  // key still held. Frames go on running while the match is paused, which is why the same helper
  // can also close the menu.
  auto tapEscape = [this] {
    InputSimulator::PressKey(KeyCode::Escape);
    Frames(1);
    InputSimulator::ReleaseKey(KeyCode::Escape);
    Frames(1);
  };
  tapEscape();
  ASSERT_TRUE(IngameMenuUi::IsOpen());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(player->IsCursorFree()) << "the pointer is free to click the menu";
  // Clock and position are read with the menu already open. Game time must then not advance at
  // all, so the comparisons below are exact and need no tolerance.
  const float clock = Time::time();
  const Vector3 where = player->actor->transform()->position();
  InputSimulator::PressKey(KeyCode::W);
  Frames(60);
  InputSimulator::ReleaseKey(KeyCode::W);
  EXPECT_EQ(Time::time(), clock) << "the simulation stops";
  EXPECT_EQ(player->actor->transform()->position(), where) << "the soldier does not walk while paused";

  menu->resumeButton->Press();
  // The menu must be closed as soon as the button's handler returns, before another frame runs.
  EXPECT_FALSE(IngameMenuUi::IsOpen());
  Frames(30);
  EXPECT_GT(Time::time(), clock) << "resumed, the match goes on";

  tapEscape();
  ASSERT_TRUE(IngameMenuUi::IsOpen());
  tapEscape();
  EXPECT_FALSE(IngameMenuUi::IsOpen()) << "a second Escape closes the menu";
  EXPECT_EQ(Time::timeScale(), 1.0f);

  // The match is left from the paused state on purpose: the time scale is 0 when the button is
  // pressed, so the check for 1 below shows that leaving restores it.
  tapEscape();
  ASSERT_TRUE(IngameMenuUi::IsOpen());
  menu->menuButton->Press();
  // The frames give the scene change time to happen before the active scene is read.
  Frames(5);
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1) << "Main Menu returns to the menu scene";
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the menu scene runs unpaused";
  GraphicsDevice::Close();
}

TEST_F(IslandPlayTest, TheMatchScreenShowsHealthAmmunitionCrosshairAndTheKillFeedLineAfterAKill) {
  if (!GraphicsDevice::OpenOffscreen(1280, 720)) FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
  // The canvas gets the size of the offscreen surface, because ChangedPixelsIn takes the corners
  // of a widget as pixel positions in the captures. With another size it would compare the wrong
  // areas.
  Canvas::SetScreenSize(Vector2(1280, 720));
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Actor* me = player->actor.get();
  me->isInvulnerable = true;
  IngameUi* hud = IngameUi::instance.get();
  ASSERT_NE(hud, nullptr) << "the match template's HUD";
  ASSERT_TRUE(hud->canvas && hud->canvas->enabled()) << "the spawn shows the HUD";
  Weapon* gun = me->activeWeapon.get();
  ASSERT_NE(gun, nullptr);

  // Every bot but one enemy leaves; the player kills that one.
  Actor* target = LoneEnemyOf(me);
  ASSERT_NE(target, nullptr);
  // The name is kept before the kill, so the feed line can be checked without asking the dead
  // bot's object.
  const std::string victim = target->gameObject()->name();
  // The player is passed as the source of the damage, so the kill is his and the feed has a line
  // to show. The amount is far above any health a soldier would have here, so one call is enough.
  target->Damage(me, 10000.0f, 0.0f, false, true, target->CenterPosition(), Vector3::forward(), Vector3::zero());
  ASSERT_TRUE(target->dead);
  Frames(8);  // the feed line wipes in over 0.2 s

  EXPECT_EQ(hud->health->text(), "180") << "the player's health, also when it spawned before its first frame";
  EXPECT_EQ(hud->currentAmmo->text(), std::to_string(gun->ammo));
  const std::string spare = std::to_string(gun->spareAmmo);
  // The spare count is shown with a slash in front: 90 spare rounds read as "/90".
  EXPECT_EQ(hud->spareAmmo->text(), std::string("/").append(spare));
  KillIndicatorUi* feed = KillIndicatorUi::instance.get();
  ASSERT_NE(feed, nullptr);
  ASSERT_FALSE(feed->lines.empty());
  KillIndicator* line = feed->lines.front().get();
  EXPECT_NE(line->text->text().find(victim), std::string::npos) << line->text->text();
  EXPECT_EQ(line->transform()->GetSiblingIndex(), 0) << "the newest line is on top";

  int width = 0, height = 0;
  // Whether a widget is drawn is found by comparison: one capture with the HUD and the feed, one
  // without. Just one frame lies between them, so the view behind the widgets has little time to
  // change, and the differences inside a widget's rect come mainly from the widget.
  const std::vector<Color32> shown = ScreenCapture::ReadScreen(width, height);
  ASSERT_EQ(width, 1280);
  ASSERT_TRUE(ScreenCapture::WriteScreenshot(dataDir() + "/match.png"));
  IngameUi::SetVisibility(false);
  feed->gameObject()->SetActive(false);
  // The hidden state reaches the screen only when a frame is drawn, so this frame must come
  // between hiding and the second capture.
  Frames(1);
  const std::vector<Color32> hidden = ScreenCapture::ReadScreen(width, height);
  IngameUi::SetVisibility(true);
  feed->gameObject()->SetActive(true);
  struct Widget {
    const char* what;
    const RectTransform* rect;
  };
  const Widget widgets[] = {{"health", hud->health->rectTransform()},
                            {"ammunition", hud->currentAmmo->rectTransform()},
                            {"crosshair", hud->sightTexture.get()},
                            {"kill-feed line", line->text->rectTransform()}};
  // A pixel counts as changed when its red, green and blue differences add up to more than 60, so
  // faint changes in the scene behind are ignored; more than 20 such pixels are asked for.
  for (const Widget& w : widgets) EXPECT_GT(ChangedPixelsIn(w.rect, shown, hidden, width, height), 20) << w.what << " is drawn";
  GraphicsDevice::Close();
}

TEST_F(IslandPlayTest, TheMapKeyOpensTheMinimapWithTheCapturePointsLetters) {
  if (!GraphicsDevice::OpenOffscreen(1280, 720)) FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
  Canvas::SetScreenSize(Vector2(1280, 720));
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  player->actor->isInvulnerable = true;
  MinimapUi* minimap = MinimapUi::instance.get();
  ASSERT_NE(minimap, nullptr) << "the match's in-game UI carries the minimap";
  ActorManager* registry = ActorManager::instance.get();
  ASSERT_NE(registry, nullptr);
  ASSERT_GE(registry->spawnPoints.size(), 5u);
  // The buttons must match the spawn points in number, as the loop below looks up a button for
  // every point in the registry.
  ASSERT_EQ(minimap->minimapSpawnPointButton.size(), registry->spawnPoints.size());
  ASSERT_TRUE(minimap->minimap->texture) << "the island's minimap camera rendered the map";

  int width = 0, height = 0;
  // The screen with the map still collapsed is the reference; a letter that shows only on the open
  // map then differs from it.
  const std::vector<Color32> collapsed = ScreenCapture::ReadScreen(width, height);
  InputSimulator::PressKey(KeyCode::M);
  Frames(1);
  InputSimulator::ReleaseKey(KeyCode::M);
  Frames(2);
  ASSERT_FALSE(minimap->ingameMinimapCollapsed) << "the Map key opens the minimap";
  const std::vector<Color32> open = ScreenCapture::ReadScreen(width, height);
  ASSERT_TRUE(ScreenCapture::WriteScreenshot(dataDir() + "/minimap.png"));
  // The letters follow the order of the registry: index 0 is A, index 4 is E. Reordering the spawn
  // points there would change the letters the test expects.
  for (size_t i = 0; i < registry->spawnPoints.size(); ++i) {
    Button* b = minimap->SpawnPointButton(registry->spawnPoints[i].get());
    ASSERT_NE(b, nullptr);
    const Text* letter = b->GetComponentInChildren<Text>();
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->text(), std::string(1, static_cast<char>('A' + i)));
    EXPECT_GT(ChangedPixelsIn(letter->rectTransform(), open, collapsed, width, height), 20)
        << "the button of " << letter->text() << " is drawn on the open map";
  }
  GraphicsDevice::Close();
}

TEST_F(IslandPlayTest, TheWeaponBagShowsTheHeldWeaponsAndAClickSwitchesAndTheMinimapShowsTheVehicles) {
  if (!GraphicsDevice::OpenOffscreen(1280, 720)) FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
  Canvas::SetScreenSize(Vector2(1280, 720));
  // Screen, canvas and offscreen surface share one size, since widget corners serve below both as
  // capture pixels and as the position of the mouse.
  Screen::SetResolution(1280, 720, false);
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Actor* me = player->actor.get();
  me->isInvulnerable = true;
  InGameWeaponBagUI* bag = InGameWeaponBagUI::ins.get();
  ASSERT_NE(bag, nullptr) << "the match's in-game UI carries the weapon bag";
  ASSERT_TRUE(me->weapons[0] && me->weapons[1]) << "the default loadout carries a primary and a secondary";
  EXPECT_EQ(bag->primaryItem->thisWeapon.get(), me->weapons[0].get()) << "the spawn filled the bag";
  EXPECT_EQ(bag->secondaryItem->thisWeapon.get(), me->weapons[1].get());
  EXPECT_EQ(bag->secondaryItem->currentText->GetComponent<Text>()->text(), std::to_string(me->weapons[1]->ammo));

  // The vehicles of the island are on the minimap, those the player may know of shown.
  ActorManager* registry = ActorManager::instance.get();
  MinimapUi* minimap = MinimapUi::instance.get();
  ASSERT_TRUE(registry && minimap);
  std::vector<VehicleBlip*> blips = minimap->minimap->GetComponentsInChildren<VehicleBlip>();
  // Empty references and dead vehicles add 0, so the total is the number of vehicles that should
  // have a blip.
  size_t alive = 0;
  for (const Ref<Vehicle>& v : registry->vehicles) alive += v && !v->dead;
  ASSERT_GT(alive, 0u) << "the island's vehicle spawners made vehicles";
  EXPECT_EQ(blips.size(), alive) << "a blip per registered vehicle";
  VehicleBlip* shown = nullptr;
  // A blip can exist and still be hidden through its image, so only enabled ones are taken. The
  // first of them is kept until a later one belongs to a team: a vehicle with an owner is
  // preferred, and a free one serves if there is no other.
  for (VehicleBlip* b : blips)
    if (b->blipImage->enabled() && (!shown || b->vehicle->ownerTeam >= 0)) shown = b;
  ASSERT_NE(shown, nullptr) << "the player's team's vehicles or free ones show";

  // Drawn: the bag's buttons on the HUD; with the map open, the vehicle's blip on it.
  minimap->ChangeMiniMap();
  Frames(2);
  int width = 0, height = 0;
  const std::vector<Color32> drawn = ScreenCapture::ReadScreen(width, height);
  ASSERT_TRUE(ScreenCapture::WriteScreenshot(dataDir() + "/weapon_bag_and_vehicles.png"));
  // The bag and the blip are hidden together, so a single second capture serves for all three
  // comparisons.
  bag->gameObject()->SetActive(false);
  shown->gameObject()->SetActive(false);
  Frames(1);
  const std::vector<Color32> without = ScreenCapture::ReadScreen(width, height);
  bag->gameObject()->SetActive(true);
  shown->gameObject()->SetActive(true);
  for (InGameWeaponUIItem* item : {bag->primaryItem.get(), bag->secondaryItem.get()})
    EXPECT_GT(ChangedPixelsIn(static_cast<RectTransform*>(item->transform()), drawn, without, width, height), 20)
        << item->gameObject()->name() << " button is drawn";
  EXPECT_GT(ChangedPixelsIn(static_cast<RectTransform*>(shown->transform()), drawn, without, width, height), 5)
      << "the vehicle blip is drawn on the open map";
  // The same call that opened the map closes it again, so the click below falls on the HUD as it
  // is in play.
  minimap->ChangeMiniMap();

  // With the cursor freed, a click on the secondary button draws the secondary weapon.
  InputUiSource pointer;
  EventSystem* events = EventSystem::current();
  ASSERT_NE(events, nullptr) << "the program has an event system in the match";
  // The event system is given the address of a local object, so it must be handed back before this
  // function ends, as is done after the click.
  events->SetInputSource(&pointer);
  Cursor::SetLockState(CursorLockMode::None);
  // Corners 0 and 2 are opposite, so their average is the middle of the button: (100, 40) and
  // (180, 80) give (140, 60).
  const auto corners = static_cast<RectTransform*>(bag->secondaryItem->transform())->GetWorldCorners();
  InputSimulator::SetMousePosition(Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2));
  // Pointing, pressing and releasing get a frame each, so the event system sees the pointer over
  // the button before the press and sees a full click.
  Frames(1);
  InputSimulator::PressMouseButton(0);
  Frames(1);
  InputSimulator::ReleaseMouseButton(0);
  // A second and a half leaves time for the change of weapon to finish before the active weapon is
  // read.
  Frames(90);
  events->SetInputSource(nullptr);
  EXPECT_EQ(bag->InputSlot(), 1);
  EXPECT_TRUE(bag->secondaryItem->selected->activeSelf());
  EXPECT_EQ(me->activeWeapon.get(), me->weapons[1].get()) << "the click switched to the secondary weapon";
  GraphicsDevice::Close();
}

TEST_F(IslandPlayTest, TheLoadoutScreenDeploysThePlayerWithTheChosenRifleAtTheChosenPointAndKeepsTheChoice) {
  if (!GraphicsDevice::OpenOffscreen(640, 360)) FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  const std::shared_ptr<WeaponEntry> rifle = WeaponManager::GetWeaponEntryByName("AWP狙击步枪");
  ASSERT_NE(rifle, nullptr) << "the catalogue has the sniper rifle";
  LoadoutUi* ui = LoadoutUi::instance.get();
  ASSERT_NE(ui, nullptr) << "the match's in-game UI carries the loadout screen";
  EXPECT_FALSE(LoadoutUi::IsOpen());
  EXPECT_TRUE(deployedFromLoadout) << "the match opened the screen for the dead player, who deployed";
  // The player must not hold the rifle already, or the checks after the respawn would prove
  // nothing.
  EXPECT_NE(player->actor->activeWeapon->weaponEntry, rifle);

  InputSimulator::PressKey(KeyCode::L);
  Frames(1);
  InputSimulator::ReleaseKey(KeyCode::L);
  Frames(1);
  ASSERT_TRUE(LoadoutUi::IsOpen()) << "the loadout key opens the screen";
  EXPECT_TRUE(player->IsCursorFree()) << "the pointer is free to click the screen";

  // Slot 0's tile opens the primary picker; the rifle's button, then the inspector's confirm.
  ui->primaryButton->GetComponent<Button>()->Press();
  WeaponSelectionUi* picker = ui->primaryWeaponSelection.get();
  ASSERT_TRUE(picker->gameObject()->activeSelf());
  // The rifle's tag first: its tag button opens the group of marksman rifles.
  const auto tag = std::find(picker->tags.begin(), picker->tags.end(), rifle->tags.front());
  ASSERT_NE(tag, picker->tags.end());
  // The tag's position in tags also picks its text in tagTexts, so the two lists have to stay in
  // the same order. The button is found upwards from the text.
  const int tagIndex = static_cast<int>(tag - picker->tags.begin());
  picker->tagTexts[tagIndex]->GetComponentInParent<Button>()->Press();
  EXPECT_EQ(picker->openTagIndex, tagIndex);
  Button* rifleButton = nullptr;
  // The search takes in inactive children as well, and finds the button by its object's name,
  // which is the weapon's name.
  for (Button* b : picker->GetComponentsInChildren<Button>(true))
    if (b->gameObject()->name() == rifle->name) rifleButton = b;
  ASSERT_NE(rifleButton, nullptr) << "the picker lists the rifle";
  // Pressing the rifle puts it in the inspector; the loadout is checked after the confirm button,
  // which also closes the picker.
  rifleButton->Press();
  EXPECT_EQ(ui->inspectorText->text(), rifle->name);
  ui->confirmButton->Press();
  EXPECT_FALSE(picker->gameObject()->activeSelf());
  EXPECT_EQ(ui->loadout.primary, rifle);

  // The own spawn point farthest from the player, chosen on the minimap beside the loadout.
  MinimapUi* minimap = MinimapUi::instance.get();
  ASSERT_NE(minimap, nullptr);
  // The farthest point is taken so that a return to where the player already stood can't pass for
  // the chosen spawn. Points of the other side are left out, as are empty references.
  SpawnPoint* chosen = nullptr;
  for (const Ref<SpawnPoint>& sp : ActorManager::instance->spawnPoints)
    if (sp && sp->owner == player->actor->team &&
        (!chosen || Vector3::Distance(sp->transform()->position(), player->actor->Position()) >
                        Vector3::Distance(chosen->transform()->position(), player->actor->Position())))
      chosen = sp.get();
  ASSERT_NE(chosen, nullptr) << "the player's team owns a spawn point";
  minimap->SpawnPointButton(chosen)->Press();
  EXPECT_EQ(minimap->chosenSpawnPoint.get(), chosen);

  // Deploying alive ends this life; deploying dead closes the screen and spawns at the point.
  ui->deployButton->Press();
  // The first press finds the player alive, so it costs him his life and leaves the screen open;
  // it doesn't yet count as asking to spawn. That takes the second press.
  Frames(2);
  ASSERT_TRUE(player->actor->dead) << "deploy while alive kills the player";
  EXPECT_FALSE(player->readyToSpawn) << "dead, the player waits for the second deploy";
  EXPECT_TRUE(LoadoutUi::IsOpen());
  ui->deployButton->Press();
  Frames(5);
  EXPECT_FALSE(LoadoutUi::IsOpen());
  // The respawn wave the countdown names brings the player back.
  const int countdown = GameModeBase::instance->TimeToPlayerRespawn();
  // The limit is the countdown plus one second: a countdown of 7 allows 480 frames. The loop ends
  // on the frame the player lives again, before he can move away from the point.
  for (int i = 0; i < 60 * (countdown + 1) && player->actor->dead; ++i) Frames(1);
  ASSERT_FALSE(player->actor->dead) << "the player spawned again";
  // This search takes in the points of both sides, so a spawn nearer to any other point fails the
  // comparison.
  SpawnPoint* nearest = nullptr;
  for (const Ref<SpawnPoint>& sp : ActorManager::instance->spawnPoints)
    if (sp && (!nearest || Vector3::Distance(sp->transform()->position(), player->actor->Position()) <
                               Vector3::Distance(nearest->transform()->position(), player->actor->Position())))
      nearest = sp.get();
  EXPECT_EQ(nearest, chosen) << "at the chosen spawn point";
  ASSERT_NE(player->actor->activeWeapon.get(), nullptr);
  EXPECT_EQ(player->actor->activeWeapon->weaponEntry, rifle) << "holding the chosen rifle";

  // The next match starts with the same choice.
  app::StartMatchOnFirstMenu("island", false);
  // The program starts again from its first scene, so what was taken from the earlier match is no
  // longer used: the player is the new one and the loadout screen is asked for again through its
  // instance.
  FpsActorController* next = PlayerOnIsland();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(LoadoutUi::instance.get(), nullptr);
  EXPECT_TRUE(deployedFromLoadout) << "a new match's screen opened for the dead player";
  // The entries are compared as shared pointers, so the new match must refer to the same catalogue
  // entry and not to one that merely looks alike.
  EXPECT_EQ(LoadoutUi::instance->loadout.primary, rifle);
  EXPECT_EQ(next->actor->activeWeapon->weaponEntry, rifle);
  GraphicsDevice::Close();
}

TEST_F(IslandPlayTest, ThePlayerWalksToAJeepDrivesItLeavesClimbsALadderThenDiesAndRespawnsAtASpawnPoint) {
  // The same course on every run: with worker threads, when the bots' path searches finish
  // follows the machine's load, and with it where the bots are around the player's jeep and ladder.
  test::FrameThreadPaths paths;
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr) << "the player's soldier never stood on the island";
  Actor* actor = player->actor.get();
  actor->isInvulnerable = true;
  // The loadout screen opened and closed once, as at a match start: the player may respawn later.
  for (int i = 0; i < 2; ++i) {
    InputSimulator::PressKey(KeyCode::L);
    Frames(1);
    InputSimulator::ReleaseKey(KeyCode::L);
    Frames(1);
  }
  ASSERT_TRUE(LoadoutUi::HasBeenOpen());
  ASSERT_FALSE(LoadoutUi::IsOpen());
  // The nearest jeep the player's team may drive.
  Vehicle* jeep = nullptr;
  // The rfind from position 0 tests for a prefix, so a name such as "Jeep (2)" matches and "Old
  // Jeep" doesn't. A negative owner means the jeep belongs to no team and is open to the player as
  // well.
  for (Vehicle* v : FindObjectsOfType<Vehicle>())
    if (v->gameObject()->name().rfind("Jeep", 0) == 0 && !v->dead && (v->ownerTeam < 0 || v->ownerTeam == actor->team) &&
        (!jeep || Vector3::Distance(v->transform()->position(), actor->Position()) <
                      Vector3::Distance(jeep->transform()->position(), actor->Position())))
      jeep = v;
  ASSERT_NE(jeep, nullptr) << "no jeep on the island";
  // A bot that took it first gets out and leaves the match (its squad would bring it back in).
  for (int tries = 0; tries < 5 && !(tries > 0 && jeep->IsEmpty()); ++tries) {
    // The first pass runs even when the jeep is empty, and half a second follows every pass, so a
    // bot that is just getting in is caught by the next one. After five passes the test gives up.
    for (const Ref<Seat>& s : jeep->seats)
      if (s && s->occupant) {
        // The occupant is read before it leaves the seat, so the kill doesn't depend on the seat
        // still naming it.
        Actor* bot = s->occupant.get();
        bot->LeaveSeat(false);
        bot->KillSilently();
      }
    Frames(30);
  }
  ASSERT_TRUE(jeep->IsEmpty());
  Seat* driver = jeep->seats[0].get();
  // Six metres off the driver's side, on the ground, then walk up to the seat with W.
  const Vector3 side = -jeep->transform()->right();
  // The player is set down to the jeep's left with the seat straight ahead, 5 cm above the ground
  // so that he doesn't start inside it.
  Vector3 at = driver->transform()->position() + side * 6.0f;
  at.y = GroundBelow(at) + 0.05f;
  player->SetPositionAndRotation(at, Quaternion::LookRotation(-side));
  Frames(10);
  const Vector3 walkStart = actor->Position();
  InputSimulator::PressKey(KeyCode::W);
  for (int i = 0; i < 240; ++i) {
    const Vector3 to = driver->transform()->position() - actor->Position();
    // The distance is measured on the ground plane, so the height of the seat doesn't count. From
    // 6 m to 2 m takes little more than a second at 3.7 m/s, well inside the 4 s limit.
    if (Vector2(to.x, to.z).magnitude() < 2.0f) break;
    AimWithTheMouseAt(player, driver->transform()->position());
    Frames(1);
  }
  InputSimulator::ReleaseKey(KeyCode::W);
  EXPECT_GT(Vector3::Distance(actor->Position(), walkStart), 3.0f) << "walked up to the jeep";
  // The use key takes the seat in view, so the aim must settle first. The mouse corrects about 0.3
  // of the error a frame, which leaves under 3 per cent of it after 10 frames.
  for (int i = 0; i < 30; ++i) {
    AimWithTheMouseAt(player, driver->transform()->position());
    Frames(1);
  }
  InputSimulator::PressKey(KeyCode::E);
  Frames(3);
  InputSimulator::ReleaseKey(KeyCode::E);
  ASSERT_EQ(actor->seat.get(), driver) << "the use key takes the seat in view";
  EXPECT_EQ(player->fpCameraRoot->parent(), driver->transform());

  // Drive forward for three seconds.
  Frames(30);
  // Start and direction are read after half a second in the seat, so movement from getting in
  // isn't counted as driving.
  const Vector3 start = jeep->transform()->position();
  const Vector3 forward = jeep->transform()->forward();
  InputSimulator::PressKey(KeyCode::W);
  Frames(180);
  InputSimulator::ReleaseKey(KeyCode::W);
  // Only progress along the jeep's first heading counts, so rolling sideways or backwards doesn't
  // help it past the bound.
  EXPECT_GT(Vector3::Dot(jeep->transform()->position() - start, forward), 5.0f) << "the jeep drove forward";
  // The jeep is slowed for 2 s before the player gets out, so he isn't put down beside a moving
  // vehicle.
  InputSimulator::PressKey(KeyCode::S);  // brake
  Frames(120);
  InputSimulator::ReleaseKey(KeyCode::S);
  Frames(10);
  InputSimulator::PressKey(KeyCode::E);
  Frames(3);
  InputSimulator::ReleaseKey(KeyCode::E);
  ASSERT_EQ(actor->seat.get(), nullptr) << "use again leaves the jeep";
  EXPECT_EQ(player->fpCameraRoot->parent(), player->transform());
  Frames(60);
  EXPECT_TRUE(player->OnGround());

  // A ladder beside the player: use gets on it, W climbs.
  GameObject* ladderObject = GameObject::Create("Test Ladder");
  // 1.5 m off on open ground (ahead when that is clear; the jeep may stop beside a house).
  Vector3 foot = actor->Position() + player->FacingDirection() * 1.5f;
  for (int turn = 0; turn < 8; ++turn) {
    // The tries go round in steps of 45 degrees from the view direction. The height is dropped
    // before normalizing, so looking up or down doesn't shorten the 1.5 m.
    const Vector3 side = Quaternion::Euler(0, 45.0f * static_cast<float>(turn), 0) * player->FacingDirection();
    const Vector3 at = actor->Position() + Vector3(side.x, 0, side.z).normalized() * 1.5f;
    // The ray comes from above, so a spot under a tall obstacle it can hit reads much too high and
    // is passed over, as is a spot with no ground at all.
    if (std::abs(GroundBelow(at) - actor->Position().y) < 0.6f) {
      foot = at;
      break;
    }
  }
  // The height is set from the ground in either case; the fallback spot still carries the slope of
  // the view in its y.
  foot.y = GroundBelow(foot);
  ladderObject->transform()->SetPosition(foot);
  Ladder* ladder = ladderObject->AddComponent<Ladder>();
  ladder->height = 6.0f;
  Frames(60);  // the ladder registers itself
  InputSimulator::PressKey(KeyCode::E);
  Frames(3);
  InputSimulator::ReleaseKey(KeyCode::E);
  ASSERT_EQ(actor->ladder.get(), ladder);
  // The starting height is read once he is on the ladder, so the climb is measured from wherever
  // he got on.
  const float climbStart = actor->ladderHeight;
  InputSimulator::PressKey(KeyCode::W);
  Frames(60);
  InputSimulator::ReleaseKey(KeyCode::W);
  EXPECT_GT(actor->ladderHeight - climbStart, 1.0f) << "W climbs";
  Frames(70);
  InputSimulator::PressKey(KeyCode::E);
  Frames(3);
  InputSimulator::ReleaseKey(KeyCode::E);
  EXPECT_EQ(actor->ladder.get(), nullptr);

  // Death, fire after the block to ask, and the spawn at the team's point after the respawn time.
  Frames(30);
  // The protection kept him alive among the bots until now; it has to go before the damage that is
  // meant to kill him.
  actor->isInvulnerable = false;
  actor->Damage(nullptr, 100000.0f, 0.0f, false, true, false, actor->Position(), Vector3::forward(), Vector3(), false);
  ASSERT_TRUE(actor->dead);
  ASSERT_NE(KillCamera::instance.get(), nullptr) << "the match's HUD has the kill camera";
  EXPECT_TRUE(KillCamera::instance->shown);
  EXPECT_FALSE(KillCamera::instance->pictureShown) << "no killer: the suicide text only";
  EXPECT_FALSE(player->firstPerson);
  Frames(70);
  InputSimulator::PressKey(KeyCode::Mouse0);
  Frames(3);
  InputSimulator::ReleaseKey(KeyCode::Mouse0);
  EXPECT_TRUE(player->readyToSpawn);
  ASSERT_NE(player->SelectedSpawnPoint(), nullptr);
  // The countdown: the first wave at least 6 s after the death.
  const int countdown = GameModeBase::instance->TimeToPlayerRespawn();
  EXPECT_GE(countdown, 1);
  int waited = 0;
  // The selection follows the front line, which moves while the squads fight: the point is read
  // on the frame of the spawn.
  SpawnPoint* point = nullptr;
  // This limit of 130 s is much looser than the one checked afterwards, so a late spawn still ends
  // the loop and the test can report how many frames it took.
  for (; waited < 60 * 130 && actor->dead; ++waited) {
    // The point is read before the frame runs, so when the loop ends it holds the selection that
    // the spawning frame started with.
    point = player->SelectedSpawnPoint();
    Frames(1);
  }
  ASSERT_FALSE(actor->dead) << "respawned";
  // The spawn must come within the countdown read earlier plus one second: with a countdown of 6,
  // at most 420 frames.
  EXPECT_LE(waited, 60 * (countdown + 1));
  ASSERT_NE(point, nullptr);
  EXPECT_LT(Vector3::Distance(actor->Position(), point->transform()->position()), 40.0f);
  EXPECT_TRUE(player->firstPerson);
  EXPECT_FALSE(KillCamera::instance->shown);
  ASSERT_NE(player->playerSquad.get(), nullptr);
  EXPECT_EQ(player->playerSquad->members.size(), 1u);
}

}  // namespace
}  // namespace fp
