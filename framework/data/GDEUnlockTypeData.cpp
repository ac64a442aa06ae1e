/*
 * Builds this record's field definitions from the header's one-entry list.
 */
#include "framework/data/GDEUnlockTypeData.h"

#include "framework/data/GDEFieldBinding.h"

GDE_RECORD_FIELDS(GDEUnlockTypeData, GDE_UNLOCK_TYPE_DATA_FIELDS)
