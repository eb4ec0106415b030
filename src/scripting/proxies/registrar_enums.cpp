// The enums scripts see: 27 tables of named numbers, in registration order. The engine enums
// carry the numbers the game is built against; key codes come from the engine's own list.
#include "engine/input/key_code.h"
#include "scripting/proxies/registrar.h"

namespace fp {

namespace {

// The engine's number range is walked from 0 up to but not including KEY_CODE_MAX, and KeyCodeName
// is asked for each number's name. The result is therefore in ascending order by number, apart
// from the two members appended after the loop.
std::vector<std::pair<std::string, double>> KeyCodes() {
  std::vector<std::pair<std::string, double>> out;
  for (int v = 0; v < KEY_CODE_MAX; ++v) {
    std::string name = KeyCodeName(static_cast<KeyCode>(v));
    // Numbers with an empty name are gaps in the range and give no member; without this test the
    // script's table would gain entries under an empty key. Moving the string is fine because each
    // pass makes a new one.
    if (!name.empty()) out.emplace_back(std::move(name), v);
  }
  // Two members share the numbers of the command keys.
  out.emplace_back("RightApple", static_cast<double>(KeyCode::RightApple));
  // These pairs need entries of their own because the loop yields one name per number. As a result
  // a number can occur twice in the list, so code that maps numbers back to names must not expect
  // a single match.
  out.emplace_back("LeftApple", static_cast<double>(KeyCode::LeftApple));
  return out;
}

// Each entry holds the global's name, the host type's name and the members, in that order. The
// order of the push_back calls matters: ExposeTypes and GlobalNames both walk this list from front
// to back, after the proxy classes.
std::vector<ScriptEnumInfo> Build() {
  std::vector<ScriptEnumInfo> list;
  list.push_back({"PrimitiveType", "PrimitiveType", {{"Sphere", 0}, {"Capsule", 1}, {"Cylinder", 2}, {"Cube", 3}, {"Plane", 4}, {"Quad", 5}}});
  list.push_back({"Space", "Space", {{"World", 0}, {"Self", 1}}});
  list.push_back({"SendMessageOptions", "SendMessageOptions", {{"RequireReceiver", 0}, {"DontRequireReceiver", 1}}});
  list.push_back({"KeyCode", "KeyCode", KeyCodes()});
  // Numbers 0 to 54 name bones, with UpperChest at the end and not beside Chest. LastBone is 55,
  // one above UpperChest, so it equals the number of bones and works as a loop's exclusive limit,
  // not as a bone.
  list.push_back({"HumanBodyBones", "HumanBodyBones", {{"Hips", 0}, {"LeftUpperLeg", 1}, {"RightUpperLeg", 2}, {"LeftLowerLeg", 3}, {"RightLowerLeg", 4}, {"LeftFoot", 5}, {"RightFoot", 6}, {"Spine", 7}, {"Chest", 8}, {"Neck", 9}, {"Head", 10}, {"LeftShoulder", 11}, {"RightShoulder", 12}, {"LeftUpperArm", 13}, {"RightUpperArm", 14}, {"LeftLowerArm", 15}, {"RightLowerArm", 16}, {"LeftHand", 17}, {"RightHand", 18}, {"LeftToes", 19}, {"RightToes", 20}, {"LeftEye", 21}, {"RightEye", 22}, {"Jaw", 23}, {"LeftThumbProximal", 24}, {"LeftThumbIntermediate", 25}, {"LeftThumbDistal", 26}, {"LeftIndexProximal", 27}, {"LeftIndexIntermediate", 28}, {"LeftIndexDistal", 29}, {"LeftMiddleProximal", 30}, {"LeftMiddleIntermediate", 31}, {"LeftMiddleDistal", 32}, {"LeftRingProximal", 33}, {"LeftRingIntermediate", 34}, {"LeftRingDistal", 35}, {"LeftLittleProximal", 36}, {"LeftLittleIntermediate", 37}, {"LeftLittleDistal", 38}, {"RightThumbProximal", 39}, {"RightThumbIntermediate", 40}, {"RightThumbDistal", 41}, {"RightIndexProximal", 42}, {"RightIndexIntermediate", 43}, {"RightIndexDistal", 44}, {"RightMiddleProximal", 45}, {"RightMiddleIntermediate", 46}, {"RightMiddleDistal", 47}, {"RightRingProximal", 48}, {"RightRingIntermediate", 49}, {"RightRingDistal", 50}, {"RightLittleProximal", 51}, {"RightLittleIntermediate", 52}, {"RightLittleDistal", 53}, {"UpperChest", 54}, {"LastBone", 55}}});
  list.push_back({"AvatarIKGoal", "AvatarIKGoal", {{"LeftFoot", 0}, {"RightFoot", 1}, {"LeftHand", 2}, {"RightHand", 3}}});
  list.push_back({"AvatarIKHint", "AvatarIKHint", {{"LeftKnee", 0}, {"RightKnee", 1}, {"LeftElbow", 2}, {"RightElbow", 3}}});
  // The numbers jump from 2 to 5, so a member's place in the list can't stand in for its value.
  list.push_back({"ForceMode", "ForceMode", {{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5}}});
  list.push_back({"AnimatorUpdateMode", "AnimatorUpdateMode", {{"Normal", 0}, {"AnimatePhysics", 1}, {"UnscaledTime", 2}}});
  list.push_back({"AnimatorCullingMode", "AnimatorCullingMode", {{"AlwaysAnimate", 0}, {"CullUpdateTransforms", 1}, {"CullCompletely", 2}}});
  // These are bit flags that scripts can add up. FreezePosition is 2 + 4 + 8 = 14, FreezeRotation
  // is 16 + 32 + 64 = 112, and FreezeAll is 14 + 112 = 126. A change to a single axis flag must be
  // carried into the sums that contain it.
  list.push_back({"RigidbodyConstraints", "RigidbodyConstraints", {{"None", 0}, {"FreezePositionX", 2}, {"FreezePositionY", 4}, {"FreezePositionZ", 8}, {"FreezeRotationX", 16}, {"FreezeRotationY", 32}, {"FreezeRotationZ", 64}, {"FreezePosition", 14}, {"FreezeRotation", 112}, {"FreezeAll", 126}}});
  // The global and the host type differ here: ExposeTypes registers the table under the first
  // string, so scripts write ArmorRating and not WArmorRating.
  list.push_back({"ArmorRating", "WArmorRating", {{"SmallArms", 0}, {"HeavyArms", 1}, {"AntiTank", 2}}});
  // Neutral is -1, so a team number can't index an array directly, and a test for "greater than
  // zero" would miss Blue, which is 0.
  list.push_back({"Team", "WTeam", {{"Neutral", -1}, {"Blue", 0}, {"Red", 1}}});
  // Members are stored as doubles, which hold negative and large 32-bit whole numbers like these
  // exactly. Opaque and OpaqueAndVehicles are both 3, so a script comparing the two finds them
  // equal.
  list.push_back({"RaycastTarget", "WRaycastTarget", {{"Default", 1}, {"Opaque", 3}, {"OpaqueAndVehicles", 3}, {"Vehicle", 12}, {"Hitbox", 26}, {"ProjectileHit", -12618245}, {"PenetratingProjectileHit", -14715397}, {"ActorWalkable", 2232321}}});
  list.push_back({"PathfindingNodeType", "WPathfindingNodeType", {{"Infantry", 0}, {"Car", 1}, {"Boat", 2}}});
  // A dot in the host type marks a type nested in another; the global keeps only the last part.
  // The numbers run from 0 to 46 without a gap.
  list.push_back({"KeyBinds", "KeelInput.KeyBinds", {{"Horizontal", 0}, {"Vertical", 1}, {"Fire", 2}, {"Aim", 3}, {"Lean", 4}, {"Reload", 5}, {"Use", 6}, {"Crouch", 7}, {"Sprint", 8}, {"Jump", 9}, {"Weapon1", 10}, {"Weapon2", 11}, {"Weapon3", 12}, {"Weapon4", 13}, {"Weapon5", 14}, {"NextWeapon", 15}, {"OpenLoadout", 16}, {"Map", 17}, {"AimX", 18}, {"AimY", 19}, {"Kick", 20}, {"Slowmotion", 21}, {"CarSteer", 22}, {"CarThrottle", 23}, {"HeliPitch", 24}, {"HeliYaw", 25}, {"HeliRoll", 26}, {"HeliThrottle", 27}, {"PlanePitch", 28}, {"PlaneYaw", 29}, {"PlaneRoll", 30}, {"PlaneThrottle", 31}, {"PreviousWeapon", 32}, {"Call", 33}, {"SquadLeaderKit", 34}, {"Goggles", 35}, {"ThirdPersonToggle", 36}, {"Countermeasures", 37}, {"Scoreboard", 38}, {"Prone", 39}, {"FireMode", 40}, {"NextScope", 41}, {"PreviousScope", 42}, {"ScopeModifier", 43}, {"Console", 44}, {"ReloadScripts", 45}, {"AutoHover", 46}}});
  list.push_back({"FormationType", "Squad.FormationType", {{"Wedge", 0}, {"Vee", 1}, {"Line", 2}, {"File", 3}, {"EchelonLeft", 4}, {"EchelonRight", 5}, {"Diamond", 6}, {"Custom", 7}}});
  list.push_back({"OrderType", "Order.OrderType", {{"Attack", 0}, {"Defend", 1}, {"Roam", 2}, {"Repair", 3}, {"Move", 4}, {"PatrolBase", 5}, {"PatrolWaypoints", 6}}});
  list.push_back({"VehicleSpawnType", "VehicleSpawner.VehicleSpawnType", {{"Jeep", 0}, {"JeepMachineGun", 1}, {"Quad", 2}, {"Tank", 3}, {"AttackHelicopter", 4}, {"AttackPlane", 5}, {"Rhib", 6}, {"AttackBoat", 7}, {"BomberPlane", 8}, {"TransportHelicopter", 9}, {"Apc", 10}, {"FT136HAW_Eagle", 11}, {"FT136HAW_Vorn", 12}, {"Avenger4L", 13}, {"Avenger2L2A", 14}}});
  list.push_back({"TurretSpawnType", "TurretSpawner.TurretSpawnType", {{"MachineGun", 0}, {"AntiTank", 1}, {"AntiAir", 2}}});
  list.push_back({"WeaponSlot", "WeaponManager.WeaponSlot", {{"Primary", 0}, {"Secondary", 1}, {"Gear", 2}, {"LargeGear", 3}}});
  list.push_back({"Distance", "WeaponManager.WeaponEntry.Distance", {{"Short", 0}, {"Mid", 1}, {"Far", 2}, {"Any", 3}, {"Auto", 4}}});
  list.push_back({"LoadoutType", "WeaponManager.WeaponEntry.LoadoutType", {{"Normal", 0}, {"Stealth", 1}, {"AntiArmor", 2}, {"Repair", 3}, {"ResupplyAmmo", 4}, {"ResupplyHealth", 5}, {"SmokeScreen", 6}}});
  list.push_back({"AudioMixer", "AudioMixer", {{"Master", 0}, {"Ingame", 1}, {"Important", 2}, {"FirstPerson", 3}, {"PlayerVehicle", 4}, {"PlayerVehicleInterior", 5}, {"World", 6}, {"Music", 7}, {"MusicSting", 8}}});
  list.push_back({"FadeType", "EffectUi.FadeType", {{"FullScreen", 0}, {"Eye", 1}, {"EyeAndFullScreen", 2}}});
  // Here the global is not the last part of the host type: scripts say SeatCameraType for what the
  // host calls Seat.Type.
  list.push_back({"SeatCameraType", "Seat.Type", {{"FreelookUnarmed", 0}, {"LockedAllowFreelookUnarmed", 1}, {"AlwaysLockedUnarmed", 2}, {"FreelookArmed", 3}}});
  list.push_back({"Effectiveness", "Weapon.Effectiveness", {{"No", 0}, {"Yes", 1}, {"Preferred", 2}}});
  return list;
}

}  // namespace

// The list is built on the first call and kept until the program ends, so the returned reference
// stays valid and every interpreter shares the same data. Initialisation of a function's static is
// thread-safe in C++, so simultaneous first calls still run Build once.
const std::vector<ScriptEnumInfo>& Registrar::GetAllowedTypes() {
  static const std::vector<ScriptEnumInfo> list = Build();
  return list;
}

}  // namespace fp
