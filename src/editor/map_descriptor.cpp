/*
 * Maps level names to files in the level folder, lists those files, and reads and writes them.
 * Loading runs from LoadFile through ReadFile and ParseText, which parses the header before the
 * body, and then hands the shared records to whichever builder factories are set. Saving runs from
 * SaveScene, which gets its records from sceneWriter, to WriteFile. The factories and the writer
 * are static hooks that must be set before the calls that depend on them.
 */
#include "editor/map_descriptor.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "editor/map_descriptor_exception.h"
#include "editor/map_editor.h"
#include "engine/io/file.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"

namespace fp {

namespace fs = std::filesystem;

namespace {

// The parameter is unsigned on purpose: as a signed char, a UTF-8 byte such as 0xC3 would be
// negative, count as below 0x20 and be replaced.
bool ForbiddenInFileName(unsigned char c) {
  // Both directory separators, the characters some file systems refuse, and control codes, so
  // a name always names a file directly inside the level folder on every platform.
  return c < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
         c == '|' || c == 0x7F;
}

std::string ReadFileText(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) throw std::runtime_error("Unable to read '" + path + "': " + ec.message());
  // The size is checked before the file is opened, so an oversized file is refused without loading
  // it. The shift by 20 turns bytes into megabytes for the message.
  if (size > MapFileLimits::MAX_FILE_BYTES)
    throw std::runtime_error("'" + path + "' is larger than " + std::to_string(MapFileLimits::MAX_FILE_BYTES >> 20) + " MB");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Unable to open '" + path + "'");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("Unable to read '" + path + "'");
  return text;
}

}  // namespace

std::string MapDescriptor::DATA_PATH() { return (fs::path(Application::persistentDataPath()) / "MapDescriptors").string(); }

std::string MapDescriptor::GetFilePathToSave(const std::string& mapName) {
  const auto trimmed = [](char c) { return c == ' ' || c == '\t' || c == '.'; };
  size_t b = 0, e = mapName.size();
  while (b < e && trimmed(mapName[b])) ++b;
  while (e > b && trimmed(mapName[e - 1])) --e;
  // Trimming comes before replacing: " ..my/map. " becomes "my/map", then "my-map", and the file
  // is "my-map.dmld". Different names can share a path, since "a/b" and "a:b" both give "a-b".
  std::string name = mapName.substr(b, e - b);
  for (char& c : name)
    if (ForbiddenInFileName(static_cast<unsigned char>(c))) c = '-';
  if (name.empty()) throw std::invalid_argument("Map name is empty (or contains only spaces.) (Parameter 'mapName')");
  return (fs::path(DATA_PATH()) / (name + FILE_EXTENSION)).string();
}

std::string MapDescriptor::GetFilePathToLoad(const std::string& mapName) {
  const std::string path = GetFilePathToSave(mapName);
  std::error_code ec;
  if (fs::exists(path, ec)) return path;
  // Only the extension that GetFilePathToSave appended is exchanged, so a name with a dot inside
  // survives: "v1.2.dmld" becomes "v1.2.json".
  const std::string json = fs::path(path).replace_extension(JSON_EXTENSION).string();
  if (fs::exists(json, ec)) return json;
  return path;
}

std::vector<std::string> MapDescriptor::FindMapDescriptorsFast(bool includeAutosaves) {
  std::vector<std::string> result;
  const fs::path folder = DATA_PATH();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return result;
  std::vector<fs::path> files;
  // Going through the folder once per extension puts the .dmld files first, which is what gives
  // them precedence in the name check below.
  for (const char* ext : {FILE_EXTENSION, JSON_EXTENSION})
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().extension() == ext) files.push_back(entry.path());
  std::set<std::string> seen;
  for (const auto& file : files) {
    const std::string name = file.stem().string();
    // Names are compared without extension, so with both "Isle.dmld" and "Isle.json" present only
    // the first is listed.
    if (!seen.insert(name).second) continue;
    if (!includeAutosaves && name.rfind(AUTOSAVE_PREFIX, 0) == 0) continue;
    result.push_back(file.string());
  }
  return result;
}

