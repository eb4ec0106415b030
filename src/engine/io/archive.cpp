/*
 * Turns a zip archive into a list of named byte buffers, refusing the whole archive at the first
 * rule it breaks. The path overload checks the file's size, loads it and passes the bytes to the
 * in-memory overload, which does the zip work through libzip. That overload makes two passes: the
 * first reads each entry's metadata and builds a plan of the files, the second inflates the
 * planned files in the same order. A fault in either pass throws IoError, so callers never get a
 * partial list.
 */
#include "engine/io/archive.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>

#include "engine/io/io_error.h"

namespace fp {
namespace {

// Drops the handle without writing anything back, as zip_close might. It also releases the zip
// source the handle took over.
struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Copies the text into a string, so it must run before zip_error_fini, which may free what libzip
// returned.
std::string ZipMessage(zip_error_t* error) {
  const char* s = zip_error_strerror(error);
  return s ? s : "unknown error";
}

}  // namespace

// On refusal, why gets a phrase that ReadZip appends after the entry's name; on success it is left
// untouched.
bool Archive::IsSafeEntryName(const std::string& name, int maxDepth, std::string& why) {
  if (name.empty()) {
    why = "has an empty name";
    return false;
  }
  if (name.front() == '/') {
    why = "is an absolute path";
    return false;
  }
  for (char c : name) {
    if (c == '\\' || c == ':' || c == '\0') {
      why = "has a backslash, colon or null character in its path";
      return false;
    }
  }
  int depth = 0;
  size_t start = 0;
  // The bound includes name.size() so that the part after the last '/' is visited too. For "a/b/"
  // that part is empty, and empty or "." parts add no depth.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part == "..") {
      why = "leaves its folder (\"..\")";
      return false;
    }
    if (!part.empty() && part != ".") ++depth;
    start = end + 1;
  }
  // The extra one is the file's own name. With maxDepth 2, "a/b/c.txt" has three parts and passes,
  // while "a/b/c/d.txt" has four and is refused.
  if (depth > maxDepth + 1) {
    why = "is nested more than " + std::to_string(maxDepth) + " folders deep";
    return false;
  }
  return true;
}

std::vector<Archive::Entry> Archive::ReadZip(const std::filesystem::path& path, const ArchiveLimits& limits) {
  std::error_code ec;
  const std::string source = path.string();
  // The size is tested before the buffer is allocated, so an oversized file costs no memory.
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) throw IoError(source + ": cannot read the archive: " + ec.message());
  if (size > limits.maxArchiveBytes)
    throw IoError(source + ": the archive is " + std::to_string(size) + " bytes, more than the limit of " +
                  std::to_string(limits.maxArchiveBytes));
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // A short read also sets the fail state, so a file that failed to open or shrank after the size
  // was taken ends here.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    throw IoError(source + ": cannot read the archive");
  return ReadZip(bytes, source, limits);
}

