// The media cache's file work: a medium written through a flushed temporary file renamed into
// place, beside a plain stream write of the same bytes; and the trim's pass over a folder of 210
// media under its limits (list with times, split, sort), beside a bare directory walk that reads
// each file's last-write time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileAccess.h"
#include "promotion/media/PromotCache.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "parkrescue-bench-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

std::vector<uint8_t> Medium(size_t bytes) {
    std::vector<uint8_t> b(bytes);
    for (size_t i = 0; i < bytes; ++i) b[i] = static_cast<uint8_t>(i * 131u);
    return b;
}

void BM_WriteAllBytesRenamedIntoPlace(benchmark::State& state) {
    Folder folder;
    const auto bytes = Medium(static_cast<size_t>(state.range(0)));
    const std::string path = (folder.path / "4_77.mp4").string();
    for (auto _ : state) {
        auto status = engine::FileAccess::WriteAllBytes(path, bytes);
        if (!status.ok()) state.SkipWithError(status.error.Text().c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_PlainStreamWrite(benchmark::State& state) {
    Folder folder;
    const auto bytes = Medium(static_cast<size_t>(state.range(0)));
    const fs::path path = folder.path / "4_77.mp4";
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// 10 videos and 200 pictures: at the limits, so the trim lists and sorts but deletes nothing.
void FillMediaFolder(const fs::path& folder) {
    fs::create_directories(folder);
    for (int i = 0; i < 10; ++i) std::ofstream(folder / ("4_" + std::to_string(i) + ".mp4")) << i;
    for (int i = 0; i < 200; ++i) std::ofstream(folder / ("1_" + std::to_string(i) + ".png")) << i;
}

void BM_TrimPassAtTheLimits(benchmark::State& state) {
    Folder folder;
    engine::FileAccess::SetTemporaryCacheRoot(folder.path.string());
    PromotSystem::PromotCache::ForgetChoice();
    engine::Log::SetMinimumStderrLevel(engine::LogLevel::Warning);  // the trim's count lines stay off the terminal
    FillMediaFolder(fs::path(PromotSystem::PromotCache::CachesDir()));
    for (auto _ : state) {
        PromotSystem::PromotCache::ClaimCachesDirFiles(10, 200);
    }
    engine::Log::SetMinimumStderrLevel(engine::LogLevel::Info);
    PromotSystem::PromotCache::ForgetChoice();
    engine::FileAccess::SetTemporaryCacheRoot("");
}

void BM_BareDirectoryWalkWithTimes(benchmark::State& state) {
    Folder folder;
    FillMediaFolder(folder.path / "cachePromot");
    for (auto _ : state) {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(folder.path / "cachePromot")) {
            benchmark::DoNotOptimize(e.last_write_time());
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}

}  // namespace

BENCHMARK(BM_WriteAllBytesRenamedIntoPlace)->Arg(16 << 10)->Arg(256 << 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainStreamWrite)->Arg(16 << 10)->Arg(256 << 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrimPassAtTheLimits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareDirectoryWalkWithTimes)->Unit(benchmark::kMicrosecond);
