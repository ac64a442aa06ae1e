/*
 * Fills a record in two layers: defaults from the record table first, then values saved in the
 * preference store, so a saved value wins. Loading and saving both build their preference names in
 * PreferenceKey, which is why the key is set before any field is read.
 */
#include "framework/data/IGDEData.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "framework/data/GDEDataManager.h"

void IGDEData::LoadFromDict(const std::string& key, const GDEFieldTable& table) {
    key_ = key;
    for (const auto& field : Fields()) {
        auto it = table.fields.find(field->Name());
        if (it == table.fields.end()) continue;
        // A default of the wrong type is reported and the loop goes on, so one bad field does not
        // stop the rest.
        if (!field->LoadDefault(*this, *it))
            GDEDataManager::ReportFieldTypeError(key, field->Name(), field->TypeDescription());
    }
    LoadFromSavedData(key);
}

void IGDEData::LoadFromSavedData(const std::string& key) {
    key_ = key;
    for (const auto& field : Fields()) field->LoadSaved(*this, PreferenceKey(field->Name()));
}

std::string IGDEData::SchemaNameFromClassName(std::string_view className) {
    const size_t dot = className.rfind('.');
    if (dot != std::string_view::npos) className.remove_prefix(dot + 1);
    // With 7 characters or fewer nothing is left between prefix and suffix; "GDECarData" has 10
    // and gives 3, "Car".
    if (className.size() <= 7) return {};
    return std::string(className.substr(3, className.size() - 7));
}

std::string IGDEData::PreferenceKey(std::string_view fieldName) const {
    std::string k;
    k.reserve(key_.size() + 1 + fieldName.size());
    k += key_;
    k += '_';
    k += fieldName;
    return k;
}

void IGDEData::ReportWriteFailure(const std::string& preferenceKey) {
    engine::Log::Exception(fmt::format("Could not save \"{0}\": the preference store refused the write", preferenceKey));
}
