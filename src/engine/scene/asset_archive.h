#pragma once
// Loadable asset archives: a file that holds scenes (and the assets they use), opened
// asynchronously with a progress value. The engine reads archives through one registered reader;
// without one (or when the reader refuses the file) a request finishes at once with an error
// naming the file and the fault, so a caller never waits on an archive that cannot come.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/object.h"
#include "engine/runtime/std_function.h"

namespace fp {

// An open archive is shared by the handles that hold it (the game manager keeps a level's).
class AssetArchive : public Object {
 public:
  explicit AssetArchive(std::string path, std::vector<std::string> scenePaths)
      : path_(std::move(path)), scenePaths_(std::move(scenePaths)) {}
  const std::string& path() const { return path_; }
  // The paths of the scenes it holds, in the archive's own order; each loads by that path as its
  // scene name once the archive is open.
  const std::vector<std::string>& GetAllScenePaths() const { return scenePaths_; }

  // A load in progress: progress 0..1, done once the archive is open or has failed.
  class Request {
   public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // The open archive once done; null on a failure, with the reason in error().
    const std::shared_ptr<AssetArchive>& archive() const { return archive_; }
    const std::string& error() const { return error_; }

    // For readers.
    void SetProgress(float p) { progress_ = p; }
    void Finish(std::shared_ptr<AssetArchive> archive);
    void Fail(std::string error);

   private:
    float progress_ = 0.0f;
    bool done_ = false;
    std::shared_ptr<AssetArchive> archive_;
    std::string error_;
  };

  // A reader starts opening the file and fills in the request, at once or on later frames.
  using Reader = std::function<void(const std::string& path, const std::shared_ptr<Request>& request)>;
  static void SetReader(Reader reader);
  static std::shared_ptr<Request> LoadFromFileAsync(const std::string& path);

 private:
  std::string path_;
  std::vector<std::string> scenePaths_;
};

}  // namespace fp
