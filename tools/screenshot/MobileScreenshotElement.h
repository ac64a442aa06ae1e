#pragma once
// One page of the gallery, or the picture of the preview: an image that shows a record's picture,
// or its empty colour when there is none (no file, or one that does not decode).
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "tools/screenshot/ScreenshotData.h"

namespace MobileScreenshot {

class MobileScreenshotManager;
class MobileScreenshotScrollView;

class MobileScreenshotElement : public engine::MonoBehaviour {
    PR_TYPE(MobileScreenshotElement, engine::MonoBehaviour)
public:
    engine::Handle<engine::Image> image;
    engine::Handle<MobileScreenshotScrollView> scrollView;
    engine::Handle<MobileScreenshotManager> manager;
    engine::Color emptyColor{0.5f, 0.5f, 0.5f, 1};
    engine::Vector3 positionVector;
    ScreenshotRecord data;

    // Shows `targetData`, loading its picture when it differs from what is shown.
    void Load(const ScreenshotRecord& targetData);
    void ReLoad();
    void Clear();
    float Width() const;
    float Position();
    void set_Position(float x);
    bool ShowedFlag() const;

    void Awake() override;
};

}  // namespace MobileScreenshot
