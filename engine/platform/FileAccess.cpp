/*
 * Runs POSIX file calls and turns a failing errno into a FileError through Fail and ErrorFrom.
 * Empty paths and paths with a NUL inside are refused before any system call. The operations share
 * no state except the cache root override, which sits behind a mutex. TemporaryCachePath only
 * works out a name, so its folder has to exist, for instance through CreateFolder, before
 * WriteAllBytes can put files there.
 */
#include "engine/platform/FileAccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/platform/AndroidServices.h"
#include "engine/platform/PlatformIdentity.h"

namespace engine {

namespace {

std::mutex& RootMutex() {
    static std::mutex m;
    return m;
}

std::string& Root() {
    static std::string root;
    return root;
}

// Groups errno values into the few kinds that callers can compare; an unlisted one stays
// "IOError". ENOENT from reading /c/a gives the kind "NotFound" and a message that starts with
// "ReadAllBytes /c/a: ".
FileError ErrorFrom(int err, const std::string& what, const std::string& path) {
    const char* kind = "IOError";
    switch (err) {
        case ENOENT: kind = "NotFound"; break;
        case EACCES:
        case EPERM:
        case EROFS: kind = "AccessDenied"; break;
        case ENOSPC:
        case EDQUOT: kind = "NoSpace"; break;
        case ENOTDIR: kind = "NotAFolder"; break;
        case EISDIR: kind = "InvalidPath"; break;
        case ENAMETOOLONG:
        case EINVAL: kind = "InvalidPath"; break;
        default: break;
    }
    return {kind, what + " " + path + ": " + std::strerror(err)};
}

template <class T>
FileResult<T> Fail(int err, const std::string& what, const std::string& path) {
    FileResult<T> r;
    r.error = ErrorFrom(err, what, path);
    return r;
}

FileStatus Ok() {
    FileStatus s;
    s.value = true;
    return s;
}

FileError Invalid(const std::string& what) { return {"InvalidPath", what}; }

// A std::string may hold a NUL, but system calls stop at it: "a.png", NUL, "x" would silently act
// on a.png.
bool HasNul(const std::string& path) { return path.find('\0') != std::string::npos; }

std::chrono::system_clock::time_point TimeOf(const timespec& t) {
    using namespace std::chrono;
    return system_clock::time_point(duration_cast<system_clock::duration>(seconds(t.tv_sec) + nanoseconds(t.tv_nsec)));
}

timespec SpecOf(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    auto ns = duration_cast<nanoseconds>(t.time_since_epoch()).count();
    timespec s{};
    s.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    s.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    // Division truncates towards zero, so times before 1970 can leave a negative remainder, which
    // timespec does not allow. Half a second before the epoch gives 0 s and -500000000 ns,
    // corrected to -1 s and 500000000 ns.
    if (s.tv_nsec < 0) {
        s.tv_nsec += 1'000'000'000;
        --s.tv_sec;
    }
    return s;
}

// "cache/a.png" gives "cache", "/a.png" gives "/", and a bare "a.png" gives ".", so the result can
// always be joined with a name.
std::string ParentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string FileAccess::TemporaryCachePath() {
    if (PlatformIdentity::IsAndroid()) return AndroidServices::TemporaryCachePath();
    {
        std::lock_guard lock(RootMutex());
        // Returns a copy made under the lock, so a later SetTemporaryCacheRoot cannot change it.
        if (!Root().empty()) return Root();
    }
    // A relative XDG_CACHE_HOME is ignored, as it would depend on the working folder.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/parkrescue";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/parkrescue";
    // No HOME: the account's home from the user database, never a folder every user may write.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The entry's strings point into buffer, so the path is copied out before the buffer goes. A
    // missing user leaves found null even though the call returns 0.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir && *found->pw_dir)
        return std::string(found->pw_dir) + "/.cache/parkrescue";
    return "";
}

void FileAccess::SetTemporaryCacheRoot(const std::string& folder) {
    std::lock_guard lock(RootMutex());
    // Trailing slashes are trimmed, so "/p/cache//" becomes "/p/cache", but a lone "/" stays.
    Root() = folder;
    while (Root().size() > 1 && Root().back() == '/') Root().pop_back();
}

FileStatus FileAccess::CreateFolder(const std::string& folder) {
    if (folder.empty() || HasNul(folder)) return {false, Invalid("CreateFolder: not a folder path")};
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    struct stat st{};
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return Ok();
        return {false, {"NotAFolder", "CreateFolder " + path + ": a file of that name is in the way"}};
    }
    // Each missing component, from the top down.
    size_t at = 0;
    while (true) {
        // Searching from at + 1 skips a leading slash. "/a/b" makes "/a" first, then "/a/b" when
        // no slash is left.
        at = path.find('/', at + 1);
        std::string part = at == std::string::npos ? path : path.substr(0, at);
        // EEXIST is accepted because a parent is often there already, or another process may have
        // just made it. It does not prove a folder, which is why the full path is checked again
        // after the loop.
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return Fail<bool>(errno, "CreateFolder", part);
        if (at == std::string::npos) break;
    }
    if (stat(path.c_str(), &st) != 0) return Fail<bool>(errno, "CreateFolder", path);
    if (!S_ISDIR(st.st_mode)) return {false, {"NotAFolder", "CreateFolder " + path + ": a file of that name is in the way"}};
    return Ok();
}

FileResult<std::vector<FileEntry>> FileAccess::ListFiles(const std::string& folder) {
    if (folder.empty() || HasNul(folder)) return {{}, Invalid("ListFiles: not a folder path")};
    DIR* dir = opendir(folder.c_str());
    if (!dir) return Fail<std::vector<FileEntry>>(errno, "ListFiles", folder);
    FileResult<std::vector<FileEntry>> result;
    std::string base = folder;
    // Avoids a double slash in the joined paths when the folder is "/" or was given with a
    // trailing slash.
    if (base.back() != '/') base += '/';
    int dfd = dirfd(dir);
    errno = 0;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st{};
        // Links are not followed: a link to a file elsewhere is not one of this folder's files.
        if (fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        result.value.push_back({name, base + name, TimeOf(st.st_mtim), TimeOf(st.st_atim), static_cast<int64_t>(st.st_size)});
        errno = 0;
    }
    int err = errno;
    closedir(dir);
    if (err != 0) return Fail<std::vector<FileEntry>>(err, "ListFiles", folder);
    return result;
}

FileResult<bool> FileAccess::Exists(const std::string& path) {
    if (path.empty() || HasNul(path)) return {false, Invalid("Exists: not a file path")};
    struct stat st{};
    // A folder is reported as false without an error; a link counts when it leads to a regular
    // file.
    if (stat(path.c_str(), &st) == 0) return {S_ISREG(st.st_mode), {}};
    if (errno == ENOENT || errno == ENOTDIR) return {false, {}};
    return Fail<bool>(errno, "Exists", path);
}

FileResult<std::vector<uint8_t>> FileAccess::ReadAllBytes(const std::string& path, int64_t maxBytes) {
    if (path.empty() || HasNul(path)) return {{}, Invalid("ReadAllBytes: not a file path")};
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail<std::vector<uint8_t>>(errno, "ReadAllBytes", path);
    FileResult<std::vector<uint8_t>> result;
    struct stat st{};
    // Checks the opened descriptor rather than the path, so the answer concerns the very file that
    // is read below.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = S_ISREG(st.st_mode) ? errno : EISDIR;
        close(fd);
        return Fail<std::vector<uint8_t>>(err, "ReadAllBytes", path);
    }
    if (st.st_size > maxBytes) {
        close(fd);
        return {{}, {"IOError", "ReadAllBytes " + path + ": larger than " + std::to_string(maxBytes) + " bytes"}};
    }
    result.value.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[65536];
    while (true) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            close(fd);
            return Fail<std::vector<uint8_t>>(err, "ReadAllBytes", path);
        }
        if (n == 0) break;
        // The file may grow after the size check, so the cap is tested again before each block is
        // added. A file of exactly maxBytes passes.
        if (static_cast<int64_t>(result.value.size()) + n > maxBytes) {
            close(fd);
            return {{}, {"IOError", "ReadAllBytes " + path + ": larger than " + std::to_string(maxBytes) + " bytes"}};
        }
        result.value.insert(result.value.end(), buffer, buffer + n);
    }
    close(fd);
    return result;
}

