/*
 * Plays a reward pop as a chain of tweens on a copy of the source text. PlayAnim makes the copy
 * and starts the rise, whose completion calls Anim2 for the flight, whose completion calls Anim3
 * for the fade that ends by destroying the copy. The copy is handed from phase to phase and not
 * stored in the component, which is what lets pops overlap.
 */
#include "framework/ports/GetRewardAnim.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/tween/TransformShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweenShortcuts.h"

using namespace engine;

PR_REGISTER(GetRewardAnim) {
    type.Field("positionType", &GetRewardAnim::positionType);
    type.Field("targetText", &GetRewardAnim::targetText);
    type.Field("animTime", &GetRewardAnim::animTime);
    type.Field("moveUpDistance", &GetRewardAnim::moveUpDistance);
    type.Field("moveUpTimePecent", &GetRewardAnim::moveUpTimePecent);
    type.Field("disappearTimepesent", &GetRewardAnim::disappearTimepesent);
    type.Field("loopType", &GetRewardAnim::loopType);
    type.Field("isMoneyReward", &GetRewardAnim::isMoneyReward);
    type.Method("PlayAnim", &GetRewardAnim::PlayAnim);
    type.Method("Anim2", &GetRewardAnim::Anim2);
    type.Method("Anim3", &GetRewardAnim::Anim3);
}

GameObject* GetRewardAnim::PlayAnim() {
    Transform* source = targetText.get();
    if (!source) return nullptr;
    GameObject* copy = Instantiate(source->gameObject(), source->position(), source->rotation());
    if (!copy) return nullptr;
    copy->transform()->SetParent(source->parent(), true);
    // Set after parenting, because SetParent may have changed the local scale.
    copy->transform()->set_localScale(Vector3(1, 1, 1));
    copy->SetActive(true);

    // The callbacks hold handles, since the component or the copy may be destroyed while the tween
    // runs.
    Handle<GetRewardAnim> self(this);
    Handle<GameObject> copyHandle(copy);
    Transform* t = copy->transform();
    DOMoveY(t, t->position().y + moveUpDistance, riseTime())
        ->SetUpdate(true)
        ->OnComplete([self, copyHandle] {
            GameObject* c = copyHandle.get();
            if (!c) return;
            // A pop whose owner went away still ends: it just disappears.
            if (GetRewardAnim* owner = self.get()) owner->Anim2(c);
            else Destroy(c);
        });
    return copy;
}

void GetRewardAnim::Anim2(GameObject* copy) {
    if (!copy) return;
    // The target is looked up only now, so one enabled during the rise still counts. With none,
    // the copy fades where it stands and the pop lasts about 1.2 s instead of 2 s by default.
    FinalPosition* target = isMoneyReward ? FinalPosition::GetFinalPosition(positionType) : nullptr;
    if (!target) {
        Anim3(copy);
        return;
    }
    Transform* t = copy->transform();
    t->SetParent(target->transform(), true);
    Handle<GetRewardAnim> self(this);
    Handle<GameObject> copyHandle(copy);
    // The destination is read once, so the tween aims at where the target stood when the flight
    // began.
    DOMove(t, target->transform()->position(), flightTime())
        ->SetEase(loopType)
        ->SetUpdate(true)
        ->OnComplete([self, copyHandle] {
            GameObject* c = copyHandle.get();
            if (!c) return;
            if (GetRewardAnim* owner = self.get()) owner->Anim3(c);
            else Destroy(c);
        });
}

void GetRewardAnim::Anim3(GameObject* copy) {
    if (!copy) return;
    CanvasGroup* group = copy->GetComponent<CanvasGroup>();
    float duration = animTime * disappearTimepesent;
    if (!group) {
        group = copy->AddComponent<CanvasGroup>();
        // A group added here ignores disappearTimepesent: with animTime 2 and a share of 0.25, a
        // copy with its own group fades in 0.5 s, this one in 0.2 s.
        duration = animTime * 0.1f;
    }
    Handle<GameObject> copyHandle(copy);
    // The link ends the fade if the copy is destroyed early. The callback needs no owner, so the
    // component may go away meanwhile.
    DOFade(group, 0, duration)->SetUpdate(true)->SetLink(copy)->OnComplete([copyHandle] {
        if (GameObject* c = copyHandle.get()) Destroy(c);
    });
}
