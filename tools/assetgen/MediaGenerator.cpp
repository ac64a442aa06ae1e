/*
 * Turns image and sound recipes into files under an output folder and, on a whole run, a manifest.
 * Run collects the jobs and lets worker threads draw or synthesise, encode and write them, each
 * into its own result slot. The calling thread then reports errors, joins the slots in job order
 * and refuses duplicate paths. The manifest comes last, so a run that fails earlier does not touch
 * the old one.
 */
#include "tools/assetgen/MediaGenerator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "tools/assetgen/AssetManifest.h"
#include "tools/assetgen/CarTexturePainter.h"
#include "tools/assetgen/DriverPortraitPainter.h"
#include "tools/assetgen/ItemIconPainter.h"
#include "tools/assetgen/LogoPainter.h"
#include "tools/assetgen/StuntPicturePainter.h"
#include "tools/assetgen/MusicComposer.h"
#include "tools/assetgen/PngFile.h"
#include "tools/assetgen/RecordsWriter.h"
#include "tools/assetgen/SoundEffects.h"
#include "tools/assetgen/SoundLoops.h"
#include "tools/assetgen/UiIconPainter.h"
#include "tools/assetgen/UiSpritePainter.h"
#include "tools/assetgen/VehicleIconPainter.h"
#include "tools/assetgen/WavFile.h"
#include "tools/assetgen/WorldTexturePainter.h"

namespace assetgen {
namespace {

// Runs task(i) for i in 0..count-1 on all cores.
template <class Task>
void ForEachParallel(size_t count, Task task) {
    // hardware_concurrency may return 0 when the count is unknown; max keeps at least one worker.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min<size_t>(cores, count);
    std::atomic<size_t> next{0};
    // The shared counter gives each index to exactly one worker, and a slow task does not hold up
    // the others. A worker stops when it draws an index past the end.
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++) task(i);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 8 cores mean 7 extra threads. With a count
    // of 0 none start and worker() returns at once.
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // The workers use `next` and `task` by reference, so all must finish before this function
    // returns; destroying an unjoined std::thread would also end the program.
    for (std::thread& t : pool) t.join();
}

std::string SidecarFile(const std::string& path) { return path + ".sprite.json"; }

}  // namespace

// The order of these calls sets the order of the pictures in the finished asset list.
std::vector<ImageJob> MediaGenerator::ImageJobs(const ContentTables& tables) {
    std::vector<ImageJob> jobs;
    CarTexturePainter::AddJobs(tables, jobs);
    ItemIconPainter::AddJobs(tables, jobs);
    VehicleIconPainter::AddJobs(tables, jobs);
    DriverPortraitPainter::AddJobs(tables, jobs);
    UiSpritePainter::AddJobs(jobs);
    UiIconPainter::AddJobs(jobs);
    LogoPainter::AddJobs(jobs);
    StuntPicturePainter::AddJobs(jobs);
    WorldTexturePainter::AddJobs(jobs);
    return jobs;
}

std::vector<SoundJob> MediaGenerator::SoundJobs() {
    std::vector<SoundJob> jobs;
    SoundEffects::AddJobs(jobs);
    SoundLoops::AddJobs(jobs);
    MusicComposer::AddJobs(jobs);
    return jobs;
}

