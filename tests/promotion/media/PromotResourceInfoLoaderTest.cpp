// One medium's loader: the MD5 check and the write-once save, pictures decoded once, video paths,
// bad server names that must never reach outside the media folder, and cached files that proved
// bad being dropped so the medium can be fetched again.
#include <gtest/gtest.h>

#include <deque>

#include "engine/net/Digest.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "promotion/media/PromotResourceInfoLoader.h"
#include "promotion/media/PromotResourceInfoLoaderArray.h"
#include "tests/promotion/media/MediaFixture.h"

using namespace PromotSystem;
using State = PromotResourceInfoLoaderState;
namespace fs = std::filesystem;

namespace {

PromotResponseResourceInfo Medium(const std::string& id, PromotResourceType type, const std::string& name,
                                  const std::string& md5 = "") {
    PromotResponseResourceInfo r;
    r.resource_id = id;
    r.resource_type = type;
    r.name = name;
    r.md5 = md5;
    r.url = "https://media.example/" + id;
    return r;
}

// Views the bytes as text without copying them, so the vector must outlive the call. value()
// throws if no digest could be made, which fails the test instead of comparing an empty text.
std::string Md5(const std::vector<uint8_t>& b) {
    return engine::Md5Hex(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())).value();
}

// A real encoded picture of the given size, for tests that need bytes the decoder accepts or a
// sound start to damage.
std::vector<uint8_t> Png(int w, int h) { return engine::Texture(w, h).EncodeToPNG(); }

}  // namespace

class PromotResourceInfoLoaderTest : public MediaFixture {};

TEST_F(PromotResourceInfoLoaderTest, SetDataChecksTheMd5AndSavesOnce) {
    // The length is given because the bytes begin with a zero. Built from the bare literal, the
    // string would end there and be empty.
    const std::vector<uint8_t> video = Bytes(std::string("\x00\x01 video bytes", 14));
    // Cached names are the type's number, an underscore, the id, and the extension of the server's
    // name: ShortVideo is 4, so id 77 with "clip.mp4" becomes 4_77.mp4.
    const fs::path file = MediaFolder() / "4_77.mp4";

    // A wrong MD5: Failed, logged, nothing written.
    PromotResourceInfoLoader wrong(Medium("77", PromotResourceType::ShortVideo, "clip.mp4", std::string(32, '0')));
    // Puts the loader where a running request would have it, to show that SetData itself moves it
    // on to Failed.
    wrong.state = State::InRequesting;
    wrong.SetData(video);
    EXPECT_EQ(wrong.state, State::Failed);
    EXPECT_FALSE(wrong.data);
    EXPECT_TRUE(log.HasContaining("Error Data File MD5(77,ShortVideo,https://media.example/77)"));
    EXPECT_TRUE(log.HasContaining("FileMD5:" + std::string(32, '0') + ", current md5 " + Md5(video)));
    EXPECT_FALSE(fs::exists(file));

    // The MD5 compares exactly: capitals are another text.
    std::string upper = Md5(video);
    // toupper is undefined for negative values, so each char passes through unsigned char first.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_FALSE(PromotResourceInfoLoader::CheckMd5(video, upper));
    EXPECT_TRUE(PromotResourceInfoLoader::CheckMd5(video, Md5(video)));

    // The right MD5: Success, the bytes kept and saved.
    PromotResourceInfoLoader right(Medium("77", PromotResourceType::ShortVideo, "clip.mp4", Md5(video)));
    right.SetData(video);
    EXPECT_EQ(right.state, State::Success);
    EXPECT_EQ(right._filePath, file.string());
    // Built from iterators, so the leading zero byte takes part in the comparison.
    EXPECT_EQ(ReadFile(file), std::string(video.begin(), video.end()));

    // An empty MD5 is accepted and saved.
    PromotResourceInfoLoader unchecked(Medium("5", PromotResourceType::Icon, "icon.png"));
    unchecked.SetData(Bytes("icon"));
    EXPECT_EQ(unchecked.state, State::Success);
    EXPECT_EQ(ReadFile(MediaFolder() / "0_5.png"), "icon");

    // No bytes, or none at all: Failed.
    for (std::optional<std::vector<uint8_t>> none : {std::optional<std::vector<uint8_t>>{}, std::optional(std::vector<uint8_t>{})}) {
        PromotResourceInfoLoader l(Medium("6", PromotResourceType::Icon, "i.png"));
        l.SetData(none);
        EXPECT_EQ(l.state, State::Failed);
        EXPECT_FALSE(l.data);
    }
}

