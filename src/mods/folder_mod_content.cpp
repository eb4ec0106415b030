/*
 * Sorts the files under one mod folder into content, icon and disallowed files. The constructor
 * calls Scan, which gathers paths through CollectFiles and then refills the lists; the getters
 * that return vectors filter allContent on each call and so follow the latest scan. GetFileOfName
 * returns a pointer into allContent, which must not be kept across another Scan.
 */
#include "mods/folder_mod_content.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace fp {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool OneOf(const std::string& ext, const std::vector<std::string>& list) {
  return std::find(list.begin(), list.end(), ext) != list.end();
}

}  // namespace

FolderModContent::FolderModContent(std::filesystem::path p) : path(std::move(p)) { Scan(); }

void FolderModContent::CollectFiles(const std::filesystem::path& folder, int depth, std::vector<File>& out) const {
  namespace fs = std::filesystem;
  std::vector<fs::path> folders;
  // Throws on an unreadable folder: the record's scan reports it.
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    // is_directory and is_regular_file look through links, so a linked folder is passed over here
    // while a link to a regular file is still collected.
    if (e.is_symlink() && e.is_directory()) continue;
    if (e.is_directory())
      folders.push_back(e.path());
    else if (e.is_regular_file())
      out.push_back(e.path());
  }
  // The root has depth 0, so files at depth 16 are still taken; a subfolder found there throws
  // instead of being left out silently.
  if (depth >= MAX_DEPTH && !folders.empty())
    throw std::runtime_error(folder.string() + " is nested more than " + std::to_string(MAX_DEPTH) + " folders deep");
  for (const fs::path& f : folders) CollectFiles(f, depth + 1, out);
}

void FolderModContent::Scan() {
  std::vector<File> files;
  // Collecting comes before the clearing, so a walk that throws leaves the lists of the previous
  // scan in place.
  CollectFiles(path, 0, files);
  updated.clear();
  allContent.clear();
  disallowedFiles.clear();
  for (const File& f : files) {
    // Content extensions match in any letter case, the icon name and the allowed extensions only
    // as written: "Map.DML" is content, but "notes.TXT" is disallowed. An allowed file such as
    // "shot.png" goes into no list.
    const std::string ext = f.extension().string();
    if (OneOf(Lower(ext), CONTENT_EXTENSIONS))
      allContent.push_back(f);
    else if (f.filename() == ICON_FILE_NAME)
      iconFile = f;
    else if (!OneOf(ext, ALLOWED_EXTENSIONS))
      disallowedFiles.push_back(f);
  }
  // The sort is stable, so equal names keep the walk's order, in which a folder's own files
  // precede those of its subfolders: GetFileOfName finds "a.dml" before "sub/a.dml". Names compare
  // by character code, which puts "B.dml" ahead of "a.dml".
  std::stable_sort(allContent.begin(), allContent.end(),
                   [](const File& a, const File& b) { return a.filename().string() < b.filename().string(); });
  for (const File& f : allContent) updated[f] = false;
}

bool FolderModContent::IsContentBundle(const File& f) { return Lower(f.extension().string()) == ".dmc"; }
bool FolderModContent::IsGameConfiguration(const File& f) { return Lower(f.extension().string()) == ".dgc"; }
bool FolderModContent::IsLevelDescriptor(const File& f) {
  // Searching backwards from position 0 tests only the start of the name. "Autosave #3.dmld"
  // therefore stays in allContent but is neither a level descriptor nor a map.
  return Lower(f.extension().string()) == ".dmld" && f.filename().string().rfind(AUTOSAVE_PREFIX, 0) != 0;
}
bool FolderModContent::IsMap(const File& f) { return IsLevelDescriptor(f) || Lower(f.extension().string()) == ".dml"; }

namespace {
template <class P>
std::vector<FolderModContent::File> Filter(const std::vector<FolderModContent::File>& all, P pred) {
  std::vector<FolderModContent::File> out;
  for (const auto& f : all)
    if (pred(f)) out.push_back(f);
  return out;
}
}  // namespace

std::vector<FolderModContent::File> FolderModContent::GetMaps() const { return Filter(allContent, IsMap); }
std::vector<FolderModContent::File> FolderModContent::GetGameContent() const { return Filter(allContent, IsContentBundle); }
std::vector<FolderModContent::File> FolderModContent::GetGameConfiguration() const {
  return Filter(allContent, IsGameConfiguration);
}
std::vector<FolderModContent::File> FolderModContent::GetLevelDescriptor() const {
  return Filter(allContent, IsLevelDescriptor);
}

const FolderModContent::File* FolderModContent::GetFileOfName(const std::string& name) const {
  for (const File& f : allContent)
    if (f.filename().string() == name) return &f;
  return nullptr;
}

}  // namespace fp
