#pragma once
// The body both interface tweens (UITween and Orvix::Widget::UITween) share: the name, the show
// and hide settings (times, delays, eases, curves, loops), the state flags, the chain requests,
// and the poses of the five kinds they both animate (position, scale, rotation, rectangle size,
// colour), each pose set holding a show start, a shown and a hidden value. Both register these
// fields through RegisterPoseFields under the same names. The owner supplies its elements
// through the lookups below and handles its own extra kinds itself.
#include <cstdint>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {
class Component;
class MonoBehaviour;
class Graphic;
class RectTransform;
class Transform;
class Tween;
}  // namespace engine

class UITweenPoses {
public:
    // The shared kinds, numbered as in both tweens' UITweenType.
    enum BasicKind : int32_t {
        kPosition = 0,
        kScale = 1,
        kRotate = 2,
        kRectSize = 3,
        kColor = 4,
    };
    // Pose numbers: 0 show start, 1 shown, 2 hidden.
    template <class V>
    static const V& PoseOf(int pose, const V& showStart, const V& showTarget, const V& hidden) {
        return pose == 0 ? showStart : (pose == 1 ? showTarget : hidden);
    }
    template <class V>
    static V& PoseSlot(int pose, V& showStart, V& showTarget, V& hidden) {
        return pose == 0 ? showStart : (pose == 1 ? showTarget : hidden);
    }

    std::string tweenName;
    float showTime = 0.5f;
    float hideTime = 0.5f;
    float showDelayTime = 0;
    float hideDelayTime = 0;
    engine::Ease showEase = engine::Ease::Linear;
    engine::Ease hideEase = engine::Ease::Linear;
    bool useShowAnmation = false;  // the curves replace the eases
    bool useHideAnmation = false;
    engine::AnimationCurve showAnimationCurve;
    engine::AnimationCurve hideAnimationgCurve;
    bool ignoreTimeScale = true;
    int showLoopTime = 1;
    int hideLoopTime = 1;
    engine::LoopType showLoopType = engine::LoopType::Restart;
    engine::LoopType hideLoopType = engine::LoopType::Restart;
    bool autoPlay = false;
    bool autoPlayThisID = false;
    bool isTweening = false;
    bool isRelated = false;
    bool isShow = false;
    bool isHide = false;
    // At a completion, request the tweens of the chained name (shown or hidden) after the delay.
    bool useTweenOverCall = false;
    std::string ShowOverNextIDToPlayer;
    std::string HideOverNextIDToPlayer;
    float ShowOverNextIDToPlayerDelay = 0;
    float HideOverNextIDToPlayerDelay = 0;
    bool showOverIsUseShow = true;
    bool HideOverIsUseShow = true;

    bool isTransfromPosition = false;  // position kind moves the local position, not the anchor
    bool isSprite = false;             // colour kind paints the sprite renderer, not the graphic
    engine::Vector3 showStartPosition, showTargetPosition, hidePosition;
    engine::Vector3 showStartAngle, showTargetAngle, hideAngle;
    engine::Vector3 showStartScale, showTargetScale, hideScale;
    engine::Vector2 showStartSize, showTargetSize, hideSize;
    engine::Color showStartColor{0, 0, 0, 0}, showTargetColor{0, 0, 0, 0}, hideColor{0, 0, 0, 0};