TEST_F(PromotResourceInfoLoaderTest, AnExistingFileIsKeptAndItsPathUsed) {
    WriteFile(MediaFolder() / "1_9.jpg", "older content");
    PromotResourceInfoLoader l(Medium("9", PromotResourceType::InterstitialHouseAd, "ad.jpg"));
    // This medium has no MD5, so nothing marks the older file as stale. The save is skipped
    // because the path is taken, and the loader still ends in Success pointing at that file.
    l.SetData(Bytes("newer content"));
    EXPECT_EQ(l.state, State::Success);
    EXPECT_EQ(l._filePath, (MediaFolder() / "1_9.jpg").string());
    EXPECT_EQ(ReadFile(MediaFolder() / "1_9.jpg"), "older content");
    EXPECT_EQ(l.GetCachesDirFilePath(), l._filePath);
}

TEST_F(PromotResourceInfoLoaderTest, ACachedFileThatFailsItsMd5IsDroppedAndFetchedAgain) {
    // The server changed the medium: the cached file holds the old bytes, the record the new MD5.
    const std::vector<uint8_t> oldBytes = Bytes("old video"), newBytes = Bytes("new video");
    WriteFile(MediaFolder() / "4_77.mp4", "old video");
    auto medium = Medium("77", PromotResourceType::ShortVideo, "clip.mp4", Md5(newBytes));
    PromotResourceInfoLoader fromCache(medium);
    // The old bytes don't match the record's new MD5. The file has to go as well: saves never
    // overwrite, so if it stayed the new video could never be stored.
    fromCache.SetData(oldBytes);  // read back from the cache
    EXPECT_EQ(fromCache.state, State::Failed);
    EXPECT_FALSE(fs::exists(MediaFolder() / "4_77.mp4"));
    EXPECT_TRUE(log.HasContaining("PromotCache deleted the cached file"));

    PromotResourceInfoLoader fetched(medium);
    fetched.SetData(newBytes);  // the next attempt fetches the address
    EXPECT_EQ(fetched.state, State::Success);
    EXPECT_EQ(ReadFile(MediaFolder() / "4_77.mp4"), "new video");

    // A bad download beside a good cached file leaves the file alone.
    PromotResourceInfoLoader badDownload(medium);
    // The bytes fail as in the first case, but the file on disk matches the record. A failed check
    // alone is therefore no reason to delete.
    badDownload.SetData(Bytes("truncated"));
    EXPECT_EQ(badDownload.state, State::Failed);
    EXPECT_EQ(ReadFile(MediaFolder() / "4_77.mp4"), "new video");
}

TEST_F(PromotResourceInfoLoaderTest, ServerNamesNeverReachOutsideTheMediaFolder) {
    struct Case {
        std::string id, name;
    };
    // Both id and name come from the server and both shape the path, so each is tried with parent
    // steps, slashes of either kind, control characters and zero bytes, and the name also empty.
    // The explicit lengths keep the zeros inside the strings: std::string("7\0", 2) + "8" is three
    // characters long.
    const std::vector<Case> cases = {
        {"../x", "a.png"},      {"77", "a/b"},          {"..", "v.mp4"},         {"77", ".."},
        {"", "../../escape"},   {"7/../../8", "v.mp4"}, {std::string("7\0", 2) + "8", "v.mp4"},
        {"77", std::string("a\0.png", 6)}, {"7\n7", "v.mp4"}, {"77", "x\x1b.png"},  {"", "a\\b"},
        {"77", ""},
    };
    for (const Case& c : cases) {
        // Some names hold control characters, so they are made printable before they reach the
        // test output.
        SCOPED_TRACE(PromotCache::Printable(c.id) + " / " + PromotCache::Printable(c.name));
        // Emptied for each row, so that every name has to cause its own message.
        log.Clear();
        PromotResourceInfoLoader l(Medium(c.id, PromotResourceType::ShortVideo, c.name));
        l.SetData(Bytes("payload"));
        // The payload has no MD5 to fail, so the name alone must be the cause.
        EXPECT_EQ(l.state, State::Failed);
        EXPECT_FALSE(l.data);
        EXPECT_EQ(l._filePath, "");
        EXPECT_EQ(l.GetCachesDirFilePath(), "");
        EXPECT_TRUE(log.HasContaining("is not one plain file name"));
    }
    // Nothing was written anywhere under the test's folder.
    for (auto& e : fs::recursive_directory_iterator(cache.path()))
        EXPECT_TRUE(e.is_directory()) << e.path();
}

