/*
 * Defines GDEItemData::Fields(), the shared descriptor list with a colour field.
 */
#include "framework/data/GDEItemData.h"

#include "framework/data/GDEFieldBinding.h"

GDE_RECORD_FIELDS(GDEItemData, GDE_ITEM_DATA_FIELDS)
