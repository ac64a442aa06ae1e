/*
 * Turns the header's field list into this record's field definitions.
 */
#include "framework/data/GDEStuntDataData.h"

#include "framework/data/GDEFieldBinding.h"

GDE_RECORD_FIELDS(GDEStuntDataData, GDE_STUNT_DATA_DATA_FIELDS)
