/*
 * Defines GDELevelDataData::Fields(), a shared descriptor list without references to other
 * records.
 */
#include "framework/data/GDELevelDataData.h"

#include "framework/data/GDEFieldBinding.h"

GDE_RECORD_FIELDS(GDELevelDataData, GDE_LEVEL_DATA_DATA_FIELDS)
