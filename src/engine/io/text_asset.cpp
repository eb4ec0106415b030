/*
 * Loads a whole file into a shared TextAsset, with the size limit checked both before and after
 * the read.
 */
#include "engine/io/text_asset.h"

#include <filesystem>

#include "engine/io/file.h"
#include "engine/io/io_error.h"

namespace fp {

std::shared_ptr<TextAsset> TextAsset::Load(const std::string& path, uint64_t maxBytes) {
  std::error_code ec;
  // With ec, a failure is returned instead of thrown, so it can become an IoError naming the path.
  uint64_t size = std::filesystem::file_size(path, ec);
  if (ec) throw IoError(path + ": cannot be read (" + ec.message() + ")");
  if (size > maxBytes)
    throw IoError(path + ": " + std::to_string(size) + " bytes is more than the limit of " +
                  std::to_string(maxBytes) + " bytes");
  auto asset = std::make_shared<TextAsset>();
  asset->name = path;
  asset->bytes = File::ReadAllBytes(path);
  if (asset->bytes.size() > maxBytes) throw IoError(path + ": grew beyond the limit while it was read");
  return asset;
}

}  // namespace fp
