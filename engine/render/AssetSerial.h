#pragma once
// A number unique to each object that holds it (copies get a fresh one), in creation order: a
// sort key for batching draws that is the same on every run, unlike an address.
#include <atomic>
#include <cstdint>

namespace engine {

class AssetSerial {
public:
    AssetSerial() : value_(Next()) {}
    AssetSerial(const AssetSerial&) : value_(Next()) {}
    AssetSerial& operator=(const AssetSerial&) { return *this; }  // an object keeps its own number
    uint64_t value() const { return value_; }

private:
    static uint64_t Next() {
        static std::atomic<uint64_t> counter{0};
        return ++counter;
    }
    uint64_t value_;
};

}  // namespace engine
