/*
 * Converts map records between JSON text and C++ structs and applies them to scene objects. Writer
 * and Reader are both driven by a record's Visit method, which hands them its keys and fields, so
 * reading and writing follow one field list. ParseDocument builds the JSON tree under size and
 * depth limits, Reader checks types and ranges while filling the record, and the CopyTo methods
 * later set the values on engine objects. Terrain samples and cover points stay encoded strings
 * until their decode methods are called, which report bad data as a MapDescriptorException.
 */
#include "editor/map_descriptor_data_v1.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>

#include "editor/map_descriptor_exception.h"
#include "editor/utils_io.h"
#include "ai/avoidance_box.h"
#include "engine/io/json_limits.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/runtime/log.h"
#include "world/level_color_grading.h"
#include "world/time_of_day.h"

namespace fp {

namespace descriptor_v1 {

const EnumEncoder<MeoSpawnType> SpawnPointDataV1::SPAWN{{"Normal", MeoSpawnType::Normal}, {"Contested", MeoSpawnType::Contested}};
const EnumEncoder<SpawnPoint::Team> CapturePointDataV1::TEAM{
    {"Neutral", SpawnPoint::Team::Neutral}, {"Blue", SpawnPoint::Team::Blue}, {"Red", SpawnPoint::Team::Red}};
const EnumEncoder<VehicleSpawner::VehicleSpawnType> VehicleSpawnerDataV1::VEHICLE{
    {"Jeep", VehicleSpawner::VehicleSpawnType::Jeep},
    {"JeepMachineGun", VehicleSpawner::VehicleSpawnType::JeepMachineGun},
    {"Quad", VehicleSpawner::VehicleSpawnType::Quad},
    {"Tank", VehicleSpawner::VehicleSpawnType::Tank},
    {"AttackHelicopter", VehicleSpawner::VehicleSpawnType::AttackHelicopter},
    {"AttackPlane", VehicleSpawner::VehicleSpawnType::AttackPlane},
    {"Rhib", VehicleSpawner::VehicleSpawnType::Rhib},
    {"AttackBoat", VehicleSpawner::VehicleSpawnType::AttackBoat},
    {"BomberPlane", VehicleSpawner::VehicleSpawnType::BomberPlane},
    {"TransportHelicopter", VehicleSpawner::VehicleSpawnType::TransportHelicopter},
    {"Apc", VehicleSpawner::VehicleSpawnType::Apc},
    {"FT136HAW_Eagle", VehicleSpawner::VehicleSpawnType::FT136HAW_Eagle},
    {"FT136HAW_Vorn", VehicleSpawner::VehicleSpawnType::FT136HAW_Vorn},
    {"Avenger4L", VehicleSpawner::VehicleSpawnType::Avenger4L},
    {"Avenger2L2A", VehicleSpawner::VehicleSpawnType::Avenger2L2A}};
const EnumEncoder<VehicleSpawner::RespawnType> VehicleSpawnerDataV1::RESPAWN{
    {"AfterDestroyed", VehicleSpawner::RespawnType::AfterDestroyed},
    {"AfterMoved", VehicleSpawner::RespawnType::AfterMoved},
    {"Never", VehicleSpawner::RespawnType::Never}};
const EnumEncoder<TurretSpawner::TurretSpawnType> TurretSpawnerDataV1::TURRET{
    {"MachineGun", TurretSpawner::TurretSpawnType::MachineGun},
    {"AntiTank", TurretSpawner::TurretSpawnType::AntiTank},
    {"AntiAir", TurretSpawner::TurretSpawnType::AntiAir}};
const EnumEncoder<PathfindingBox::Type> AvoidanceBoxDataV1::TYPE{
    {"Infantry", PathfindingBox::Type::Infantry}, {"Car", PathfindingBox::Type::Car}, {"Boat", PathfindingBox::Type::Boat}};

namespace {
constexpr float ZERO_EPSILON = 0.00001f;
// Tests the length against a small tolerance rather than comparing with exact zero; a vector
// holding NaN does not count as zero.
bool IsZeroVector(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) < ZERO_EPSILON; }
// NaN fails both comparisons and reaches the last branch, which turns it into 0.
float Clamp01(float f) { return f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : (std::isnan(f) ? 0.0f : f); }

// The samples of a terrain blob: resolution checked first, then inflated to at most the bytes
// the samples take, so a hostile file cannot make the reader allocate more than it declares.
std::vector<float> DecodeFloats(const std::string& blob, int resolution, size_t layers, const char* sizeMessage,
                                const char* decodeMessage) {
  if (resolution < 1 || resolution > MapFileLimits::MAX_TERRAIN_RESOLUTION)
    throw MapDescriptorException::InvalidTerrainData(sizeMessage);
  // The casts come before the multiplication so that it is done in size_t and not in int. A
  // resolution of 1025 with one layer gives 1,050,625 samples, or 4,202,500 bytes.
  const size_t count = static_cast<size_t>(resolution) * static_cast<size_t>(resolution) * layers;
  const size_t bytes = count * 4;
  try {
    if (bytes > MapFileLimits::MAX_BLOB_BYTES)
      throw std::length_error("the samples would take " + std::to_string(bytes) + " bytes, more than the limit of " +
                              std::to_string(MapFileLimits::MAX_BLOB_BYTES));
    // Bytes after the last sample are ignored; allow a little slack for them.
    std::vector<uint8_t> raw = UtilsIO::Base64Decode(blob, bytes + 65536);
    // Data that is too short is an error rather than being padded, because the loop below reads
    // four bytes for each of the count samples.
    if (raw.size() < bytes)
      throw std::length_error("the data holds " + std::to_string(raw.size()) + " bytes, " + std::to_string(bytes) + " needed");
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* p = raw.data() + i * 4;
      // Builds the value from little-endian bytes whatever the machine's own byte order: 00 00 80
      // 3F gives 0x3F800000, which is 1.0f. memcpy then moves the bits without breaking aliasing
      // rules.
      const uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
      std::memcpy(&out[i], &u, 4);
    }
    return out;
  } catch (const MapDescriptorException&) {
    throw;
  } catch (...) {
    // The length errors thrown inside the try block arrive here as well and become the cause
    // behind the caller's message.
    throw MapDescriptorException::InvalidTerrainData(decodeMessage, std::current_exception());
  }
}
}  // namespace

