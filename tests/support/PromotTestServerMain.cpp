// The local promotion server as a small program, for running the game against it by hand:
//
//   PROMOT_APP_KEY=... PROMOT_APP_SECRET_ID=... promot_test_server FIXTURE_DIR
//
// Each file FIXTURE_DIR/<path>.json answers POSTs of /<path> (status 200); files under
// FIXTURE_DIR/media/ are served by GET. It prints the address and the CA file to put in the
// profile's services.json ("promotion": "address", "caFile") and serves until SIGINT or SIGTERM.
// The key and secret come from the environment and are never printed.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tests/support/HttpsTestServer.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: promot_test_server FIXTURE_DIR (PROMOT_APP_KEY, PROMOT_APP_SECRET_ID in the environment)\n";
        return 2;
    }
    const char* key = std::getenv("PROMOT_APP_KEY");
    const char* secret = std::getenv("PROMOT_APP_SECRET_ID");
    if (!key || !secret) {
        std::cerr << "PROMOT_APP_KEY and PROMOT_APP_SECRET_ID must be set\n";
        return 2;
    }
    fs::path root = argv[1];
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::cerr << "not a folder: " << root << "\n";
        return 2;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the server's threads start

    testsupport::HttpsTestServer server(key, secret);
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
        if (!entry.is_regular_file()) continue;
        fs::path rel = fs::relative(entry.path(), root);
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::string web = "/" + rel.generic_string();
        if (rel.begin() != rel.end() && *rel.begin() == "media") {
            server.SetMedia(web, bytes.str());
        } else if (rel.extension() == ".json") {
            testsupport::HttpsFixture fixture;
            fixture.body = bytes.str();
            server.SetFixture(web.substr(0, web.size() - 5), fixture);
        }
    }
    std::cout << "address: " << server.address() << "\ncaFile: " << server.caFile() << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    return 0;
}
