#pragma once
// The game's own file operations for caches: every failure comes back as an error value with its
// text, never as an exception or a crash. Writes go to a temporary file beside the target that is
// renamed into place, so a killed process leaves either the old file or the whole new one.
// Folders this layer creates get mode 0700 (only the player's account can read the cache).
//
// The temporary cache path is `$XDG_CACHE_HOME/parkrescue` (`~/.cache/parkrescue` when that is not
// set), or `<profile>/cache` when the app was given a profile, so tests and side-by-side profiles
// keep their caches apart. On the Android branch it is the stand-in's application cache
// (AndroidServices::TemporaryCachePath).
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What went wrong: a short kind ("NotFound", "AccessDenied", "NoSpace", "NotAFolder",
// "InvalidPath", "IOError") and the system's message with the path.
struct FileError {
    std::string kind;
    std::string message;
    std::string Text() const { return kind + ": " + message; }
};

// A value or an error; `ok()` tells which.
template <class T>
struct FileResult {
    T value{};
    FileError error;
    bool ok() const { return error.kind.empty(); }
};

// No value: an empty kind means success.
using FileStatus = FileResult<bool>;

struct FileEntry {
    std::string name;  // the file's name inside its folder
    std::string path;  // folder joined with the name
    std::chrono::system_clock::time_point lastWriteTime;
    std::chrono::system_clock::time_point lastAccessTime;
    int64_t size = 0;
};

class FileAccess {
public:
    // The temporary cache path, without a trailing "/" ("" when the account has no home). Not
    // created here.
    static std::string TemporaryCachePath();
    // The app sets `<profile>/cache` for a run with --profile; empty restores the default.
    static void SetTemporaryCacheRoot(const std::string& folder);

    // Creates the folder and every missing parent with mode 0700; an existing folder is left as it
    // is. A path that exists and is not a folder is an error.
    static FileStatus CreateFolder(const std::string& folder);
    // The regular files of a folder (no sub-folders, no links followed out of it), in no order.
    static FileResult<std::vector<FileEntry>> ListFiles(const std::string& folder);
    // Whether a regular file is at the path; a path that cannot be checked is an error.
    static FileResult<bool> Exists(const std::string& path);
    // The whole file; at most `maxBytes` (a longer file is an error).
    static FileResult<std::vector<uint8_t>> ReadAllBytes(const std::string& path, int64_t maxBytes = kDefaultReadCap);
    // Writes the bytes to a new temporary file in the same folder, flushes it and renames it over
    // the path. On failure the temporary file is removed and the old file, if any, stays.
    static FileStatus WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    static FileStatus WriteAllBytes(const std::string& path, const std::string& bytes);
    // Removes the file; a file that is already gone is an error of kind "NotFound".
    static FileStatus Delete(const std::string& path);
    // Sets a file's last-write and last-access times (tests and tools).
    static FileStatus SetTimes(const std::string& path, std::chrono::system_clock::time_point lastWrite,
                               std::chrono::system_clock::time_point lastAccess);

    static constexpr int64_t kDefaultReadCap = 64ll << 20;
};

}  // namespace engine
