/*
 * Pages through any number of records with a small ring of reused elements. Load takes the
 * records, builds the ring on first use and places the strip; from then on Update moves the page
 * root towards its target, or follows a drag, wraps elements round to the side they are needed on
 * and gives them the records near the current page. Page indices run on without bound in both
 * directions and are wrapped only on access, by Element and Data. The root's x position is the
 * shared state: page i is centred when x is -i times the page distance.
 */
#include "tools/screenshot/MobileScreenshotScrollView.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "framework/ports/TimeManager.h"
#include "tools/screenshot/MobileScreenshotElement.h"
#include "tools/screenshot/MobileScreenshotManager.h"

using namespace engine;

PR_REGISTER(MobileScreenshot::MobileScreenshotScrollView) {
    using V = MobileScreenshot::MobileScreenshotScrollView;
    type.Field("setTimeScale", &V::setTimeScale);
    type.Field("manager", &V::manager);
    type.Field("preLoadCountInSidee", &V::preLoadCountInSidee);
    type.Field("preLoadDataLimit", &V::preLoadDataLimit);
    type.Field("loop", &V::loop);
    type.Field("elementPrefab", &V::elementPrefab);
    type.Field("elementEmptyColor", &V::elementEmptyColor);
    type.Field("showPosition", &V::showPosition);
    type.Field("pagesOffset", &V::pagesOffset);
    type.Field("pageRoot", &V::pageRoot);
    type.Field("pageMoveSpeed", &V::pageMoveSpeed);
    type.Field("pageMoveDuration", &V::pageMoveDuration);
    type.Field("loopClampCount", &V::loopClampCount);
    type.Field("loadingFlag", &V::loadingFlag);
    type.Field("rotationSpeed", &V::rotationSpeed);
    type.Field("leftButton", &V::leftButton);
    type.Field("rightButton", &V::rightButton);
    type.Field("emptyListTip", &V::emptyListTip);
    type.Field("pageIndexText", &V::pageIndexText);
    type.Field("pageScrollRect", &V::pageScrollRect);
    // The cast picks the one-argument PageStep, as the name alone would be ambiguous.
    type.Method("PageStep", static_cast<void (V::*)(int)>(&V::PageStep));
    type.Method("OnBeginDrag", &V::OnBeginDrag);
    type.Method("OnDrag", &V::OnDrag);
    type.Method("OnEndDrag", &V::OnEndDrag);
}