TEST_F(PromotResourceInfoLoaderTest, PicturesAreDecodedOnceWithTheirPivotAtTheCentre) {
    PromotResourceInfoLoader l(Medium("3", PromotResourceType::RectangleHouseAd, "r.png"));
    // Width and height differ, so swapping them would show.
    l.SetData(Png(6, 4));
    ASSERT_EQ(l.state, State::Success);
    std::shared_ptr<engine::Sprite> sprite = l.GetSprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect.width, 6);
    EXPECT_EQ(sprite->rect.height, 4);
    EXPECT_EQ(sprite->pivot.x, 0.5f);
    EXPECT_EQ(sprite->pivot.y, 0.5f);
    // Compares pointers, not contents: the second call has to return the same sprite, not decode
    // the bytes again.
    EXPECT_EQ(l.GetSprite(), sprite);
    EXPECT_EQ(l.GetFilePath(), (MediaFolder() / "2_3.png").string());
}

TEST_F(PromotResourceInfoLoaderTest, OutsideSuccessNothingIsReturnedOrChanged) {
    for (State s : {State::None, State::InRequesting, State::Failed, State::DelayInRequesting}) {
        SCOPED_TRACE(engine::EnumName(s));
        PromotResourceInfoLoader l(Medium("3", PromotResourceType::Icon, "i.png"));
        l.state = s;
        // Valid picture bytes are present, so the empty results below can come only from the
        // state. They must also still be there afterwards.
        l.data = Png(2, 2);
        EXPECT_FALSE(l.GetSprite());
        EXPECT_EQ(l.GetFilePath(), "");
        EXPECT_EQ(l.state, s);
        EXPECT_TRUE(l.data);
    }
}

TEST_F(PromotResourceInfoLoaderTest, BytesThatAreNotAPictureFailAndTheirFileGoes) {
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"text", Bytes("<html>not found</html>")},
        {"a truncated PNG", [] {
             auto p = Png(8, 8);
             p.resize(p.size() / 2);
             return p;
         }()},
        {"a header claiming 16385 pixels across", [] {
             auto p = Png(1, 1);
             // A PNG has an 8-byte signature, then 4 bytes of length and 4 of chunk type, so the
             // width fills bytes 16 to 19, highest first. 0x00004001 is 16385.
             p[16] = 0, p[17] = 0, p[18] = 0x40, p[19] = 0x01;  // IHDR width
             return p;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows share one id and so one file name. As saves never overwrite, a file left by an
        // earlier row would stand in for this row's bytes.
        PromotCache::DeleteCachedFile("0_4.png", "test");
        log.Clear();
        PromotResourceInfoLoader l(Medium("4", PromotResourceType::Icon, "i.png"));
        l.SetData(c.bytes);
        // Without an MD5, SetData accepts and saves bytes without looking whether they are a
        // picture. That shows only in GetSprite, which then has to undo it: state to Failed, data
        // dropped, file removed.
        ASSERT_EQ(l.state, State::Success);
        ASSERT_TRUE(fs::exists(MediaFolder() / "0_4.png"));
        EXPECT_FALSE(l.GetSprite());
        EXPECT_EQ(l.state, State::Failed);
        EXPECT_FALSE(l.data);
        EXPECT_TRUE(log.HasContaining("https://media.example/4except :"));
        EXPECT_FALSE(fs::exists(MediaFolder() / "0_4.png"));
    }
}

