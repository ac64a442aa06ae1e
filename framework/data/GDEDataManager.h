#pragma once
// The record store: the table of record defaults (key -> schema and field values), read once
// from a text resource, and the keys of each schema in the order the defaults give them.
//
// Defaults file format:
//   {"records": [{"key": "UserData", "schema": "UserData", "fields": {"money": 2000, ...}}, ...]}
// Field values: integers, numbers, true/false, strings, a record key for a reference, an array of
// record keys for a list of records, [r, g, b, a] for a colour.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/GDEFieldTable.h"

class GDEDataManager {
public:
    using TextSource = std::function<std::optional<std::string>(const std::string& resourceName)>;

    // Loads the defaults from the text resource (engine::Resources::LoadText unless a test source
    // is set). False when the resource is missing or is not a defaults document; the store is then
    // empty. Single records that are malformed are logged and left out.
    static bool Init(const std::string& resourceName);
    static bool InitFromText(std::string_view text, std::string_view sourceName = "gde_data");
    // Empties the store.
    static void Clear();
    static bool IsLoaded();

    static const GDEDataTable& DataDictionary();
    // The defaults of one record, nullptr when the store has no such key.
    static const GDEFieldTable* Find(const std::string& key);
    // Keys of a schema in defaults order; nullptr when the defaults have no record of it.
    static const std::vector<std::string>* KeysOfSchema(const std::string& schema);

    // A field whose default has the wrong type is logged once per load, naming record and field.
    static void ReportFieldTypeError(const std::string& key, const std::string& field, std::string_view expected);

    // Replaces where Init reads its text; an empty function restores the resource catalogue.
    static void SetTextSourceForTests(TextSource source);

    // Documents nested deeper than this are refused before parsing.
    static constexpr int kMaxNesting = 64;
};