bool PositionDataV1::IsZero() const { return IsZeroVector(position); }
void PositionDataV1::CopyTo(Transform& t) const { t.SetPosition(position); }
bool PositionRotationDataV1::IsZero() const { return IsZeroVector(position) && IsZeroVector(rotation); }
void PositionRotationDataV1::CopyTo(Transform& t) const { t.SetPositionAndRotation(position, Quaternion::Euler(rotation)); }
void TransformDataV1::CopyTo(Transform& t) const {
  t.SetPositionAndRotation(position, Quaternion::Euler(rotation));
  // Position and rotation are set as world values but the scale is local, so the final size also
  // depends on the parent's scale.
  t.SetLocalScale(scale);
}
Color ColorDataV1::ToColor() const { return Color(Clamp01(r), Clamp01(g), Clamp01(b), Clamp01(a)); }

void VehicleSpawnerDataV1::CopyTo(VehicleSpawner& spawner) const {
  // Both types are looked up before the spawner is touched, so a lookup that throws leaves it
  // unchanged.
  const VehicleSpawner::VehicleSpawnType type = GetVehicleType();
  const VehicleSpawner::RespawnType respawnType = GetRespawnType();
  spawner.gameObject()->SetName(name);
  Transform& t = *spawner.transform();
  transform.CopyTo(t);
  // Has to follow the transform copy, which would overwrite it. A stored y of 10 with a
  // spawnHeight of 2 puts the spawner at 12.
  t.SetPosition(t.position() + Vector3(0.0f, spawnHeight, 0.0f));
  spawner.typeToSpawn = type;
  spawner.respawnType = respawnType;
  spawner.spawnTime = spawnTime;
}

