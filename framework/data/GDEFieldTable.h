#pragma once
// The defaults of one record as the record store holds them: its schema and its field values
// exactly as the defaults file gives them (the record classes check the types when they load).
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

struct GDEFieldTable {
    std::string schema;
    nlohmann::json fields = nlohmann::json::object();
};

// Record key -> its defaults.
using GDEDataTable = std::unordered_map<std::string, GDEFieldTable>;
