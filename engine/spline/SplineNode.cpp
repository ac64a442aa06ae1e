/*
 * Registers three of the fields that Spline::Refresh fills in; the handle to the spline is not
 * among them.
 */
#include "engine/spline/SplineNode.h"

#include "engine/core/FieldCodec.h"
#include "engine/spline/Spline.h"

namespace engine {

PR_REGISTER(SplineNode) {
    type.Field("relativePosition", &SplineNode::relativePosition);
    type.Field("nextNode", &SplineNode::nextNode);
    type.Field("isLastPoint", &SplineNode::isLastPoint);
}

}  // namespace engine
