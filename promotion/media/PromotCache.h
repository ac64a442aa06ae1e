#pragma once
// The promotion media folder: which folder holds the media, the files' names, writing a file
// once, finding it again and trimming the folder to the newest videos and pictures.
//
// The folder is chosen on first use. On Android it is "cachePromot/" at the root of the shared
// storage (the app's cache path cut before its first "Android"), shared by every app that uses
// this library; when that cannot be made, the app's own cache. On the desktop it is always
// "cachePromot/" inside the game's own cache, made with mode 0700: never the bare cache folder,
// whose other files the trim would count and delete.
//
// File names come from the server (type, "_", resource id, extension): only a single path
// component of ASCII letters, digits, ".", "_" and "-" that does not start with "." is used;
// any other name is refused with a log line, so no server text reaches outside the folder.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/FileAccess.h"

namespace PromotSystem {

class PromotCache {
public:
    // Put in front of a cached file's full path to read it by address.
    static constexpr const char* filePathHead = "file:///";
    static constexpr const char* kFolderName = "cachePromot/";

    // The media folder, ending in "/"; chosen on first use.
    static std::string CachesDir();
    static void set_CachesDir(const std::string& folder);
    // The app's own cache folder (ending in "/"); "" while no folder has been chosen.
    static std::string SelfCacheDir();
    static void set_SelfCacheDir(const std::string& folder);

    // After a cached file could not be read: the app's own folder replaces the chosen one.
    static void ResetCacheToSelf();
    // The first of the folders that can be made and listed; the last when none can ("" for none).
    static std::string CheckCacheDirAvaille(const std::vector<std::string>& folders);

    // The media folder joined with the name; "" for a name that is not safe.
    static std::string GetCacheFullPath(const std::string& fileName);
    // Writes the bytes unless a file is already there (or `overrideFile`); the full path, or ""
    // when the name is refused, the check fails or the write fails (each with an error line).
    static std::string SaveFileToCachesDir(const std::string& fileName, const std::vector<uint8_t>& data, bool overrideFile);
    // The full path when the file is there, else "" (`exists` tells which).
    static std::string CheckCachesDirFileExit(const std::string& fileName, bool& exists);
    static bool CheckCachesDirFileExit(const std::string& fileName);
    static std::string CheckCachesDirFileExitPath(const std::string& fileName);

    // Reads a cached file found earlier (CheckCachesDirFileExitPath). One that cannot be read now
    // (gone since the check, or the folder no longer readable) logs, moves the cache to the app's
    // own folder and gives false, so the medium is fetched from its address again.
    static bool ReadCachedFile(const std::string& fullPath, std::vector<uint8_t>& bytes);
    // Removes a cached file that proved bad, so the next attempt fetches it again; true when removed.
    static bool DeleteCachedFile(const std::string& fileName, const std::string& reason);

    // Keeps the newest `maxVideoCount` videos ("4_..." files) and `maxImageCount` other files by
    // last-write time; a limit of 0 or less keeps every file of its group.
    static void ClaimCachesDirFiles(int maxVideoCount, int maxImageCount);
    // Trims one group to `maxCount`, oldest first; the deleted files leave the list. A file that
    // cannot be deleted is logged and stays in the list; the trim goes on.
    static void ClampFileCount(std::vector<engine::FileEntry>& fileInfos, int maxCount);

    static bool IsSafeFileName(const std::string& fileName);
    // A server text as it may appear in a log line: printable ASCII, at most 200 characters.
    static std::string Printable(const std::string& text);

    // Forgets the chosen folder (tests: the next use chooses again).
    static void ForgetChoice();
};

}  // namespace PromotSystem
