/*
 * Keeps a page number in range; the inner max gives std::clamp a valid upper bound, so a maxPage
 * of zero or less yields page 0.
 */
#include "meta/levelmap/PageSelect.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"

PR_REGISTER(PageSelect) {
    type.Field("nowPage", &PageSelect::nowPage);
    type.Field("maxPage", &PageSelect::maxPage);
}

int PageSelect::ClampPage(int page) const { return std::clamp(page, 0, std::max(0, maxPage - 1)); }
