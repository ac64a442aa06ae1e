#pragma once
// The HTTP client: libcurl transfers on one worker thread, finished transfers handed to the main
// thread when a routine polls them between frames. Certificates are always verified (peer and
// host) against the system store plus an optional extra CA file; redirects go only to https
// for server requests and to http or https for media. The platform sets the limits, callers
// none: 30 s to connect, 120 s in all, 8 MB per server answer, 64 MB per medium, each ending as
// a transport failure. An HTTP error status is a failure too, its text the status line
// ("HTTP/1.1 403 Forbidden"); the answer is kept in every case.
//
// Under a virtual clock (--fixed-dt, tests) a transfer is handed over in the frame after it
// went out, waiting for it within the time-out, so runs against a local server repeat exactly.
// Tests that hold answers switch that off and pump frames.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

enum class HttpRequestKind { Server, Media };

struct HttpRequestOptions {
    HttpRequestKind kind = HttpRequestKind::Server;
    std::string caFile;  // extra trusted CA certificates (PEM), beside the system store
};

class HttpClient;

// One transfer. Poll() on the main thread hands a finished transfer over (isDone() turns true);
// Cancel() drops it with no hand-over.
class HttpRequest : public AsyncOperation {
public:
    bool Poll();
    void Cancel();
    bool cancelled() const { return cancelled_; }

    // Valid once done. `error` is empty on success.
    const std::string& error() const { return error_; }
    const std::string& text() const { return text_; }
    long status() const { return status_; }

    struct Shared;  // the transfer as the worker thread sees it

private:
    friend class HttpClient;
    std::shared_ptr<Shared> shared_;
    std::atomic<bool> cancelled_{false};
    int sentFrame_ = 0;
    bool fixedFrame_ = false;
    std::string error_, text_;
    long status_ = 0;
};

class HttpClient {
public:
    static constexpr long kConnectTimeoutMs = 30'000;
    static constexpr long kTotalTimeoutMs = 120'000;
    static constexpr int64_t kServerAnswerCap = 8ll << 20;
    static constexpr int64_t kMediaCap = 64ll << 20;

    static HttpClient& Instance();
    ~HttpClient();

    // POST of the raw UTF-8 body with no header of its own.
    std::shared_ptr<HttpRequest> Post(const std::string& url, const std::string& body, const HttpRequestOptions& options = {});
    std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpRequestOptions& options = {HttpRequestKind::Media, {}});

    // Hand-over at the frame after sending under a virtual clock (on by default).
    static void SetFixedFrameHandover(bool on) { fixedFrameHandover_ = on; }
    static bool fixedFrameHandover() { return fixedFrameHandover_; }
    // Tests: smaller caps and time-outs to show their failures quickly (0 restores the platform's).
    static void SetLimitsForTests(int64_t answerCap, long totalTimeoutMs, long connectTimeoutMs);

private:
    HttpClient();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<HttpRequest> Start(const std::string& url, const std::string* body, const HttpRequestOptions& options);
    static inline std::atomic<bool> fixedFrameHandover_{true};
};

}  // namespace engine
