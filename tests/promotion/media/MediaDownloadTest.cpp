// Media fetched from the local HTTPS server land in the media folder under their cache names,
// and the next run finds them there instead of fetching them again.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/Digest.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "promotion/media/PromotResourceInfoLoader.h"
#include "tests/promotion/media/MediaFixture.h"
#include "tests/support/HttpsTestServer.h"

using namespace PromotSystem;
using State = PromotResourceInfoLoaderState;
namespace fs = std::filesystem;

class MediaDownloadTest : public MediaFixture {
protected:
    void SetUp() override {
        MediaFixture::SetUp();
        server = std::make_unique<testsupport::HttpsTestServer>("0123456789abcdef0123456789abcdef",
                                                                "fedcba9876543210fedcba9876543210");
        engine::HttpClient::SetFixedFrameHandover(true);
    }
    void TearDown() override {
        server.reset();
        MediaFixture::TearDown();
    }
    void PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1500 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // What the download routine does for one medium: the cached file when there is one, else a
    // fetch of its address; the bytes go to the loader either way.
    void Load(PromotResourceInfoLoader& loader) {
        loader.state = State::InRequesting;
        const std::string cached = loader.GetCachesDirFilePath();
        std::vector<uint8_t> bytes;
        if (!cached.empty() && PromotCache::ReadCachedFile(cached, bytes)) {
            loader.SetData(bytes);
            return;
        }
        auto request = engine::HttpClient::Instance().Get(loader.resourceInfo->url,
                                                          {engine::HttpRequestKind::Media, server->caFile()});
        PumpUntil([&] { return request->Poll(); });
        if (!request->error().empty()) {
            loader.SetData(std::nullopt);
            return;
        }
        loader.SetData(std::vector<uint8_t>(request->text().begin(), request->text().end()));
    }
    PromotResponseResourceInfo Medium(const std::string& id, PromotResourceType type, const std::string& name,
                                      const std::string& bytes) {
        PromotResponseResourceInfo r;
        r.resource_id = id;
        r.resource_type = type;
        r.name = name;
        r.md5 = engine::Md5Hex(bytes).value();
        r.url = server->address() + "/media/" + name;
        server->SetMedia("/media/" + name, bytes);
        return r;
    }
    std::unique_ptr<testsupport::HttpsTestServer> server;
};

TEST_F(MediaDownloadTest, FetchedMediaAreCachedAndFoundByTheNextRun) {
    const std::string video("\x00\x00\x00\x18" "ftypmp42 short clip", 23);
    const std::vector<uint8_t> png = engine::Texture(4, 4).EncodeToPNG();
    const std::string picture(png.begin(), png.end());
    const auto clip = Medium("77", PromotResourceType::ShortVideo, "clip.mp4", video);
    const auto icon = Medium("5", PromotResourceType::Icon, "icon.png", picture);

    {
        PromotResourceInfoLoader v(clip), i(icon);
        Load(v);
        Load(i);
        EXPECT_EQ(v.state, State::Success);
        EXPECT_EQ(v.GetFilePath(), (MediaFolder() / "4_77.mp4").string());
        EXPECT_TRUE(i.GetSprite());
        EXPECT_EQ(ReadFile(MediaFolder() / "4_77.mp4"), video);
        EXPECT_EQ(ReadFile(MediaFolder() / "0_5.png"), picture);
    }
    const size_t fetched = server->Requests().size();
    EXPECT_EQ(fetched, 2u);

    // The next run chooses its folder afresh and finds both files there.
    PromotCache::ForgetChoice();
    PromotResourceInfoLoader v(clip), i(icon);
    EXPECT_EQ(v.GetCachesDirFilePath(), (MediaFolder() / "4_77.mp4").string());
    Load(v);
    Load(i);
    EXPECT_EQ(v.state, State::Success);
    EXPECT_EQ(i.state, State::Success);
    EXPECT_TRUE(i.GetSprite());
    EXPECT_EQ(server->Requests().size(), fetched);

    // A medium the server answers with an error fails and leaves no file.
    PromotResponseResourceInfo missing = clip;
    missing.resource_id = "78";
    missing.url = server->address() + "/media/none.mp4";
    PromotResourceInfoLoader m(missing);
    Load(m);
    EXPECT_EQ(m.state, State::Failed);
    EXPECT_FALSE(fs::exists(MediaFolder() / "4_78.mp4"));
}
