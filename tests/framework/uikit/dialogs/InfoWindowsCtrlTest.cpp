// The shared info dialog from its template: modes, replies by method name through the
// template's own buttons, replacement, the window layer, the rewarded-advertisement path and
// what happens when its target or template is missing.
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ports/FinalPosition.h"
#include "framework/ports/SDKComponent.h"
#include "framework/uikit/InfoWindowsCtrl.h"
#include "tests/framework/uikit/dialogs/DialogFixture.h"

using namespace engine;

namespace {

// The dialog hides a button by scaling it to 0 and leaves it active, so activeSelf would say
// nothing here. The x scale alone is compared, 1 for shown and 0 for hidden.
float ScaleOf(const Handle<GameObject>& button) { return button->transform()->localScale().x; }

// A hub whose rewarded advertisement is always ready and pays at once.
class PayingHub : public SDKManager {
    PR_TYPE(PayingHub, SDKManager)
public:
    bool IsRewardAdReady() override { return true; }

protected:
    // The reward is paid inside this call, with no frame in between, so a test can read the
    // target's answer straight after pressing the button. A request without a component to pay is
    // ignored.
    void ShowRewardAd(SDKComponent* target) override {
        if (target) target->OnRewardAdCompleted();
    }
};

}  // namespace

PR_REGISTER(PayingHub) {}

// The two flags give four combinations, and canWatchADs is the stronger one: with both set, the
// offer buttons show and ok stays at scale 0. The dialogs are not closed between cases; the next
// AddInfo replaces the one left open.
TEST_F(DialogTest, EachModeShowsItsButtonsByScale) {
    struct Case {
        bool isTip, canWatchADs;
        // Expected visibility by group: ok alone, yes and no as a pair, and offer for Buy together
        // with watchADs. In the listed cases exactly one group is shown.
        bool ok, yesNo, offer;
    } cases[] = {
        {false, false, false, true, false},  // a question
        {true, false, true, false, false},   // a tip
        {false, true, false, false, true},   // coins or an advertisement
        {true, true, false, false, true},    // the offer wins over the tip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "isTip " << c.isTip << ", canWatchADs " << c.canWatchADs);
        InfoWindowsCtrl* d = InfoWindowsCtrl::AddInfo(MakeTarget()->gameObject(), "Unlock?", "BuyYes", c.isTip,
                                                      "NoThanks", c.canWatchADs, 300, "WatchBuyOk");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(ScaleOf(d->ok), c.ok ? 1.0f : 0.0f);
        EXPECT_EQ(ScaleOf(d->yes), c.yesNo ? 1.0f : 0.0f);
        EXPECT_EQ(ScaleOf(d->no), c.yesNo ? 1.0f : 0.0f);
        EXPECT_EQ(ScaleOf(d->Buy), c.offer ? 1.0f : 0.0f);
        EXPECT_EQ(ScaleOf(d->watchADs), c.offer ? 1.0f : 0.0f);
        EXPECT_EQ(ScaleOf(d->close), 1.0f) << "close keeps its authored state";
        Frames(1);
    }
}

// The price is a float but is written in its shortest form, so 120 gives "120" without decimals,
// 2.5 keeps its one digit and 0 is still written as "0" and not left blank. The line break in the
// message must survive unchanged.
TEST_F(DialogTest, MessageAndPriceAreWrittenIntoTheDialog) {
    struct Case {
        float price;
        const char* text;
    } cases[] = {{120, "120"}, {2.5f, "2.5"}, {0, "0"}};
    for (const Case& c : cases) {
        InfoWindowsCtrl* d = InfoWindowsCtrl::AddInfo(MakeTarget()->gameObject(), "Not enough cash!\nDo you want to buy some?",
                                                      "BuyYes", false, "", true, c.price);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->info->text(), "Not enough cash!\nDo you want to buy some?");
        EXPECT_EQ(d->price->text(), c.text);
        EXPECT_EQ(d->messFunction, "BuyYes");
        EXPECT_EQ(d->noFunction, "");
    }
}

