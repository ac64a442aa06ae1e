/*
 * Reads the screen table from JSON and answers lookups by screen id. LoadAsset fetches and parses
 * the text, then FromJson checks its shape and converts it row by row. A fault in the document as
 * a whole gives nullptr, while a fault in one row costs just that row. Lookups scan from the
 * front, so among rows with the same id the first one counts.
 */
#include "framework/widget/WidgetDatabase.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "framework/extensions/ExtensityMethod.h"
#include "engine/core/JsonRead.h"

using Orvix::Widget::WidgetName;

std::shared_ptr<WidgetDatabase> WidgetDatabase::LoadAsset(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("Widget database not found: " + path);
        return nullptr;
    }
    if (engine::ContentTooDeep(*text, path)) return nullptr;
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        engine::Log::Error("Widget database " + path + " is not valid JSON");
        return nullptr;
    }
    return FromJson(j, path);
}

std::shared_ptr<WidgetDatabase> WidgetDatabase::FromJson(const nlohmann::json& j, const std::string& source) {
    if (!j.is_object()) {
        engine::Log::Error("Widget database " + source + " must be a JSON object");
        return nullptr;
    }
    auto db = std::make_shared<WidgetDatabase>();
    auto it = j.find("database");
    // An explicit null is treated like a missing list; a value of another type is an error.
    if (it == j.end() || it->is_null()) return db;
    if (!it->is_array()) {
        engine::Log::Error("Widget database " + source + ": \"database\" is not a list");
        return nullptr;
    }
    // The index in a warning is the row's place in the source, counted from 0. Once a row is
    // skipped, later ones sit lower in the result: with row 1 of three skipped, source row 2
    // becomes entry 1.
    for (size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& r = (*it)[i];
        auto bad = [&](const std::string& why) {
            engine::Log::Warning("Widget database " + source + ", row " + std::to_string(i) + ": " + why);
        };
        if (!r.is_object()) {
            bad("not an object");
            continue;
        }
        WidgetData row;
        auto id = r.find("Id");
        if (id == r.end()) {
            bad("no Id");
            continue;
        }
        auto parsed = Orvix::Widget::WidgetNameFromJson(*id);
        if (!parsed) {
            bad("unknown Id " + id->dump());
            continue;
        }
        row.Id = *parsed;
        auto path = r.find("perfabPath");
        // A missing path is accepted and stays empty; the failure then shows when the widget
        // manager tries to build the screen.
        if (path != r.end() && !path->is_string()) {
            bad("perfabPath is not a text");
            continue;
        }
        if (path != r.end()) row.perfabPath = path->get<std::string>();
        // A missing key keeps the default and counts as success. Numbers are read as flags too, 0
        // as false and 1 as true, while text or null rejects the row.
        auto flag = [&](const char* key, bool& out) {
            auto f = r.find(key);
            if (f == r.end()) return true;
            if (f->is_boolean()) out = f->get<bool>();
            else if (f->is_number()) out = f->get<double>() != 0;
            else return false;
            return true;
        };
        if (!flag("PoolOnLoad", row.PoolOnLoad) || !flag("dialogWidget", row.dialogWidget)) {
            bad("a flag is not true or false");
            continue;
        }
        db->database.push_back(std::move(row));
    }
    return db;
}

// The pointer leads into the vector, so adding, removing or sorting rows can make it invalid. Copy
// the row to keep it across such changes.
const WidgetData* WidgetDatabase::GetWidgetData(WidgetName id) const {
    for (const auto& row : database)
        if (row.Id == id) return &row;
    return nullptr;
}

// The argument may be an element of this list: its Id is read during the search, before the erase
// moves anything.
void WidgetDatabase::Remove(const WidgetData& row) {
    auto it = std::find_if(database.begin(), database.end(), [&](const WidgetData& r) { return r.Id == row.Id; });
    if (it != database.end()) database.erase(it);
}

void WidgetDatabase::RemoveAt(int index) {
    if (index >= 0 && index < Count()) database.erase(database.begin() + index);
}

const WidgetData* WidgetDatabase::Get(int index) const {
    return index >= 0 && index < Count() ? &database[static_cast<size_t>(index)] : nullptr;
}

void WidgetDatabase::SortAtoZ() {
    // Stable, so rows sharing an id keep their order and GetWidgetData still finds the same one
    // after sorting.
    std::stable_sort(database.begin(), database.end(), [](const WidgetData& a, const WidgetData& b) {
        return ExtensityMethodLibrary::ExtensityMethod::CompareNames(Orvix::Widget::ToString(a.Id),
                                                                     Orvix::Widget::ToString(b.Id)) < 0;
    });
}
