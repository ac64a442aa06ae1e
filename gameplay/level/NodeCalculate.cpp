/*
 * Keeps a done count and a total, and rebuilds the text through `Show` at the start and after each
 * change to either number.
 */
#include "gameplay/level/NodeCalculate.h"

#include "engine/core/FieldCodec.h"

using namespace engine;

PR_REGISTER(NodeCalculate) {
    type.Field("sum", &NodeCalculate::sum);
    type.Field("currnum", &NodeCalculate::currnum);
    type.Field("showtext", &NodeCalculate::showtext);
    type.Method("SumNode", &NodeCalculate::SumNode);
    type.Method("NodeChange", &NodeCalculate::NodeChange);
}

NodeCalculate* NodeCalculate::GetInstance() {
    // An unsuccessful lookup is not remembered; the next call searches again.
    if (!instance_) instance_ = FindObjectOfType<NodeCalculate>();
    return instance_.get();
}

void NodeCalculate::Start() { Show(); }

void NodeCalculate::SumNode() {
    ++sum;
    Show();
}

void NodeCalculate::NodeChange() {
    ++currnum;
    Show();
}

void NodeCalculate::OnDestroy() {
    // Only the kept instance clears the handle, so destroying another counter leaves it in place.
    if (instance_.get() == this) instance_ = nullptr;
}

void NodeCalculate::Show() {
    // With `currnum` 1 and `sum` 3 this is "1/3"; it is stored even when nothing can be drawn.
    shownText = std::to_string(currnum) + "/" + std::to_string(sum);
    if (writer_ && showtext) writer_(showtext.get(), shownText);
}
