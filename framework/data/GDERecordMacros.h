#pragma once
// Declares a record class's fields from one list. A record header writes
//   #define GDE_CAR_DATA_FIELDS(X) X(bool, isunlcok) X(int, money) ...
//   class GDECarData : public IGDEData { GDE_RECORD_BODY(GDECarData, GDE_CAR_DATA_FIELDS) };
// and its source file `GDE_RECORD_FIELDS(GDECarData, GDE_CAR_DATA_FIELDS)` (GDEFieldBinding.h).
// Each field `name` gets a getter `name()`, a setter `set_name(v)` and a member `name_`.
#include <string_view>

#include "framework/data/IGDEData.h"

#define GDE_FIELD_ACCESSORS(Type, Name)                                 \
    GDEGetterType<Type> Name() const { return Name##_; }               \
    void set_##Name(const Type& value) { SetField(Name##_, value, #Name); }

#define GDE_FIELD_MEMBER(Type, Name) Type Name##_{};

#define GDE_RECORD_BODY(Class, FIELDS)                                   \
public:                                                                  \
    static constexpr std::string_view kClassName = #Class;               \
    std::string_view ClassName() const override { return kClassName; }   \
    const GDEFieldList& Fields() const override;                         \
    FIELDS(GDE_FIELD_ACCESSORS)                                          \
                                                                         \
private:                                                                 \
    FIELDS(GDE_FIELD_MEMBER)                                             \
                                                                         \
public:
