#pragma once
// The game's entry to the record store: initialisation, key lists and typed lookups. Every lookup
// builds a fresh record (defaults overlaid with the saved values); two lookups of one key give
// two independent objects.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/GDEDataManager.h"
#include "framework/data/IGDEData.h"

class GDEDataExtensions {
public:
    // Loads the defaults from the text resource "gde_data", once per process, whether or not
    // that works; a failure is logged as "Error initializing!" and leaves the store empty.
    static void InitGDEDataManager();

    static const GDEDataTable& GetDataDictionary();
    // Keys of a schema in defaults order; empty for a schema the defaults lack.
    static std::vector<std::string> GetKeysList(const std::string& schema);
    // Logs "Null Item Of Target Key:<key>" when the store lacks the key.
    static bool ExistKey(const std::string& key);

    template <class T>
    static std::string SchemaName() {
        return IGDEData::SchemaNameFromClassName(T::kClassName);
    }

    template <class T>
    static std::vector<std::string> GetKeysList() {
        return GetKeysList(SchemaName<T>());
    }

    // The records' keys in list order (empty text for a missing entry).
    template <class T>
    static std::vector<std::string> GetKeysList(const std::vector<std::shared_ptr<T>>& list) {
        std::vector<std::string> keys;
        keys.reserve(list.size());
        for (const auto& record : list) keys.push_back(record ? record->Key() : std::string());
        return keys;
    }

    template <class T>
    static std::vector<std::shared_ptr<T>> GetDataList() {
        return GetDataList<T>(GetKeysList(SchemaName<T>()));
    }

    template <class T>
    static std::vector<std::shared_ptr<T>> GetDataList(const std::string& schema) {
        return GetDataList<T>(GetKeysList(schema));
    }

    // One fresh record per key, in key order; keys whose lookup fails are left out.
    template <class T>
    static std::vector<std::shared_ptr<T>> GetDataList(const std::vector<std::string>& keys) {
        std::vector<std::shared_ptr<T>> list;
        list.reserve(keys.size());
        for (const std::string& key : keys) {
            std::shared_ptr<T> record;
            if (TryGetCustom<T>(key, record)) list.push_back(std::move(record));
        }
        return list;
    }

    // Looks a record up. `record` is always set: on a miss to a record with the empty key (its
    // fields hold whatever was saved under the key), and the miss is logged.
    template <class T>
    static bool TryGetCustom(const std::string& key, std::shared_ptr<T>& record) {
        record = std::make_shared<T>();
        const GDEFieldTable* table = FindRecord(key, T::kClassName);
        if (table) {
            record->LoadFromDict(key, *table);
            return true;
        }
        record->LoadFromSavedData(key);
        record->SetNullDataState();
        LogMissingRecord(T::kClassName, key);
        return false;
    }

    // The record, or nullptr when the lookup failed.
    template <class T>
    static std::shared_ptr<T> TryGetCustom(const std::string& key) {
        std::shared_ptr<T> record;
        return TryGetCustom<T>(key, record) ? record : nullptr;
    }

    // Index of the element with `key`, -1 when none. Logs an empty key and every missing or
    // key-less element passed on the way.
    template <class T>
    static int GetElementIndex(const std::vector<std::shared_ptr<T>>& list, const std::string& key) {
        if (key.empty()) {
            LogEmptySearchKey();
            return -1;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& element = list[i];
            if (!element || element->Key().empty()) {
                LogNullElement(static_cast<int>(i));
                continue;
            }
            if (element->Key() == key) return static_cast<int>(i);
        }
        return -1;
    }

    template <class T>
    static int GetElementIndex(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& record) {
        return GetElementIndex<T>(list, record ? record->Key() : std::string());
    }

    // The list element with `key`, or nullptr.
    template <class T>
    static std::shared_ptr<T> TryGetCustom(const std::vector<std::shared_ptr<T>>& list, const std::string& key) {
        const int index = GetElementIndex<T>(list, key);
        return index < 0 ? nullptr : list[static_cast<size_t>(index)];
    }

    template <class T>
    static bool TryGetCustom(const std::vector<std::shared_ptr<T>>& list, const std::string& key,
                             std::shared_ptr<T>& record) {
        record = TryGetCustom<T>(list, key);
        return record != nullptr;
    }

    template <class T>
    static bool IsNullOrEmpty(const std::shared_ptr<T>& record) {
        return !record || record->Key().empty();
    }

    // Empties the store and lets the next call initialise it again.
    static void ResetForTests();

private:
    // Initialises if needed; the defaults of `key` when the store has it under the schema of
    // `className`, else nullptr (a record of another schema is logged).
    static const GDEFieldTable* FindRecord(const std::string& key, std::string_view className);
    static void LogMissingRecord(std::string_view className, const std::string& key);
    static void LogEmptySearchKey();
    static void LogNullElement(int index);
};