void TurretSpawnerDataV1::CopyTo(TurretSpawner& spawner) const {
  const TurretSpawner::TurretSpawnType type = GetTurretType();
  spawner.gameObject()->SetName(name);
  transform.CopyTo(*spawner.transform());
  spawner.typeToSpawn = type;
}

void MinimapCameraDataV1::CopyTo(Camera& camera) const {
  Transform& t = *camera.transform();
  // A zero position stands for "not set" and keeps the camera where the scene has it.
  if (!position.IsZero()) t.SetPosition(position.position);
  Vector3 p = t.position();
  if (p.y < 300.0f) {
    p.y = 399.0f;
    t.SetPosition(p);
  }
  // The planes follow the height: a camera at y 250 is lifted to 399 and gets far 400 and near
  // 200. Looking straight down, it therefore covers heights from 199 down to -1, and one at y 500,
  // with planes 501 and 301, covers the same range.
  camera.farClipPlane = p.y + 1.0f;
  camera.nearClipPlane = camera.farClipPlane - 200.0f;
  camera.fieldOfView = fieldOfView;
}

void TimeOfDayDataV1::CopyTo(TimeOfDay& tod) const {
  Light* sun = tod.GetSunlight();
  Light* moon = tod.GetMoonlight();
  if (sun) sun->color = sunlight.ToColor();
  if (moon) moon->color = moonlight.ToColor();
  TimeOfDay::Atmosphere& night = tod.nightAtmosphere;
  night.sky = nightSkyLight.ToColor();
  night.equator = nightEquatorLight.ToColor();
  night.ground = nightGroundLight.ToColor();
  night.fog = nightFogLight.ToColor();
  night.fogDensity = Clamp01(nightFogDensity);
  TimeOfDay::Atmosphere& day = tod.editorDayAtmosphere;
  // Version 0 records leave the day colours and the light angles as the scene has them, and the
  // else branch turns fog off for both day and night, replacing the night density set just above.
  if (serializedVersion != 0) {
    day.sky = daySkyLight.ToColor();
    day.equator = dayEquatorLight.ToColor();
    day.ground = dayGroundLight.ToColor();
    day.fog = dayFogLight.ToColor();
    day.fogDensity = Clamp01(dayFogDensity);
    // Pitch turns the light about the x axis and direction about the y axis; roll is fixed at 0.
    if (sun) sun->transform()->SetEulerAngles(Vector3(sunlightPitch, sunlightDirection, 0.0f));
    if (moon) moon->transform()->SetEulerAngles(Vector3(moonlightPitch, moonlightDirection, 0.0f));
  } else {
    night.fogDensity = 0.0f;
    day.fogDensity = 0.0f;
  }
}

void AtmosphereDataV1::SkyParameters::CopyTo(Material& sky) const {
  // The property names must match those of the sky shader exactly. The numbers are passed on as
  // stored, while the colours are clamped to 0..1 by ToColor.
  sky.SetFloat("_Exposure", exposure);
  sky.SetFloat("_AtmosphereThickness", thickness);
  sky.SetFloat("_SunSize", sunSize);
  sky.SetColor("_SkyTint", tint.ToColor());
  sky.SetColor("_GroundColor", ground.ToColor());
}

void AtmosphereDataV1::CopyTo(LevelColorGrading& grading, TimeOfDay& tod) const {
  // Version 0 records only reset the grading and leave the skyboxes alone.
  if (serializedVersion == 0) {
    grading.preset = LevelColorGrading::Preset::Default;
    return;
  }
  // Only the defined presets; another number keeps the file's sky but the Default grading.
  grading.preset = colorGradingPreset >= -1 && colorGradingPreset <= 9 ? static_cast<LevelColorGrading::Preset>(colorGradingPreset)
                                                                       : LevelColorGrading::Preset::Default;
  // Must run before the two materials are fetched, so that the values go into the materials this
  // call leaves in the atmospheres.
  tod.InstantiateSkyboxes();
  if (Material* m = tod.editorDayAtmosphere.skyboxMaterial.get()) day.CopyTo(*m);
  if (Material* m = tod.nightAtmosphere.skyboxMaterial.get()) night.CopyTo(*m);
}

