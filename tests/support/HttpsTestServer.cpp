/*
 * Builds throwaway certificates in memory, binds a loopback port and answers requests from tables
 * a test fills while the server runs. A POST is logged with the verdict on its signature, may wait
 * for a release, and then gets a refusal, a broken answer or its fixture; a GET is looked up in
 * the media table. Handlers run on worker threads and share the tables, the log and the hold
 * counters with the test's thread under one mutex. A condition variable wakes held handlers on a
 * release or at shutdown, which must happen before the listening thread can be joined.
 */
#include "tests/support/HttpsTestServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "engine/net/Digest.h"
#include "tests/support/TempDir.h"

namespace testsupport {
namespace {

EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    if (!key) throw std::runtime_error("test key generation failed");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context names both certificates because some values are computed from them: "hash" needs
    // the public key of the subject.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("test certificate extension failed");
    // Position -1 appends. X509_add_ext stores a copy, so the extension made here is still ours to
    // free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for `key` named `cn`, signed by `issuerKey` (self-signed when issuer is null).
X509* MakeCertificate(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, bool ca, const char* san,
                      long serial) {
    X509* cert = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Validity starts an hour in the past, so a small clock difference does not make the new
    // certificate "not yet valid"; it ends two days from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 2 * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509* issuerCert = issuer ? issuer : cert;
    if (ca) {
        AddExtension(cert, issuerCert, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert, issuerCert, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert, issuerCert, NID_subject_alt_name, san);
        AddExtension(cert, issuerCert, NID_ext_key_usage, "serverAuth");
    }
    // The identifier is a hash of the public key, so the key has to be set before this point.
    AddExtension(cert, issuerCert, NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers the names, dates, key and extensions set
    // above; a later change would invalidate it.
    if (X509_sign(cert, issuerKey, EVP_sha256()) <= 0) throw std::runtime_error("test certificate signing failed");
    return cert;
}

// Drops spaces and sorts what is left, so "b a1" becomes "1ab". Only the space character is
// dropped; tabs and line breaks stay in and count towards the signature.
std::string SortedUnits(const std::string& text) {
    // Bodies are ASCII (non-ASCII travels as \u escapes), so bytes are the UTF-16 units.
    std::string s;
    for (char c : text)
        if (c != ' ') s.push_back(c);
    // Comparing as unsigned keeps the order the same on platforms where char is signed and on
    // those where it is not.
    std::sort(s.begin(), s.end(), [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
    return s;
}

// Splits at '&' and then at the first '=', without percent-decoding: "a=1&b=x=y" gives a -> "1"
// and b -> "x=y". A part without '=' is skipped, and a repeated name keeps its last value. An
// empty query yields an empty map.
std::map<std::string, std::string> ParseQuery(const std::string& query) {
    std::map<std::string, std::string> out;
    size_t start = 0;
    while (start <= query.size()) {
        size_t amp = query.find('&', start);
        std::string part = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        size_t eq = part.find('=');
        if (eq != std::string::npos) out[part.substr(0, eq)] = part.substr(eq + 1);
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return out;
}

}  // namespace

// State shared by the handlers and the public methods. The mutex guards the maps, the log and the
// stopping flag. The folder lives as long as this object, so the CA file is gone once the server
// is destroyed.
struct HttpsTestServer::Impl {
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    TempDir dir{"https-test-server"};
    mutable std::mutex mutex;
    std::condition_variable cv;
    std::map<std::string, HttpsFixture> fixtures;
    std::map<std::string, std::string> media;
    std::map<std::string, int> released;  // release generation per path
    // How many handlers are waiting on each path right now; it goes up before the wait and down
    // after it.
    std::map<std::string, int> held;
    std::vector<HttpsRequestRecord> log;
    bool stopping = false;
};

HttpsTestServer::HttpsTestServer(std::string appKey, std::string appSecretId, TestCertificate certificate)
    : impl_(std::make_unique<Impl>()), appKey_(std::move(appKey)), appSecretId_(std::move(appSecretId)) {
    EVP_PKEY* caKey = NewKey();
    X509* ca = MakeCertificate(caKey, "parkrescue test CA", nullptr, caKey, true, nullptr, 1);
    EVP_PKEY* otherCaKey = NewKey();
    X509* otherCa = MakeCertificate(otherCaKey, "parkrescue untrusted CA", nullptr, otherCaKey, true, nullptr, 2);
    EVP_PKEY* serverKey = NewKey();
    bool untrusted = certificate == TestCertificate::Untrusted;
    const char* san = certificate == TestCertificate::WrongHost ? "DNS:other.invalid" : "IP:127.0.0.1";
    X509* serverCert = MakeCertificate(serverKey, "127.0.0.1", untrusted ? otherCa : ca, untrusted ? otherCaKey : caKey,
                                       false, san, 3);

    // The file always holds the first CA, also in the Untrusted case, where the server certificate
    // is signed by the other one and verification against this file has to fail.
    caFile_ = (impl_->dir.path() / "test-ca.pem").string();
    FILE* f = std::fopen(caFile_.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write the test CA file");
    PEM_write_X509(f, ca);
    std::fclose(f);

    impl_->server = std::make_unique<httplib::SSLServer>(serverCert, serverKey);
    // The server's SSL context holds its own references to the certificate and key, so the local
    // ones can go once it is built.
    X509_free(serverCert);
    X509_free(ca);
    X509_free(otherCa);
    EVP_PKEY_free(serverKey);
    EVP_PKEY_free(caKey);
    EVP_PKEY_free(otherCaKey);
    if (!impl_->server->is_valid()) throw std::runtime_error("test HTTPS server is not valid");

    Impl* impl = impl_.get();
    impl->server->set_read_timeout(10, 0);
    impl->server->set_write_timeout(10, 0);
    // One request per connection, so an idle kept-alive connection does not occupy a worker.
    impl->server->set_keep_alive_max_count(1);
    // Enough workers for every request a test holds at once.
    impl->server->new_task_queue = [] { return new httplib::ThreadPool(32); };

    impl->server->Post(".*", [this, impl](const httplib::Request& req, httplib::Response& res) {
        // The query comes from the raw request target, never from a decoded parameter map.
        std::string target = req.target;
        size_t q = target.find('?');
        std::string path = target.substr(0, q);
        std::string query = q == std::string::npos ? "" : target.substr(q + 1);
        auto params = ParseQuery(query);
        // A missing parameter reads as an empty string here. The signature is computed over the
        // body exactly as received and the timestamp as it stands in the query.
        bool verified = params["appkey"] == appKey_ && !params["timestamp"].empty() &&
                        params["sign"] == ExpectedSign(req.body, params["timestamp"]);
        // A path without a fixture keeps these defaults and is answered with status 200 and the
        // success body.
        HttpsFixture fixture;
        int generation = 0;
        {
            std::unique_lock lock(impl->mutex);
            HttpsRequestRecord record{"POST", path, query, req.body, verified, {}};
            for (const auto& [k, v] : req.headers) record.headers[k] = v;
            impl->log.push_back(std::move(record));
            auto it = impl->fixtures.find(path);
            // The fixture is copied before the wait, so replacing it during a hold does not change
            // the answer already pending.
            if (it != impl->fixtures.end()) fixture = it->second;
            // The wait ends when the counter differs from the value read here. If it reads 1, a
            // release that came earlier does not count, and the next one, making it 2, lets the
            // request go.
            generation = impl->released[path];
            if (fixture.hold) {
                ++impl->held[path];
                // Waiting gives up the mutex, so other requests and the test's calls go on
                // meanwhile. After 60 seconds the answer is sent even without a release.
                impl->cv.wait_for(lock, std::chrono::seconds(60),
                                  [&] { return impl->stopping || impl->released[path] != generation; });
                --impl->held[path];
            }
        }
        // A refusal is an ordinary HTTP 200 with an error code in the JSON, so a client has to
        // read the body to notice it. It comes after the hold, so a refused request can be held
        // too.
        if (!verified) {
            res.status = 200;
            res.set_content(R"({"code":"1001","msg":"signature or app key refused"})", "application/json");
            return;
        }
        if (fixture.closeConnection) {
            // The promised length is larger than the body and the provider fails at once, so the
            // client gets headers and then a connection that ends early.
            res.set_content_provider(
                fixture.body.size() + 100, fixture.contentType,
                [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.status = fixture.status;
        res.set_content(fixture.body, fixture.contentType);
    });
    // Media need no signature, and the query is ignored in the lookup; the record is logged as
    // unverified even when the file exists.
    impl->server->Get(".*", [impl](const httplib::Request& req, httplib::Response& res) {
        std::string path = req.target.substr(0, req.target.find('?'));
        std::lock_guard lock(impl->mutex);
        impl->log.push_back({"GET", path, "", "", false, {}});
        auto it = impl->media.find(path);
        if (it == impl->media.end()) {
            res.status = 404;
            return;
        }
        res.set_content(it->second, "application/octet-stream");
    });

    // Binding happens here and not on the thread, so the port is known and a bind failure is
    // thrown to the caller before the constructor returns.
    port_ = impl->server->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test HTTPS server could not bind");
    impl->thread = std::thread([impl] { impl->server->listen_after_bind(); });
}

// The flag is set and the waiters are woken before the join; otherwise a held handler could keep
// the listening thread busy until its 60 seconds ran out.
HttpsTestServer::~HttpsTestServer() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->cv.notify_all();
    impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string HttpsTestServer::address() const { return "https://127.0.0.1:" + std::to_string(port_); }

void HttpsTestServer::SetFixture(const std::string& path, HttpsFixture fixture) {
    std::lock_guard lock(impl_->mutex);
    impl_->fixtures[path] = std::move(fixture);
}

void HttpsTestServer::SetMedia(const std::string& path, std::string bytes) {
    std::lock_guard lock(impl_->mutex);
    impl_->media[path] = std::move(bytes);
}

// Lets go every request now held on the path, not just one. A request that arrives later waits for
// another call.
void HttpsTestServer::Release(const std::string& path) {
    {
        std::lock_guard lock(impl_->mutex);
        ++impl_->released[path];
    }
    impl_->cv.notify_all();
}

// A test can poll this until its request is really waiting and only then call Release, which would
// otherwise come too early to count.
int HttpsTestServer::HeldCount(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->held.find(path);
    return it == impl_->held.end() ? 0 : it->second;
}

// Returns a copy, so the caller can walk through it while handlers keep adding to the log.
std::vector<HttpsRequestRecord> HttpsTestServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->log;
}

void HttpsTestServer::ClearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->log.clear();
}

// Because the characters are sorted, the order in which the four parts are joined does not affect
// the result, and neither do spaces in the body.
std::string HttpsTestServer::ExpectedSign(const std::string& body, const std::string& timestamp) const {
    return engine::Sha1Hex(SortedUnits(body + timestamp + appSecretId_ + appKey_)).value_or("");
}

}  // namespace testsupport
