#pragma once
// One promoted medium's download record: its state, its bytes, its decoded picture and the path
// of its cached file, with the MD5 check of the bytes. The download routine hands it the bytes it
// got (SetData); the views take the picture (GetSprite) or the video's file (GetFilePath).
//
// A cached file that proves bad (its bytes fail the MD5 check or do not decode) is deleted, so
// the next attempt fetches the medium's address instead of failing on the same file for ever.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "promotion/protocol/PromotResponseResourceInfo.h"

namespace engine {
class Sprite;
}

namespace PromotSystem {

enum class PromotResourceInfoLoaderState { None = 0, InRequesting = 1, Success = 2, Failed = 3, DelayInRequesting = 4 };

class PromotResourceInfoLoader;
using PromotResourceInfoLoaderList = std::vector<std::shared_ptr<PromotResourceInfoLoader>>;

class PromotResourceInfoLoader {
public:
    PromotResourceInfoLoaderState state = PromotResourceInfoLoaderState::None;
    // The medium; a loader is identified by its resource_id. Absent for a loader without one.
    std::optional<PromotResponseResourceInfo> resourceInfo;
    // The bytes once loaded; absent before and after a failure.
    std::optional<std::vector<uint8_t>> data;
    std::shared_ptr<engine::Sprite> _sprite;
    std::string _filePath;

    PromotResourceInfoLoader() = default;
    explicit PromotResourceInfoLoader(const PromotResponseResourceInfo& info) : resourceInfo(info) {}

    // Takes a new medium; drops picture, bytes and path; state None.
    void ResetInfo(const PromotResponseResourceInfo& info);
    bool InRequesting() const;

    // The received bytes, or none after a failed download.
    void SetData(std::optional<std::vector<uint8_t>> bytes);
    // Lowercase hexadecimal MD5 of the bytes compared exactly with the given text.
    static bool CheckMd5(const std::vector<uint8_t>& bs, const std::string& fileMd5Value);

    // The picture, decoded once (PNG or JPEG); none unless the loader is in Success.
    std::shared_ptr<engine::Sprite> GetSprite();
    // The cached file's full path, looked up again while unknown; "" unless in Success.
    std::string GetFilePath();
    // The cached file's full path, or "".
    std::string GetCachesDirFilePath() const;
    // The medium's cache file name; "" without a medium or when the server's texts would not
    // make one plain file name inside the media folder.
    std::string CacheFileName() const;

    // "(<resource id>,<state>)", or "(Null Resource Info,<state>)".
    std::string ToString() const;

    static int IndexOf(const PromotResourceInfoLoaderList& list, const PromotResponseResourceInfo& resourceInfo);
    static int IndexOf(const PromotResourceInfoLoaderList& list, const std::shared_ptr<PromotResourceInfoLoader>& infoLoader);
    static bool Contains(const PromotResourceInfoLoaderList& list, const std::shared_ptr<PromotResourceInfoLoader>& infoLoader);
    static void AddWithCheck(PromotResourceInfoLoaderList& list, const std::shared_ptr<PromotResourceInfoLoader>& infoLoader);
    static bool RemoveWithCheck(PromotResourceInfoLoaderList& list, const std::shared_ptr<PromotResourceInfoLoader>& infoLoader);

private:
    void Fail();
    // Deletes the cached file when its content equals `bytes` or fails the medium's MD5.
    void DropBadCachedFile(const std::vector<uint8_t>* bytes, const std::string& reason);
};

}  // namespace PromotSystem

PR_ENUM_NAMES(PromotSystem::PromotResourceInfoLoaderState, "None", "InRequesting", "Success", "Failed", "DelayInRequesting")
