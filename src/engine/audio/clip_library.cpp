/*
 * Looks sounds up by name in one process-wide map and reads the WAV file on the first request.
 * Failed names are stored as null, so a file that appears later is not picked up until Clear or
 * Add.
 */
#include "engine/audio/clip_library.h"

#include <map>

#include "engine/audio/audio_clip.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"

namespace fp {
namespace {

// Null entries remember names that failed, so each is reported once.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Clips() {
  // The transparent comparator lets Get search with a string_view without building a string.
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
  return clips;
}

// A name stays inside the sound folder: relative, no "..", no backslashes or colons.
bool SafeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find(':') != std::string_view::npos) return false;
  size_t start = 0;
  // The <= lets a trailing slash produce one last empty part, so "shots/" is refused.
  // "shots/rifle_1" passes as two parts.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

std::string ClipLibrary::Folder() { return Application::dataPath() + "/sounds"; }

std::shared_ptr<AudioClip> ClipLibrary::Get(std::string_view name) {
  if (name.empty()) return nullptr;
  auto& clips = Clips();
  if (auto it = clips.find(name); it != clips.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  if (!SafeName(name)) {
    Log::Error("Sound \"" + std::string(name) + "\": not a name inside the sound folder");
  } else {
    const std::string path = Folder() + "/" + std::string(name) + ".wav";
    clip = AudioClip::LoadWav(path);  // a failure is logged there, naming the file
    if (clip) clip->name = std::string(name);
  }
  // Stored even when null, which is what stops a second load and a second log line.
  clips.emplace(std::string(name), clip);
  return clip;
}

void ClipLibrary::Add(std::shared_ptr<AudioClip> clip) {
  // Replaces an existing entry of that name, also a remembered failure. Holders of the old clip
  // keep it.
  if (clip && !clip->name.empty()) Clips()[clip->name] = std::move(clip);
}

std::vector<std::string> ClipLibrary::NamesOf(const std::vector<std::shared_ptr<AudioClip>>& clips) {
  std::vector<std::string> names;
  names.reserve(clips.size());
  // A null clip becomes "", which keeps positions aligned with the input. Named drops such
  // entries, so a round trip can shorten the list.
  for (const auto& c : clips) names.push_back(c ? c->name : std::string());
  return names;
}

std::vector<std::shared_ptr<AudioClip>> ClipLibrary::Named(const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (const std::string& n : names)
    if (auto c = Get(n)) clips.push_back(std::move(c));
  return clips;
}

void ClipLibrary::Clear() { Clips().clear(); }

}  // namespace fp
