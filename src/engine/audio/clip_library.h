#pragma once
// The built-in and mod sound files by name: "shots/rifle_1" is <content>/sounds/shots/rifle_1.wav.
// Each file is read once and shared; a name that cannot be read is reported once, naming the file
// and the fault, and answers null from then on (the sound is simply missing).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

class AudioClip;

class ClipLibrary {
 public:
  // The clip of that name, loaded on first use; null for "" or a file that cannot be read.
  static std::shared_ptr<AudioClip> Get(std::string_view name);
  // Clips made in code (tests, generated sounds) answer under their name from then on.
  static void Add(std::shared_ptr<AudioClip> clip);
  // Forgets every clip and every reported failure (engine reset).
  static void Clear();
  // The folder the files are read from: <content>/sounds.
  static std::string Folder();

  // For reflected clip lists: the names of the clips, and the clips of names (those that cannot
  // be read are left out, each reported once).
  static std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<AudioClip>>& clips);
  static std::vector<std::shared_ptr<AudioClip>> Named(const std::vector<std::string>& names);
};

}  // namespace fp
