/*
 * Defines GDECarData::Fields(), the shared descriptor list built from the header's field list.
 */
#include "framework/data/GDECarData.h"

#include "framework/data/GDEFieldBinding.h"

GDE_RECORD_FIELDS(GDECarData, GDE_CAR_DATA_FIELDS)
