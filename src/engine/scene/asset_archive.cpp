/*
 * Passes each archive load to the one registered reader and returns a request to poll, which fails
 * before the call returns when no reader is set.
 */
#include "engine/scene/asset_archive.h"

namespace fp {
namespace {
AssetArchive::Reader& CurrentReader() {
  static AssetArchive::Reader reader;
  return reader;
}
}  // namespace

void AssetArchive::Request::Finish(std::shared_ptr<AssetArchive> archive) {
  progress_ = 1.0f;
  done_ = true;
  archive_ = std::move(archive);
  if (archive_) error_.clear();
  // A null archive counts as a failure; a reason left by an earlier Fail is kept.
  if (!archive_ && error_.empty()) error_ = "the reader gave no archive";
}

void AssetArchive::Request::Fail(std::string error) {
  // Progress stays where it stopped, so callers must poll isDone rather than wait for 1.
  done_ = true;
  archive_.reset();
  error_ = std::move(error);
}

void AssetArchive::SetReader(Reader reader) { CurrentReader() = std::move(reader); }

std::shared_ptr<AssetArchive::Request> AssetArchive::LoadFromFileAsync(const std::string& path) {
  auto request = std::make_shared<Request>();
  if (const Reader& reader = CurrentReader()) {
    reader(path, request);
  } else {
    request->Fail("Cannot open asset archive '" + path + "': no archive reader in this build");
  }
  return request;
}

}  // namespace fp