namespace MobileScreenshot {

// A remainder that is never negative, so index -1 of 5 gives 4. A count of 0 gives 0, so callers
// check for an empty list before they use the result.
int MobileScreenshotScrollView::RepeatIndex(int index, int count) {
    if (count <= 0) return 0;
    const int r = index % count;
    return r < 0 ? r + count : r;
}

// The step from one page to the next: the element's width plus the gap. Without a prefab only the
// gap is left.
float MobileScreenshotScrollView::pageDistance() const {
    const MobileScreenshotElement* prefab = elementPrefab.get();
    return (prefab ? prefab->Width() : 0) + pagesOffset;
}

float MobileScreenshotScrollView::PagePosition() const {
    const RectTransform* root = pageRoot.get();
    return root ? root->localPosition().x : 0;
}

void MobileScreenshotScrollView::set_PagePosition(float x) {
    RectTransform* root = pageRoot.get();
    if (!root) return;
    pageLocalPositionVector = root->localPosition();
    pageLocalPositionVector.x = x;
    root->set_localPosition(pageLocalPositionVector);
}

// Finds the page nearest to a root position. The division cuts towards zero and the half-page
// tests then round. With a distance of 100, -260 first gives -2, lies beyond -250 and becomes -3,
// so the page is 3; -240 stays at page 2. The sign flips because the strip moves left as the index
// grows.
int MobileScreenshotScrollView::CaculatePageIndex(float p) const {
    const float d = pageDistance();
    if (d <= 0) return 0;
    int b = static_cast<int>(p / d);
    const float base = static_cast<float>(b) * d;
    if (p > 0 && p > base + d / 2) ++b;
    if (p < 0 && p < base - d / 2) --b;
    return -b;
}

int MobileScreenshotScrollView::TargetDataIndex() const { return CaculatePageIndex(targetPagePosition); }

// Sets the goal and a speed that covers the remaining way in pageMoveDuration, however far it is.
// With a distance of 100, going from page 1 to page 3 in 0.5 seconds means 200 units at 400 per
// second. A duration of 0 or less makes the move last one second.
void MobileScreenshotScrollView::set_TargetDataIndex(int index) {
    _targetDataIndex = index;
    targetPagePosition = -static_cast<float>(index) * pageDistance();
    const float distance = std::fabs(targetPagePosition - PagePosition());
    pageMoveSpeed = pageMoveDuration > 0 ? distance / pageMoveDuration : distance;
}

void MobileScreenshotScrollView::set_CurrentDataIndex(int index) {
    set_TargetDataIndex(index);
    set_PagePosition(targetPagePosition);
    _currentDataIndex = index;
}

MobileScreenshotElement* MobileScreenshotScrollView::Element(int index) const {
    if (screenshotElementList.empty()) return nullptr;
    return screenshotElementList[static_cast<size_t>(RepeatIndex(index, static_cast<int>(screenshotElementList.size())))].get();
}

ScreenshotRecord MobileScreenshotScrollView::Data(int index) const {
    if (dataList.empty()) return ScreenshotData::Empty();
    return dataList[static_cast<size_t>(RepeatIndex(index, RecordCount()))];
}

// Searches from the end, so of several equal records the last one is found; -1 means none.
int MobileScreenshotScrollView::DataIndex(const MobileScreenshotElement* element) const {
    if (!element) return -1;
    for (int i = RecordCount() - 1; i >= 0; --i)
        if (ScreenshotData::Same(dataList[static_cast<size_t>(i)].get(), element->data.get())) return i;
    return -1;
}

int MobileScreenshotScrollView::DataIndexOfElement(int screenshotElementIndex) const {
    return DataIndex(Element(screenshotElementIndex));
}

MobileScreenshotElement* MobileScreenshotScrollView::currentElement() {
    _currentDataIndex = CurrentDataIndex();
    return Element(_currentDataIndex);
}

ScreenshotRecord MobileScreenshotScrollView::currentData() {
    _currentDataIndex = CurrentDataIndex();
    return Data(_currentDataIndex);
}

// Takes the shorter way round the ring of records. With 10 records, index 9 is only 1 away from
// index 0, not 9; a limit of 7 keeps 3 on each side.
bool MobileScreenshotScrollView::InPreLoadRange(int index, int showedIndex) const {
    const int n = RecordCount();
    const int a = RepeatIndex(index - showedIndex, n), b = RepeatIndex(showedIndex - index, n);
    return std::min(a, b) <= (preLoadDataLimit - 1) / 2;
}

void MobileScreenshotScrollView::Init() {
    // A limit of -1 means no limit. Otherwise the side count shrinks to fit and the limit is made
    // odd, so that both sides are equal: limit 4 with 3 per side becomes 1 per side and limit 5.
    if (preLoadDataLimit != -1) {
        if (preLoadDataLimit < 2 * preLoadCountInSidee + 1) preLoadCountInSidee = (preLoadDataLimit - 1) / 2;
        if (preLoadDataLimit % 2 == 0) ++preLoadDataLimit;
    }
    if (preLoadCountInSidee < 0) preLoadCountInSidee = 0;
    // The ring is built once. Later loads reuse it, so a changed side count does not resize it.
    if (!screenshotElementList.empty()) return;
    MobileScreenshotElement* prefab = elementPrefab.get();
    if (!prefab) return;
    GameObject* templateObject = prefab->gameObject();
    // The prefab serves as the pattern only and stays hidden; its copies are switched on one by
    // one.
    templateObject->SetActive(false);
    const int count = 2 * preLoadCountInSidee + 1;
    const int digits = static_cast<int>(std::to_string(count).size());
    const float d = pageDistance();
    Transform* parent = templateObject->transform()->parent();
    for (int k = 0; k < count; ++k) {
        GameObject* copy = Instantiate(templateObject, templateObject->transform()->position(),
                                       templateObject->transform()->rotation(), parent);
        copy->SetActive(true);
        // Element k starts at page k. Wrapping later moves it only by whole rings, so Element(i)
        // is the one that stands at page i.
        copy->transform()->set_localPosition(Vector3(static_cast<float>(k) * d, 0, 0));
        copy->transform()->set_localRotation(templateObject->transform()->localRotation());
        copy->transform()->set_localScale(templateObject->transform()->localScale());
        copy->set_name(fmt::format("Element_{0:0{1}}", k, digits));
        auto* element = copy->GetComponent<MobileScreenshotElement>();
        if (!element) continue;
        element->emptyColor = elementEmptyColor;
        element->scrollView = this;
        element->Clear();
        screenshotElementList.emplace_back(element);
    }
}

void MobileScreenshotScrollView::Load(const std::vector<ScreenshotRecord>& list, int showIndex) {
    dataList = list;
    Init();
    const bool paging = RecordCount() > 1;
    for (Button* b : {leftButton.get(), rightButton.get()})
        if (b) {
            b->gameObject()->SetActive(paging);
            b->set_interactable(paging);
        }
    if (GameObject* tip = emptyListTip.get()) tip->SetActive(dataList.empty());
    // A negative index leaves the strip where it is, which is how the manager refreshes the
    // gallery after clearing.
    if (showIndex >= 0) {
        set_TargetDataIndex(showIndex);
        set_PagePosition(targetPagePosition);
    }
    for (auto& e : screenshotElementList)
        if (MobileScreenshotElement* element = e.get()) {
            // With no record remembered, the next refresh compares against null and loads the
            // picture again.
            element->data = nullptr;
            element->Clear();
        }
    LoadAllSprites();
    int page = CaculatePageIndex(PagePosition());
    page = dataList.empty() ? -1 : RepeatIndex(page, RecordCount());
    ShowPageElement(page, true);
}

void MobileScreenshotScrollView::LoadAllSprites() {
    for (auto& record : dataList)
        if (record) record->Load(manager.get());
}

// Steps from the target rather than from the visible position, so two quick presses on page 2 lead
// to page 4 even if the first move is still running.
void MobileScreenshotScrollView::PageStep(int step, bool withoutTween) {
    ShowPageElement(TargetDataIndex() + step, withoutTween);
}

void MobileScreenshotScrollView::ShowPageElement(int targetIndex, bool withoutTween) {
    const int count = RecordCount();
    // Keeps indices and positions from growing without end when looping. With 5 records and a
    // clamp count of 2, target 11 becomes 1 and the root jumps back by 10 pages. As 10 is a
    // multiple of 5 the same records are shown and the move carries on unnoticed.
    if (count > 1 && std::abs(targetIndex) > count * loopClampCount) {
        const int s = targetIndex < 0 ? -1 : 1;
        set_PagePosition(PagePosition() + static_cast<float>(count * loopClampCount) * pageDistance() * static_cast<float>(s));
        targetIndex -= count * loopClampCount * s;
    }
    if (!loop && count > 1) {
        if (Button* b = leftButton.get()) b->set_interactable(targetIndex != 0);
        if (Button* b = rightButton.get()) b->set_interactable(targetIndex < count - 1);
    }
    set_TargetDataIndex(targetIndex);
    if (withoutTween) {
        set_PagePosition(targetPagePosition);
        _currentDataIndex = targetIndex;
    }
    FreshIndexTextInfo(targetIndex);
}

void MobileScreenshotScrollView::OnBeginDrag() {
    onDraging = true;
    set_TargetDataIndex(CaculatePageIndex(PagePosition()));
}

// Aims at the page nearest to where the drag stopped, and the next updates glide to it.
void MobileScreenshotScrollView::OnEndDrag() {
    onDraging = false;
    set_TargetDataIndex(CaculatePageIndex(PagePosition()));
}

void MobileScreenshotScrollView::FreshIndexTextInfo(int index) {
    Text* text = pageIndexText.get();
    if (!text) return;
    const int count = RecordCount();
    const int digits = static_cast<int>(std::to_string(count).size());
    pageIndexFormat = "D" + std::to_string(digits);
    // Indices count from 0 and the text from 1, padded to the width of the total: index 2 of 12
    // reads "03 / 12", and an empty list "0 / 0".
    const int page = count == 0 ? 0 : RepeatIndex(index, count) + 1;
    text->set_text(fmt::format("{0:0{2}} / {1:0{2}}", page, count, digits));
}

void MobileScreenshotScrollView::Update() {
    // Repeated every frame, so time stays stopped even if other code restarts it while the gallery
    // is open.
    if (setTimeScale) TimeManager::set_scale(0);
    FreshPagePosition();
}

void MobileScreenshotScrollView::FreshPagePosition() {
    const float d = pageDistance();
    if (onDraging) {
        // During a drag the root is moved from outside, so only the index and its text follow.
        _currentDataIndex = CaculatePageIndex(PagePosition());
        FreshIndexTextInfo(_currentDataIndex);
    } else {
        const float p = PagePosition();
        // Unscaled time, because the game's own time may be stopped while the gallery is open.
        const float step = pageMoveSpeed * Time::unscaledDeltaTime();
        const float left = targetPagePosition - p;
        // Lands exactly on the target instead of stepping past it and swinging back.
        if (std::fabs(left) <= step) set_PagePosition(targetPagePosition);
        else set_PagePosition(p + (left > 0 ? step : -step));
    }
    const float p = PagePosition();
    const float n = static_cast<float>(preLoadCountInSidee);
    const float cycle = static_cast<float>(screenshotElementList.size()) * d;
    // Moves elements that left one side to the other by a full ring. With 3 elements, 1 per side
    // and a distance of 100, element 1 at x 100 is at -300 when the root is at -400; adding 300
    // brings it to the centre as page 4. Without the test for a positive distance, the ring length
    // could be 0 and the loops would not end.
    if (d > 0)
        for (auto& e : screenshotElementList) {
            MobileScreenshotElement* element = e.get();
            if (!element) continue;
            while (element->Position() + p < -(n + 0.25f) * d) element->set_Position(element->Position() + cycle);
            while (element->Position() + p > (n + 0.25f) * d) element->set_Position(element->Position() - cycle);
        }
    const int c = CaculatePageIndex(p);
    if (Transform* mark = loadingFlag.get()) {
        MobileScreenshotElement* current = Element(c);
        const bool waiting = !dataList.empty() && current &&
                             (!current->image || !current->image->sprite() || !Data(c)->sprite);
        if (waiting) {
            mark->set_localScale(Vector3(1, 1, 1));
            mark->set_localRotation(mark->localRotation() *
                                    Quaternion::Euler(0, 0, rotationSpeed * Time::unscaledDeltaTime()));
        } else {
            // Hidden by scale rather than by switching the object off.
            mark->set_localScale(Vector3(0, 0, 0));
        }
    }
    FreshElementDatas(c);
}

void MobileScreenshotScrollView::FreshElementDatas(int c) {
    _currentDataIndex = c;
    auto load = [this](int page) {
        if (MobileScreenshotElement* element = Element(page)) element->Load(Data(page));
    };
    // The visible page comes first, then its neighbours outwards in pairs.
    load(c);
    for (int k = 1; k <= preLoadCountInSidee; ++k) {
        load(c + k);
        load(c - k);
    }
    const int count = RecordCount();
    // Runs only if the limit is wider than the ring and smaller than the list, so a record on a
    // visible element is not disposed. With 1 per side, limit 5 and 20 records, the current one
    // and 2 on each side are kept.
    if (preLoadDataLimit != -1 && 2 * preLoadCountInSidee + 1 < preLoadDataLimit && preLoadDataLimit < count) {
        const int current = RepeatIndex(c, count);
        for (int i = 0; i < count; ++i)
            if (!InPreLoadRange(i, current))
                if (auto& record = dataList[static_cast<size_t>(i)]) record->Dispose();
    }
}

}  // namespace MobileScreenshot
