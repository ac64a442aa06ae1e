#pragma once
// A member of a named image group of which one member is active at a time. Members join their
// group when created and leave it when destroyed; the groups outlive scenes. Activating swaps
// the member's sprite (when isImageChange) and shows or hides its show/hide tween.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEvent.h"

class ChangeImage : public engine::MonoBehaviour {
    PR_TYPE(ChangeImage, engine::MonoBehaviour)
public:
    // Group name -> members, for every scene.
    static std::map<std::string, std::vector<engine::Handle<ChangeImage>>> allChangeImage;

    std::string TypeName;
    std::string ImageName;
    std::shared_ptr<engine::Sprite> ActivateImage;
    std::shared_ptr<engine::Sprite> NoActivateImage;
    bool isImageChange = false;
    bool isActivate = false;
    // The object's show/hide tween (a UITween); reached through its "Show" and "Hide" methods.
    engine::Handle<engine::Component> UiAnimation;
    engine::Handle<engine::Image> _image;
    engine::Handle<engine::Button> button;
    engine::UIEvent<> ClickEvent;

    static void AddChangeImage(const std::string& typeName, ChangeImage* member);
    // Activates the members of the group named showName and deactivates the others.
    static void ChangeImageState(const std::string& typeName, const std::string& showName);

    void SetImage(bool state);
    void AddToGroupChangeImage() { AddChangeImage(TypeName, this); }

    void Awake() override;
    void OnDestroy() override;
};
