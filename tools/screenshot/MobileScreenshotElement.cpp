/*
 * Shows one record's picture in an Image and gives the gallery what it needs to lay pages out.
 * Load decides whether the record or its sprite has changed and, if so, hands over to ReLoad,
 * which asks the record for its sprite through the manager and falls back to Clear. The gallery
 * shifts the page along x through Position and set_Position.
 */
#include "tools/screenshot/MobileScreenshotElement.h"

#include "engine/core/FieldCodec.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tools/screenshot/MobileScreenshotManager.h"
#include "tools/screenshot/MobileScreenshotScrollView.h"

using namespace engine;

PR_REGISTER(MobileScreenshot::MobileScreenshotElement) {
    using E = MobileScreenshot::MobileScreenshotElement;
    type.Field("image", &E::image);
    type.Field("scrollView", &E::scrollView);
    type.Field("emptyColor", &E::emptyColor);
}

namespace MobileScreenshot {

void MobileScreenshotElement::Awake() {
    if (!image) image = GetComponent<Image>();
}

void MobileScreenshotElement::Load(const ScreenshotRecord& targetData) {
    if (!manager) manager = MobileScreenshotManager::Instance();
    Image* img = image.get();
    // The same record can hold another sprite than the one on screen, so both are compared. When
    // both match, the call ends here, which makes it cheap to call every frame.
    const bool differs = !ScreenshotData::Same(data.get(), targetData.get());
    const bool spriteDiffers = targetData && img && img->sprite() != targetData->sprite;
    if (!differs && !spriteDiffers) return;
    data = targetData;
    ReLoad();
}

void MobileScreenshotElement::ReLoad() {
    if (ScreenshotData::IsNullOrEmpty(data)) {
        Clear();
        return;
    }
    Image* img = image.get();
    if (!img) return;
    auto sprite = data->Load(manager.get());
    if (!sprite) {
        // A missing or undecodable file shows the empty colour.
        Clear();
        return;
    }
    img->set_sprite(sprite);
    img->set_color(Color(1, 1, 1, 1));
}

// Resets only the image. `data` keeps its record, so a caller that wants the next Load to start
// afresh also sets `data` to null, as the gallery does.
void MobileScreenshotElement::Clear() {
    if (Image* img = image.get()) {
        img->set_sprite(nullptr);
        img->set_color(emptyColor);
    }
}

float MobileScreenshotElement::Width() const {
    const Image* img = image.get();
    const auto* rect = img ? dynamic_cast<const RectTransform*>(img->transform()) : nullptr;
    return rect ? rect->rect().width : 0;
}

float MobileScreenshotElement::Position() {
    positionVector = transform()->localPosition();
    return positionVector.x;
}

void MobileScreenshotElement::set_Position(float x) {
    positionVector = transform()->localPosition();
    positionVector.x = x;
    transform()->set_localPosition(positionVector);
}

// Compares x only: an element 300 wide counts as shown while it is at most 150 from the show
// position.
bool MobileScreenshotElement::ShowedFlag() const {
    const MobileScreenshotScrollView* view = scrollView.get();
    const Image* img = image.get();
    if (!view || !img || !view->showPosition) return false;
    return std::fabs(img->transform()->position().x - view->showPosition->position().x) <= Width() * 0.5f;
}

}  // namespace MobileScreenshot
