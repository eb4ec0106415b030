/*
 * Checks how WebRequest delivers its results: a worker does the transfer and queues the delivery
 * on MainThread, and the request becomes done when a later frame runs that queue. Apart from one
 * test through the engine's frame loop, the tests note the frame number, call Get, wait in
 * WaitForPosted and then run the next frame's queue themselves. Running it before the wait would
 * make the outcome depend on timing. File URLs read temporary files or a device, and HTTP URLs
 * talk to LocalServer, which sends one prepared response or stays silent.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/io/file.h"
#include "engine/io/web_request.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/time.h"
#include "support/engine_fixture.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Waits (up to a generous bound) until the worker has queued the delivery; the test then
// drives the frames itself.
void WaitForPosted(int count = 1) {
  // Polls the count without running the queue, so the delivery is still pending when the test
  // chooses a frame.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (MainThread::PendingCount() < count && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // A failed ASSERT returns from this helper alone, so the calling test carries on to its own
  // isDone check.
  ASSERT_GE(MainThread::PendingCount(), count) << "the worker never finished";
}

// A one-connection HTTP server on an ephemeral loopback port that answers with `response`
// (or never answers when it is empty).
class LocalServer {
 public:
  // The socket listens before the constructor returns, so a client can connect even if the thread
  // has not reached accept. Port 0 lets the system pick a free port, which getsockname reads back
  // for Url. With an empty response no thread starts, and a connection waits in the backlog
  // unanswered.
  explicit LocalServer(std::string response) : response_(std::move(response)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 4);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (!response_.empty()) thread_ = std::thread([this] { Serve(); });
  }
  // On Linux the shutdown wakes an accept that is still blocked, and Serve then returns on c < 0.
  // Joining first would hang if no client had connected.
  ~LocalServer() {
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    if (thread_.joinable()) thread_.join();
  }
  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  void Serve() {
    int c = accept(fd_, nullptr, nullptr);
    if (c < 0) return;
    std::string request;
    char buf[4096];
    // Searches everything received so far, since the blank line that ends the headers can be split
    // between two reads.
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = read(c, buf, sizeof buf);
      if (n <= 0) break;
      request.append(buf, n);
    }
    ssize_t ignored = write(c, response_.data(), response_.size());
    (void)ignored;
    close(c);
  }

  std::string response_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// The MainThread queue is shared by the whole program, so it is emptied before and after each
// test; a leftover delivery would satisfy WaitForPosted too early.
class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override { MainThread::Clear(); }
  void TearDown() override { MainThread::Clear(); }
};

TEST_F(WebRequestTest, FileUrlCompletesInALaterFrameWithTheBytes) {
  test::TempDir dir;
  std::vector<uint8_t> bytes;
  // 13 is odd, so the pattern runs through all 256 byte values, zero included (i = 20 gives 260,
  // stored as 4), and a read that stops at a zero byte would show.
  for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<uint8_t>(i * 13));
  File::WriteAllBytes(dir / "icon.png", bytes);

  const int frame = Time::frameCount();
  auto request = WebRequest::Get("file://" + (dir / "icon.png"));
  int calls = 0;
  request->OnComplete([&](WebRequest& r) {
    ++calls;
    EXPECT_TRUE(r.isDone());
  });
  WaitForPosted();
  // The delivery is already queued, so the frame number alone holds it back.
  MainThread::RunDue(frame);  // the frame it started in: not yet
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(calls, 0);
  MainThread::RunDue(frame + 1);
  ASSERT_TRUE(request->isDone());
  EXPECT_FALSE(request->isError()) << request->error();
  EXPECT_EQ(request->bytes(), bytes);
  EXPECT_EQ(calls, 1);
  request->OnComplete([&](WebRequest&) { ++calls; });  // after delivery: runs at once
  EXPECT_EQ(calls, 2);
}

// The same through the engine's frame loop: the result arrives during a later frame's update.
class WebRequestFrameTest : public test::EngineTest {};

TEST_F(WebRequestFrameTest, FileUrlIsDeliveredByTheFrameLoop) {
  test::TempDir dir;
  File::WriteAllText(dir / "tips.json", "{\"tips\": []}");
  Step(2);
  const int started = Time::frameCount();
  int deliveredIn = -1;
  auto request = WebRequest::Get("file://" + (dir / "tips.json"));
  request->OnComplete([&](WebRequest&) { deliveredIn = Time::frameCount(); });
  WaitForPosted();
  // Between frames the clock still reads the frame that runs next, so that frame counts as the
  // one the request started in and the frame after it delivers.
  Step(1);
  EXPECT_FALSE(request->isDone());
  Step(1);
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(deliveredIn, started + 1);
  EXPECT_EQ(request->text(), "{\"tips\": []}");
}

TEST_F(WebRequestTest, MissingFileReportsAnError) {
  test::TempDir dir;
  const int frame = Time::frameCount();
  auto request = WebRequest::Get("file://" + (dir / "missing.json"));
  WaitForPosted();
  MainThread::RunDue(frame + 1);
  ASSERT_TRUE(request->isDone());
  // A missing file does not make Get throw; the failure arrives through the same delivery as a
  // result would.
  EXPECT_TRUE(request->isError());
  EXPECT_FALSE(request->error().empty());
  EXPECT_TRUE(request->bytes().empty());
}

TEST_F(WebRequestTest, HttpTextStatusAndRefusedRedirect) {
  struct Case {
    const char* name;
    std::string response;
    bool isError;
    const char* text;  // the body, or a part of the error
  };
  const Case cases[] = {
      {"ok", "HTTP/1.1 200 OK\r\nContent-Length: 11\r\nConnection: close\r\n\r\nhello world", false, "hello world"},
      {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnope", true, "HTTP 404"},
      // A server may not send the client to a local file.
      {"redirect to a file",
       "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", true,
       "\"file\" not supported"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MainThread::Clear();
    // Each case needs its own server, as one serves a single connection. It is destroyed at the
    // end of the pass, which joins its thread before the next case.
    LocalServer server(c.response);
    const int frame = Time::frameCount();
    // Ten seconds is less than the 20 that WaitForPosted allows, so a stuck transfer would show up
    // as a time-out error in the request.
    auto request = WebRequest::Get(server.Url("/tips.json"), 10.0f);
    WaitForPosted();
    MainThread::RunDue(frame + 1);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->isError(), c.isError) << request->error();
    if (c.isError)
      EXPECT_NE(request->error().find(c.text), std::string::npos) << request->error();
    else
      EXPECT_EQ(request->text(), c.text);
  }
}

TEST_F(WebRequestTest, SilentServerTimesOut) {
  LocalServer silent("");
  const int frame = Time::frameCount();
  auto request = WebRequest::Get(silent.Url(), 0.3f);
  WaitForPosted();
  MainThread::RunDue(frame + 1);
  ASSERT_TRUE(request->isDone());
  EXPECT_TRUE(request->isError());
  EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, RequestLetGoStillDeliversItsCallback) {
  test::TempDir dir;
  File::WriteAllText(dir / "a.txt", "abc");
  const int frame = Time::frameCount();
  std::string got;
  // The returned handle is a temporary that goes away with this statement, so something other than
  // the caller has to keep the request alive until its callback runs.
  WebRequest::Get("file://" + (dir / "a.txt"))->OnComplete([&](WebRequest& r) { got = r.text(); });
  WaitForPosted();
  MainThread::RunDue(frame + 1);
  EXPECT_EQ(got, "abc");
}

TEST_F(WebRequestTest, EndlessResponsesStopAtTheSizeCapOrTheTimeout) {
  struct Case {
    float timeout;
    size_t maxBytes;
    const char* error;
  };
  // A device that never ends: once grew to 4 GB past its time-out and then aborted the program.
  const Case cases[] = {
      {30.0f, size_t{1} << 20, "larger than 1048576 bytes"},
      {30.0f, WebRequest::DEFAULT_MAX_BYTES, "larger than"},
      {0.001f, WebRequest::DEFAULT_MAX_BYTES, "timed out"},
  };
  // The first case caps the size at 2^20 = 1048576 bytes. The first two must reach their cap
  // within the 20 seconds of WaitForPosted, before their own 30-second time-out; the third allows
  // one millisecond, so time runs out first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const int frame = Time::frameCount();
    auto request = WebRequest::Get("file:///dev/zero", c.timeout, c.maxBytes);
    WaitForPosted();
    MainThread::RunDue(frame + 1);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->isError());
    EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
    // What had arrived before the failure is not handed out as a partial result.
    EXPECT_TRUE(request->bytes().empty());
  }
}

TEST_F(WebRequestTest, UnsupportedSchemeIsAnError) {
  const int frame = Time::frameCount();
  for (const char* url : {"ftp://127.0.0.1/file", "gopher://127.0.0.1/", "dict://127.0.0.1/", "/etc/hostname"}) {
    SCOPED_TRACE(url);
    auto request = WebRequest::Get(url);
    // A refused URL also reports through the queue. Each delivery has to leave the queue in
    // RunDue, or the wait for the next URL would end too early.
    WaitForPosted();
    MainThread::RunDue(frame + 1);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->isError());
    EXPECT_NE(request->error().find("unsupported URL scheme"), std::string::npos) << request->error();
  }
}

}  // namespace
}  // namespace fp