FileStatus FileAccess::WriteAllBytes(const std::string& path, const std::string& bytes) {
    return WriteAllBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

FileStatus FileAccess::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (path.empty() || HasNul(path) || path.back() == '/') return {false, Invalid("WriteAllBytes: not a file path")};
    // The temporary file sits in the target's folder because rename can replace a file in one step
    // only within the same file system.
    std::string temp = ParentOf(path) + "/." + NameOf(path) + ".XXXXXX";
    // mkostemp replaces the X's in temp with the name it chose, and the later unlink and rename
    // rely on that.
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return Fail<bool>(errno, "WriteAllBytes", path);
    // The error code is passed in by value, so close and unlink cannot overwrite it through errno.
    auto abandon = [&](int err) {
        close(fd);
        unlink(temp.c_str());
        return Fail<bool>(err, "WriteAllBytes", path);
    };
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return abandon(errno);
        // write may accept only part of the data, so the loop goes on from where it stopped.
        done += static_cast<size_t>(n);
    }
    // mkostemp creates the file readable by its owner alone, hence the new mode. The flush comes
    // before the rename, so the final name does not point to data still waiting to be written.
    if (fchmod(fd, 0644) != 0 || fsync(fd) != 0) return abandon(errno);
    // Does not use abandon, which would close the descriptor a second time.
    if (close(fd) != 0) {
        int err = errno;
        unlink(temp.c_str());
        return Fail<bool>(err, "WriteAllBytes", path);
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        unlink(temp.c_str());
        return Fail<bool>(err, "WriteAllBytes", path);
    }
    return Ok();
}

FileStatus FileAccess::Delete(const std::string& path) {
    if (path.empty() || HasNul(path)) return {false, Invalid("Delete: not a file path")};
    struct stat st{};
    // lstat looks at a link itself, so a link to a folder can be deleted. When lstat fails, unlink
    // below reports the reason.
    if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return {false, {"InvalidPath", "Delete " + path + ": is a folder"}};
    if (unlink(path.c_str()) != 0) return Fail<bool>(errno, "Delete", path);
    return Ok();
}

FileStatus FileAccess::SetTimes(const std::string& path, std::chrono::system_clock::time_point lastWrite,
                                std::chrono::system_clock::time_point lastAccess) {
    if (path.empty() || HasNul(path)) return {false, Invalid("SetTimes: not a file path")};
    // utimensat expects the access time first, the reverse of this method's parameters.
    timespec times[2] = {SpecOf(lastAccess), SpecOf(lastWrite)};
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) return Fail<bool>(errno, "SetTimes", path);
    return Ok();
}

}  // namespace engine
