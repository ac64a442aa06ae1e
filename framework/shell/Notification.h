#pragma once
// A message posted on the bus: who sent it, its name and an optional table of values.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Variant.h"

class Notification : public engine::Payload {
public:
    using Table = std::unordered_map<std::string, engine::Variant>;

    Notification(engine::Component* sender, std::string name, std::shared_ptr<Table> data = nullptr)
        : sender(sender), name(std::move(name)), data(std::move(data)) {}

    engine::Handle<engine::Component> sender;
    std::string name;
    std::shared_ptr<Table> data;  // may be null
};
