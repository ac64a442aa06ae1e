/*
 * Describes each request body once, as a Fields template that hands a visitor the JSON name and a
 * reference to the member, so the visitor decides what is done with them. A derived body passes
 * the visitor to its base first, which places inherited and own fields side by side in one object.
 * Bodies held in a vector inside another body become nested objects instead. The quoted names are
 * what the server sees: a member can be renamed freely, its string cannot.
 */
#pragma once
// The bodies the client posts: plain records written as one JSON object keyed by field name.
// Numbers travel as decimal text.
#include <string>
#include <vector>

#include "promotion/protocol/JsonCustom.h"

namespace PromotSystem {

// Names the game by bundle and platform, where the bodies outside this family use a game id.
struct PromotRequestBodyGameKey {
    static constexpr const char* kTypeName = "PromotRequestBodyGameKey";
    std::string bundle;
    std::string platform;
    template <class V>
    void Fields(V&& v) {
        v("bundle", bundle);
        v("platform", platform);
    }
};

struct PromotRequestBodyResourceType : PromotRequestBodyGameKey {
    // Hides the base's constant, so generic code reading kTypeName from this type gets this name
    // and not the base's.
    static constexpr const char* kTypeName = "PromotRequestBodyResourceType";
    std::vector<std::string> resource_type;
    template <class V>
    void Fields(V&& v) {
        // Inside the function `v` is an lvalue, so the base works on the same visitor object and
        // whatever it has gathered so far is kept.
        PromotRequestBodyGameKey::Fields(v);
        v("resource_type", resource_type);
    }
};

// The fields are visited as bundle, platform, resource_type, page.
struct PromotRequestBodyResourceTypeAndPage : PromotRequestBodyResourceType {
    static constexpr const char* kTypeName = "PromotRequestBodyResourceTypeAndPage";
    std::string page;
    template <class V>
    void Fields(V&& v) {
        // Calls the direct base alone, which calls its own base in turn; naming
        // PromotRequestBodyGameKey here as well would visit bundle and platform twice.
        PromotRequestBodyResourceType::Fields(v);
        v("page", page);
    }
};

struct PromotRequestBodyGameIDResourceType {
    static constexpr const char* kTypeName = "PromotRequestBodyGameIDResourceType";
    std::string game_id;
    std::vector<std::string> resource_type;
    // The constructors below suppress the implicit default one, so it is asked for here to allow
    // an empty body that is filled in later.
    PromotRequestBodyGameIDResourceType() = default;
    // Lets callers pass enum values; they are turned into text here, so the member has one form
    // whichever constructor ran.
    PromotRequestBodyGameIDResourceType(std::string id, const std::vector<PromotResourceType>& types)
        : game_id(std::move(id)), resource_type(JsonCustom::EnumIntToString(types)) {}
    // Takes its arguments by value and moves them in. A bare {} as the second argument fits both
    // constructors and does not compile, so an empty list must be given with its type.
    PromotRequestBodyGameIDResourceType(std::string id, std::vector<std::string> types)
        : game_id(std::move(id)), resource_type(std::move(types)) {}
    template <class V>
    void Fields(V&& v) {
        v("game_id", game_id);
        v("resource_type", resource_type);
    }
};

// Despite its name, "game_ids" holds objects and not plain ids: each entry pairs one game with its
// own resource types, so one request can ask for different types per game.
struct PromotRequestBodyGameResourceList {
    static constexpr const char* kTypeName = "PromotRequestBodyGameResourceList";
    std::vector<PromotRequestBodyGameIDResourceType> game_ids;
    template <class V>
    void Fields(V&& v) {
        v("game_ids", game_ids);
    }
};

struct PromotRequestBodyGameBroadcast {
    static constexpr const char* kTypeName = "PromotRequestBodyGameBroadcast";
    std::string game_id;
    std::string lang;
    template <class V>
    void Fields(V&& v) {
        v("game_id", game_id);
        v("lang", lang);
    }
};

struct PromotEventBodyPromotIDs {
    static constexpr const char* kTypeName = "PromotEventBodyPromotIDs";
    std::string game_id;
    std::vector<std::string> resource_ids;
    template <class V>
    void Fields(V&& v) {
        v("game_id", game_id);
        v("resource_ids", resource_ids);
    }
};

// The device is given once and the games are nested under it: two games make {"device_id":...,
// "info":[{"game_id":..., "resource_ids":[...]}, {...}]}.
struct PromotEventBodyDeviceAndPromotIds {
    static constexpr const char* kTypeName = "PromotEventBodyDeviceAndPromotIds";
    std::string device_id;
    std::vector<PromotEventBodyPromotIDs> info;
    template <class V>
    void Fields(V&& v) {
        v("device_id", device_id);
        v("info", info);
    }
};

// Inherits the game key instead of holding it, so bundle, platform and device_id end up as
// neighbours in one flat object.
struct PromotEventBodyClientDevice : PromotRequestBodyGameKey {
    static constexpr const char* kTypeName = "PromotEventBodyClientDevice";
    std::string device_id;
    template <class V>
    void Fields(V&& v) {
        PromotRequestBodyGameKey::Fields(v);
        v("device_id", device_id);
    }
};

struct PromotEventBodyGameInstallStart {
    static constexpr const char* kTypeName = "PromotEventBodyGameInstallStart";
    std::string game_id;
    std::string country;
    std::string lang;
    template <class V>
    void Fields(V&& v) {
        v("game_id", game_id);
        v("country", country);
        v("lang", lang);
    }
};

// Carries two different game ids, game_id and promot_game_id. Both are strings, so the compiler
// does not notice when they are swapped.
struct PromotEventBodyGameInnerInstallClick {
    static constexpr const char* kTypeName = "PromotEventBodyGameInnerInstallClick";
    std::string game_id;
    std::string promot_account_id;
    std::string promot_game_id;
    std::string promot_broadcast_id;
    template <class V>
    void Fields(V&& v) {
        v("game_id", game_id);
        v("promot_account_id", promot_account_id);
        v("promot_game_id", promot_game_id);
        v("promot_broadcast_id", promot_broadcast_id);
    }
};

struct PromotEventBodyBroadcastDisplayIds {
    static constexpr const char* kTypeName = "PromotEventBodyBroadcastDisplayIds";
    std::string game_id;
    std::string promot_broadcast_id;
    template <class V>
    void Fields(V&& v) {
        v("game_id", game_id);
        v("promot_broadcast_id", promot_broadcast_id);
    }
};

struct PromotEventBodyGameFavorite {
    static constexpr const char* kTypeName = "PromotEventBodyGameFavorite";
    std::string game_id;
    std::vector<std::string> tags;
    template <class V>
    void Fields(V&& v) {
        v("game_id", game_id);
        // Visited even when there are no tags; nothing here drops an empty list.
        v("tags", tags);
    }
};

}  // namespace PromotSystem