    // Registers the fields above under their own names on the owning tween's type.
    template <class T>
    static void RegisterPoseFields(engine::TypeBuilder<T>& type) {
        type.Field("tweenName", &T::tweenName);
        type.Field("showTime", &T::showTime);
        type.Field("hideTime", &T::hideTime);
        type.Field("showDelayTime", &T::showDelayTime);
        type.Field("hideDelayTime", &T::hideDelayTime);
        type.Field("showEase", &T::showEase);
        type.Field("hideEase", &T::hideEase);
        type.Field("useShowAnmation", &T::useShowAnmation);
        type.Field("useHideAnmation", &T::useHideAnmation);
        type.Field("showAnimationCurve", &T::showAnimationCurve);
        type.Field("hideAnimationgCurve", &T::hideAnimationgCurve);
        type.Field("ignoreTimeScale", &T::ignoreTimeScale);
        type.Field("showLoopTime", &T::showLoopTime);
        type.Field("hideLoopTime", &T::hideLoopTime);
        type.Field("showLoopType", &T::showLoopType);
        type.Field("hideLoopType", &T::hideLoopType);
        type.Field("autoPlay", &T::autoPlay);
        type.Field("autoPlayThisID", &T::autoPlayThisID);
        type.Field("isTweening", &T::isTweening);
        type.Field("isRelated", &T::isRelated);
        type.Field("isShow", &T::isShow);
        type.Field("isHide", &T::isHide);
        type.Field("useTweenOverCall", &T::useTweenOverCall);
        type.Field("ShowOverNextIDToPlayer", &T::ShowOverNextIDToPlayer);
        type.Field("HideOverNextIDToPlayer", &T::HideOverNextIDToPlayer);
        type.Field("ShowOverNextIDToPlayerDelay", &T::ShowOverNextIDToPlayerDelay);
        type.Field("HideOverNextIDToPlayerDelay", &T::HideOverNextIDToPlayerDelay);
        type.Field("showOverIsUseShow", &T::showOverIsUseShow);
        type.Field("HideOverIsUseShow", &T::HideOverIsUseShow);
        type.Field("isTransfromPosition", &T::isTransfromPosition);
        type.Field("isSprite", &T::isSprite);
        type.Field("showStartPosition", &T::showStartPosition);
        type.Field("showTargetPosition", &T::showTargetPosition);
        type.Field("hidePosition", &T::hidePosition);
        type.Field("showStartAngle", &T::showStartAngle);
        type.Field("showTargetAngle", &T::showTargetAngle);
        type.Field("hideAngle", &T::hideAngle);
        type.Field("showStartScale", &T::showStartScale);
        type.Field("showTargetScale", &T::showTargetScale);
        type.Field("hideScale", &T::hideScale);
        type.Field("showStartSize", &T::showStartSize);
        type.Field("showTargetSize", &T::showTargetSize);
        type.Field("hideSize", &T::hideSize);
        type.Field("showStartColor", &T::showStartColor);
        type.Field("showTargetColor", &T::showTargetColor);
        type.Field("hideColor", &T::hideColor);
    }

    // The owner's elements. The rectangle, graphic and sprite lookups are the owner's own
    // (each caches as it sees fit); they are only called for the kind that needs them.
    virtual engine::RectTransform* GetRectTrandform() = 0;
    virtual engine::Graphic* GetImage() = 0;
    virtual engine::Component* GetSpriteRender() = 0;

protected:
    UITweenPoses() = default;
    UITweenPoses(const UITweenPoses&) = default;
    UITweenPoses& operator=(const UITweenPoses&) = default;
    ~UITweenPoses() = default;

    virtual engine::Transform* PoseTransform() = 0;

    // Copies every field of the body (a tween configured from a template tween).
    void CopyBodyFrom(const UITweenPoses& other) { *this = other; }

    // Whether a shared kind finds its element; false for any other kind.
    bool HasBasicPoseElement(int kind);
    // The tween of a shared kind's property to a pose; nullptr for any other kind. The element
    // must be there (HasBasicPoseElement).
    engine::Tween* MakeBasicPoseTween(int kind, int pose, float duration);
    // Writes a pose of a shared kind at once; the element must be there.
    void WriteBasicPose(int kind, int pose);
    // Kills the running animations of a shared kind's element; the element must be there.
    void KillBasicPoseTweens(int kind);
    // Sends `message` to the owner's object after `delay` seconds (real time when
    // ignoreTimeScale); nothing once the owner is gone.
    void ScheduleMessage(engine::MonoBehaviour* owner, const char* message, float delay);
};
