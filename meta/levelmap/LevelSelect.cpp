/*
 * Start loads the level records, has the maker clone the buttons and pairs the two lists by index,
 * giving each button its number, stars and lock. FreshMapPosition scrolls the map panel to the
 * tile of the user's current level and marks it chosen on arrival; it reads the maker's list, so
 * it has nothing to scroll to before Start has run. FreshTaskText looks up the mission of that
 * same level. The remaining handlers pass straight on to the tween and scene helpers.
 */
#include "meta/levelmap/LevelSelect.h"

#include <algorithm>
#include <charconv>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITweenShortcuts.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/data/Main.h"
#include "framework/ports/GameConfiguration.h"
#include "framework/ports/ModeInfo.h"
#include "framework/shell/ChangeScene.h"
#include "framework/shell/NotificationCenter.h"
#include "meta/modes/ModeInfoHolder.h"

PR_REGISTER(LevelSelect) {
    type.Field("maker", &LevelSelect::maker);
    type.Field("Task1Text", &LevelSelect::Task1Text);
    type.Field("mapPanel", &LevelSelect::mapPanel);
    type.Field("destStar", &LevelSelect::destStar);
    type.Field("nowStar", &LevelSelect::nowStar);
    type.Field("freeModeStar", &LevelSelect::freeModeStar);
    type.Field("redIcon", &LevelSelect::redIcon);
    type.Field("tipText", &LevelSelect::tipText);
    type.Field("tipTexts", &LevelSelect::tipTexts);
    type.Field("iconUiTween", &LevelSelect::iconUiTween);
    type.Method("FreshMapPosition", &LevelSelect::FreshMapPosition);
    type.Method("FreshTaskText", &LevelSelect::FreshTaskText);
    type.Method("Back", &LevelSelect::Back);
    type.Method("OnPlay", &LevelSelect::OnPlay);
    type.Method("OnCloseTaskPanel", &LevelSelect::OnCloseTaskPanel);
    type.Method("OnShowTipIconClick", &LevelSelect::OnShowTipIconClick);
    type.Method("OnHideTipIconClick", &LevelSelect::OnHideTipIconClick);
}

std::optional<int> LevelSelect::LevelOfKey(const std::string& key) {
    static const std::string prefix = "level";
    int level = 0;
    if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0) {
        const char* first = key.data() + prefix.size();
        const char* last = key.data() + key.size();
        // Everything after the prefix must be one number: "level12" gives 12, "level12a" stops
        // short of the end, and "level-3" parses but is refused for its sign. A number too large
        // for an int sets ec and is refused as well.
        auto [end, ec] = std::from_chars(first, last, level);
        if (ec == std::errc() && end == last && *first != '-') return level;
    }
    engine::Log::Warning("LevelSelect: the record key \"" + key + "\" is not \"level\" and a number; its button stays locked");
    return std::nullopt;
}

void LevelSelect::Awake() {
    _instance = this;
    if (GameConfiguration::GetModeUnlockState() && freeModeStar.get()) freeModeStar->SetActive(false);
}

void LevelSelect::OnDestroy() {
    // Another LevelSelect may have taken the slot in its Awake; its entry is then left alone.
    if (_instance.get() == this) _instance = nullptr;
}

// Three cases: while the free mode is locked, the second tip shows without the red icon; once
// unlocked but not yet entered, the first tip shows with the red icon and the button's tween;
// after the first visit the red icon goes and the tween is stopped.
void LevelSelect::FreeRideHint() {
    // A missing label or a tipTexts list that is too short leaves the text as it is.
    auto text = [this](size_t i) {
        if (tipText.get() && i < tipTexts.size()) tipText->set_text(tipTexts[i]);
    };
    if (ModeInfo::GetSington()->UnlockFreeMode(ModeTypes::FreeMode1)) {
        text(0);
        if (engine::PlayerPrefs::GetInt("HaveEnteredFreeMode", 0) != 0) {
            if (redIcon.get()) redIcon->set_enabled(false);
            if (UITween* tween = iconUiTween.get()) {
                // DOTween kills by target, and an animation may be tied to the component, its
                // transform or its game object, so all three are named.
                engine::DOTween::Kill(tween);
                engine::DOTween::Kill(tween->transform());
                engine::DOTween::Kill(tween->gameObject());
            }
        } else {
            if (redIcon.get()) redIcon->set_enabled(true);
            UITween::ShowTween("iconButton");
        }
    } else {
        if (redIcon.get()) redIcon->set_enabled(false);
        text(1);
    }
}

