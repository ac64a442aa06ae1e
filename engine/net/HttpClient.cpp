/*
 * Runs HTTP transfers on one worker thread and hands the results to the thread that polls. Start
 * fills a Shared block, queues it and wakes the worker, which drives the transfers through one
 * curl multi handle. Complete publishes the outcome under the block's mutex, and Poll later moves
 * it into the HttpRequest. Shared pointers keep a block alive until both sides have let go, so
 * cancelling never frees memory that curl still uses.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"

namespace engine {

// Ownership passes along with the work: the starting thread writes the settings before queueing,
// the worker then has the block to itself, and the results may be read only once finished is seen
// under the mutex. The cancelled flag is the exception.
struct HttpRequest::Shared {
    // Set before the worker sees the transfer.
    std::string url, body;
    bool post = false;
    HttpRequestOptions options;
    int64_t cap = 0;
    long totalMs = 0, connectMs = 0;
    // Atomic because it is set without the mutex while the worker is running.
    std::atomic<bool> cancelled{false};
    // Worker side.
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string statusLine;
    // Curl keeps a pointer to this buffer, so it must outlive the easy handle. It starts zeroed,
    // so an empty first byte means curl wrote no message.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool overCap = false;
    // Filled by the worker, taken by the main thread.
    std::mutex mutex;
    std::condition_variable cv;
    bool finished = false;
    // The worker appends to text without locking; this is sound only because nobody else reads it
    // before finished is set.
    std::string error, text;
    long status = 0;
};

namespace {
// For these three, 0 means that the built-in limit applies.
std::atomic<int64_t> testAnswerCap{0};
std::atomic<long> testTotalMs{0}, testConnectMs{0};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<HttpRequest::Shared*>(user);
    size_t n = size * count;
    // Checked before appending, so text never exceeds the cap: with a cap of 10 and 8 bytes held,
    // a chunk of 4 is refused, while one of 2 still fits.
    if (static_cast<int64_t>(s->text.size() + n) > s->cap) {
        s->overCap = true;
        return 0;  // ends the transfer as a write error
    }
    s->text.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<HttpRequest::Shared*>(user);
    // Curl's header data is not null-terminated, so the length has to be given.
    std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        // Each response in a redirect chain overwrites this, leaving the status line of the last
        // one.
        s->statusLine = line;
    }
    return size * count;
}

// Adds the extra CA file's certificates to the store libcurl built from the system's.
CURLcode AddExtraCa(CURL*, void* sslCtx, void* user) {
    auto* s = static_cast<HttpRequest::Shared*>(user);
    BIO* bio = BIO_new_file(s->options.caFile.c_str(), "r");
    if (!bio) return CURLE_SSL_CACERT_BADFILE;
    // Borrowed from the SSL context, so it must not be freed here.
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslCtx));
    int added = 0;
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        if (X509_STORE_add_cert(store, cert) == 1) ++added;
        // The store holds its own reference to an added certificate, so ours is always released.
        X509_free(cert);
    }
    BIO_free(bio);
    // A file that contributes no certificate fails the transfer instead of being ignored.
    return added > 0 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}
}  // namespace

// The mutex guards pending and stop only. The active list and the easy handles belong to the
// worker and need no lock.
struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::thread worker;
    std::mutex mutex;
    std::deque<std::shared_ptr<HttpRequest::Shared>> pending;
    bool stop = false;
    std::vector<std::shared_ptr<HttpRequest::Shared>> active;

    void Wake() {
        // Of the multi functions used here, this is the one curl allows from another thread while
        // the worker is polling.
        if (multi) curl_multi_wakeup(multi);
    }

    void Setup(HttpRequest::Shared& s) {
        CURL* e = curl_easy_init();
        s.easy = e;
        // Leaves easy null, which Run takes as a failed start.
        if (!e) return;
        bool media = s.options.kind == HttpRequestKind::Media;
        curl_easy_setopt(e, CURLOPT_URL, s.url.c_str());
        // Keeps curl from using signals, which do not mix with several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &s);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &s);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &s);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, s.errorBuffer);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, s.connectMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, s.totalMs);
        // Refuses at once when the server announces a size over the cap; OnBody covers answers of
        // unannounced size.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.cap));
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, media ? "http,https" : "https");
        // Redirects are held to the same list, so a request that is not Media cannot be sent on to
        // plain http.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, media ? "http,https" : "https");
        // Loopback never goes through a proxy from the environment.
        curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!s.options.caFile.empty()) {
            // AddExtraCa changes the certificate store in place; with caching off, no other
            // transfer picks up that store.
            curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
            curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, AddExtraCa);
            curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &s);
        }
        if (s.post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // Curl does not copy this data, so body must stay unchanged until the handle is
            // released. The explicit size below lets it contain zero bytes.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, s.body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
            // No form content type and no "Expect: 100-continue": the raw body only.
            s.headers = curl_slist_append(s.headers, "Content-Type:");
            s.headers = curl_slist_append(s.headers, "Expect:");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, s.headers);
        }
    }

    // Call only once the handle is out of the multi handle. The header list goes last because curl
    // uses it for as long as the transfer exists.
    static void Release(HttpRequest::Shared& s) {
        if (s.easy) curl_easy_cleanup(s.easy);
        s.easy = nullptr;
        if (s.headers) curl_slist_free_all(s.headers);
        s.headers = nullptr;
    }

    // Must run before Release, since the status is read from the easy handle.
    static void Complete(HttpRequest::Shared& s, CURLcode result) {
        std::string error;
        long status = 0;
        if (s.easy) curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &status);
        if (result != CURLE_OK) {
            // A stop by OnBody arrives as a general write error; overCap tells it apart from other
            // failures.
            if (s.overCap || result == CURLE_FILESIZE_EXCEEDED)
                error = fmt::format("the answer is over the limit of {} bytes", s.cap);
            else
                error = s.errorBuffer[0] ? std::string(s.errorBuffer) : std::string(curl_easy_strerror(result));
        } else if (status >= 400) {
            error = s.statusLine.empty() ? fmt::format("HTTP status {}", status) : s.statusLine;
        }
        std::lock_guard lock(s.mutex);
        s.error = std::move(error);
        s.status = status;
        s.finished = true;
        s.cv.notify_all();
    }

    void Run() {
        for (;;) {
            std::vector<std::shared_ptr<HttpRequest::Shared>> fresh;
            {
                std::lock_guard lock(mutex);
                if (stop) break;
                // Taking the queue over in one go lets Setup run unlocked, so Start is not held up
                // by it.
                fresh.assign(pending.begin(), pending.end());
                pending.clear();
            }
            for (auto& s : fresh) {
                Setup(*s);
                if (!s->easy || curl_multi_add_handle(multi, s->easy) != CURLM_OK) {
                    Complete(*s, CURLE_FAILED_INIT);
                    Release(*s);
                    continue;
                }
                active.push_back(s);
            }
            for (size_t i = 0; i < active.size();) {
                if (active[i]->cancelled) {
                    // Dropped without Complete, as the requester has already let go. The index
                    // stays put because erase moves the next entry into this place.
                    curl_multi_remove_handle(multi, active[i]->easy);
                    Release(*active[i]);
                    active.erase(active.begin() + static_cast<long>(i));
                } else {
                    ++i;
                }
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // Copied out first, because msg is no longer valid after curl_multi_remove_handle.
                CURL* easy = msg->easy_handle;
                CURLcode result = msg->data.result;
                for (size_t i = 0; i < active.size(); ++i) {
                    if (active[i]->easy != easy) continue;
                    // This copy keeps the block alive after erase removes the list's reference.
                    auto s = active[i];
                    Complete(*s, result);
                    curl_multi_remove_handle(multi, easy);
                    Release(*s);
                    active.erase(active.begin() + static_cast<long>(i));
                    break;
                }
            }
            // Sleeps until there is socket activity, a wake-up or 200 ms have passed. A wake-up
            // sent before this call is remembered, so a request queued meanwhile is not delayed.
            curl_multi_poll(multi, nullptr, 0, 200, nullptr);
        }
        for (auto& s : active) {
            curl_multi_remove_handle(multi, s->easy);
            Release(*s);
        }
        active.clear();
    }
};

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    impl_->multi = curl_multi_init();
    // Started last, because Run uses multi immediately.
    impl_->worker = std::thread([this] { impl_->Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stop = true;
    }
    impl_->Wake();
    // The worker must have ended before the multi handle it uses is cleaned up.
    if (impl_->worker.joinable()) impl_->worker.join();
    curl_multi_cleanup(impl_->multi);
}

void HttpClient::SetLimitsForTests(int64_t answerCap, long totalTimeoutMs, long connectTimeoutMs) {
    testAnswerCap = answerCap;
    testTotalMs = totalTimeoutMs;
    testConnectMs = connectTimeoutMs;
}

std::shared_ptr<HttpRequest> HttpClient::Post(const std::string& url, const std::string& body,
                                              const HttpRequestOptions& options) {
    return Start(url, &body, options);
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, const HttpRequestOptions& options) {
    return Start(url, nullptr, options);
}

std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& url, const std::string* body,
                                               const HttpRequestOptions& options) {
    auto request = std::make_shared<HttpRequest>();
    auto s = std::make_shared<HttpRequest::Shared>();
    s->url = url;
    // The pointer, not the content, decides: an empty body is still a POST.
    s->post = body != nullptr;
    if (body) s->body = *body;
    s->options = options;
    int64_t cap = options.kind == HttpRequestKind::Media ? kMediaCap : kServerAnswerCap;
    s->cap = testAnswerCap > 0 ? testAnswerCap.load() : cap;
    s->totalMs = testTotalMs > 0 ? testTotalMs.load() : kTotalTimeoutMs;
    s->connectMs = testConnectMs > 0 ? testConnectMs.load() : kConnectTimeoutMs;
    request->shared_ = s;
    Engine& engine = Engine::Get();
    request->fixedFrame_ = fixedFrameHandover_ && engine.initialised() && engine.virtualClock() != nullptr;
    request->sentFrame_ = engine.initialised() ? engine.frameIndex() : 0;
    {
        std::lock_guard lock(impl_->mutex);
        // From here on the worker may read the block, so all settings must be in place by now.
        impl_->pending.push_back(s);
    }
    impl_->Wake();
    return request;
}

bool HttpRequest::Poll() {
    if (done_) return true;
    if (cancelled_ || !shared_) return false;
    std::unique_lock lock(shared_->mutex);
    if (fixedFrame_) {
        // A request sent in frame 10 is never handed over in frame 10; from frame 11 on, Poll
        // blocks until the result is there.
        if (Engine::Get().frameIndex() <= sentFrame_) return false;
        // The hand-over frame is fixed: wait for the transfer, within its own time-out.
        shared_->cv.wait_for(lock, std::chrono::milliseconds(shared_->totalMs + 5000), [&] { return shared_->finished; });
    }
    if (!shared_->finished) return false;
    error_ = std::move(shared_->error);
    text_ = std::move(shared_->text);
    status_ = shared_->status;
    // Unlock before the reset, which may destroy the block and the mutex inside it.
    lock.unlock();
    shared_.reset();
    Finish();
    return true;
}

void HttpRequest::Cancel() {
    if (done_ || cancelled_) return;
    cancelled_ = true;
    if (shared_) shared_->cancelled = true;
    // The worker's own reference keeps the block valid until it has removed the transfer; Poll
    // returns false from now on.
    shared_.reset();
    // The worker notices at its next turn (at most one poll interval).
}

}  // namespace engine