uint32_t AvoidanceBoxDataV1::GamePenalty(float penalty) {
  // Scales by 100 in double and cuts off the fraction: 12.345 becomes 1234, and 0.29 becomes 28
  // because the nearest float lies just below it.
  const double scaled = std::trunc(static_cast<double>(penalty) * 100.0);
  if (!(scaled > 0.0)) return 0;  // negative and NaN penalties cost nothing
  // Converting a double outside the range of uint32_t is undefined, so large values are capped
  // first: 5e7 scales to 5e9 and returns 4294967295.
  if (scaled >= 4294967295.0) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(scaled);
}

void AvoidanceBoxDataV1::CopyTo(AvoidanceBox& box) const {
  const PathfindingBox::Type boxType = GetAvoidanceType();
  box.gameObject()->SetName(name);
  transform.CopyTo(*box.transform());
  box.applyToAllTypes = applyToAllTypes;
  box.type = boxType;
  box.penalty = GamePenalty(penalty);
  box.unwalkable = unwalkable;
}

void PrefabObjectDataV1::ConvertV1Transform(Transform& instance, const Transform& templateRoot, Transform* parent) const {
  // Combines the template root's own rotation and scale with the stored transform by way of a
  // temporary pivot. The instance first takes the template's pose and joins the still unmoved
  // pivot with its world pose kept; moving the pivot then carries the instance along. With an
  // unscaled parent, a template scale of 2 and a stored scale of 3 give 6.
  instance.SetPositionAndRotation(templateRoot.position(), templateRoot.rotation());
  instance.SetLocalScale(templateRoot.localScale());
  GameObject* pivot = GameObject::Create("V1 pivot", instance.gameObject()->scene());
  pivot->transform()->SetParent(parent, false);
  instance.SetParent(pivot->transform(), true);
  transform.CopyTo(*pivot->transform());
  // Drops the template root's own offset, so the instance sits exactly at the stored position.
  instance.SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
  // The instance must leave the pivot, keeping its world pose, before the pivot is destroyed, or
  // it would be destroyed along with it.
  instance.SetParent(parent, true);
  Object::DestroyImmediate(pivot);
}

std::vector<float> HeightmapDataV1::DecodeSamples() const {
  return DecodeFloats(data, resolution, 1, "Invalid terrain heightmap size: must be larger than zero and less than 10k.",
                      "Unable to decode terrain heightmap. Invalid compression or Base64 encoding.");
}

std::vector<float> AlphamapDataV1::DecodeWeights() const {
  // The layer count multiplies the sample count, so it is limited before DecodeFloats computes any
  // size. For example, 512 x 512 with 4 layers is 1,048,576 weights, or 4,194,304 bytes.
  if (layers.size() > static_cast<size_t>(MapFileLimits::MAX_ALPHAMAP_LAYERS))
    throw MapDescriptorException::InvalidTerrainData("Unable to decode terrain alphamap.",
                                                     std::make_exception_ptr(std::length_error(
                                                         "the alphamap has " + std::to_string(layers.size()) +
                                                         " layers, more than the limit of " +
                                                         std::to_string(MapFileLimits::MAX_ALPHAMAP_LAYERS))));
  return DecodeFloats(data, resolution, layers.size(), "Invalid terrain alphamap size: must be larger than zero and less than 10k.",
                      "Unable to decode terrain alphamap.");
}

std::vector<uint8_t> CoverPointsDataV1::ToBytes() const {
  const char* message = "Unable to decompress or deserialize cover points from descriptor.";
  // An empty string gets its own cause, so the error tells missing data from data that does not
  // decode.
  if (data.empty())
    throw MapDescriptorException::InvalidCoverPoints(
        message, std::make_exception_ptr(std::runtime_error("No bytes found in Base64 encoded data string.")));
  try {
    // No sample count is stored to derive a size from, so the general blob limit bounds the
    // output.
    return UtilsIO::Base64Decode(data, MapFileLimits::MAX_BLOB_BYTES);
  } catch (...) {
    throw MapDescriptorException::InvalidCoverPoints(message, std::current_exception());
  }
}

}  // namespace descriptor_v1

