#pragma once
// Files and folders. Reads throw IoError naming the path when a file cannot be read. Every write
// goes to a temporary file beside the target, is flushed to disk and then renamed over the target,
// so a crash or a failed write leaves either the old file or the new one, never half of either.
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

class File {
 public:
  static bool Exists(const std::string& path);
  static std::vector<uint8_t> ReadAllBytes(const std::string& path);
  // UTF-8 text; a leading byte-order mark is skipped.
  static std::string ReadAllText(const std::string& path);
  // Lines split at "\n", "\r\n" or "\r", without their ends; a final line end adds no empty line.
  static std::vector<std::string> ReadAllLines(const std::string& path);
  // Writes UTF-8 text, with a leading byte-order mark when byteOrderMark is set. Replaces the file.
  static void WriteAllText(const std::string& path, std::string_view text, bool byteOrderMark = false);
  static void WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes);
  // Files that belong together (a cache and its companion): each is written to its own temporary
  // file first, and only when all are written are they renamed over their targets, so a failed
  // write leaves every old file whole. Throws IoError naming the file that failed.
  struct FileBytes {
    std::string path;
    std::span<const uint8_t> bytes;
  };
  static void WriteAllBytesTogether(const std::vector<FileBytes>& files);
  // Deletes the file; nothing happens when there is none. Throws when it exists and stays.
  static void Delete(const std::string& path);
  static std::chrono::system_clock::time_point GetLastWriteTimeUtc(const std::string& path);
  // Keeps a damaged file for its owner before it is replaced: renames it to path + ".bad", or,
  // when that copy already exists, to the first free ".bad.2", ".bad.3" ... so no earlier copy
  // is ever overwritten. Returns the new path; throws IoError when the file cannot be moved.
  static std::string MoveAside(const std::string& path);
  // The same, but the file stays where it is: a copy of it is kept under the first free ".bad" name.
  static std::string CopyAside(const std::string& path);
  // Removes the temporary files that writes of `path` left behind when the process died in the
  // middle (".name.tmp-XXXXXX" beside it). Every write of a file does this first.
  static void RemoveStaleTemporaries(const std::string& path);
};

class Directory {
 public:
  static bool Exists(const std::string& path);
  // Creates the folder and every missing parent; nothing happens when it exists.
  static void CreateDirectory(const std::string& path);
  // Paths of the files directly in `path` whose names match `pattern` ('*' any run, '?' one
  // character), in name order. With recursive set: this folder's files, then each sub-folder's
  // (in name order, depth first).
  static std::vector<std::string> GetFiles(const std::string& path, std::string_view pattern = "*",
                                           bool recursive = false);
  // Paths of the folders directly in `path`, in name order.
  static std::vector<std::string> GetDirectories(const std::string& path);
  // Deletes the folder; with recursive set also everything in it.
  static void Delete(const std::string& path, bool recursive = false);
};

}  // namespace fp