bool MediaGenerator::Run(const ContentTables& tables, const OutputFolder& folder, Parts parts,
                         std::vector<GeneratedAsset>* written) {
    std::error_code ec;
    // create_directories also returns false when the folder already exists, so success is judged
    // by `ec` and is_directory instead.
    std::filesystem::create_directories(folder.root(), ec);
    if (ec || !std::filesystem::is_directory(folder.root())) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", folder.root().string().c_str(),
                     ec ? ec.message().c_str() : "not a folder");
        return false;
    }
    std::vector<ImageJob> images = parts.images ? ImageJobs(tables) : std::vector<ImageJob>{};
    std::vector<SoundJob> sounds = parts.sounds ? SoundJobs() : std::vector<SoundJob>{};

    // Each picture gives one entry (two with a sidecar); each sound one.
    std::vector<std::vector<GeneratedAsset>> results(images.size() + sounds.size());
    std::mutex errorLock;
    std::vector<std::string> errors;
    // `return fail(...)` ends only the current task. The others carry on, so one run reports every
    // failure; the lock is needed because several tasks may fail together.
    auto fail = [&](const std::string& message) {
        std::lock_guard<std::mutex> lock(errorLock);
        errors.push_back(message);
    };

    ForEachParallel(results.size(), [&](size_t i) {
        std::string error;
        if (i < images.size()) {
            const ImageJob& job = images[i];
            const Canvas canvas = job.draw();
            const std::vector<uint8_t> png = PngFile::Encode(canvas);
            GeneratedAsset a;
            a.path = job.path;
            a.kind = job.kind;
            a.file = job.path + ".png";
            a.width = canvas.width();
            a.height = canvas.height();
            a.tiles = job.tiles;
            if (png.empty()) return fail("cannot encode " + a.file);
            if (!folder.Write(a.file, png, error)) return fail(error);
            results[i].push_back(a);
            // The sidecar gets its own path, ending in ".sprite", so it does not clash with its
            // picture in the duplicate check below.
            if (job.border) {
                const auto& b = *job.border;
                nlohmann::ordered_json side;
                side["border"] = nlohmann::ordered_json::array({b[0], b[1], b[2], b[3]});
                GeneratedAsset s;
                s.path = job.path + ".sprite";
                s.kind = AssetKind::SpriteBorder;
                s.file = SidecarFile(job.path);
                s.border = b;
                if (!folder.Write(s.file, side.dump() + "\n", error)) return fail(error);
                results[i].push_back(s);
            }
        } else {
            const SoundJob& job = sounds[i - images.size()];
            const SoundBuffer sound = job.make();
            if (sound.size() == 0) return fail("empty sound " + job.path);
            GeneratedAsset a;
            a.path = job.path;
            a.kind = job.music ? AssetKind::Music : AssetKind::Sound;
            a.file = job.path + ".wav";
            a.seconds = sound.seconds();
            a.loop = job.loop;
            if (!folder.Write(a.file, WavFile::Encode(sound.samples(), SoundBuffer::kRate), error)) return fail(error);
            results[i].push_back(a);
        }
    });

    for (const std::string& e : errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    if (!errors.empty()) return false;

    std::vector<GeneratedAsset> all;
    // Joined by index rather than by finishing time, so the list's order does not vary between
    // runs.
    for (auto& r : results) all.insert(all.end(), r.begin(), r.end());
    // Two pictures with one path would also share one file, whose content would depend on which
    // task finished last.
    std::set<std::string> paths;
    for (const GeneratedAsset& a : all) {
        if (!paths.insert(a.path).second) {
            std::fprintf(stderr, "assetgen: two recipes make %s\n", a.path.c_str());
            return false;
        }
    }

    // Only a whole run knows every file, so only a whole run lists them and tidies up.
    if (parts.manifest && parts.images && parts.sounds) {
        // Only listed here, not written. It must join `all` before the set of files is built, or a
        // records file named in the old manifest would count as stale and be removed.
        GeneratedAsset records;
        records.path = "gde_data";
        records.kind = AssetKind::Records;
        records.file = RecordsWriter::kFileName;
        all.push_back(records);
        // Files an earlier run made that are no longer made would linger in the catalogue.
        std::set<std::string> files;
        for (const GeneratedAsset& a : all) files.insert(a.file);
        // The old list has to be read before Write replaces it. Entries that are empty, contain
        // ".." or start with "/" are left alone; joining an absolute path to the root would drop
        // the root.
        for (const std::string& old : AssetManifest::ListedFiles(folder))
            if (!files.count(old) && old.find("..") == std::string::npos && !old.empty() && old[0] != '/')
                folder.Remove(old);
        std::string error;
        if (!AssetManifest::Write(folder, all, error)) {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            return false;
        }
    }
    // Set only on success; after a whole run it includes the records entry.
    if (written) *written = std::move(all);
    return true;
}

}  // namespace assetgen
