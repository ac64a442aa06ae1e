/*
 * Each click steps the shared page number by one and leaves moving the view to whatever reads
 * nowPage, while Update shows or hides the buttons by the same bounds that the click handlers
 * test.
 */
#include "meta/levelmap/PageTurner.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(PageTurner) {
    type.Field("pages", &PageTurner::pages);
    type.Field("RightButton", &PageTurner::RightButton);
    type.Field("LeftButton", &PageTurner::LeftButton);
    type.Method("OnRight", &PageTurner::OnRight);
    type.Method("OnLeft", &PageTurner::OnLeft);
}

void PageTurner::Start() {
    if (RightButton.get()) RightButton->onClick().AddListener(this, &PageTurner::OnRight);
    if (LeftButton.get()) LeftButton->onClick().AddListener(this, &PageTurner::OnLeft);
}

void PageTurner::OnRight() {
    PageSelect* p = pages.get();
    // Tested here as well, since visibility is refreshed only in Update: with maxPage 5, nowPage
    // stops at 4.
    if (p && p->nowPage < p->maxPage - 1) ++p->nowPage;
}

void PageTurner::OnLeft() {
    PageSelect* p = pages.get();
    if (p && p->nowPage > 0) --p->nowPage;
}

void PageTurner::Update() {
    PageSelect* p = pages.get();
    if (!p) return;
    if (RightButton.get()) RightButton->gameObject()->SetActive(p->nowPage < p->maxPage - 1);
    if (LeftButton.get()) LeftButton->gameObject()->SetActive(p->nowPage > 0);
}
