#pragma once
// One field of a record class, described once (name, type, member) so that loading the
// defaults and the saved values can walk every field without per-class code.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class IGDEData;

class GDEFieldDescriptor {
public:
    explicit GDEFieldDescriptor(std::string name) : name_(std::move(name)) {}
    virtual ~GDEFieldDescriptor() = default;

    const std::string& Name() const { return name_; }
    // What the defaults must give, for log lines ("an integer", "a list of record keys").
    virtual std::string_view TypeDescription() const = 0;

    // Sets the field of `record` from its value in the defaults. A value of the wrong type
    // leaves the field at zero and returns false.
    virtual bool LoadDefault(IGDEData& record, const nlohmann::json& value) const = 0;
    // Overlays the saved value under `preferenceKey`, the field's current value being the default.
    virtual void LoadSaved(IGDEData& record, const std::string& preferenceKey) const = 0;

private:
    std::string name_;
};

using GDEFieldList = std::vector<std::unique_ptr<const GDEFieldDescriptor>>;