TEST_F(DialogTest, ANewDialogReplacesTheOpenOne) {
    ReplyRecorder* target = MakeTarget();
    InfoWindowsCtrl* first = InfoWindowsCtrl::AddInfo(target->gameObject(), "first", "BuyYes");
    // A handle is needed because the raw pointer would dangle once the first dialog is destroyed;
    // the handle turns false instead and can be tested after the frame.
    Handle<GameObject> firstObject(first->gameObject());
    InfoWindowsCtrl* second = InfoWindowsCtrl::AddInfo(target->gameObject(), "second", "NoThanks");
    // The current dialog changes within the AddInfo call, although the replaced object lives on
    // until the next frame. Code that asks for the open dialog in the same frame must get the new
    // one.
    EXPECT_EQ(InfoWindowsCtrl::sington(), second);
    Frames(1);
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(CountLive<InfoWindowsCtrl>(), 1);
    // The second dialog was given "NoThanks" as its yes method, so a reply of "NoThanks" proves
    // that the press used the new dialog's settings and nothing left over from "BuyYes".
    Press(second->yes.get());
    EXPECT_EQ(target->calls, std::vector<std::string>{"NoThanks"});
}

// Presses the buttons as the template wires them, one fresh target and dialog per case. The ok and
// close buttons send nothing even though "BuyYes" was passed in, while yes and Buy share that same
// method.
TEST_F(DialogTest, TheTemplateButtonsAnswerTheTargetByNameAndClose) {
    struct Case {
        const char* button;
        bool canWatchADs, isTip;
        std::vector<std::string> calls;
    } cases[] = {
        {"yes", false, false, {"BuyYes"}},
        {"no", false, false, {"NoThanks"}},
        {"Buy", true, false, {"BuyYes"}},
        {"ok", false, true, {}},
        {"close", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ReplyRecorder* target = MakeTarget();
        InfoWindowsCtrl* d = InfoWindowsCtrl::AddInfo(target->gameObject(), "?", "BuyYes", c.isTip, "NoThanks",
                                                      c.canWatchADs, 50, "WatchBuyOk");
        ASSERT_NE(d, nullptr);
        Frames(1);
        // The button is looked up by its path in the template and not through the dialog's fields,
        // so a renamed or moved child under "body" fails here. The names in the table must
        // therefore match the template's child names.
        Transform* button = d->transform()->Find(std::string("body/") + c.button);
        ASSERT_NE(button, nullptr);
        Press(button->gameObject());
        EXPECT_EQ(target->calls, c.calls);
        // Closing happens in two steps: the dialog stops being the current one during the press
        // itself, and its object is gone after the following frame.
        EXPECT_EQ(InfoWindowsCtrl::sington(), nullptr);
        Frames(1);
        EXPECT_EQ(CountLive<InfoWindowsCtrl>(), 0);
    }
}

// The first reply wins. After OnYes the dialog still exists until the frame ends, so it has to
// remember that it has answered; otherwise the second OnYes and the OnNo would give three calls in
// place of one.
TEST_F(DialogTest, OneReplyPerDialogAndAnEmptyNoMethodOnlyCloses) {
    ReplyRecorder* target = MakeTarget();
    InfoWindowsCtrl* d = InfoWindowsCtrl::AddInfo(target->gameObject(), "Buy?", "BuyYes");
    d->OnYes();
    d->OnYes();  // a second tap in the same frame, before the dialog has gone
    d->OnNo();
    EXPECT_EQ(target->calls, std::vector<std::string>{"BuyYes"});

    // No frame has passed since the first dialog answered, so this one opens while the old object
    // is still waiting to go. The target is the same too, which is why the call count below stays
    // at 1 and does not start from 0.
    d = InfoWindowsCtrl::AddInfo(target->gameObject(), "Buy?", "BuyYes", false, "");
    d->OnNo();
    EXPECT_EQ(target->calls.size(), 1u);
    // An empty method name must not be sent at all: sending it would find no receiver and log an
    // error for what is a normal way to close.
    EXPECT_EQ(log.CountContaining("has no receiver"), 0);
    Frames(1);
    EXPECT_EQ(CountLive<InfoWindowsCtrl>(), 0);
}

TEST_F(DialogTest, ADestroyedTargetIsReportedAndTheDialogStillCloses) {
    ReplyRecorder* target = MakeTarget();
    InfoWindowsCtrl* d = InfoWindowsCtrl::AddInfo(target->gameObject(), "Buy?", "BuyYes", false, "NoThanks");
    Destroy(target->gameObject());
    // Destroy takes effect at the end of a frame, so one must pass before the target counts as
    // gone and the dialog's reference to it is empty.
    Frames(1);
    d->OnYes();
    EXPECT_EQ(log.CountContaining("the dialog's target is gone; BuyYes is not called"), 1);
    Frames(1);
    EXPECT_EQ(CountLive<InfoWindowsCtrl>(), 0);

    // No target at all: the same.
    d = InfoWindowsCtrl::AddInfo(nullptr, "Buy?", "BuyYes", false, "NoThanks");
    d->OnNo();
    EXPECT_EQ(log.CountContaining("the dialog's target is gone; NoThanks is not called"), 1);
}

// Differs from a lost target: the object is alive but has no "BuyTwice", so the error comes from
// the message send. The dialog has to close all the same, or a misspelt name would leave the
// player stuck behind it.
TEST_F(DialogTest, AMethodTheTargetLacksIsAnErrorAndTheDialogCloses) {
    ReplyRecorder* target = MakeTarget();
    InfoWindowsCtrl* d = InfoWindowsCtrl::AddInfo(target->gameObject(), "Buy?", "BuyTwice");
    d->OnYes();
    EXPECT_TRUE(log.Has("SendMessage BuyTwice has no receiver!"));
    EXPECT_TRUE(target->calls.empty());
    Frames(1);
    EXPECT_EQ(CountLive<InfoWindowsCtrl>(), 0);
}

TEST_F(DialogTest, TheDialogGoesUnderTheWindowLayerAtScaleOne) {
    RectTransform* canvas = RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<Canvas>();
    RectTransform* window = RectTransform::Create("Window", canvas);
    window->gameObject()->AddComponent<FinalPosition>()->positionType = FinalPosition::PositionType::FWindow;
    // A scale other than 1 makes the check below meaningful. A dialog that kept its world size
    // when moved under this layer would end up with a local scale of 0.5, not 1.
    window->set_localScale(Vector3(2, 2, 2));

    InfoWindowsCtrl* d = InfoWindowsCtrl::AddInfo(MakeTarget()->gameObject(), "?", "BuyYes");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->transform()->parent(), window);
    EXPECT_EQ(d->transform()->localScale(), Vector3(1, 1, 1));
    auto* rt = dynamic_cast<RectTransform*>(d->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));

    // Without a registered layer, the scene object named "FWindow"; without one, a root.
    Destroy(canvas->gameObject());
    // The frame lets the canvas go, and with it the window layer and the dialog below it. Without
    // it the old layer could still be found and the search by name would not be reached.
    Frames(1);
    RectTransform* named = RectTransform::Create("FWindow");
    d = InfoWindowsCtrl::AddInfo(MakeTarget()->gameObject(), "?", "BuyYes");
    EXPECT_EQ(d->transform()->parent(), named);
    Destroy(named->gameObject());
    Frames(1);
    d = InfoWindowsCtrl::AddInfo(MakeTarget()->gameObject(), "?", "BuyYes");
    EXPECT_EQ(d->transform()->parent(), nullptr);
}

