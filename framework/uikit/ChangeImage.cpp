/*
 * Keeps a static registry of image groups and switches their members by name. Awake enters a
 * member under its TypeName, ChangeImageState walks the group and calls SetImage on each live
 * member, and OnDestroy takes the member out again.
 */
#include "framework/uikit/ChangeImage.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

PR_REGISTER(ChangeImage) {
    type.Field("TypeName", &ChangeImage::TypeName);
    type.Field("ImageName", &ChangeImage::ImageName);
    type.Field("ActivateImage", &ChangeImage::ActivateImage);
    type.Field("NoActivateImage", &ChangeImage::NoActivateImage);
    type.Field("isImageChange", &ChangeImage::isImageChange);
    type.Field("isActivate", &ChangeImage::isActivate);
    type.Field("UiAnimation", &ChangeImage::UiAnimation);
    type.Field("_image", &ChangeImage::_image);
    type.Field("button", &ChangeImage::button);
    type.Field("ClickEvent", &ChangeImage::ClickEvent);
    type.Method("SetImage", &ChangeImage::SetImage);
    type.Method("AddToGroupChangeImage", &ChangeImage::AddToGroupChangeImage);
}

std::map<std::string, std::vector<Handle<ChangeImage>>> ChangeImage::allChangeImage;

void ChangeImage::AddChangeImage(const std::string& typeName, ChangeImage* member) {
    // Creates the group on first use. Duplicates are not filtered, but a second SetImage with the
    // same state returns early.
    allChangeImage[typeName].push_back(member);
}

void ChangeImage::ChangeImageState(const std::string& typeName, const std::string& showName) {
    auto group = allChangeImage.find(typeName);
    if (group == allChangeImage.end()) {
        Log::Error("不存在该类型--->" + typeName);
        return;
    }
    // A copy: a member's tween may create or destroy members.
    const std::vector<Handle<ChangeImage>> members = group->second;
    for (const Handle<ChangeImage>& h : members)
        if (ChangeImage* member = h.get()) member->SetImage(member->ImageName == showName);
}

void ChangeImage::SetImage(bool state) {
    // An unchanged state touches neither sprite nor tween, so the initial isActivate has to match
    // what the object already shows.
    if (state == isActivate) return;
    isActivate = state;
    if (isImageChange)
        if (Image* image = _image.get()) image->set_sprite(state ? ActivateImage : NoActivateImage);
    if (Component* tween = UiAnimation.get())
        if (const MethodInfo* m = tween->GetType().FindMethod(state ? "Show" : "Hide")) m->invoke(tween, Variant());
}

void ChangeImage::Awake() {
    // A member without a TypeName joins no group and changes only through direct SetImage calls.
    if (!TypeName.empty()) AddToGroupChangeImage();
    _image = GetComponent<Image>();
    if (!_image) _image = gameObject()->AddComponent<Image>();
    button = GetComponent<Button>();
    if (!button) button = gameObject()->AddComponent<Button>();
    if (!UiAnimation) {
        // The root-namespace show/hide tween, by its exact name (the widget stack has its own).
        for (const auto& c : gameObject()->components())
            if (c->GetType().fullName() == "UITween") {
                UiAnimation = c.get();
                break;
            }
    }
}

void ChangeImage::OnDestroy() {
    // Sweeps every group, since TypeName may have changed after joining, and drops dead handles on
    // the way. Emptied groups keep their key, so switching them later logs no error.
    for (auto& [name, members] : allChangeImage)
        std::erase_if(members, [this](const Handle<ChangeImage>& h) { return !h || h.get() == this; });
}
