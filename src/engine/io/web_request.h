#pragma once
// Web requests: GET of file:// and http(s):// URLs. The transfer runs on a worker thread; its
// result is delivered on the main thread no earlier than the frame after the one the request
// started in, and only from then on does the request read as done.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/std_function.h"

namespace fp {

class WebRequest {
 public:
  // The largest response a request takes by default.
  static constexpr size_t DEFAULT_MAX_BYTES = size_t{64} << 20;
  // Starts the request. timeoutSeconds bounds the whole transfer (connection included) for
  // every scheme; a response of more than maxBytes fails. Only file://, http:// and https://
  // are fetched; any other URL, and every failure of the transfer, completes as an error.
  static std::shared_ptr<WebRequest> Get(std::string url, float timeoutSeconds = 30.0f,
                                         size_t maxBytes = DEFAULT_MAX_BYTES);

  const std::string& url() const { return url_; }
  // The accessors below are for the main thread.
  bool isDone() const { return done_; }
  bool isError() const { return isError_; }
  // What failed ("" on success): the transfer's error, a time-out, or an HTTP status of 400 or more.
  const std::string& error() const { return error_; }
  // HTTP status code; 0 for file:// and for failed connections.
  long responseCode() const { return responseCode_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }

  // Runs fn on the main thread when the result is delivered; at once when it already was.
  void OnComplete(std::function<void(WebRequest&)> fn);
  // Stops the transfer; the request completes with an error "aborted".
  void Abort();

  struct Shared;  // the state the worker thread fills in
  explicit WebRequest(std::string url) : url_(std::move(url)) {}

 private:
  void Deliver();

  std::string url_;
  bool done_ = false;
  bool isError_ = false;
  std::string error_;
  long responseCode_ = 0;
  std::vector<uint8_t> bytes_;
  std::vector<std::function<void(WebRequest&)>> onComplete_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace fp