// Tried twice with the log cleared in between, so that the error is shown to come on the second
// attempt as well and once per attempt. The caller gets null and has to cope with it.
TEST_F(DialogTest, AMissingTemplateIsOneErrorNamingItAndNoDialog) {
    UseOnlyTemporaryAssets();
    ReplyRecorder* target = MakeTarget();
    for (int attempt = 0; attempt < 2; ++attempt) {
        log.Clear();
        EXPECT_EQ(InfoWindowsCtrl::AddInfo(target->gameObject(), "?", "BuyYes"), nullptr);
        int errors = 0;
        for (const LogLine& l : log.Lines())
            if (l.level == LogLevel::Error) {
                ++errors;
                EXPECT_NE(l.text.find("\"Dialog\""), std::string::npos) << l.text;
            }
        EXPECT_EQ(errors, 1);
    }
    EXPECT_EQ(InfoWindowsCtrl::sington(), nullptr);
    InfoWindowsCtrl::ClearInfo();  // nothing open: nothing to do
    Frames(2);
}

TEST_F(DialogTest, WatchingAnAdvertisementAnswersWithTheSecondMethod) {
    ReplyRecorder* target = MakeTarget();
    InfoWindowsCtrl* d = InfoWindowsCtrl::AddInfo(target->gameObject(), "Unlock?", "BuyYes", false, "", true, 200,
                                                  "WatchBuyOk");
    Frames(1);
    // This layer's hub never has one ready: the dialog stays open for another try.
    Press(d->watchADs.get());
    EXPECT_TRUE(log.Has("ignore WatchRewardAd action while reward ad didn't ready yet."));
    Frames(2);
    // An advertisement that is not ready must not use up the dialog's single reply, since the same
    // dialog is pressed again further down and has to answer then.
    EXPECT_EQ(InfoWindowsCtrl::sington(), d);
    EXPECT_TRUE(target->calls.empty());

    // A hub that pays: the target gets the advertisement answer and the dialog closes.
    if (SDKManager* old = SDKManager::UnSafeInstance()) DestroyImmediate(old->gameObject());
    // The type registered here is used when the next hub is needed. The existing hub has to be
    // destroyed first, or it would go on answering with no advertisement ready.
    SDKManager::RegisterHubType(&PayingHub::StaticType());
    Press(d->watchADs.get());
    EXPECT_EQ(target->calls, std::vector<std::string>{"WatchBuyOk"});
    Frames(1);
    EXPECT_EQ(CountLive<InfoWindowsCtrl>(), 0);
}

