#pragma once
// The page state shared by the pagers: the current page (0-based) and how many there are.
#include "engine/core/MonoBehaviour.h"

class PageSelect : public engine::MonoBehaviour {
    PR_TYPE(PageSelect, engine::MonoBehaviour)
public:
    int nowPage = 0;
    int maxPage = 5;
    // `page` kept within 0 … maxPage − 1.
    int ClampPage(int page) const;
};
