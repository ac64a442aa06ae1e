#pragma once
// The driver portrait of a vehicle record, shared by the driver cards: the sprite
// "Icon/" + headimage on `head`. Returns `head`, or null when there is no image to show it on.
#include "engine/ui/Image.h"
#include "framework/data/GDECarData.h"

engine::Image* ShowDriverPortrait(engine::Image* head, const GDECarData& record);
