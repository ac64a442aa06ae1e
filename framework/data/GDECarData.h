/*
 * Declares the vehicle record from a single X-macro list. GDE_RECORD_BODY expands the list twice,
 * for accessors and for members, and the source file expands it again for the load descriptors.
 * Numbers, flags and texts are held in the record itself, while the unlock type, paints and wheels
 * point to other records.
 */
#pragma once
// A vehicle record: road vehicles "car1".."car8" and helicopters "plane1".."plane8".
#include "framework/data/GDEItemData.h"
#include "framework/data/GDERecordMacros.h"
#include "framework/data/GDEUnlockTypeData.h"

// Each name becomes the accessor, the member and the field name text given to SetField and the
// descriptor, so respelling an entry changes all of them.
#define GDE_CAR_DATA_FIELDS(X)                   \
    X(bool, isunlcok)                            \
    X(int, Index)                                \
    X(int, money)                                \
    X(int, nowLevel)                             \
    X(int, upDateMoney)                          \
    X(float, speed)                              \
    X(float, handl)                              \
    X(float, speedAdd)                           \
    X(float, handlAdd)                           \
    X(float, oil)                                \
    X(float, scoreAd)                            \
    X(std::string, toshow)                       \
    X(std::string, fullUpdatekey)                \
    X(std::string, playerName)                   \
    X(std::string, comefrom)                     \
    X(int, age)                                  \
    X(std::string, headimage)                    \
    X(GDERef<GDEUnlockTypeData>, unlockType)     \
    X(GDERef<GDEItemData>, nowpaint)             \
    X(GDERef<GDEItemData>, nowwheel)             \
    X(GDERef<GDEItemData>, temppaint)            \
    X(GDERef<GDEItemData>, tempwheel)            \
    X(GDERefList<GDEItemData>, paint_list)       \
    X(GDERefList<GDEItemData>, wheel_list)

class GDECarData : public IGDEData {
    GDE_RECORD_BODY(GDECarData, GDE_CAR_DATA_FIELDS)
};