void LevelSelect::Start() {
    FreeRideHint();
    datas = GDEDataExtensions::GetDataList<GDELevelDataData>();
    levelItems.clear();
    if (LevelListMaker* m = maker.get()) {
        // A tile without a LevelIcon still adds an empty handle, so index i means the same record
        // in levelItems and datas.
        for (const auto& made : m->MakeList(static_cast<int>(datas.size())))
            levelItems.emplace_back(made.get() ? made->GetComponent<LevelIcon>() : nullptr);
    } else {
        engine::Log::Warning("LevelSelect: no list maker; the map stays empty", this);
    }
    // The lengths can differ: MakeList makes one tile even for zero records, and returns none when
    // it has no template.
    const size_t n = std::min(levelItems.size(), datas.size());
    for (size_t i = 0; i < n; ++i) {
        LevelIcon* icon = levelItems[i].get();
        if (!icon || !datas[i]) continue;
        const std::optional<int> level = LevelOfKey(datas[i]->Key());
        // A key that LevelOfKey refuses leaves level 0 and forces the lock below, whatever the
        // record says; OnClick ignores locked buttons, so level 0 is never started from here.
        icon->level = level.value_or(0);
        icon->starCount = datas[i]->nowStars();
        if (level && datas[i]->isunlcok())
            icon->SetUnLock();
        else
            icon->SetLock();
    }
    NotificationCenter::DefaultCenter()->AddObserver(this, "FreshTaskText");
    // The mission line is filled once here so the panel never opens blank.
    FreshTaskText();
    auto player = Main::Sington()->GetUserData();
    if (destStar.get()) destStar->set_text("/" + std::to_string(player->unlockStarsNumber()));
    if (nowStar.get()) nowStar->set_text(std::to_string(ModeInfoHolder::GetSington()->NowStarNumber()));
}

void LevelSelect::FreshMapPosition() {
    LevelListMaker* m = maker.get();
    if (!m || m->list.empty()) {
        engine::Log::Warning("LevelSelect: no level buttons to scroll to", this);
        return;
    }
    const int count = static_cast<int>(m->list.size());
    const int nowlevel = Main::Sington()->GetUserData()->nowlevel();
    int index = nowlevel - 1;
    // Levels count from 1 and tiles from 0. With 30 tiles, a current level of 0 gives -1 and is
    // clamped to tile 0, while level 45 gives 44 and is clamped to 29. The empty list was turned
    // away above, so the upper bound is never below zero.
    if (index < 0 || index >= count) {
        index = std::clamp(index, 0, count - 1);
        engine::Log::Warning("LevelSelect: the current level " + std::to_string(nowlevel) + " has no button; scrolling to " +
                                 std::to_string(index + 1),
                             this);
    }
    engine::GameObject* tile = m->list[index].get();
    engine::RectTransform* panel = mapPanel.get();
    if (!tile || !panel) return;
    engine::Vector2 p;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(tile->transform())) p = rect->anchoredPosition();
    // The completion callback runs after the scroll, when the button may be gone, so it holds a
    // handle and tests it again.
    engine::Handle<LevelIcon> icon(tile->GetComponent<LevelIcon>());
    // The panel goes to the negative of the tile's position, which cancels the tile's offset
    // within it: a tile at (1280, 10) sends the panel to (-1280, -10). SetLink ties the tween to
    // this object, so it does not go on after the map is destroyed.
    engine::DOAnchorPos(panel, engine::Vector2(-p.x, -p.y), kScrollTime)
        ->SetLink(this)
        ->OnComplete([icon] {
            if (LevelIcon* i = icon.get()) i->SetChoosed();
        });
}

void LevelSelect::FreshTaskText() {
    const int nowlevel = Main::Sington()->GetUserData()->nowlevel();
    std::shared_ptr<GDELevelDataData> record;
    // A level without a record leaves the mission text that is already shown.
    if (!GDEDataExtensions::TryGetCustom<GDELevelDataData>(Main::GetLevelDataKey(nowlevel), record) || !record) return;
    if (Task1Text.get()) Task1Text->set_text(record->mission1());
}

void LevelSelect::Back() { ChangeScene::StartChange("Cover", 2); }
void LevelSelect::OnPlay() { ChangeScene::StartChange("Garage", 2); }
void LevelSelect::OnCloseTaskPanel() { UITween::HideTween("TaskPanel"); }
void LevelSelect::OnShowTipIconClick() { UITween::ShowTween("LevelSceneFreeModeTip"); }
void LevelSelect::OnHideTipIconClick() { UITween::HideTween("LevelSceneFreeModeTip"); }
