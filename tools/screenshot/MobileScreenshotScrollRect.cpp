/*
 * Registers the three drag events by name so that the template can bind gallery methods to them.
 */
#include "tools/screenshot/MobileScreenshotScrollRect.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(MobileScreenshot::MobileScreenshotScrollRect) {
    using R = MobileScreenshot::MobileScreenshotScrollRect;
    type.Field("onBeginDragEvent", &R::onBeginDragEvent);
    type.Field("onDragEvent", &R::onDragEvent);
    type.Field("onEndDragEvent", &R::onEndDragEvent);
}
