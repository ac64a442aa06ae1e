#include "gameplay/world/FirePointInfo.h"

PR_REGISTER(FirePointInfo) {
    type.Field("firePointTransform", &FirePointInfo::firePointTransform);
}
