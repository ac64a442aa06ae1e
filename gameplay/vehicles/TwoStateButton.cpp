/*
 * Shows a numbered state as a sprite and, with isHide off, as visibility. ChangeTo is the full
 * path that records the state; the select and normal calls go through it when `image` is set and
 * otherwise swap only the sprite.
 */
#include "gameplay/vehicles/TwoStateButton.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

PR_REGISTER(TwoStateButton) {
    type.Field("icons", &TwoStateButton::icons);
    type.Field("stateId", &TwoStateButton::stateId);
    type.Field("isHide", &TwoStateButton::isHide);
    type.Field("image", &TwoStateButton::image);
    type.Field("isSetNative", &TwoStateButton::isSetNative);
    type.Field("buttonName", &TwoStateButton::buttonName);
    type.Method("ChangeTo", &TwoStateButton::ChangeTo);
    type.Method("ChangeToSelect", &TwoStateButton::ChangeToSelect);
    type.Method("ChangeToNormal", &TwoStateButton::ChangeToNormal);
}

// The range check covers negative ids too: with two icons only 0 and 1 pass.
std::shared_ptr<Sprite> TwoStateButton::Icon(int id) const {
    if (id >= 0 && id < static_cast<int>(icons.size())) return icons[id];
    Log::Warning(fmt::format("{}: no icon for state {} ({} icons)", name(), id, icons.size()), this);
    return nullptr;
}

void TwoStateButton::ChangeTo(int id) {
    // The state is recorded even when no image or icon is found, so stateId tells what was asked
    // for, not what is drawn.
    stateId = id;
    if (Image* target = image ? image.get() : GetComponent<Image>()) {
        // A missing icon leaves the picture as it was rather than blanking the button.
        if (auto sprite = Icon(id)) target->set_sprite(sprite);
        if (isSetNative && image) image->SetNativeSize();
    }
    if (!isHide) gameObject()->SetActive(id != 0);
}

void TwoStateButton::ChangeToSelect() {
    // Visibility is set up front because the path without `image` never reaches ChangeTo.
    if (!isHide) gameObject()->SetActive(true);
    if (image) {
        ChangeTo(1);
        return;
    }
    if (Image* own = GetComponent<Image>())
        if (auto sprite = Icon(1)) own->set_sprite(sprite);
}

// Mirror of ChangeToSelect, with the object hidden instead of shown.
void TwoStateButton::ChangeToNormal() {
    if (!isHide) gameObject()->SetActive(false);
    if (image) {
        ChangeTo(0);
        return;
    }
    if (Image* own = GetComponent<Image>())
        if (auto sprite = Icon(0)) own->set_sprite(sprite);
}