TEST_F(DialogTest, ARewardButtonTakesTheDialogsTwoActions) {
    Component* boundButton = nullptr;
    std::function<void(Component*)> available;
    std::function<void()> finished;
    // The binder is called when the dialog starts, not when it is created, so it must be
    // registered before the first frame. It stores the two actions in locals, letting the test run
    // them by hand later.
    InfoWindowsCtrl::RegisterRewardButtonBinder(
        [&](Component* button, std::function<void(Component*)> a, std::function<void()> f) {
            boundButton = button;
            available = std::move(a);
            finished = std::move(f);
        });
    ReplyRecorder* target = MakeTarget();
    InfoWindowsCtrl* d = InfoWindowsCtrl::AddInfo(target->gameObject(), "Unlock?", "BuyYes", false, "", true, 200,
                                                  "WatchBuyOk");
    auto* rewardButton = d->watchADs->AddComponent<SDKComponent>();
    // The field is set between AddInfo and the first frame because the dialog reads it on
    // starting; set later, the binder would not be given this button.
    d->watchADsToUnlock = rewardButton;
    Frames(1);  // the dialog starts
    // The binder captures this test's locals by reference and is held outside the dialog. Removing
    // it right after use keeps a later dialog from writing to variables that no longer exist.
    InfoWindowsCtrl::RegisterRewardButtonBinder(nullptr);
    ASSERT_EQ(boundButton, rewardButton);
    // The first action tries to show the advertisement, just as the plain button does, and is
    // refused by a hub with none ready. The second action stands for a finished one: it sends
    // "WatchBuyOk" and closes the dialog.
    available(rewardButton);
    EXPECT_TRUE(log.Has("ignore WatchRewardAd action while reward ad didn't ready yet."));
    finished();
    EXPECT_EQ(target->calls, std::vector<std::string>{"WatchBuyOk"});
    Frames(1);
    EXPECT_EQ(CountLive<InfoWindowsCtrl>(), 0);
}
