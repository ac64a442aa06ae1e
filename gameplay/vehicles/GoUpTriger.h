#pragma once
// The prototype vehicle's second ride trigger (at its door); it behaves as RideTriger does.
#include "gameplay/vehicles/RideTriger.h"

class GoUpTriger : public RideTriger {
    PR_TYPE(GoUpTriger, RideTriger)
};
