/*
 * Carries one promoted medium from received bytes to a sprite or a file path. ResetInfo assigns
 * the medium, then SetData checks its file name and MD5, keeps the bytes, stores them in
 * PromotCache and sets the state to Success. GetSprite and GetFilePath do their work only when
 * asked, and can still turn Success into Failed. Bad bytes also lead to a look at the cached file,
 * so that a damaged copy is not used again. The list helpers treat loaders with the same resource
 * id as the same medium.
 */
#include "promotion/media/PromotResourceInfoLoader.h"

#include <fmt/format.h>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/net/Digest.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "promotion/media/PromotCache.h"
#include "promotion/protocol/PromotDebug.h"

namespace PromotSystem {

using State = PromotResourceInfoLoaderState;

namespace {
// The server's texts that make the cache file name: a resource id of plain file-name characters
// (not starting with "."), and a name with no folder separator, control character or dot-only
// form; the file name they give must be one plain component too.
bool HasSafeCacheFileName(const PromotResponseResourceInfo& info) {
    // An empty id passes here; the check of the finished file name below decides about it.
    if (!info.resource_id.empty() && !PromotCache::IsSafeFileName(info.resource_id)) return false;
    if (info.name == "." || info.name == "..") return false;
    for (unsigned char c : info.name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return PromotCache::IsSafeFileName(info.GetCacheFileName());
}
}  // namespace

// Everything from the previous medium has to go: GetSprite returns an existing sprite before it
// looks at the state, so a leftover one would be shown for the new medium.
void PromotResourceInfoLoader::ResetInfo(const PromotResponseResourceInfo& info) {
    resourceInfo = info;
    _sprite.reset();
    data.reset();
    _filePath.clear();
    state = State::None;
}

bool PromotResourceInfoLoader::InRequesting() const {
    return state == State::InRequesting || state == State::DelayInRequesting;
}

// Gives "" both without a medium and for a refused name, so callers test for empty instead of
// checking the server's texts again.
std::string PromotResourceInfoLoader::CacheFileName() const {
    return resourceInfo && HasSafeCacheFileName(*resourceInfo) ? resourceInfo->GetCacheFileName() : std::string();
}

// Releases the bytes, so whatever still needs them must run before this call.
void PromotResourceInfoLoader::Fail() {
    data.reset();
    state = State::Failed;
}

// The comparison is exact, letter case included. A digest that could not be computed counts as a
// mismatch and is logged as an empty text.
bool PromotResourceInfoLoader::CheckMd5(const std::vector<uint8_t>& bs, const std::string& fileMd5Value) {
    std::optional<std::string> md5 =
        engine::Md5Hex(std::string_view(reinterpret_cast<const char*>(bs.data()), bs.size()));
    std::string computed = md5.value_or("");
    if (md5 && *md5 == fileMd5Value) return true;
    PromotDebug::LogError(fmt::format("FileMD5:{}, current md5 {}", PromotCache::Printable(fileMd5Value), computed));
    return false;
}

// `bytes` may be null; then only the MD5 check can condemn the file. A medium without an MD5 loses
// its file only when the contents equal the given bytes.
void PromotResourceInfoLoader::DropBadCachedFile(const std::vector<uint8_t>* bytes, const std::string& reason) {
    const std::string name = CacheFileName();
    if (!PromotCache::IsSafeFileName(name) || !PromotCache::CheckCachesDirFileExit(name)) return;
    auto read = engine::FileAccess::ReadAllBytes(PromotCache::GetCacheFullPath(name));
    // A file that cannot be read is left alone, as nothing is known about its contents.
    if (!read.ok()) return;
    // Only the file that holds these very bytes, or one that fails the check itself, is bad; a
    // good file beside a bad download stays.
    bool bad = bytes && read.value == *bytes;
    if (!bad && resourceInfo && !resourceInfo->md5.empty()) {
        auto md5 = engine::Md5Hex(std::string_view(reinterpret_cast<const char*>(read.value.data()), read.value.size()));
        // If no digest can be computed the file stays.
        bad = md5 && *md5 != resourceInfo->md5;
    }
    if (bad) PromotCache::DeleteCachedFile(name, reason);
}

void PromotResourceInfoLoader::SetData(std::optional<std::vector<uint8_t>> bytes) {
    if (!resourceInfo) {
        PromotDebug::LogError("SetData of a loader without a medium");
        Fail();
        return;
    }
    // The name is tested before the bytes, so a medium with a refused name fails even when its
    // data is good.
    const std::string name = CacheFileName();
    if (name.empty()) {
        PromotDebug::LogError("Refused the medium " + PromotCache::Printable(resourceInfo->ToString()) +
                              ": its cache file name (" + PromotCache::Printable(resourceInfo->GetCacheFileName()) +
                              ") is not one plain file name");
        Fail();
        return;
    }
    // Missing or empty bytes go straight to Fail, with no log line here.
    if (bytes && !bytes->empty()) {
        // Without an MD5 from the server any non-empty bytes are accepted at this point; whether
        // they are a picture shows only in GetSprite.
        if (resourceInfo->md5.empty() || CheckMd5(*bytes, resourceInfo->md5)) {
            data = std::move(bytes);
            // A file already there is kept, not overwritten. A failed write leaves the path empty
            // but the load still succeeds, because the bytes are in memory; GetFilePath then looks
            // for the file again.
            _filePath = PromotCache::SaveFileToCachesDir(name, *data, false);
            state = State::Success;
            return;
        }
        PromotDebug::LogError("Error Data File MD5" + PromotCache::Printable(resourceInfo->ToString()));
        // The bytes are still in place, since they are moved only on the accepted path. They may
        // have been read from the cache, in which case the file equals them and is deleted.
        DropBadCachedFile(&*bytes, "MD5 mismatch");
    }
    Fail();
}

// Decodes on the first call and keeps the sprite for later ones. Null means not loaded yet or
// failed; the state tells which.
std::shared_ptr<engine::Sprite> PromotResourceInfoLoader::GetSprite() {
    if (_sprite) return _sprite;
    if (state != State::Success) return nullptr;
    if (data && data->empty()) {
        PromotDebug::LogError("Data Load Error with empty");
        return nullptr;
    }
    const std::string url = resourceInfo ? PromotCache::Printable(resourceInfo->url) : std::string();
    if (!data) {
        PromotDebug::LogError(url + "except :no bytes to decode");
        _sprite.reset();
        Fail();
        return nullptr;
    }
    std::shared_ptr<engine::Texture> texture = engine::Texture::Decode(*data, CacheFileName());
    // A placeholder texture counts as a failed decode, so it is never shown as the medium.
    if (!texture || texture->isPlaceholder) {
        PromotDebug::LogError(url + "except :the bytes are not a picture that can be decoded");
        // Must come before Fail, which resets the data this pointer refers to.
        DropBadCachedFile(&*data, "not a picture");
        _sprite.reset();
        Fail();
        return nullptr;
    }
    // Covers the whole texture with the pivot in its centre: a 256 x 128 picture gives the
    // rectangle (0, 0, 256, 128).
    _sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, float(texture->width()), float(texture->height())),
                                     engine::Vector2(0.5f, 0.5f));
    return _sprite;
}

