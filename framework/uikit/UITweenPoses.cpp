/*
 * Runs the five shared kinds of pose animation: it checks that a kind has its element, tweens the
 * element to a pose, writes a pose at once, or kills what is running. The four pose methods pick
 * the element by kind and by the same two flags, so the kill step looks for tweens on the element
 * the tween step used. Callers check for the element first, because writing a pose dereferences it
 * directly. Delayed messages to the owner's object are handled separately at the end.
 */
#include "framework/uikit/UITweenPoses.h"

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/DOVirtual.h"
#include "engine/tween/TransformShortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweenShortcuts.h"
#include "framework/uikit/SpriteRendererColor.h"

using engine::Color;
using engine::Handle;
using engine::Vector3;

bool UITweenPoses::HasBasicPoseElement(int kind) {
    switch (kind) {
        // The flag is tested first, so a tween that moves the local position never looks up a
        // rectangle and works on an object without one.
        case kPosition: return isTransfromPosition || GetRectTrandform();
        case kScale:
        case kRotate: return true;
        case kRectSize: return GetRectTrandform() != nullptr;
        case kColor: return isSprite ? GetSpriteRender() != nullptr : GetImage() != nullptr;
    }
    return false;
}

// PoseOf turns p into a value: 0 gives the show start and 1 the shown pose, while any other number
// gives the hidden one. With kScale and p = 1 the scale therefore runs to showTargetScale over
// `duration` seconds.
engine::Tween* UITweenPoses::MakeBasicPoseTween(int kind, int p, float duration) {
    switch (kind) {
        case kPosition: {
            const Vector3& v = PoseOf(p, showStartPosition, showTargetPosition, hidePosition);
            if (isTransfromPosition) return engine::DOLocalMove(PoseTransform(), v, duration);
            Handle<engine::RectTransform> rt(GetRectTrandform());
            // The lambdas hold a handle because the tween can outlive the rectangle: once it is
            // gone, the getter returns a zero vector and the setter does nothing. A tween built
            // from a getter and setter has no target of its own, so without SetTarget a kill by
            // rectangle would miss it.
            return engine::DOTween::To([rt] { return rt ? rt->anchoredPosition3D() : Vector3(); },
                                       [rt](Vector3 x) {
                                           if (rt) rt->set_anchoredPosition3D(x);
                                       },
                                       v, duration)
                ->SetTarget(rt.get());
        }
        case kScale:
            return engine::DOScale(PoseTransform(), PoseOf(p, showStartScale, showTargetScale, hideScale), duration);
        case kRotate:
            return engine::DOLocalRotate(PoseTransform(), PoseOf(p, showStartAngle, showTargetAngle, hideAngle),
                                         duration);
        case kRectSize:
            return engine::DOSizeDelta(GetRectTrandform(), PoseOf(p, showStartSize, showTargetSize, hideSize),
                                       duration);
        case kColor: {
            const Color& c = PoseOf(p, showStartColor, showTargetColor, hideColor);
            if (!isSprite) return engine::DOColor(GetImage(), c, duration);
            Handle<engine::Component> sr(GetSpriteRender());
            return engine::DOTween::To(
                       [sr] {
                           // Starting from transparent black gives the getter a defined colour to
                           // return even if Get leaves `now` untouched.
                           Color now(0, 0, 0, 0);
                           SpriteRendererColor::Get(sr.get(), now);
                           return now;
                       },
                       [sr](Color x) { SpriteRendererColor::Set(sr.get(), x); }, c, duration)
                ->SetTarget(sr.get());
        }
    }
    return nullptr;
}

void UITweenPoses::WriteBasicPose(int kind, int p) {
    switch (kind) {
        case kPosition: {
            const Vector3& v = PoseOf(p, showStartPosition, showTargetPosition, hidePosition);
            if (isTransfromPosition) PoseTransform()->set_localPosition(v);
            else GetRectTrandform()->set_anchoredPosition3D(v);
            break;
        }
        case kScale: PoseTransform()->set_localScale(PoseOf(p, showStartScale, showTargetScale, hideScale)); break;
        case kRotate:
            PoseTransform()->set_localEulerAngles(PoseOf(p, showStartAngle, showTargetAngle, hideAngle));
            break;
        case kRectSize: GetRectTrandform()->set_sizeDelta(PoseOf(p, showStartSize, showTargetSize, hideSize)); break;
        case kColor: {
            const Color& c = PoseOf(p, showStartColor, showTargetColor, hideColor);
            if (isSprite) SpriteRendererColor::Set(GetSpriteRender(), c);
            else GetImage()->set_color(c);
            break;
        }
    }
}

// Kills by target, not by property. Scale and rotation both run on the transform, so killing one
// also stops the other, as well as a local position tween. Anchored position and rectangle size
// share the rectangle in the same way.
void UITweenPoses::KillBasicPoseTweens(int kind) {
    switch (kind) {
        case kPosition:
            if (isTransfromPosition) engine::DOTween::Kill(PoseTransform());
            else engine::DOTween::Kill(GetRectTrandform());
            break;
        case kScale:
        case kRotate: engine::DOTween::Kill(PoseTransform()); break;
        case kRectSize: engine::DOTween::Kill(GetRectTrandform()); break;
        case kColor:
            if (isSprite) engine::DOTween::Kill(GetSpriteRender());
            else engine::DOTween::Kill(GetImage());
            break;
    }
}

void UITweenPoses::ScheduleMessage(engine::MonoBehaviour* owner, const char* message, float delay) {
    engine::Handle<engine::MonoBehaviour> self(owner);
    // The text is copied because the caller's character pointer need not stay valid until the
    // delay has passed.
    std::string text = message;
    engine::DOVirtual::DelayedCall(
        delay,
        [self, text] {
            if (engine::MonoBehaviour* t = self.get())
                t->gameObject()->SendMessage(text, {}, engine::SendMessageOptions::DontRequireReceiver);
        },
        ignoreTimeScale)
        ->SetLink(owner);
}

