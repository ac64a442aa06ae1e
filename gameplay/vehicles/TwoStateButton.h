#pragma once
// A button image with one sprite per state (indicators, headlights, wipers, engine, drive or
// reverse). With `isHide` off the button shows only in a non-zero state.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class TwoStateButton : public engine::MonoBehaviour {
    PR_TYPE(TwoStateButton, engine::MonoBehaviour)
public:
    std::vector<std::shared_ptr<engine::Sprite>> icons;  // by state
    int stateId = 0;
    // True: the button stays visible in state 0. False: it is shown exactly in states other than 0.
    bool isHide = true;
    // The image to change instead of the button's own (optional).
    engine::Handle<engine::Image> image;
    // Resize `image` to its new sprite.
    bool isSetNative = false;
    std::string buttonName;

    // stateId = id and its sprite on `image` (or the own image).
    void ChangeTo(int id);
    // State 1 / state 0. Without `image` only the own image's sprite changes; stateId stays.
    void ChangeToSelect();
    void ChangeToNormal();

private:
    // icons[id], or null (logged) when there is no such icon.
    std::shared_ptr<engine::Sprite> Icon(int id) const;
};
