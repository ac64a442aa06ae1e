// Frame animations: passes and loops, stop callbacks, pause and resume, real time while frozen,
// frame listeners, self-destruction, calls by name on real time, and the guarded empty list.
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "framework/uikit/UiAnimation.h"
#include "tests/support/TempDir.h"
#include "tests/framework/uikit/UikitTest.h"

using namespace engine;

// Receives calls by name for the real-time invoke.
class UikitInvokeProbe : public MonoBehaviour {
    PR_TYPE(UikitInvokeProbe, MonoBehaviour)
public:
    int pings = 0;
    void Ping() { ++pings; }
};
PR_REGISTER(UikitInvokeProbe) { type.Method("Ping", &UikitInvokeProbe::Ping); }

namespace {

// Sprite i is (10 + i) x (20 + i), so the third one measures 12 x 22. A count of 0 gives the empty
// list for the guarded cases.
std::vector<std::shared_ptr<Sprite>> MakeSprites(int count) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < count; ++i) {
        // Each frame a different size, so the native size shows which one is up.
        const int w = 10 + i, h = 20 + i;
        sprites.push_back(Sprite::Create(Texture::Solid(w, h, Color(1, 1, 1, 1)),
                                         Rect(0, 0, static_cast<float>(w), static_cast<float>(h))));
    }
    return sprites;
}

}  // namespace

class UiAnimationTest : public uikittest::UikitTest {
protected:
    // An animation of `frames` sprites, one frame per rendered frame (0.125 s > fSep), not
    // playing by itself; Awake has run with `loop`.
    UiAnimation* MakeAnimation(int frames, int loop = 1, float fSep = 0.1f) {
        // The canvas is kept for later calls in the same test; a test that resets the engine has
        // to set it back to null first.
        if (!canvas) canvas = MakeCanvas();
        // Inactive while it is filled, since the pass counter is loaded from loop on waking and
        // not at each play.
        GameObject* go = MakeInactive("Anim", canvas->transform());
        image = go->AddComponent<Image>();
        auto* anim = go->AddComponent<UiAnimation>();
        anim->lSprites = MakeSprites(frames);
        anim->loop = loop;
        anim->fSep = fSep;
        // Otherwise the first frame would start it without the test asking.
        anim->aotoPlay = false;
        go->SetActive(true);
        return anim;
    }
    Canvas* canvas = nullptr;
    Image* image = nullptr;
};

TEST_F(UiAnimationTest, PlaysOnePassPlusLoopPassesThenStopsOnce) {
    struct Case {
        int loop;
        // Always loop + 1, because loop counts the repeats after the first run.
        int passes;
    };
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{3, 4}}) {
        SCOPED_TRACE(c.loop);
        UiAnimation* anim = MakeAnimation(3, c.loop);
        int shown = 0, passStarts = 0, stops = 0;
        // Frame 0 gets two listeners, this one and the pass counter below, so frames and passes
        // are counted apart: loop 1 gives 2 passes and 3 x 2 = 6 frames shown.
        for (int f = 0; f < 3; ++f) anim->RegistMovieEvent(f, [&shown] { ++shown; });
        anim->RegistMovieEvent(0, [&passStarts] { ++passStarts; });
        anim->PlayOnce([&stops] { ++stops; }, true);
        Frames(3 * c.passes + 5);
        EXPECT_EQ(passStarts, c.passes);
        EXPECT_EQ(shown, 3 * c.passes);
        EXPECT_EQ(stops, 1);
        EXPECT_FALSE(anim->doPlay);
        // The pass counter is reloaded at the stop: the next play gets as many passes again.
        passStarts = 0;
        anim->PlayOnce([&stops] { ++stops; }, true);
        Frames(3 * c.passes + 5);
        EXPECT_EQ(passStarts, c.passes);
        Destroy(anim->gameObject());
        Frames(1);
    }
}

