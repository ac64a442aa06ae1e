/*
 * Puts one-time loading in front of the record store, so that callers need no set-up call of their
 * own. The key lists and lookups here run InitGDEDataManager first, which does its work once and
 * then returns at once. The header's templates build typed records on FindRecord, which adds a
 * schema check to the plain key lookup.
 */
#include "framework/data/GDEDataExtensions.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace {

bool needsInit = true;

}  // namespace

void GDEDataExtensions::InitGDEDataManager() {
    if (!needsInit) return;
    // Cleared first: a failed load is not retried in this run.
    needsInit = false;
    if (GDEDataManager::IsLoaded()) return;  // already filled through the store itself
    if (!GDEDataManager::Init("gde_data")) engine::Log::Error("Error initializing!");
}

const GDEDataTable& GDEDataExtensions::GetDataDictionary() {
    InitGDEDataManager();
    return GDEDataManager::DataDictionary();
}

std::vector<std::string> GDEDataExtensions::GetKeysList(const std::string& schema) {
    InitGDEDataManager();
    const std::vector<std::string>* keys = GDEDataManager::KeysOfSchema(schema);
    // Returns a copy, so the caller's list stays valid when the store is cleared.
    return keys ? *keys : std::vector<std::string>{};
}

bool GDEDataExtensions::ExistKey(const std::string& key) {
    InitGDEDataManager();
    if (GDEDataManager::Find(key)) return true;
    engine::Log::Error("Null Item Of Target Key:" + key);
    return false;
}

void GDEDataExtensions::ResetForTests() {
    // Both steps belong together: if the flag stayed false, the emptied store would not be filled
    // by the next lookup.
    GDEDataManager::Clear();
    needsInit = true;
}

const GDEFieldTable* GDEDataExtensions::FindRecord(const std::string& key, std::string_view className) {
    InitGDEDataManager();
    const GDEFieldTable* table = GDEDataManager::Find(key);
    // Not logged here, because TryGetCustom logs the miss once it gets nullptr.
    if (!table) return nullptr;
    // A key of another schema would fill the wrong kind of record with unrelated values.
    const std::string schema = IGDEData::SchemaNameFromClassName(className);
    if (table->schema != schema) {
        engine::Log::Error(fmt::format("Record \"{0}\" is of schema {1}, not {2}", key, table->schema, schema));
        return nullptr;
    }
    return table;
}

void GDEDataExtensions::LogMissingRecord(std::string_view className, const std::string& key) {
    engine::Log::Error(fmt::format("Null Item Of Target Key: ({0}).({1})", className, key));
}

void GDEDataExtensions::LogEmptySearchKey() { engine::Log::Error("Data Key is null"); }

void GDEDataExtensions::LogNullElement(int index) {
    engine::Log::Error(fmt::format("Error : list[{0}] is null!", index));
}