std::string PromotResourceInfoLoader::GetFilePath() {
    // Reached when SetData could not store the file or an earlier look did not find it.
    if (_filePath.empty() && state == State::Success) {
        if (data && data->empty()) {
            PromotDebug::LogError("Data Load Error with empty");
            return "";
        }
        const std::string name = CacheFileName();
        const std::string path = PromotCache::GetCacheFullPath(name);
        // A refused name becomes an error result here, so the disk is not asked about an empty
        // path.
        auto exists = path.empty() ? engine::FileResult<bool>{false, {"InvalidPath", "no safe cache file name"}}
                                   : engine::FileAccess::Exists(path);
        // Only a failing check ends the load. A file that is simply absent gives "" and leaves the
        // state at Success, so the next call looks again.
        if (!exists.ok()) {
            PromotDebug::LogError((resourceInfo ? PromotCache::Printable(resourceInfo->url) : std::string()) +
                                  "except :" + exists.error.Text());
            _filePath.clear();
            Fail();
            return "";
        }
        _filePath = exists.value ? path : std::string();
    }
    return _filePath;
}

// Asks the cache whatever the state is, so a stored copy can be found before anything has been
// loaded.
std::string PromotResourceInfoLoader::GetCachesDirFilePath() const {
    return PromotCache::CheckCachesDirFileExitPath(CacheFileName());
}

std::string PromotResourceInfoLoader::ToString() const {
    return fmt::format("({},{})", resourceInfo ? resourceInfo->resource_id : std::string("Null Resource Info"),
                       engine::EnumName(state));
}

// Gives the first match and skips null entries and loaders without a medium: for ids [null, "7",
// "7"] and "7" the result is 1.
int PromotResourceInfoLoader::IndexOf(const PromotResourceInfoLoaderList& list, const PromotResponseResourceInfo& info) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->resourceInfo && list[i]->resourceInfo->resource_id == info.resource_id)
            return static_cast<int>(i);
    return -1;
}

int PromotResourceInfoLoader::IndexOf(const PromotResourceInfoLoaderList& list,
                                      const std::shared_ptr<PromotResourceInfoLoader>& infoLoader) {
    if (!infoLoader || !infoLoader->resourceInfo) return -1;
    return IndexOf(list, *infoLoader->resourceInfo);
}

bool PromotResourceInfoLoader::Contains(const PromotResourceInfoLoaderList& list,
                                        const std::shared_ptr<PromotResourceInfoLoader>& infoLoader) {
    return IndexOf(list, infoLoader) != -1;
}

// A different loader object with an id already in the list is not added; the earlier one stays.
void PromotResourceInfoLoader::AddWithCheck(PromotResourceInfoLoaderList& list,
                                            const std::shared_ptr<PromotResourceInfoLoader>& infoLoader) {
    if (!Contains(list, infoLoader)) list.push_back(infoLoader);
}

// Removes the first entry with the same resource id, which need not be the very object passed in.
// False means nothing matched and the list is unchanged.
bool PromotResourceInfoLoader::RemoveWithCheck(PromotResourceInfoLoaderList& list,
                                               const std::shared_ptr<PromotResourceInfoLoader>& infoLoader) {
    int at = IndexOf(list, infoLoader);
    if (at < 0) return false;
    list.erase(list.begin() + at);
    return true;
}

}  // namespace PromotSystem