std::vector<Archive::Entry> Archive::ReadZip(std::span<const uint8_t> bytes, const std::string& source,
                                             const ArchiveLimits& limits) {
  if (bytes.size() > limits.maxArchiveBytes)
    throw IoError(source + ": the archive is " + std::to_string(bytes.size()) + " bytes, more than the limit of " +
                  std::to_string(limits.maxArchiveBytes));
  if (bytes.empty()) throw IoError(source + ": cannot be read as a zip archive: the file is empty");
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves ownership of the buffer with the caller: libzip reads straight from bytes, which
  // must stay alive until the archive handle is gone.
  zip_source_t* src = zip_source_buffer_create(bytes.empty() ? static_cast<const void*>("") : bytes.data(), bytes.size(), 0, &error);
  if (!src) {
    std::string m = ZipMessage(&error);
    zip_error_fini(&error);
    throw IoError(source + ": cannot be read as a zip archive: " + m);
  }
  std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(src, ZIP_CHECKCONS | ZIP_RDONLY, &error));
  if (!archive) {
    // Opening takes over the source only when it succeeds, so after a failure it must be freed
    // here.
    zip_source_free(src);
    std::string m = ZipMessage(&error);
    zip_error_fini(&error);
    throw IoError(source + ": cannot be read as a zip archive: " + m);
  }
  zip_error_fini(&error);

  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count < 0) throw IoError(source + ": cannot be read as a zip archive");
  if (static_cast<uint64_t>(count) > limits.maxEntries)
    throw IoError(source + ": the archive has " + std::to_string(count) + " entries, more than the limit of " +
                  std::to_string(limits.maxEntries));

  // Every entry is checked before any is inflated.
  struct Planned {
    // Position in the zip itself. It can differ from the position in planned because folder
    // entries are skipped.
    zip_uint64_t index;
    std::string name;
    uint64_t size;
  };
  std::vector<Planned> planned;
  std::set<std::string> names;
  uint64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
      throw IoError(source + ": entry " + std::to_string(i) + " cannot be read");
    const std::string name = st.name;
    if (name.size() > limits.maxNameLength)
      throw IoError(source + ": entry " + std::to_string(i) + " has a name longer than " +
                    std::to_string(limits.maxNameLength) + " characters");
    std::string why;
    if (!IsSafeEntryName(name, limits.maxDepth, why)) throw IoError(source + ": entry '" + name + "' " + why);
    // libzip marks which stat fields it filled in; the limits below mean nothing unless both sizes
    // are present.
    if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
      throw IoError(source + ": entry '" + name + "' has no size");
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
      throw IoError(source + ": entry '" + name + "' is encrypted");
    // back() needs a non-empty name, which IsSafeEntryName has already ensured. Folders are
    // dropped here but still count towards maxEntries.
    if (name.back() == '/') {
      if (st.size != 0) throw IoError(source + ": folder entry '" + name + "' holds data");
      continue;
    }
    if (!names.insert(name).second) throw IoError(source + ": entry '" + name + "' is in the archive twice");
    if (st.size > limits.maxEntryBytes)
      throw IoError(source + ": entry '" + name + "' declares " + std::to_string(st.size) +
                    " bytes, more than the limit of " + std::to_string(limits.maxEntryBytes));
    // Integer division, with the packed size raised to at least 1 to avoid dividing by zero. With
    // a maxRatio of 100, 2097152 bytes packed into 20000 give 104 and are refused.
    if (st.size >= limits.ratioCheckFromBytes && st.size / std::max<uint64_t>(st.comp_size, 1) > limits.maxRatio)
      throw IoError(source + ": entry '" + name + "' inflates " + std::to_string(st.comp_size) + " bytes to " +
                    std::to_string(st.size) + " (more than " + std::to_string(limits.maxRatio) +
                    " times): refused as a zip bomb");
    // Testing after each addition stops at the first entry that passes the limit, rather than
    // summing the whole archive first.
    total += st.size;
    if (total > limits.maxTotalBytes)
      throw IoError(source + ": the archive's entries declare more than " + std::to_string(limits.maxTotalBytes) +
                    " bytes in all");
    planned.push_back({static_cast<zip_uint64_t>(i), name, st.size});
  }

  std::vector<Entry> out;
  out.reserve(planned.size());
  for (const Planned& p : planned) {
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), p.index, 0));
    if (!file)
      throw IoError(source + ": entry '" + p.name + "' cannot be opened: " + zip_strerror(archive.get()));
    Entry e;
    e.name = p.name;
    // One byte more than declared, to see an entry that inflates beyond its declared size.
    e.data.resize(static_cast<size_t>(p.size) + 1);
    zip_uint64_t got = 0;
    // One zip_fread may return less than asked, so reading goes on until the data ends or the
    // buffer is full. For a declared size of 10 the buffer holds 11: got is 10 for a matching
    // entry, 11 for one that is too long and less than 10 for one cut short.
    while (got < e.data.size()) {
      const zip_int64_t n = zip_fread(file.get(), e.data.data() + got, e.data.size() - got);
      if (n < 0)
        throw IoError(source + ": entry '" + p.name + "' is damaged: " + zip_file_strerror(file.get()));
      if (n == 0) break;
      got += static_cast<zip_uint64_t>(n);
    }
    if (got != p.size)
      throw IoError(source + ": entry '" + p.name + "' holds " + (got > p.size ? "more" : "fewer") +
                    " bytes than it declares");
    // Drops the extra probe byte, leaving exactly the declared contents.
    e.data.resize(static_cast<size_t>(p.size));
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace fp
