/*
 * Ties the marker's visibility to the step's life by wrapping the base class's init, start and
 * completion. A missing marker is reported at init, and the step then runs without one.
 */
#include "gameplay/level/GuidePointNode.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

using namespace engine;

PR_REGISTER(GuidePointNode) {
    type.Field("view", &GuidePointNode::view);
}

void GuidePointNode::MissionInit() {
    MissionNode::MissionInit();
    if (view) view->SetActive(false);
    else Log::Error(nodeName + ": GuidePointNode has no view", gameObject());
}

void GuidePointNode::MissionStart() {
    MissionNode::MissionStart();
    if (view) view->SetActive(true);
}

void GuidePointNode::MissionComplete() {
    if (view) view->SetActive(false);
    MissionNode::MissionComplete();
}
