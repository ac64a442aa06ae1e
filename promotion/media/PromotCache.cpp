/*
 * Keeps promotion media in one folder that is picked on first use and then remembered. Choosing
 * tries candidate folders in order, creating and listing each, and notes the app's own cache path
 * on the way as the place to fall back on. Saving, finding and deleting build their paths through
 * GetCacheFullPath, which refuses unsuitable names with an empty string. A failed read moves the
 * cache to the app's own folder. Trimming treats videos and images as two groups and keeps the
 * newest of each.
 */
#include "promotion/media/PromotCache.h"

#include <algorithm>
#include <ctime>

#include <fmt/format.h>

#include "engine/platform/PlatformIdentity.h"
#include "promotion/protocol/PromotDebug.h"

using engine::FileAccess;
using engine::FileEntry;

namespace PromotSystem {

namespace {

// Built on first use, so it is ready even for a caller that runs during static initialisation.
// Empty means that no folder has been chosen yet.
std::string& CachesDirValue() {
    static std::string value;
    return value;
}

std::string& SelfCacheDirValue() {
    static std::string value;
    return value;
}

// "" stays "" (no cache path: the media folder is then relative to the working folder, never "/").
std::string WithSlash(std::string folder) {
    // Paths here are made by plain joining: "/data/cache" becomes "/data/cache/", and a folder
    // that already ends in a slash is left alone.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// The app's own folders to fall back on. The bare cache folder is a candidate only on Android,
// where the media folder may be shared storage; on the desktop the media always keep their own
// folder, so the trim never reaches the cache's other files.
std::vector<std::string> SelfCandidates(const std::string& self) {
    // Order matters, as the first usable entry wins: the media subfolder comes before the bare
    // folder.
    if (engine::PlatformIdentity::IsAndroid()) return {self + PromotCache::kFolderName, self};
    return {self + PromotCache::kFolderName};
}

std::string LocalDateTime(std::chrono::system_clock::time_point t) {
    std::time_t s = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    // Fills the local tm instead of the shared buffer that localtime would use.
    localtime_r(&s, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

std::string ChooseCachesDir() {
    const std::string temp = FileAccess::TemporaryCachePath();
    std::vector<std::string> candidates;
    if (engine::PlatformIdentity::IsAndroid()) {
        std::string c = WithSlash(temp);
        // Has to be set before the candidates are built, since they read SelfCacheDirValue.
        PromotCache::set_SelfCacheDir(c);
        // The usual external cache path ".../Android/data/<package>/cache" leads to the root of
        // the shared storage, which every app of this library computes alike.
        size_t android = c.find("Android");
        // For example, "/storage/emulated/0/Android/data/app/cache/" is cut to
        // "/storage/emulated/0/". A path without "Android" stays whole, and the first two
        // candidates are then the same folder.
        if (android != std::string::npos) c = c.substr(0, android);
        c += PromotCache::kFolderName;
        candidates = {c, SelfCacheDirValue() + PromotCache::kFolderName, SelfCacheDirValue()};
    } else {
        PromotCache::set_SelfCacheDir(WithSlash(temp));
        candidates = SelfCandidates(SelfCacheDirValue());
    }
    return PromotCache::CheckCacheDirAvaille(candidates);
}

}  // namespace

std::string PromotCache::CachesDir() {
    // An empty choice is not remembered as one: the next call tries the candidates again.
    if (CachesDirValue().empty()) {
        std::string chosen = ChooseCachesDir();
        CachesDirValue() = chosen;
        PromotDebug::LogWarning("PromotCache.CachesDir:" + chosen);
    }
    return CachesDirValue();
}

void PromotCache::set_CachesDir(const std::string& folder) {
    PromotDebug::LogError(fmt::format("PromotCache.CachesDir, change from({}) \n to ({})", CachesDirValue(), folder));
    // Stored as given: the folder is neither created nor tested here, and files in the old one
    // stay where they are.
    CachesDirValue() = folder;
}

std::string PromotCache::SelfCacheDir() {
    // Asking for CachesDir first is what fills the value on first use, because ChooseCachesDir
    // sets it on the way.
    if (CachesDir().empty()) return "";
    return SelfCacheDirValue();
}

void PromotCache::set_SelfCacheDir(const std::string& folder) {
    PromotDebug::LogWarning(fmt::format("PromotCache.SelfCacheDir. change from({}) \n to ({})", SelfCacheDirValue(), folder));
    SelfCacheDirValue() = folder;
}

void PromotCache::ResetCacheToSelf() {
    PromotDebug::LogWarning("PromotCache.  permission error . try change CachesDir to SelfCacheDir");
    const std::string self = SelfCacheDir();
    // On Android this can leave the shared storage for the app's own folders. Elsewhere the
    // candidate is the one ChooseCachesDir uses, so the folder changes only if set_CachesDir had
    // replaced it. Files are not carried over, so later lookups search the new folder only.
    set_CachesDir(CheckCacheDirAvaille(SelfCandidates(self)));
}

std::string PromotCache::CheckCacheDirAvaille(const std::vector<std::string>& folders) {
    for (size_t i = 0; i < folders.size(); ++i) {
        const std::string& folder = folders[i];
        PromotDebug::Log(fmt::format("PromotCache. folders[{}/{}]:{}", i, folders.size(), folder));
        engine::FileStatus made = FileAccess::CreateFolder(folder);
        if (!made.ok()) {
            PromotDebug::LogError("PromotCache --> Common CacheFolder:(" + folder + "). CreateDirectory Access Denied! --> " +
                                  made.error.Text());
            continue;
        }
        // Creating the folder is not proof enough: one that exists but cannot be listed is passed
        // over too.
        auto listed = FileAccess::ListFiles(folder);
        if (!listed.ok()) {
            PromotDebug::LogError("PromotCache --> Common CacheFolder:(" + folder + "). GetFiles Access Denied! --> " +
                                  listed.error.Text());
            continue;
        }
        return folder;
    }
    // When no folder works the last one is returned all the same, so a result does not prove that
    // it is usable; later file calls report their own errors.
    return folders.empty() ? std::string() : folders.back();
}

bool PromotCache::IsSafeFileName(const std::string& fileName) {
    // Refusing a leading dot rules out "." and "..", and the character list below has no slash, so
    // a name cannot point outside the folder. "4_12.mp4" passes; "../a" and "a/b" do not.
    if (fileName.empty() || fileName.size() > 255 || fileName.front() == '.') return false;
    for (unsigned char c : fileName) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string PromotCache::Printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text.substr(0, 200)) out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    if (text.size() > 200) out += "...";
    return out;
}

std::string PromotCache::GetCacheFullPath(const std::string& fileName) {
    if (!IsSafeFileName(fileName)) return "";
    // Nothing is put between the two parts, so a folder given to set_CachesDir has to end in a
    // slash.
    return CachesDir() + fileName;
}

std::string PromotCache::SaveFileToCachesDir(const std::string& fileName, const std::vector<uint8_t>& data,
                                             bool overrideFile) {
    const std::string path = GetCacheFullPath(fileName);
    if (path.empty()) {
        PromotDebug::LogError("SaveFileToCachesDir refused the file name (" + Printable(fileName) + ")");
        return "";
    }
    // A failed existence check ends the save even with overrideFile set, as an empty result is how
    // the caller learns of failure.
    auto exists = FileAccess::Exists(path);
    if (!exists.ok()) {
        PromotDebug::LogError("SaveFileToCachesDir " + path + " ExceptionType " + exists.error.kind + " --> Error:" +
                              exists.error.message);
        return "";
    }
    // When the file exists and overrideFile is false, data is ignored and the path of the old file
    // is returned as a success.
    if (overrideFile || !exists.value) {
        engine::FileStatus written = FileAccess::WriteAllBytes(path, data);
        if (!written.ok()) {
            PromotDebug::LogError("SaveFileToCachesDir WriteAllBytes :" + path + "-> bytes:" + std::to_string(data.size()) +
                                  " ExceptionType " + written.error.kind + " --> Error:" + written.error.message);
            return "";
        }
    }
    return path;
}

std::string PromotCache::CheckCachesDirFileExit(const std::string& fileName, bool& exists) {
    // Set first so that each early return below reports false. A missing file and a failed check
    // both give "", but only the failed check is logged.
    exists = false;
    const std::string path = GetCacheFullPath(fileName);
    if (path.empty()) return "";
    auto found = FileAccess::Exists(path);
    if (!found.ok()) {
        PromotDebug::LogError("CheckCachesDirFileExit Error:" + found.error.Text());
        return "";
    }
    if (!found.value) return "";
    exists = true;
    return path;
}

bool PromotCache::CheckCachesDirFileExit(const std::string& fileName) {
    bool exists = false;
    CheckCachesDirFileExit(fileName, exists);
    return exists;
}

std::string PromotCache::CheckCachesDirFileExitPath(const std::string& fileName) {
    bool exists = false;
    return CheckCachesDirFileExit(fileName, exists);
}

bool PromotCache::ReadCachedFile(const std::string& path, std::vector<uint8_t>& bytes) {
    // Emptied first, so a failed read does not leave the caller with old bytes.
    bytes.clear();
    if (path.empty()) return false;
    auto read = FileAccess::ReadAllBytes(path);
    if (!read.ok()) {
        PromotDebug::LogError("PromotCache could not read the cached file " + path + " --> " + read.error.Text());
        // The switch serves later calls; this read still fails, and the caller's path keeps
        // pointing into the old folder.
        ResetCacheToSelf();
        return false;
    }
    bytes = std::move(read.value);
    return true;
}

bool PromotCache::DeleteCachedFile(const std::string& fileName, const std::string& reason) {
    const std::string path = CheckCachesDirFileExitPath(fileName);
    // Nothing to delete also gives false, so false does not mean that the file is still there.
    if (path.empty()) return false;
    engine::FileStatus removed = FileAccess::Delete(path);
    if (!removed.ok()) {
        PromotDebug::LogError("PromotCache could not delete the cached file " + path + " (" + reason + ") --> " +
                              removed.error.Text());
        return false;
    }
    PromotDebug::LogWarning("PromotCache deleted the cached file " + path + " (" + reason + "); it is fetched again");
    return true;
}

void PromotCache::ClaimCachesDirFiles(int maxVideoCount, int maxImageCount) {
    const std::string folder = CachesDir();
    auto listed = FileAccess::ListFiles(folder);
    if (!listed.ok()) {
        PromotDebug::LogError("PromotCache.ClaimCachesDirFiles could not list " + folder + " --> " + listed.error.Text());
        return;
    }
    std::vector<FileEntry> videos, images;
    // rfind with position 0 tests the start only: "4_a.mp4" goes to the videos, "14_b.png" to the
    // images, as does every other listed name.
    for (FileEntry& f : listed.value) (f.name.rfind("4_", 0) == 0 ? videos : images).push_back(std::move(f));
    PromotDebug::PrintMessage("Video Count:" + std::to_string(videos.size()) + " maxVideoCount:" + std::to_string(maxVideoCount));
    ClampFileCount(videos, maxVideoCount);
    PromotDebug::PrintMessage("Image Count:" + std::to_string(images.size()) + " maxImageCount:" + std::to_string(maxImageCount));
    ClampFileCount(images, maxImageCount);
}

void PromotCache::ClampFileCount(std::vector<FileEntry>& fileInfos, int maxCount) {
    // A limit of zero or less means no trimming, not an empty cache.
    if (maxCount <= 0 || fileInfos.size() <= static_cast<size_t>(maxCount)) return;
    // Sorted newest first by write time, so the files past maxCount are the oldest: with five
    // files and a limit of 3, indexes 3 and 4 are deleted.
    std::sort(fileInfos.begin(), fileInfos.end(),
              [](const FileEntry& a, const FileEntry& b) { return a.lastWriteTime > b.lastWriteTime; });
    std::vector<FileEntry> kept(fileInfos.begin(), fileInfos.begin() + maxCount);
    for (size_t i = static_cast<size_t>(maxCount); i < fileInfos.size(); ++i) {
        const FileEntry& f = fileInfos[i];
        engine::FileStatus removed = FileAccess::Delete(f.path);
        if (!removed.ok()) {
            PromotDebug::LogError("Delete Cache File failed " + f.name + " --> " + removed.error.Text());
            // A file that could not be deleted stays in the list, which may therefore end up
            // longer than maxCount.
            kept.push_back(f);
            continue;
        }
        PromotDebug::PrintMessage("Delete Cache File" + f.name + " -> " + LocalDateTime(f.lastAccessTime));
    }
    fileInfos = std::move(kept);
}

// Both values go together so that the next CachesDir call chooses afresh from the current cache
// path. No file is touched.
void PromotCache::ForgetChoice() {
    CachesDirValue().clear();
    SelfCacheDirValue().clear();
}

}  // namespace PromotSystem