// ---- writing ----

namespace {

void WriteString(std::string& out, std::string_view s) {
  out += '"';
  // Iterating as unsigned char keeps bytes from 0x80 up out of the control code test, so UTF-8
  // text is copied as it is.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void WriteFloat(std::string& out, float f) {
  if (!std::isfinite(f)) f = 0.0f;  // JSON has no text for them
  char buf[32];
  // to_chars ignores the locale, so the decimal separator is a point everywhere, and it writes the
  // shortest text that reads back as the same float, such as 0.1 for 0.1f.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  out.append(buf, end);
}

// Writes one JSON object. `first` tracks the commas of that object only, which is why a nested
// record gets a Writer of its own on the same output string.
struct Writer {
  std::string& out;
  bool first = true;

  template <class T>
  void Value(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, int32_t>) {
      out += std::to_string(value);
    } else if constexpr (std::is_same_v<T, float>) {
      // Floats go through WriteFloat, where infinity and NaN become 0 and keep the output valid
      // JSON.
      WriteFloat(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      // Strings must be handled before the array branch, because they also have begin and size.
      WriteString(out, value);
    } else if constexpr (std::is_same_v<T, Vector3>) {
      out += "{\"x\":"; WriteFloat(out, value.x); out += ",\"y\":"; WriteFloat(out, value.y);
      out += ",\"z\":"; WriteFloat(out, value.z); out += '}';
    } else if constexpr (requires { value.begin(); value.size(); }) {
      out += '[';
      bool firstItem = true;
      for (const auto& item : value) {
        if (!firstItem) out += ',';
        firstItem = false;
        Value(item);
      }
      out += ']';
    } else {
      out += '{';
      Writer w{out};
      // Visit is not const because Reader fills fields through it; Writer takes the fields by
      // const reference, so the cast does not lead to a change from this side.
      const_cast<T&>(value).Visit(w);
      out += '}';
    }
  }

  template <class T>
  void operator()(const char* key, const T& value) {
    if (!first) out += ',';
    first = false;
    WriteString(out, key);
    out += ':';
    Value(value);
  }
};

// ---- reading ----

using Json = nlohmann::json;

// The path names the value at fault in the style "list[3].name", built up as the reader descends.
[[noreturn]] void Fail(const std::string& path, const std::string& what) { throw std::runtime_error(path + ": " + what); }

// Fills a record from one JSON object. Keys that Visit does not ask for are ignored, which lets
// the header be read from the same full document as the body.
struct Reader {
  const Json& object;
  std::string path;

