#pragma once
// Base of every typed record. A record is a plain object: its defaults come from the record store,
// every change goes straight to the preference store under "<key>_<field>" and overlays the default
// from then on. A record whose key is empty stands for one that does not exist.
#include <string>
#include <string_view>

#include "framework/data/GDEFieldDescriptor.h"
#include "framework/data/GDEFieldTable.h"
#include "framework/data/GDEValueTraits.h"

class IGDEData {
public:
    IGDEData() = default;
    virtual ~IGDEData() = default;

    const std::string& Key() const { return key_; }
    void set_Key(const std::string& key) { key_ = key; }

    // Sets the key, every field the table holds (the others keep their value), then the saved data.
    virtual void LoadFromDict(const std::string& key, const GDEFieldTable& table);
    // Sets the key and overlays every field with its saved value, if any.
    virtual void LoadFromSavedData(const std::string& key);
    void SetNullDataState() { key_.clear(); }

    // The class's own name ("GDECarData") and its schema ("Car").
    virtual std::string_view ClassName() const = 0;
    std::string SchemaName() const { return SchemaNameFromClassName(ClassName()); }
    // The part after the last "." without its first 3 and last 4 characters:
    // "GDEUserDataData" -> "UserData". Empty when the name is too short.
    static std::string SchemaNameFromClassName(std::string_view className);

    virtual const GDEFieldList& Fields() const = 0;

protected:
    // Every field setter: an unchanged value writes nothing; a new one is kept and written through.
    template <class V>
    void SetField(V& stored, const V& value, std::string_view fieldName) {
        if (GDEValueTraits<V>::Equal(stored, value)) return;
        stored = value;
        const std::string preferenceKey = PreferenceKey(fieldName);
        if (!GDEValueTraits<V>::Write(preferenceKey, stored)) ReportWriteFailure(preferenceKey);
    }

    std::string PreferenceKey(std::string_view fieldName) const;

private:
    static void ReportWriteFailure(const std::string& preferenceKey);

    std::string key_;
};