TEST_F(UiAnimationTest, FinishShowKeepsTheLastFrameOtherwiseTheImageIsHidden) {
    for (bool finishShow : {true, false}) {
        SCOPED_TRACE(finishShow);
        UiAnimation* anim = MakeAnimation(3, 0);
        anim->PlayOnce(nullptr, finishShow);
        Frames(6);
        EXPECT_FALSE(anim->doPlay);
        EXPECT_EQ(anim->curFrame, 3);  // counted past the end, which stopped it
        // finishShow decides whether the image stays enabled; the last sprite remains set in both
        // cases.
        EXPECT_EQ(image->enabled(), finishShow);
        EXPECT_EQ(image->sprite(), anim->lSprites[2]);
        // The image takes each frame's native size.
        EXPECT_FLOAT_EQ(anim->showerWidth(), 12);
        EXPECT_FLOAT_EQ(anim->showerHeight(), 22);
        Destroy(anim->gameObject());
        Frames(1);
    }
}

TEST_F(UiAnimationTest, PauseKeepsTheFrameAndStartPlayContinuesFromIt) {
    UiAnimation* anim = MakeAnimation(8);
    anim->StartPlay();
    Frames(3);
    EXPECT_EQ(anim->curFrame, 3);
    anim->Puase();
    Frames(4);
    EXPECT_EQ(anim->curFrame, 3);
    EXPECT_TRUE(image->enabled());
    anim->StartPlay();
    // The call itself shows the frame, without waiting for the next rendered one, and the count
    // then goes on from 3 to 5.
    EXPECT_EQ(image->sprite(), anim->lSprites[3]);
    Frames(2);
    EXPECT_EQ(anim->curFrame, 5);
}

TEST_F(UiAnimationTest, RunsOnRealTimeWhileTimeIsFrozenAndOnGameTimeOtherwise) {
    struct Case {
        const char* name;
        bool freeze;
        float scale;
        int framesAfterEight;
    };
    // fSep 0.2: a frame every 2 rendered frames at full speed (0.25 > 0.2), every 4 at half.
    for (Case c : {Case{"frozen", true, 1, 4}, Case{"normal", false, 1, 4}, Case{"half speed", false, 0.5f, 2}}) {
        SCOPED_TRACE(c.name);
        // Each case starts on a fresh engine, so no freeze or scale carries over. The two systems
        // are installed again after the reset, and the canvas pointer is dropped because it
        // belongs to the state before it.
        Engine::Get().ResetForTests(uikittest::kStep);
        TweenSystem::Install();
        UISystem::Install();
        canvas = nullptr;
        Frames(1);
        if (c.freeze) Freeze();
        else TimeManager::set_scale(c.scale);
        Frames(1);
        UiAnimation* anim = MakeAnimation(20, 1, 0.2f);
        anim->StartPlay();
        Frames(8);
        EXPECT_EQ(anim->curFrame, c.framesAfterEight);
        if (c.freeze) {
            // Confirms that game time stood still, so the frames counted above can only come from
            // real time.
            EXPECT_EQ(Time::deltaTime(), 0.0f);
            EXPECT_TRUE(TimeManager::IsTimeFreeze());
        }
    }
}

TEST_F(UiAnimationTest, AutoPlayStartsWhenTheComponentStarts) {
    GameObject* go = MakeInactive("Anim", MakeCanvas()->transform());
    go->AddComponent<Image>();
    auto* anim = go->AddComponent<UiAnimation>();
    anim->lSprites = MakeSprites(4);
    // An empty name is filled in as soon as the object wakes, while playing waits for the first
    // frame.
    anim->movieName = "";
    go->SetActive(true);
    EXPECT_EQ(anim->movieName, "movieName");
    EXPECT_FALSE(anim->doPlay);
    Frames(1);
    EXPECT_TRUE(anim->doPlay);
}

TEST_F(UiAnimationTest, FrameZeroListenerFiresAtTheStartOfEveryPass) {
    UiAnimation* anim = MakeAnimation(2, 2);
    std::vector<int> passStartFrames;
    anim->RegistMovieEvent(0, [&] { passStartFrames.push_back(Time::frameCount()); });
    anim->PlayOnce(nullptr, true);
    Frames(10);
    ASSERT_EQ(passStartFrames.size(), 3u);
    // Two sprites take two rendered frames: the new pass begins right after the last sprite, with
    // no idle frame between.
    EXPECT_EQ(passStartFrames[1] - passStartFrames[0], 2);
    EXPECT_EQ(passStartFrames[2] - passStartFrames[1], 2);
}

