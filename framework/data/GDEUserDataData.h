/*
 * Keeps the player record's fields in one X-macro list, which both the class body here and the
 * definitions in the source file expand, so the two cannot drift apart.
 */
#pragma once
// The player record "UserData": coins, progress and the chosen vehicles.
#include "framework/data/GDERecordMacros.h"

#define GDE_USER_DATA_DATA_FIELDS(X) \
    X(int, money)                    \
    X(int, nowlevel)                 \
    X(int, unlockStarsNumber)        \
    X(int, FreeMode1)                \
    X(int, FreeMode2)                \
    X(int, ModeUnlock)               \
    X(int, totalStars)               \
    X(std::string, nowCar)           \
    X(std::string, nowPlane)

class GDEUserDataData : public IGDEData {
    GDE_RECORD_BODY(GDEUserDataData, GDE_USER_DATA_DATA_FIELDS)
};
