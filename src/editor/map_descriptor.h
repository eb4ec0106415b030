#pragma once
// The level folder and its map files: where they live, how a level name becomes a file path,
// which files the dialogs list, and reading a file into its parsed records.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/map_descriptor_data_v1.h"

namespace fp {

class ISceneConstructor;

struct MapDescriptorInfo {
  MapDescriptorDataHeader header;
  std::string filePath;
  std::string fileName;  // without its extension
};

// Save options, one flag each: rebuild the navigation graphs right before writing them, write the
// navigation graphs into the file, mark the header as an autosave.
struct MapDescriptorSettings {
  bool generateNavMesh = false;
  bool savePathfinding = false;
  bool isAutosave = false;
  static const MapDescriptorSettings Defaults;
};
inline const MapDescriptorSettings MapDescriptorSettings::Defaults{};

class MapDescriptor {
 public:
  static constexpr const char* FILE_EXTENSION = ".dmld";
  static constexpr const char* JSON_EXTENSION = ".json";
  static constexpr const char* AUTOSAVE_PREFIX = "Autosave #";

  // The persistent data folder + "/MapDescriptors".
  static std::string DATA_PATH();

  // What reading a file gives: the parsed records and the two builders over them (the editor's
  // and the playable scene's). The builders are filled in by the scene builders; until then
  // they are empty and `data` is what a caller builds from.
  struct ParseResult {
    std::shared_ptr<const MapDescriptorDataV1> data;
    std::shared_ptr<ISceneConstructor> editorConstructor;
    std::shared_ptr<ISceneConstructor> gameConstructor;
  };

  // Makers of the two builders over parsed records, set by the scene builders; a maker that is
  // not set leaves its builder empty.
  using ConstructorFactory = std::function<std::shared_ptr<ISceneConstructor>(std::shared_ptr<const MapDescriptorDataV1>)>;
  static inline ConstructorFactory editorConstructorFactory;
  static inline ConstructorFactory gameConstructorFactory;

  // The level folder's path for a name: blanks, tabs and dots trimmed from both ends, every
  // character a file name may not hold replaced by "-". Throws std::invalid_argument when
  // nothing is left.
  static std::string GetFilePathToSave(const std::string& mapName);
  // The save path when it exists, else the same path with ".json" when that exists, else the
  // save path.
  static std::string GetFilePathToLoad(const std::string& mapName);
  // The ".dmld" then ".json" files of the level folder (not its sub-folders); a name already
  // seen hides later files of that name; autosaves only when asked for.
  static std::vector<std::string> FindMapDescriptorsFast(bool includeAutosaves);
  static std::vector<MapDescriptorInfo> FindMapDescriptors(bool includeAutosaves);
  // Builds the level's records from the open editor scene with the settings and writes them (see
  // WriteFile). The records come from the map file writer of the editor scene, set by the editor;
  // without one this throws std::logic_error.
  static void SaveScene(const std::string& path, const MapDescriptorSettings& settings = MapDescriptorSettings::Defaults);
  using SceneWriter = std::function<MapDescriptorDataV1(const MapDescriptorSettings&)>;
  static inline SceneWriter sceneWriter;
  // Writes records to a path as compact JSON with a byte-order mark, replacing any file there;
  // a missing folder is created first ("Creating directory: " is logged). The file is written
  // beside the old one and renamed over it, so a failed write leaves the old file whole. Errors
  // of the file system pass to the caller.
  static void WriteFile(const std::string& path, const MapDescriptorDataV1& data);
  // Reads and parses a file. Throws MapDescriptorException::NoHeader for a file without a
  // header, InvalidFormat naming the header's version for a body that is not a map, and the
  // file system's error for a file that cannot be read; each is logged first.
  static ParseResult LoadFile(const std::string& path);
  // Reads and parses a file as LoadFile does, without the log and without builders (the
  // command line checks a map file with it before anything starts).
  static std::shared_ptr<const MapDescriptorDataV1> ReadFile(const std::string& path);
  // Parses a text as LoadFile does, without the file or the log.
  static std::shared_ptr<const MapDescriptorDataV1> ParseText(std::string_view text);
};

}  // namespace fp
