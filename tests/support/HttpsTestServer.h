#pragma once
// A local HTTPS server for the promotion client's tests: cpp-httplib's SSL server on 127.0.0.1
// and a free port, with a throwaway CA and server certificate made with OpenSSL at start. It
// reads the raw body and the query from the request target itself, checks the app key and the
// signature of every POST, and answers each path from a scriptable fixture; media are served by
// GET. Every request is logged.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct HttpsFixture {
    int status = 200;
    std::string body = R"({"code":"0000"})";
    std::string contentType = "application/json";
    bool closeConnection = false;  // headers, then the connection drops
    bool hold = false;             // the answer waits for Release(path)
};

struct HttpsRequestRecord {
    std::string method, path, query, body;
    bool signatureVerified = false;
    std::map<std::string, std::string> headers;
};

enum class TestCertificate {
    Trusted,        // signed by the CA written to caFile()
    Untrusted,      // signed by another CA nobody trusts
    WrongHost,      // trusted CA, but named for another host
};

class HttpsTestServer {
public:
    HttpsTestServer(std::string appKey, std::string appSecretId, TestCertificate certificate = TestCertificate::Trusted);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    // "https://127.0.0.1:PORT"
    std::string address() const;
    int port() const { return port_; }
    // The PEM file of the trusted test CA.
    std::string caFile() const { return caFile_; }

    void SetFixture(const std::string& path, HttpsFixture fixture);
    void SetMedia(const std::string& path, std::string bytes);
    void Release(const std::string& path);
    // Number of requests of that path waiting in a held answer.
    int HeldCount(const std::string& path) const;

    std::vector<HttpsRequestRecord> Requests() const;
    void ClearRequests();

    // The signature the server expects (sorted characters, SHA-1) for a body and timestamp.
    std::string ExpectedSign(const std::string& body, const std::string& timestamp) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string appKey_, appSecretId_, caFile_;
    int port_ = 0;
};

}  // namespace testsupport
