/*
 * Holds the compile-time table that ties a script type's name to its proxy class, host target,
 * family and base type. A type's position in kProxyClasses is its identity: ProxyIndex turns a
 * name into that position, FP_PROXY passes it to ProxyClass, and FamilyProxy reads the entry's
 * family to pick the default class template. Those templates keep a reference to their own entry
 * as INFO. The table and the lookup are constexpr, so they can serve as template arguments and
 * need no start-up step.
 */
#pragma once
// The fixed list of proxy classes scripts can see, in the order they are registered: each one's
// script global, class name, target kind, family and (for 26 of them) the base script type it
// converts to in one step. The list is the contract with mod authors: never reorder it.
#include <array>
#include <string_view>

namespace fp {

// FamilyProxy has one specialisation for each value here. A new value needs its own: without it
// FamilyProxy stays undefined for that value, and an entry using it fails to compile once
// ProxyClassOf falls back on the family template.
enum class ProxyFamily {
  // The family template stores nothing and its GetValue gives an empty std::any, so a type whose
  // value matters needs a class of its own.
  Value,       // wraps a copy; never cached; every read gives a new proxy
  // GetValue of the family template throws ProxyIsStatic, so generic host code has to look at the
  // family first or expect the exception.
  Static,      // no target: static members on the global only
  // Unlike Static, the family template answers GetValue with 0.0 and does not throw, although no
  // real target stands behind the number.
  DummyValue,  // static members, but the class keeps a placeholder value
  // The family template's New goes through NewCached, which gives no proxy for a null target or
  // one pending destruction.
  Reference    // wraps one object; cached one proxy per (class, object)
};

// An aggregate filled by position, so a field added anywhere but at the end shifts the meaning of
// the initialisers in the table's rows. The views refer to string literals, which live as long as
// the program, so nothing here owns memory.
struct ProxyClassInfo {
  // The key ProxyIndex searches for, compared exactly and with case. It has to be unique: the
  // search stops at the first match, so a second entry of the same name could not be found.
  std::string_view scriptName;
  // Not always the script name with Proxy added: Car has ArcadeCarProxy, Player has WPlayerProxy
  // and Mutator has MutatorEntryProxy. Do not derive one from the other.
  std::string_view className;
  // The host type the class wraps; for a static proxy, the static class it forwards to.
  std::string_view targetKind;
  // Read at compile time as the default argument of FamilyProxy. A ProxyClassOf specialisation
  // bypasses that choice, so the entry and such a class must be kept in step by hand.
  ProxyFamily family;
  // Counts from 0, while the numbers at the ends of the rows count from 1: RectTransform has 10,
  // which is the row marked 11, Transform. Longer chains are followed one step at a time:
  // MountedStabilizedTurret has 81 for MountedWeapon, which has 80 for Weapon, which has 20 for
  // MonoBehaviour, whose -1 ends the chain.
  int baseIndex;  // index into kProxyClasses of the base script type, or -1
};

// Has to equal the number of rows, so raise it with each row added. A row too many fails to
// compile. A row too few compiles, but the unfilled entry is value-initialised: empty names,
// family Value and baseIndex 0, which means Mathf and not "no base".
inline constexpr int PROXY_CLASS_COUNT = 112;

// A base may stand after the types that name it: MeshRenderer is at index 13 and points forward to
// Renderer at 15, so a single walk cannot assume that a base was handled before its derived types.
// A row inserted in the middle would also move the later types away from the baseIndex values that
// point at them; a row added at the end moves none. The outer braces belong to std::array, the
// inner ones to the array it contains.
inline constexpr std::array<ProxyClassInfo, PROXY_CLASS_COUNT> kProxyClasses{{
    {"Mathf", "MathfProxy", "Mathf", ProxyFamily::DummyValue, -1},  // 1
    {"Input", "InputProxy", "Input", ProxyFamily::DummyValue, -1},  // 2
    {"Mesh", "MeshProxy", "Mesh", ProxyFamily::Reference, -1},  // 3
    {"Material", "MaterialProxy", "Material", ProxyFamily::Reference, -1},  // 4
    {"Vector2", "Vector2Proxy", "Vector2", ProxyFamily::Value, -1},  // 5
    {"Vector3", "Vector3Proxy", "Vector3", ProxyFamily::Value, -1},  // 6
    {"Vector4", "Vector4Proxy", "Vector4", ProxyFamily::Value, -1},  // 7
    {"Matrix4x4", "Matrix4x4Proxy", "Matrix4x4", ProxyFamily::Value, -1},  // 8
    {"Quaternion", "QuaternionProxy", "Quaternion", ProxyFamily::Value, -1},  // 9
    {"Color", "ColorProxy", "Color", ProxyFamily::Value, -1},  // 10
    {"Transform", "TransformProxy", "Transform", ProxyFamily::Reference, -1},  // 11
    {"RectTransform", "RectTransformProxy", "RectTransform", ProxyFamily::Reference, 10},  // 12
    {"GameObject", "GameObjectProxy", "GameObject", ProxyFamily::Reference, -1},  // 13
    {"MeshRenderer", "MeshRendererProxy", "MeshRenderer", ProxyFamily::Reference, 15},  // 14
    {"SkinnedMeshRenderer", "SkinnedMeshRendererProxy", "SkinnedMeshRenderer", ProxyFamily::Reference, 15},  // 15
    {"Renderer", "RendererProxy", "Renderer", ProxyFamily::Reference, -1},  // 16
    {"Camera", "CameraProxy", "Camera", ProxyFamily::Reference, -1},  // 17
    {"Ray", "RayProxy", "Ray", ProxyFamily::Value, -1},  // 18
    {"RaycastHit", "RaycastHitProxy", "RaycastHit", ProxyFamily::Value, -1},  // 19
    {"LineRenderer", "LineRendererProxy", "LineRenderer", ProxyFamily::Reference, 15},  // 20
    {"MonoBehaviour", "MonoBehaviourProxy", "MonoBehaviour", ProxyFamily::Reference, -1},  // 21
    {"Random", "RandomProxy", "number", ProxyFamily::DummyValue, -1},  // 22
    {"Animator", "AnimatorProxy", "Animator", ProxyFamily::Reference, -1},  // 23
    {"RuntimeAnimatorController", "RuntimeAnimatorControllerProxy", "RuntimeAnimatorController", ProxyFamily::Reference, -1},  // 24
    {"Rigidbody", "RigidbodyProxy", "Rigidbody", ProxyFamily::Reference, -1},  // 25
    {"ParticleSystem", "ParticleSystemProxy", "ParticleSystem", ProxyFamily::Reference, -1},  // 26
    {"Collider", "ColliderProxy", "Collider", ProxyFamily::Reference, -1},  // 27
    {"BoxCollider", "BoxColliderProxy", "BoxCollider", ProxyFamily::Reference, 26},  // 28
    {"CapsuleCollider", "CapsuleColliderProxy", "CapsuleCollider", ProxyFamily::Reference, 26},  // 29
    {"SphereCollider", "SphereColliderProxy", "SphereCollider", ProxyFamily::Reference, 26},  // 30
    {"AudioSource", "AudioSourceProxy", "AudioSource", ProxyFamily::Reference, -1},  // 31
    {"AudioClip", "AudioClipProxy", "AudioClip", ProxyFamily::Reference, -1},  // 32
    {"Sprite", "SpriteProxy", "Sprite", ProxyFamily::Reference, -1},  // 33
    {"Light", "LightProxy", "Light", ProxyFamily::Reference, -1},  // 34
    {"Screen", "ScreenProxy", "Screen", ProxyFamily::Static, -1},  // 35
    {"Bounds", "BoundsProxy", "Bounds", ProxyFamily::Value, -1},  // 36
    {"Plane", "PlaneProxy", "Plane (geometric)", ProxyFamily::Value, -1},  // 37
    {"Texture", "TextureProxy", "Texture", ProxyFamily::Reference, -1},  // 38
    {"RenderSettings", "RenderSettingsProxy", "RenderSettings", ProxyFamily::Reference, -1},  // 39
    {"CanvasGroup", "CanvasGroupProxy", "CanvasGroup", ProxyFamily::Reference, -1},  // 40
    {"Canvas", "CanvasProxy", "Canvas", ProxyFamily::Reference, -1},  // 41
    {"RawImage", "RawImageProxy", "RawImage", ProxyFamily::Reference, -1},  // 42
    {"Image", "ImageProxy", "Image", ProxyFamily::Reference, -1},  // 43
    {"Text", "TextProxy", "Text", ProxyFamily::Reference, -1},  // 44
    {"Button", "ButtonProxy", "Button", ProxyFamily::Reference, -1},  // 45
    {"Toggle", "ToggleProxy", "Toggle", ProxyFamily::Reference, -1},  // 46
    {"Dropdown", "DropdownProxy", "Dropdown", ProxyFamily::Reference, -1},  // 47
    {"Slider", "SliderProxy", "Slider", ProxyFamily::Reference, -1},  // 48
    {"InputField", "InputFieldProxy", "InputField", ProxyFamily::Reference, -1},  // 49
    {"ScrollRect", "ScrollRectProxy", "ScrollRect", ProxyFamily::Reference, -1},  // 50
    {"ScriptedBehaviour", "ScriptedBehaviourProxy", "ScriptedBehaviour", ProxyFamily::Reference, 20},  // 51
    {"Projectile", "ProjectileProxy", "Projectile", ProxyFamily::Reference, 20},  // 52
    {"Actor", "ActorProxy", "Actor", ProxyFamily::Reference, -1},  // 53
    {"AiActorController", "AiActorControllerProxy", "AiActorController", ProxyFamily::Reference, -1},  // 54
    {"Ladder", "LadderProxy", "Ladder", ProxyFamily::Reference, -1},  // 55
    {"Vehicle", "VehicleProxy", "Vehicle", ProxyFamily::Reference, 20},  // 56
    {"Seat", "SeatProxy", "Seat", ProxyFamily::Reference, 20},  // 57
    {"SpawnPoint", "SpawnPointProxy", "SpawnPoint", ProxyFamily::Reference, 20},  // 58
    {"CapturePoint", "CapturePointProxy", "CapturePoint", ProxyFamily::Reference, 57},  // 59
    {"VehicleSpawner", "VehicleSpawnerProxy", "VehicleSpawner", ProxyFamily::Reference, 20},  // 60
    {"TurretSpawner", "TurretSpawnerProxy", "TurretSpawner", ProxyFamily::Reference, 20},  // 61
    {"ResupplyCrate", "ResupplyCrateProxy", "ResupplyCrate", ProxyFamily::Reference, 20},  // 62
    {"Order", "OrderProxy", "Order", ProxyFamily::Reference, -1},  // 63
    {"Squad", "SquadProxy", "Squad", ProxyFamily::Reference, -1},  // 64
    {"WeaponEntry", "WeaponEntryProxy", "WeaponManager.WeaponEntry", ProxyFamily::Reference, -1},  // 65
    {"LoadoutSet", "LoadoutSetProxy", "WeaponManager.LoadoutSet", ProxyFamily::Reference, -1},  // 66
    {"LoadoutPickStrategy", "LoadoutPickStrategyProxy", "AiActorController.LoadoutPickStrategy", ProxyFamily::Reference, -1},  // 67
    {"Mutator", "MutatorEntryProxy", "MutatorEntry", ProxyFamily::Reference, -1},  // 68
    {"MeanFilter", "MeanFilterProxy", "MeanFilter", ProxyFamily::Reference, -1},  // 69
    {"MeanFilterVector3", "MeanFilterVector3Proxy", "MeanFilterVector3", ProxyFamily::Reference, -1},  // 70
    {"ActorSkin", "ActorSkinProxy", "ActorSkin", ProxyFamily::Reference, -1},  // 71
    {"MeshSkin", "MeshSkinProxy", "ActorSkin.MeshSkin", ProxyFamily::Reference, -1},  // 72
    {"DataContainer", "DataContainerProxy", "DataContainer", ProxyFamily::Reference, 20},  // 73
    {"EffectUi", "EffectUiProxy", "EffectUi", ProxyFamily::Static, -1},  // 74
    {"SoundBank", "SoundBankProxy", "SoundBank", ProxyFamily::Reference, 20},  // 75
    {"Car", "ArcadeCarProxy", "ArcadeCar", ProxyFamily::Reference, 55},  // 76
    {"Airplane", "AirplaneProxy", "Plane", ProxyFamily::Reference, 55},  // 77
    {"Helicopter", "HelicopterProxy", "Helicopter", ProxyFamily::Reference, 55},  // 78
    {"Boat", "BoatProxy", "Boat", ProxyFamily::Reference, 55},  // 79
    {"AnimationDrivenVehicle", "AnimationDrivenVehicleProxy", "AnimationDrivenVehicle", ProxyFamily::Reference, 55},  // 80
    {"Weapon", "WeaponProxy", "Weapon", ProxyFamily::Reference, 20},  // 81
    {"MountedWeapon", "MountedWeaponProxy", "MountedWeapon", ProxyFamily::Reference, 80},  // 82
    {"MountedStabilizedTurret", "MountedStabilizedTurretProxy", "MountedStabilizedTurret", ProxyFamily::Reference, 81},  // 83
    {"Player", "WPlayerProxy", "WPlayer", ProxyFamily::Static, -1},  // 84
    {"PlayerCamera", "WPlayerCameraProxy", "WPlayerCamera", ProxyFamily::Static, -1},  // 85
    {"ActorManager", "WActorManagerProxy", "WActorManager", ProxyFamily::Static, -1},  // 86
    {"WeaponManager", "WWeaponManagerProxy", "WWeaponManager", ProxyFamily::Static, -1},  // 87
    {"Physics", "WPhysicsProxy", "WPhysics", ProxyFamily::Static, -1},  // 88
    {"Pathfinding", "WPathfindingProxy", "WPathfinding", ProxyFamily::Static, -1},  // 89
    {"PathfindingNode", "WPathfindingNodeProxy", "WPathfindingNode", ProxyFamily::Reference, -1},  // 90
    {"Overlay", "WOverlayProxy", "WOverlay", ProxyFamily::Static, -1},  // 91
    {"Water", "WWaterProxy", "WWater", ProxyFamily::Static, -1},  // 92
    {"WaitForSeconds", "WWaitForSecondsProxy", "WWaitForSeconds", ProxyFamily::Reference, -1},  // 93
    {"Time", "WTimeProxy", "WTime", ProxyFamily::Static, -1},  // 94
    {"ColorScheme", "WColorSchemeProxy", "WColorScheme", ProxyFamily::Static, -1},  // 95
    {"GameManager", "WGameManagerProxy", "WGameManager", ProxyFamily::Static, -1},  // 96
    {"Minimap", "WMinimapProxy", "WMinimap", ProxyFamily::Static, -1},  // 97
    {"MathUtils", "WMathUtilsProxy", "WMathUtils", ProxyFamily::Static, -1},  // 98
    {"CurrentEvent", "WCurrentEventProxy", "WCurrentEvent", ProxyFamily::Static, -1},  // 99
    {"DamageInfo", "WDamageInfoProxy", "WDamageInfo", ProxyFamily::Value, -1},  // 100
    {"FollowupSpread", "WFollowupSpreadProxy", "WFollowupSpread", ProxyFamily::Value, -1},  // 101
    {"Debug", "WDebugProxy", "WDebug", ProxyFamily::Static, -1},  // 102
    {"IngameDialog", "WIngameDialogProxy", "WIngameDialog", ProxyFamily::Static, -1},  // 103
    {"SpawnUi", "WSpawnUiProxy", "WSpawnUi", ProxyFamily::Static, -1},  // 104
    {"PortraitGenerator", "WPortraitGeneratorProxy", "WPortraitGenerator", ProxyFamily::Static, -1},  // 105
    {"ScriptEvent", "ScriptEventProxy", "ScriptEvent", ProxyFamily::Reference, -1},  // 106
    {"GameEvents", "VornscriptEventsProxy", "VornscriptEvents", ProxyFamily::Reference, -1},  // 107
    {"SgmModifyRulesArgs", "SgmModifyRulesArgsProxy", "SgmModifyRulesArgs", ProxyFamily::Reference, -1},  // 108
    {"SgmSpawnActorsArgs", "SgmSpawnActorsArgsProxy", "SgmSpawnActorsArgs", ProxyFamily::Reference, -1},  // 109
    {"SgmPointCapturedArgs", "SgmPointCapturedArgsProxy", "SgmPointCapturedArgs", ProxyFamily::Reference, -1},  // 110
    {"SgmActorDiedArgs", "SgmActorDiedArgsProxy", "SgmActorDiedArgs", ProxyFamily::Reference, -1},  // 111
    {"SgmLoadoutAcceptedArgs", "SgmLoadoutAcceptedArgsProxy", "SgmLoadoutAcceptedArgs", ProxyFamily::Reference, -1},  // 112
}};

// The index of a script type in kProxyClasses, or -1.
constexpr int ProxyIndex(std::string_view scriptName) {
  // A linear scan of at most 112 comparisons. As a template argument, as in FP_PROXY, it is done
  // by the compiler; a call with a name known only at run time pays for it on each call.
  for (int i = 0; i < PROXY_CLASS_COUNT; ++i) {
    // The result counts from 0: "Vector3" gives 5, though its row is marked 6. The cast only
    // matches the unsigned index of std::array, as i is never negative.
    if (kProxyClasses[static_cast<size_t>(i)].scriptName == scriptName) return i;
  }
  // FP_PROXY passes this -1 on as the index of ProxyClass, where reading kProxyClasses out of
  // range is no constant expression, so a misspelt name stops the build. A caller at run time gets
  // no such help and has to test for -1 before indexing.
  return -1;
}

}  // namespace fp
