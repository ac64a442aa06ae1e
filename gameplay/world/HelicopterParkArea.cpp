/*
 * Tracks which vehicle is on the pad and decides when its landing is complete. The trigger
 * callbacks set or clear target and swap the marker with the display; Update then reads the
 * helicopter's state each frame, refreshes the display and, on completion, asks the level rule for
 * the win.
 */
#include "gameplay/world/HelicopterParkArea.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "framework/ports/LevelRulePort.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/world/ParkInfo.h"
#include "gameplay/world/ParkTriger.h"

using namespace engine;

PR_REGISTER(HelicopterParkArea) {
    type.Field("target", &HelicopterParkArea::target);
    type.Field("parkOver", &HelicopterParkArea::parkOver);
    type.Field("parview", &HelicopterParkArea::parview);
}

void HelicopterParkArea::OnTriggerEnter(Collider* other) {
    if (other) OnEntered(other->gameObject());
}

void HelicopterParkArea::OnTriggerExit(Collider* other) {
    if (other) OnExited(other->gameObject());
}

void HelicopterParkArea::RemoveDisplay() {
    if (GameObject* shown = parkare.get()) Destroy(shown);
    // Cleared along with the destroy request, so display() reports none from here on.
    parkare = nullptr;
}

void HelicopterParkArea::OnEntered(GameObject* other) {
    if (!other || other->name() != ParkTriger::kProbeName) return;
    // The probe is part of a larger vehicle; Update looks for the Helicopter component on the root
    // object.
    target = other->transform()->root()->gameObject();
    // One display per pad, however many probes arrive.
    RemoveDisplay();
    if (auto t = Resources::Load<Template>(kDisplayTemplate)) parkare = Instantiate(t);
    if (GameObject* marker = parview.get()) marker->SetActive(false);
}

void HelicopterParkArea::OnExited(GameObject* other) {
    if (!other || other->name() != ParkTriger::kProbeName) return;
    target = nullptr;
    RemoveDisplay();
    if (GameObject* marker = parview.get()) marker->SetActive(true);
}

void HelicopterParkArea::Update() {
    if (parkOver) return;
    GameObject* vehicle = target.get();
    if (!vehicle) return;
    Helicopter* heli = vehicle->GetComponent<Helicopter>();
    if (!heli) return;  // only a helicopter lands here
    const bool landed = heli->state == HelicoperState::Land;
    if (GameObject* shown = parkare.get()) {
        // Power 1 gives an empty bar, 0.25 gives 0.75 and 0 fills it.
        if (auto* info = shown->GetComponent<ParkInfo>()) info->SetBar(1 - heli->powerValue);
        shown->SetActive(landed);
    }
    if (landed && heli->powerValue == 0) {
        RemoveDisplay();
        // Latched before the win is requested, so later updates return at the top and do not
        // request it again.
        parkOver = true;
        if (LevelRulePort* rule = LevelRulePort::Current()) rule->ShowWin();
        Log::Info("ParkOk", gameObject());
    }
}
