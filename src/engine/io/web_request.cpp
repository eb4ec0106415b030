#include "engine/io/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/time.h"

namespace fp {

// Filled in by the worker thread, read by the main thread only after delivery.
struct WebRequest::Shared {
  std::string url;
  long timeoutMs = 30000;
  size_t maxBytes = DEFAULT_MAX_BYTES;
  // curl's own time-out does not cover every scheme (a local file or device never stalls), so
  // the transfer's callbacks also check the deadline.
  std::chrono::steady_clock::time_point deadline;
  bool timedOut = false;
  bool tooLarge = false;
  std::string failure;  // set by a callback that could not go on
  std::atomic<bool> abort{false};
  bool isError = false;
  std::string error;
  long responseCode = 0;
  std::vector<uint8_t> bytes;
};

namespace {

constexpr int WORKER_COUNT = 4;

// A few worker threads that run transfers one at a time each. It lives until program exit, when
// it stops the transfers in flight and joins its threads.
class WebWorkers {
 public:
  static WebWorkers& Instance() {
    static WebWorkers workers;
    return workers;
  }

  void Submit(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (threads_.empty())
      for (int i = 0; i < WORKER_COUNT; ++i) threads_.emplace_back([this] { Loop(); });
    jobs_.push_back(std::move(job));
    cv_.notify_one();
  }

  bool Stopping() const { return stopping_; }

 private:
  WebWorkers() {
    // The main-thread queue must outlive these workers, which post into it until they are
    // joined: touching it first makes it be destroyed after this object.
    MainThread::PendingCount();
    curl_global_init(CURL_GLOBAL_DEFAULT);
  }
  ~WebWorkers() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      jobs_.clear();
    }
    cv_.notify_all();
    for (auto& t : threads_) t.join();
    curl_global_cleanup();
  }

  void Loop() {
    while (true) {
      std::function<void()> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  std::atomic<bool> stopping_{false};
};

bool PastDeadline(WebRequest::Shared& s) {
  if (std::chrono::steady_clock::now() < s.deadline) return false;
  s.timedOut = true;
  return true;
}

// Returning less than it was given stops the transfer with a write error.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* s = static_cast<WebRequest::Shared*>(user);
  size_t n = size * count;
  if (PastDeadline(*s)) return 0;
  if (n > s->maxBytes - s->bytes.size()) {
    s->tooLarge = true;
    return 0;
  }
  // No exception may cross the transfer library's C frames.
  try {
    s->bytes.insert(s->bytes.end(), data, data + n);
  } catch (const std::exception& e) {
    s->failure = std::string("the response could not be kept: ") + e.what();
    return 0;
  }
  return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* shared = static_cast<WebRequest::Shared*>(user);
  return (shared->abort || WebWorkers::Instance().Stopping() || PastDeadline(*shared)) ? 1 : 0;
}

bool SchemeAllowed(const std::string& url) {
  std::string head;
  for (char c : url.substr(0, 8)) head += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return head.rfind("file://", 0) == 0 || head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

void Transfer(WebRequest::Shared& s) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    s.isError = true;
    s.error = "cannot start a transfer";
    return;
  }
  char message[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, s.url.c_str());
  // Only the three schemes a request may name; a server's redirect may lead to http(s) only,
  // never to a local file.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "file,http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, s.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &s);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &s);
  CURLcode rc = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &s.responseCode);
  curl_easy_cleanup(curl);
  if (s.tooLarge) {
    s.isError = true;
    s.error = "the response is larger than " + std::to_string(s.maxBytes) + " bytes";
  } else if (!s.failure.empty()) {
    s.isError = true;
    s.error = s.failure;
  } else if (rc == CURLE_OPERATION_TIMEDOUT || (rc != CURLE_OK && s.timedOut)) {
    s.isError = true;
    s.error = "timed out after " + std::to_string(s.timeoutMs) + " ms";
  } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
    s.isError = true;
    s.error = "aborted";
  } else if (rc != CURLE_OK) {
    s.isError = true;
    s.error = message[0] ? message : curl_easy_strerror(rc);
  } else if (s.responseCode >= 400) {
    s.isError = true;
    s.error = "HTTP " + std::to_string(s.responseCode);
  }
  if (s.isError) s.bytes = {};
}

// Every failure, even running out of memory, becomes the request's error: nothing may escape
// the worker thread.
void SafeTransfer(WebRequest::Shared& s) {
  if (!SchemeAllowed(s.url)) {
    s.isError = true;
    s.error = "unsupported URL scheme (only file://, http:// and https://): " + s.url.substr(0, 64);
    return;
  }
  try {
    Transfer(s);
  } catch (const std::exception& e) {
    s.isError = true;
    s.error = std::string("the transfer failed: ") + e.what();
    s.bytes = {};
  } catch (...) {
    s.isError = true;
    s.error = "the transfer failed";
    s.bytes = {};
  }
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, float timeoutSeconds, size_t maxBytes) {
  auto request = std::make_shared<WebRequest>(url);
  auto shared = std::make_shared<Shared>();
  shared->url = std::move(url);
  // At least a millisecond, at most a day (and never a float too large for a long).
  double ms = std::isfinite(timeoutSeconds) ? static_cast<double>(timeoutSeconds) * 1000.0 : 86400000.0;
  shared->timeoutMs = static_cast<long>(std::clamp(ms, 1.0, 86400000.0));
  shared->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(shared->timeoutMs);
  shared->maxBytes = maxBytes;
  request->shared_ = shared;
  int deliverFrame = Time::frameCount() + 1;
  // The queued delivery holds the request, so one started and let go still completes and runs
  // its callbacks; the request object itself is only touched on the main thread.
  WebWorkers::Instance().Submit([shared, request, deliverFrame]() mutable {
    SafeTransfer(*shared);
    MainThread::Post([request = std::move(request)] { request->Deliver(); }, deliverFrame);
  });
  return request;
}

void WebRequest::Deliver() {
  if (done_) return;
  isError_ = shared_->isError;
  error_ = std::move(shared_->error);
  responseCode_ = shared_->responseCode;
  bytes_ = std::move(shared_->bytes);
  done_ = true;
  auto callbacks = std::move(onComplete_);
  onComplete_.clear();
  for (auto& fn : callbacks) {
    try {
      fn(*this);
    } catch (const std::exception& e) {
      Log::Exception(e, "web request completion of " + url_);
    }
  }
}

void WebRequest::OnComplete(std::function<void(WebRequest&)> fn) {
  if (done_)
    fn(*this);
  else
    onComplete_.push_back(std::move(fn));
}

void WebRequest::Abort() { shared_->abort = true; }

}  // namespace fp
