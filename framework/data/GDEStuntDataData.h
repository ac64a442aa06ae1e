#pragma once
// A stunt ("stunt1".."stunt12", "stunt14"): the event it counts, how many objects, its score.
#include "framework/data/GDERecordMacros.h"

#define GDE_STUNT_DATA_DATA_FIELDS(X) \
    X(std::string, itemName)          \
    X(std::string, stuntName)         \
    X(int, needTrigger)               \
    X(int, score)

class GDEStuntDataData : public IGDEData {
    GDE_RECORD_BODY(GDEStuntDataData, GDE_STUNT_DATA_DATA_FIELDS)
};
