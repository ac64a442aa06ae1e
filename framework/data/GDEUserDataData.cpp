/*
 * Generates the player record's field definitions from the header's list.
 */
#include "framework/data/GDEUserDataData.h"

#include "framework/data/GDEFieldBinding.h"

GDE_RECORD_FIELDS(GDEUserDataData, GDE_USER_DATA_DATA_FIELDS)