TEST_F(UiAnimationTest, ListenersRegisteredTwiceRunTwiceAndUnregisterRemovesOne) {
    UiAnimation* anim = MakeAnimation(3);
    int calls = 0;
    // Kept in a variable, because the removal below has to be given the same listener that was
    // registered.
    UiAnimation::delegateMovieEvent listener([&calls] { ++calls; });
    anim->RegistMovieEvent(1, listener);
    anim->RegistMovieEvent(1, listener);
    anim->StartPlay();
    anim->Play(1);
    EXPECT_EQ(calls, 2);
    anim->UnregistMovieEvent(1, listener);
    anim->Play(1);
    EXPECT_EQ(calls, 3);
    anim->UnregistMovieEvent(1, listener);
    anim->UnregistMovieEvent(1, listener);  // nothing left to remove
    anim->UnregistMovieEvent(7, listener);  // a frame without listeners
    anim->Play(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(UiAnimationTest, FailingListenerIsReportedTheFrameShownAndLaterListenersSkipped) {
    UiAnimation* anim = MakeAnimation(3);
    int before = 0, after = 0;
    anim->RegistMovieEvent(1, [&before] { ++before; });
    // Listeners run in the order they were registered. The exception ends the round for this
    // frame, so the third is not reached, but the frame is still shown and playback goes on.
    anim->RegistMovieEvent(1, [] { throw std::runtime_error("broken badge"); });
    anim->RegistMovieEvent(1, [&after] { ++after; });
    anim->StartPlay();
    Frames(1);
    EXPECT_EQ(anim->curFrame, 1);
    EXPECT_EQ(image->sprite(), anim->lSprites[1]);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(log.HasContaining("broken badge"));
    Frames(1);
    EXPECT_EQ(anim->curFrame, 2);  // the animation carries on
}

TEST_F(UiAnimationTest, PlayOnceDestroysTheObjectAfterFrameTimeOfRealTimeWhateverTheLoops) {
    // With loop 5 the six passes would take 6 s, yet the object goes after 1 s: the time is sprite
    // count x fSep, and loop has no part in it.
    for (int loop : {0, 5}) {
        SCOPED_TRACE(loop);
        Freeze();  // real time: it goes even on a frozen screen
        UiAnimation* anim = MakeAnimation(4, loop, 0.25f);  // 4 x 0.25 = 1 s
        // The handle turns false once its object is destroyed, where a plain pointer would dangle.
        Handle<GameObject> go(anim->gameObject());
        anim->PlayOnce();
        EXPECT_TRUE(anim->doPlay);
        // 7 and 9 frames lie on either side of the 1 s limit; the eighth, exactly on it, is left
        // open.
        Frames(7);  // 0.875 s
        EXPECT_TRUE(go);
        Frames(2);  // 1.125 s
        EXPECT_FALSE(go);
        // Released at the end of each round, so the next one starts from running time and freezes
        // it anew.
        TimeManager::UnFreezeTime(freezer);
    }
}

TEST_F(UiAnimationTest, PlayOnceWithoutDestroyKeepsTheObjectAndSetsOneLoopFromTheNextStop) {
    UiAnimation* anim = MakeAnimation(2, 0);
    Handle<GameObject> go(anim->gameObject());
    int passes = 0;
    anim->RegistMovieEvent(0, [&passes] { ++passes; });
    // Sets loop to 1, but the pass counter was loaded from the old 0 and is reloaded only when a
    // play stops, so the change counts from the second play on.
    anim->PlayOnce(false);
    Frames(6);  // this play still has the passes it had: one
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(anim->doPlay);
    EXPECT_EQ(anim->loop, 1);
    passes = 0;
    anim->PlayOnce(nullptr, true);  // the reloaded counter gives two passes now
    Frames(8);
    EXPECT_EQ(passes, 2);
    EXPECT_TRUE(go);
}

TEST_F(UiAnimationTest, WithoutSpritesItShowsNothingAndStopsAtOnce) {
    UiAnimation* anim = MakeAnimation(0);
    int stops = 0;
    // With no frame to show, the stop and its callback happen inside the call, before any frame
    // passes.
    anim->PlayOnce([&stops] { ++stops; }, false);
    EXPECT_FALSE(anim->doPlay);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(image->sprite(), nullptr);

    // StartPlay is given no callback, yet the one from PlayOnce runs again: it stays set after a
    // stop.
    anim->StartPlay();
    EXPECT_FALSE(anim->doPlay);
    EXPECT_EQ(stops, 2);
    anim->Play(4);
    anim->Play(-3);
    anim->PlayOnce(false);
    Frames(5);
    EXPECT_EQ(anim->FrameCount(), 0);
    EXPECT_EQ(anim->curFrame, 0);
}

TEST_F(UiAnimationTest, NegativeFrameShowsTheFirstOne) {
    UiAnimation* anim = MakeAnimation(3);
    anim->StartPlay();
    anim->Play(-2);
    EXPECT_EQ(anim->curFrame, 0);
    EXPECT_EQ(image->sprite(), anim->lSprites[0]);
}

TEST_F(UiAnimationTest, WithoutAnImageItStillCountsFrames) {
    GameObject* go = MakeInactive("NoImage", MakeCanvas()->transform());
    auto* anim = go->AddComponent<UiAnimation>();
    anim->lSprites = MakeSprites(3);
    // aotoPlay keeps its default here, so the first rendered frame both starts the animation and
    // moves it on; two frames therefore give 2.
    anim->fSep = 0.1f;
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(anim->curFrame, 2);
    EXPECT_EQ(anim->showerWidth(), 0.0f);
    EXPECT_EQ(anim->showerHeight(), 0.0f);
}

TEST_F(UiAnimationTest, InvokeRealTimeSendsTheMessageAfterItsDelayEvenWhileFrozen) {
    Freeze();
    UiAnimation* anim = MakeAnimation(2);
    auto* probe = anim->gameObject()->AddComponent<UikitInvokeProbe>();
    anim->InvokeRealTime("Ping", 0.5f);
    // 3 frames are 0.375 s and 5 are 0.625 s, on either side of the delay. The 8 frames after that
    // show that the message is sent once.
    Frames(3);
    EXPECT_EQ(probe->pings, 0);
    Frames(2);
    EXPECT_EQ(probe->pings, 1);
    Frames(8);
    EXPECT_EQ(probe->pings, 1);

    // With a delay of 0 the method has run before the call returns, as no frame passes in between.
    anim->InvokeRealTime("Ping", 0);
    EXPECT_EQ(probe->pings, 2);

    anim->InvokeRealTime("NoSuchMethod", 0);
    EXPECT_TRUE(log.Has("SendMessage NoSuchMethod has no receiver!"));
}

TEST_F(UiAnimationTest, SortSpriteOrdersByNameLettersBeforeCase) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "Frames");
    // Real files are written so that the loaded sprites carry these names to sort by.
    for (const char* name : {"b", "A", "a", "c2", "c10"}) {
        auto png = Texture::Solid(2, 2, Color(1, 0, 0, 1))->EncodeToPNG();
        std::ofstream out(dir / (std::string("Frames/") + name + ".png"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    Resources::SetRoots({dir.path()});
    UiAnimation* anim = MakeAnimation(0);
    for (const char* name : {"c2", "b", "A", "c10", "a"})
        anim->lSprites.push_back(Resources::Load<Sprite>(std::string("Frames/") + name));
    anim->SortSprite();
    std::vector<std::string> names;
    for (auto& s : anim->lSprites) names.push_back(s->name());
    // Letters are compared first and case only breaks a tie, a before A. Digits count as single
    // characters, so c10 comes before c2 because 1 is less than 2.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "A", "b", "c10", "c2"}));
    // The asset roots were replaced for the whole process, so the usual ones are put back for the
    // tests that follow.
    testsupport::UseBuildAssets();
}