std::vector<MapDescriptorInfo> MapDescriptor::FindMapDescriptors(bool includeAutosaves) {
  std::vector<MapDescriptorInfo> result;
  for (const std::string& path : FindMapDescriptorsFast(includeAutosaves)) {
    try {
      MapDescriptorDataHeader header;
      if (!ParseMapDescriptorHeader(ReadFileText(path), header)) throw MapDescriptorException::NoHeader();
      // The file name was already tested for the autosave prefix; the header flag also catches an
      // autosave whose file has been renamed.
      if (!includeAutosaves && header.isAutosave) continue;
      result.push_back({header, path, fs::path(path).stem().string()});
    } catch (const std::exception& e) {
      // A file that cannot be read or parsed is logged and left out, so one bad file does not end
      // the listing.
      Log::Error("Unable to parse '" + path + "' while enumerating descriptor files. " + e.what());
    }
  }
  return result;
}

std::shared_ptr<const MapDescriptorDataV1> MapDescriptor::ParseText(std::string_view text) {
  MapDescriptorDataHeader header;
  try {
    // The header is parsed on its own first so that a failure in the body can name the version the
    // file claims.
    if (!ParseMapDescriptorHeader(text, header)) throw MapDescriptorException::NoHeader();
  } catch (const MapDescriptorException&) {
    throw;
  } catch (...) {
    // Other exceptions are wrapped with the original kept as the cause, while a
    // MapDescriptorException passes unchanged through the handler above.
    throw MapDescriptorException::NoHeader(std::current_exception());
  }
  auto data = std::make_shared<MapDescriptorDataV1>();
  try {
    if (!ParseMapDescriptorBody(text, *data)) throw MapDescriptorException::InvalidFormat(header.version);
  } catch (const MapDescriptorException&) {
    throw;
  } catch (...) {
    throw MapDescriptorException::InvalidFormat(header.version, std::current_exception());
  }
  return data;
}

std::shared_ptr<const MapDescriptorDataV1> MapDescriptor::ReadFile(const std::string& path) {
  return ParseText(ReadFileText(path));
}

void MapDescriptor::SaveScene(const std::string& path, const MapDescriptorSettings& settings) {
  if (!sceneWriter) throw std::logic_error("There is no editor scene to save: the map editor is not open");
  // The folder first, so the writer's work is not lost to a missing folder.
  const fs::path folder = fs::path(path).parent_path();
  std::error_code ec;
  if (!folder.empty() && !fs::is_directory(folder, ec)) {
    Log::Info("Creating directory: " + folder.string());
    fs::create_directories(folder);
  }
  Log::Info("Saving map descriptor: " + path);
  MapDescriptorDataV1 data = sceneWriter(settings);
  // The setting overrides whatever flag the writer put into its records.
  data.isAutosave = settings.isAutosave;
  WriteFile(path, data);
}

void MapDescriptor::WriteFile(const std::string& path, const MapDescriptorDataV1& data) {
  const fs::path folder = fs::path(path).parent_path();
  std::error_code ec;
  // Checked here too because WriteFile is public and can be called without SaveScene.
  if (!folder.empty() && !fs::is_directory(folder, ec)) {
    Log::Info("Creating directory: " + folder.string());
    fs::create_directories(folder);
  }
  const std::string text = data.ToJsonText();  // starts with the byte-order mark
  File::WriteAllBytesTogether({{path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size())}});
}

MapDescriptor::ParseResult MapDescriptor::LoadFile(const std::string& path) {
  Log::Info("Loading map descriptor: " + path);
  try {
    ParseResult result;
    result.data = ReadFile(path);
    // Both builders share the same immutable records, so neither needs a copy of its own.
    if (editorConstructorFactory) result.editorConstructor = editorConstructorFactory(result.data);
    if (gameConstructorFactory) result.gameConstructor = gameConstructorFactory(result.data);
    return result;
  } catch (const std::exception& e) {
    std::string what = e.what();
    // The cause is added to the logged text only; the rethrow below passes on the original
    // exception with its type, so callers can still tell a MapDescriptorException from a file
    // error.
    if (const auto* m = dynamic_cast<const MapDescriptorException*>(&e); m && m->cause())
      what += " (" + m->causeMessage() + ")";
    Log::Error("Unable to read map descriptor file: " + path + ". An exception occured: " + what);
    throw;
  }
}

namespace {
// The run's reset drops the map builders a test put in and the map editor's file and test flag.
const bool kMapDescriptorReset = RunReset::Add("MapDescriptor", [] {
  MapDescriptor::editorConstructorFactory = nullptr;
  MapDescriptor::gameConstructorFactory = nullptr;
  MapEditor::isTestingMap = false;
  MapEditor::descriptorFilePath.clear();
});
}  // namespace

}  // namespace fp
