// The stunt text list (lines, merging, sliding, fading) and the loading screen's changing picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "gameplay/world/StuntImageLoader.h"
#include "tests/gameplay/world/stunts/StuntFixture.h"

using namespace engine;

// Covers two separate displays: the lines of StuntInfoShow, followed from merging to removal, and
// the picture that StuntImageLoader picks on each load. LoadOnce builds and destroys a whole
// screen each time, so the turn passes from one load to the next only through the index stored in
// PlayerPrefs.
class StuntDisplayTest : public StuntFixture {
protected:
    // One load of a screen with the picture: the index it showed and the sprite on the image.
    int LoadOnce(size_t pictures, std::shared_ptr<Sprite>* shown = nullptr) {
        auto* go = GameObject::Create("StuntImage");
        go->AddComponent<RectTransform>();
        auto* image = go->AddComponent<Image>();
        auto* loader = go->AddComponent<StuntImageLoader>();
        // The list is filled before the frame in which the loader chooses. At most eight pictures
        // can be asked for, as SetUp makes only that many.
        for (size_t i = 0; i < pictures; ++i) loader->list.push_back(sprites_[i]);
        Frames(1);
        // The shared pointer outlives the screen destroyed below; it is null when no picture was
        // shown.
        if (shown) *shown = image->sprite();
        const int index = loader->nowStuntShow;
        DestroyImmediate(go);
        return index;
    }
    void SetUp() override {
        StuntFixture::SetUp();
        for (int i = 0; i < 8; ++i) sprites_.push_back(std::make_shared<Sprite>());
    }
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

TEST_F(StuntDisplayTest, LinesMergeSlideToTheirPlacesAndFade) {
    StuntInfoShow* show = MakeShow();
    Frames(1);
    show->AddNewSuntInfo("Big Jump", 150);
    show->AddNewSuntInfo("Star Chain", 200);
    show->AddNewSuntInfo("Star Chain", 200);
    // The newest line comes first, and equal names share one line with their scores added: 200 +
    // 200 = 400.
    EXPECT_EQ(Lines(show), (std::vector<std::string>{"Star Chain+400", "Big Jump+150"}));
    Text* newest = show->list[0].info.get();
    EXPECT_TRUE(newest->gameObject()->activeSelf());
    EXPECT_EQ(newest->transform()->parent(), show->transform());
    EXPECT_EQ(newest->transform()->localScale(), Vector3(1, 1, 1)) << "unit scale, not the template's";
    // Long enough for the lines to reach their places, yet still within the first second, when
    // they are opaque.
    RunFor(0.9);
    for (int i = 0; i < 2; ++i) {
        const Vector2 at = show->list[static_cast<size_t>(i)].info->GetComponent<RectTransform>()->anchoredPosition();
        EXPECT_NEAR(at.x, StuntInfoShow::Place(i).x, 0.5f);
        EXPECT_NEAR(at.y, StuntInfoShow::Place(i).y, 0.5f);
    }
    EXPECT_FLOAT_EQ(newest->color().a, 1) << "opaque for its first second";
    RunFor(0.5);
    const float fading = newest->color().a;
    // About 1.4 s after the line appeared, so 0.4 s into its fade.
    EXPECT_LT(fading, 0.7f);
    // The same name again: opaque and rewritten, but its time is not renewed, so it fades on.
    show->AddNewSuntInfo("Star Chain", 50);
    EXPECT_EQ(show->list[0].info->text(), "Star Chain+450");
    EXPECT_FLOAT_EQ(newest->color().a, 1);
    Frames(3);
    EXPECT_LT(newest->color().a, 1) << "fading again at once";
    // The handle turns false when the line is destroyed, whereas the raw pointer newest could not
    // be tested after that.
    Handle<GameObject> line = newest->gameObject();
    RunFor(1.2);
    EXPECT_FALSE(line) << "gone once clear";
    EXPECT_TRUE(show->list.empty());
}

TEST_F(StuntDisplayTest, ThePictureChangesOnEveryLoadAndComesBackToTheFirst) {
    std::vector<int> shown;
    for (int i = 0; i < 10; ++i) {
        std::shared_ptr<Sprite> sprite;
        shown.push_back(LoadOnce(8, &sprite));
        EXPECT_EQ(sprite, sprites_[static_cast<size_t>(shown.back())]);
    }
    // Ten loads over eight pictures wrap from 7 to 0 and go on to 1.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1}));
    // The wrap is silent, so an index of 8 is never stored: the next load would have warned about
    // it.
    EXPECT_EQ(log.CountContaining(StuntImageLoader::kIndexKey), 0);
}

TEST_F(StuntDisplayTest, AStoredIndexOutsideThePicturesStartsAgainWithAWarning) {
    // 8 is the first index past the end and -1 the first below the start.
    for (int stored : {8, -1, 1000}) {
        SCOPED_TRACE(stored);
        log.Clear();
        PlayerPrefs::SetInt(StuntImageLoader::kIndexKey, stored);
        EXPECT_EQ(LoadOnce(8), 0);
        EXPECT_EQ(log.CountContaining("StuntShowIndex"), 1);
        // Picture 0 was shown, so the turn moves on to 1 and the bad value is overwritten.
        EXPECT_EQ(PlayerPrefs::GetInt(StuntImageLoader::kIndexKey), 1);
    }
}

TEST_F(StuntDisplayTest, FewerThanEightPicturesWarnAndShowWhatThereIs) {
    std::shared_ptr<Sprite> sprite;
    PlayerPrefs::SetInt(StuntImageLoader::kIndexKey, 5);
    // The turn still counts in eights, so the index stays 5 even though only three pictures exist;
    // the sprite shown is the one at position 2.
    EXPECT_EQ(LoadOnce(3, &sprite), 5);
    EXPECT_EQ(log.CountContaining("3 of its 8 pictures"), 1);
    EXPECT_EQ(sprite, sprites_[2]) << "one of the three";
    EXPECT_EQ(LoadOnce(0, &sprite), 6) << "none: nothing shown, the turn goes on";
    EXPECT_FALSE(sprite);
}
