/*
 * Puts the record's head image on the given image, skipping a null one.
 */
#include "meta/garage/DriverPortrait.h"

#include "meta/garage/Garage.h"

engine::Image* ShowDriverPortrait(engine::Image* head, const GDECarData& record) {
    if (head) head->set_sprite(Garage::LoadSprite("Icon/" + record.headimage()));
    return head;
}
