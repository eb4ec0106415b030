#pragma once
// The scan of one mod folder: its content files (bundles, maps, level descriptors, saved match
// configurations) by extension at any depth, its icon and the files a mod folder may not hold.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fp {

class FolderModContent {
 public:
  using File = std::filesystem::path;
  static constexpr const char* ICON_FILE_NAME = "icon.png";
  static constexpr const char* AUTOSAVE_PREFIX = "Autosave #";
  static inline const std::vector<std::string> CONTENT_EXTENSIONS = {".dml", ".dmc", ".dgc", ".dmld"};
  static inline const std::vector<std::string> ALLOWED_EXTENSIONS = {".txt", ".png", ".json"};
  // Folders below this depth are not walked, and folder links are never followed (a link could
  // lead into a loop or out of the mod folder).
  static constexpr int MAX_DEPTH = 16;

  // Stores the path and scans at once; an unreadable folder throws.
  explicit FolderModContent(std::filesystem::path path);
  void Scan();

  bool HasIconImage() const { return !iconFile.empty(); }
  bool HasAnyContent() const { return !allContent.empty(); }
  bool IsEmpty() const { return allContent.empty(); }
  bool HasDisallowedFiles() const { return !disallowedFiles.empty(); }

  static bool IsContentBundle(const File& f);
  static bool IsGameConfiguration(const File& f);
  static bool IsLevelDescriptor(const File& f);
  static bool IsMap(const File& f);

  std::vector<File> GetMaps() const;
  std::vector<File> GetGameContent() const;
  std::vector<File> GetGameConfiguration() const;
  std::vector<File> GetLevelDescriptor() const;
  bool HasGameContent() const { return !GetGameContent().empty(); }
  bool HasLevelDescriptor() const { return !GetLevelDescriptor().empty(); }
  const File* GetFileOfName(const std::string& name) const;
  bool ContainsFileOfName(const std::string& name) const { return GetFileOfName(name) != nullptr; }

  std::filesystem::path path;
  std::vector<File> allContent;       // sorted by file name
  std::vector<File> disallowedFiles;  // in the walk's order
  File iconFile;                      // empty when there is none
  std::map<File, bool> updated;

 private:
  void CollectFiles(const std::filesystem::path& folder, int depth, std::vector<File>& out) const;
};

}  // namespace fp
