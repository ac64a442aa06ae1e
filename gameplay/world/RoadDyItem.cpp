/*
 * Lets a roadside object rest until another body knocks it, then plays a sound, reports the hit
 * and may remove the object. The sound and the report have separate latches, soundPlayed_ and
 * hasHit, so a sound can repeat on later hits while the report goes out once.
 */
#include "gameplay/world/RoadDyItem.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "framework/shell/SoundSetting.h"
#include "gameplay/world/StuntDetector.h"

using namespace engine;

PR_REGISTER(RoadDyItem) {
    type.Field("itemName", &RoadDyItem::itemName);
    type.Field("hasHit", &RoadDyItem::hasHit);
    type.Field("destoryTime", &RoadDyItem::destoryTime);
    type.Field("hitSound", &RoadDyItem::hitSound);
    type.Field("playSoundOnlyOneTime", &RoadDyItem::playSoundOnlyOneTime);
    type.Field("onlyWithPlayer", &RoadDyItem::onlyWithPlayer);
}

void RoadDyItem::Awake() {
    if (auto* body = GetComponent<Rigidbody>()) body->set_isKinematic(true);
}

void RoadDyItem::Start() {
    if (auto* body = GetComponent<Rigidbody>()) {
        // Made dynamic again but put to sleep, so it holds its placed pose until something touches
        // it.
        body->set_isKinematic(false);
        body->Sleep();
    }
}

void RoadDyItem::OnCollisionEnter(const Collision& collision) {
    // Only another body knocks it: the ground it rests on and the walls are no bodies (a settling
    // contact with the ground at start must not count as its hit).
    if (!collision.rigidbody) return;
    const bool byPlayer = collision.gameObject && collision.gameObject->transform()->root()->gameObject()->CompareTag("Player");
    // onlyWithPlayer limits just the sound; a hit by any other body is still reported below.
    if ((!onlyWithPlayer || byPlayer) && (!playSoundOnlyOneTime || !soundPlayed_)) {
        soundPlayed_ = true;
        SoundSetting::PlaySound(hitSound, transform());
    }
    if (hasHit) return;
    hasHit = true;
    StuntDetector::Report(itemName, gameObject(), 1);
    // With a destoryTime of zero or less the object stays in the world.
    if (destoryTime > 0) Destroy(gameObject(), destoryTime);
}
