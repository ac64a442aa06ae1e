#pragma once
// The level map's controller: one button per level record, cloned into pages by the maker, with
// locks and stars read once at start; it scrolls to the current level and shows its mission.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/GDELevelDataData.h"
#include "framework/uikit/UITween.h"
#include "meta/levelmap/LevelIcon.h"
#include "meta/levelmap/LevelListMaker.h"

class LevelSelect : public engine::MonoBehaviour {
    PR_TYPE(LevelSelect, engine::MonoBehaviour)
public:
    static constexpr float kScrollTime = 1.5f;
    static inline engine::Handle<LevelSelect> _instance;

    engine::Handle<LevelListMaker> maker;
    std::vector<engine::Handle<LevelIcon>> levelItems;
    std::vector<std::shared_ptr<GDELevelDataData>> datas;
    engine::Handle<engine::Text> Task1Text;
    engine::Handle<engine::RectTransform> mapPanel;
    engine::Handle<engine::Text> destStar, nowStar;
    engine::Handle<engine::GameObject> freeModeStar;
    engine::Handle<engine::Image> redIcon;
    engine::Handle<engine::Text> tipText;
    std::vector<std::string> tipTexts;
    engine::Handle<UITween> iconUiTween;

    // The level number of a record key "level<N>"; nullopt (and a warning) for any other form.
    static std::optional<int> LevelOfKey(const std::string& key);

    void FreshMapPosition();
    void FreshTaskText();
    void Back();
    void OnPlay();
    void OnCloseTaskPanel();
    void OnShowTipIconClick();
    void OnHideTipIconClick();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FreeRideHint();
};