TEST_F(PromotResourceInfoLoaderTest, EmptyBytesInSuccessAreReportedNotDecoded) {
    PromotResourceInfoLoader l(Medium("4", PromotResourceType::Icon, "i.png"));
    l.state = State::Success;
    l.data = std::vector<uint8_t>{};
    EXPECT_FALSE(l.GetSprite());
    EXPECT_EQ(l.GetFilePath(), "");
    // One message from each getter. Reporting doesn't demote the loader, which stays in Success,
    // unlike a failed decode.
    EXPECT_EQ(log.CountContaining("Data Load Error with empty"), 2);
    EXPECT_EQ(l.state, State::Success);
}

TEST_F(PromotResourceInfoLoaderTest, AFailedWriteKeepsSuccessAndLooksForTheFileLater) {
    fs::path folder = PromotCache::CachesDir();
    // With its folder gone the save can't succeed. The bytes in memory are enough for Success, but
    // the path stays empty.
    fs::remove_all(folder);
    PromotResourceInfoLoader l(Medium("8", PromotResourceType::ShortVideo, "v.mp4"));
    l.SetData(Bytes("video"));
    EXPECT_EQ(l.state, State::Success);
    EXPECT_TRUE(l.data);
    EXPECT_EQ(l._filePath, "");
    EXPECT_EQ(l.GetFilePath(), "");
    WriteFile(folder / "4_8.mp4", "video");
    // With no path stored, GetFilePath looks on disk again at each call, so a file that appears
    // later is found without another SetData.
    EXPECT_EQ(l.GetFilePath(), (folder / "4_8.mp4").string());
}

TEST_F(PromotResourceInfoLoaderTest, ListsMatchLoadersByResourceId) {
    auto a = std::make_shared<PromotResourceInfoLoader>(Medium("1", PromotResourceType::Icon, "a.png"));
    // Same id as the first loader but another type and name. Lists compare by id alone, so this
    // one counts as a duplicate and isn't added.
    auto a2 = std::make_shared<PromotResourceInfoLoader>(Medium("1", PromotResourceType::ShortVideo, "a.mp4"));
    auto b = std::make_shared<PromotResourceInfoLoader>(Medium("2", PromotResourceType::Icon, "b.png"));
    auto none = std::make_shared<PromotResourceInfoLoader>();
    PromotResourceInfoLoaderList list;
    PromotResourceInfoLoader::AddWithCheck(list, a);
    PromotResourceInfoLoader::AddWithCheck(list, a2);
    PromotResourceInfoLoader::AddWithCheck(list, b);
    ASSERT_EQ(list.size(), 2u);
    // A loader without resource info has no id to compare, and matches nothing.
    EXPECT_EQ(PromotResourceInfoLoader::IndexOf(list, none), -1);
    // Never added, yet found at 0, because the first loader carries its id. For the same reason
    // removing it below takes the first loader out, and the second removal finds nothing.
    EXPECT_EQ(PromotResourceInfoLoader::IndexOf(list, a2), 0);
    EXPECT_EQ(PromotResourceInfoLoader::IndexOf(list, *b->resourceInfo), 1);
    EXPECT_TRUE(PromotResourceInfoLoader::RemoveWithCheck(list, a2));
    EXPECT_FALSE(PromotResourceInfoLoader::RemoveWithCheck(list, a));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(a->ToString(), "(1,None)");
    EXPECT_EQ(none->ToString(), "(Null Resource Info,None)");
    a->ResetInfo(Medium("3", PromotResourceType::Icon, "c.png"));
    EXPECT_EQ(a->ToString(), "(3,None)");

    // A deque keeps references to its elements valid when more are added at the end. The list held
    // in icons has to survive the next call, which adds an entry.
    std::deque<PromotResourceInfoLoaderArray> registry;
    PromotResourceInfoLoaderList& icons = PromotResourceInfoLoaderArray::GetLoaders(registry, PromotResourceType::Icon);
    icons.push_back(a);
    // Called for its side effect: asking for a type with no entry creates one, while asking again
    // for Icon returns the same list.
    PromotResourceInfoLoaderArray::GetLoaders(registry, PromotResourceType::ShortVideo);
    EXPECT_EQ(registry.size(), 2u);
    EXPECT_EQ(&PromotResourceInfoLoaderArray::GetLoaders(registry, PromotResourceType::Icon), &icons);
    EXPECT_EQ(icons.size(), 1u);
}
