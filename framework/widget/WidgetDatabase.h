#pragma once
// The widget database, the configuration resource "WidgetDatabase": one row per screen id.
//
//   {"database": [{"Id": "ShopPanel", "perfabPath": "UIPrefabs/ShopPanel",
//                  "PoolOnLoad": true, "dialogWidget": false}, ...]}
//
// "Id" is a WidgetName member name or number. A file without "database" is an empty database;
// rows that cannot be read are reported (naming the file and the row) and left out.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "framework/widget/WidgetData.h"

class WidgetDatabase : public engine::Asset {
public:
    static constexpr const char* kResourcePath = "WidgetDatabase";

    std::vector<WidgetData> database;

    // Resource loader: nullptr, with one error naming the resource, when it is missing or is
    // not a database.
    static std::shared_ptr<WidgetDatabase> LoadAsset(const std::string& path);
    static std::shared_ptr<WidgetDatabase> FromJson(const nlohmann::json& j, const std::string& source);

    // The first row with this id, or nullptr.
    const WidgetData* GetWidgetData(Orvix::Widget::WidgetName id) const;

    // Authoring aids.
    void Add(const WidgetData& row) { database.push_back(row); }
    // Removes the first row with the row's id.
    void Remove(const WidgetData& row);
    void RemoveAt(int index);
    int Count() const { return static_cast<int>(database.size()); }
    // The row at an index, nullptr outside the list.
    const WidgetData* Get(int index) const;
    const std::vector<WidgetData>& GetAll() const { return database; }
    // A to Z by the member names of the ids, in the game's name order.
    void SortAtoZ();
};