  template <class T>
  static void Read(const Json& j, T& value, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) Fail(path, "expected true or false");
      value = j.get<bool>();
    } else if constexpr (std::is_same_v<T, int32_t>) {
      if (!j.is_number_integer()) Fail(path, "expected an integer");
      // Unsigned numbers are compared as uint64_t first, since a value such as
      // 18446744073709551615 would turn into -1 as int64_t and pass. 3000000000 is rejected
      // because it is above INT32_MAX. A number written as 1.0 already failed the integer test.
      const bool negative = j.is_number_unsigned() ? false : j.get<int64_t>() < 0;
      if (j.is_number_unsigned() ? j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                                 : (negative && j.get<int64_t>() < INT32_MIN) || j.get<int64_t>() > INT32_MAX)
        Fail(path, "the integer does not fit 32 bits");
      value = static_cast<int32_t>(j.get<int64_t>());
    } else if constexpr (std::is_same_v<T, float>) {
      if (!j.is_number()) Fail(path, "expected a number");
      const double d = j.get<double>();
      // Checked before the cast, as converting a double beyond the float range is undefined.
      if (!FitsFloat(d)) Fail(path, "the number does not fit a 32-bit float");
      value = static_cast<float>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!j.is_string()) Fail(path, "expected a text");
      const auto& s = j.get_ref<const std::string&>();
      if (s.size() > MapFileLimits::MAX_TEXT_BYTES) Fail(path, "the text is longer than the limit");
      value = s;
    } else if constexpr (std::is_same_v<T, Vector3>) {
      if (!j.is_object()) Fail(path, "expected a vector object");
      Reader r{j, path};
      r("x", value.x); r("y", value.y); r("z", value.z);
    } else if constexpr (requires { value.push_back(std::declval<typename T::value_type>()); }) {
      if (!j.is_array()) Fail(path, "expected an array");
      // The item limit is tested before the resize, so the count in the file cannot force a larger
      // allocation.
      if (j.size() > MapFileLimits::MAX_ARRAY_ITEMS)
        Fail(path, "the array holds " + std::to_string(j.size()) + " items, more than the limit of " +
                       std::to_string(MapFileLimits::MAX_ARRAY_ITEMS));
      value.clear();
      // Resizing the cleared list gives each item fresh defaults, which remain for keys the file
      // leaves out.
      value.resize(j.size());
      for (size_t i = 0; i < j.size(); ++i) Read(j[i], value[i], path + "[" + std::to_string(i) + "]");
    } else {
      if (!j.is_object()) Fail(path, "expected an object");
      Reader r{j, path};
      value.Visit(r);
    }
  }

  template <class T>
  void operator()(const char* key, T& value) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;  // missing keys keep their defaults
    Read(*it, value, path.empty() ? std::string(key) : path + "." + key);
  }
};

// Parses the text; a discarded (null) result when it is empty or only blanks.
Json ParseDocument(std::string_view text) {
  // Removes the byte-order mark that ToJsonText writes, because the blank check below does not
  // count it as a blank.
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
      static_cast<unsigned char>(text[2]) == 0xBF)
    text.remove_prefix(3);
  if (text.size() > MapFileLimits::MAX_FILE_BYTES)
    throw std::runtime_error("the map file is larger than " + std::to_string(MapFileLimits::MAX_FILE_BYTES >> 20) + " MB");
  // Blank text gives a null document, as does the literal text null; both parse functions return
  // false for it.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Json();
  auto guard = [](int depth, Json::parse_event_t, Json&) {
    // Stops the parse as soon as the nesting is too deep, before the recursive Reader sees the
    // tree. The error is a runtime_error, so the JSON handler below does not wrap it.
    if (depth > MapFileLimits::MAX_DEPTH)
      throw std::runtime_error("values are nested deeper than " + std::to_string(MapFileLimits::MAX_DEPTH) + " levels");
    return true;
  };
  try {
    return Json::parse(text.begin(), text.end(), guard);
  } catch (const Json::exception& e) {
    // Library errors are rethrown as runtime_error so that callers need not know the JSON library.
    throw std::runtime_error(std::string("not a JSON text: ") + e.what());
  }
}

}  // namespace

std::string MapDescriptorDataV1::ToJsonText() const {
  std::string out = "\xEF\xBB\xBF";
  Writer w{out};
  w.Value(*this);
  return out;
}

bool ParseMapDescriptorHeader(std::string_view text, MapDescriptorDataHeader& out) {
  const Json j = ParseDocument(text);
  if (j.is_null()) return false;
  if (!j.is_object()) throw std::runtime_error("the map file is not a JSON object");
  // Fields are read straight into `out`, so a throw can leave it partly filled.
  Reader::Read(j, out, "");
  return true;
}

bool ParseMapDescriptorBody(std::string_view text, MapDescriptorDataV1& out) {
  const Json j = ParseDocument(text);
  if (j.is_null()) return false;
  if (!j.is_object()) throw std::runtime_error("the map file is not a JSON object");
  // Reading goes into a separate record that is moved out only on success, so a throw leaves the
  // caller's record as it was.
  MapDescriptorDataV1 staged;
  Reader::Read(j, staged, "");
  out = std::move(staged);
  return true;
}

}  // namespace fp
