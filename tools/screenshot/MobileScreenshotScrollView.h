#pragma once
// The gallery: one picture per page on a horizontal strip that the player drags or steps through
// with two buttons. Page i sits at strip position -i * d (d: the element's width plus the gap);
// its record is dataList[i mod count]. A fixed set of 2n + 1 page elements is recycled along the
// strip, pictures load around the current page and, with a limit L, are released far from it.
// Page indices stay within loopClampCount cycles of the list: beyond, the strip jumps back by
// whole cycles, so the same pictures stay in view. The time scale is held at 0 while it is shown.
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tools/screenshot/ScreenshotData.h"

namespace MobileScreenshot {

class MobileScreenshotElement;
class MobileScreenshotManager;

class MobileScreenshotScrollView : public engine::MonoBehaviour {
    PR_TYPE(MobileScreenshotScrollView, engine::MonoBehaviour)
public:
    bool setTimeScale = true;
    engine::Handle<MobileScreenshotManager> manager;
    int preLoadCountInSidee = 1;
    int preLoadDataLimit = -1;
    bool loop = true;
    std::vector<ScreenshotRecord> dataList;
    std::vector<engine::Handle<MobileScreenshotElement>> screenshotElementList;
    engine::Handle<MobileScreenshotElement> elementPrefab;
    engine::Color elementEmptyColor{0.5f, 0.5f, 0.5f, 1};
    engine::Handle<engine::RectTransform> showPosition;
    float pagesOffset = 10;
    engine::Vector3 pageLocalPositionVector;
    engine::Handle<engine::RectTransform> pageRoot;
    float targetPagePosition = 0;
    float pageMoveSpeed = 800;
    float pageMoveDuration = 1;
    int loopClampCount = 5;
    engine::Handle<engine::Transform> loadingFlag;
    float rotationSpeed = 0;
    engine::Handle<engine::Button> leftButton;
    engine::Handle<engine::Button> rightButton;
    engine::Handle<engine::GameObject> emptyListTip;
    engine::Handle<engine::Text> pageIndexText;
    std::string pageIndexFormat;
    engine::Handle<engine::ScrollRect> pageScrollRect;
    int _currentDataIndex = 0;
    int _targetDataIndex = 0;
    bool onDraging = false;

    void Load(const std::vector<ScreenshotRecord>& list, int showIndex);
    void Init();
    void LoadAllSprites();
    void PageStep(int step) { PageStep(step, false); }
    void PageStep(int step, bool withoutTween);
    void ShowPageElement(int targetIndex, bool withoutTween);
    void OnBeginDrag();
    void OnDrag() {}
    void OnEndDrag();
    int CaculatePageIndex(float position) const;
    void FreshPagePosition();
    void FreshElementDatas(int targetIndex);
    void FreshIndexTextInfo(int index);
    bool InPreLoadRange(int index, int showedIndex) const;
    MobileScreenshotElement* Element(int index) const;
    ScreenshotRecord Data(int index) const;
    static int RepeatIndex(int index, int count);
    int DataIndex(const MobileScreenshotElement* elemet) const;
    int DataIndexOfElement(int screenshotElementIndex) const;

    float pageDistance() const;
    float PagePosition() const;
    void set_PagePosition(float x);
    MobileScreenshotElement* currentElement();
    ScreenshotRecord currentData();
    int CurrentDataIndex() const { return CaculatePageIndex(PagePosition()); }
    void set_CurrentDataIndex(int index);
    int TargetDataIndex() const;
    void set_TargetDataIndex(int index);
    float LimitPosition() const { return pageDistance() * static_cast<float>(preLoadCountInSidee); }

    void Update() override;

private:
    int RecordCount() const { return static_cast<int>(dataList.size()); }
};

}  // namespace MobileScreenshot
