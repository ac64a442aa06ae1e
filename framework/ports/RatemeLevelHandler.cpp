/*
 * Records won level ids as one comma-joined preference string, then lets the caller go on. The
 * stored string is the source: each valid recording reads it again into nowLevelIds, looks for the
 * id and writes the whole list back only when the id is new. CompleteLevel records through the
 * virtual CompleteLevelWithoutDialog, so a subclass that overrides the latter changes both paths.
 */
#include "framework/ports/RatemeLevelHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ports/LongLivedComponent.h"

using namespace engine;

PR_REGISTER(RatemeLevelHandler) {
    type.Method("CompleteLevelWithoutDialog", &RatemeLevelHandler::CompleteLevelWithoutDialog);
}

Single<RatemeLevelHandler> RatemeLevelHandler::instance_;
const TypeInfo* RatemeLevelHandler::handlerType_ = nullptr;

RatemeLevelHandler* RatemeLevelHandler::GetInstance() {
    if (RatemeLevelHandler* h = UnSafeInstance()) return h;
    auto* h = ports::MakeLongLived<RatemeLevelHandler>("RatemeLevelHandler", "RatemeLevelHandler", HandlerType());
    if (!instance_.live()) instance_ = h;
    return instance_.get();
}

RatemeLevelHandler* RatemeLevelHandler::UnSafeInstance() {
    return instance_.live();
}

void RatemeLevelHandler::RegisterHandlerType(const TypeInfo* type) {
    ports::AcceptImplementationType(type, StaticType(), handlerType_);
}

const TypeInfo& RatemeLevelHandler::HandlerType() { return handlerType_ ? *handlerType_ : StaticType(); }

void RatemeLevelHandler::Awake() {
    if (!ports::ClaimSingleInstance(instance_, this)) {
        willDestroy_ = true;
        return;
    }
    // Filled before OnHandlerAwake, so a subclass hook already sees the stored ids.
    nowLevelIds = ReadLevelIds();
    OnHandlerAwake();
}

void RatemeLevelHandler::OnDestroy() {
    if (!willDestroy_ && instance_.get() == this) instance_ = nullptr;
}

std::vector<std::string> RatemeLevelHandler::ReadLevelIds(const std::string& key) {
    std::string text = PlayerPrefs::GetString(key, "");
    std::vector<std::string> ids;
    size_t start = 0;
    // With "7,12" the first pass finds the comma at 1 and takes "7"; the second starts at 2, finds
    // no comma, takes "12" to the end and stops.
    while (true) {
        size_t comma = text.find(',', start);
        ids.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Splitting "" gives one empty piece, which must go or PlayedLevelCount would return 1 for a
    // new player. Empty pieces further on stay: "a,,b" counts as three.
    if (!ids.empty() && ids.front().empty()) ids.erase(ids.begin());
    return ids;
}

int RatemeLevelHandler::PlayedLevelCount() { return static_cast<int>(ReadLevelIds().size()); }

void RatemeLevelHandler::CompleteLevelWithoutDialog(const std::string& levelId) {
    // The list is comma-joined: an empty id or one with a comma would corrupt it.
    if (levelId.empty() || levelId.find(',') != std::string::npos) {
        Log::Warning("RatemeLevelHandler: level id \"" + levelId + "\" cannot be recorded");
        return;
    }
    // Read again because nowLevelIds is public and the stored string may have changed since Awake.
    nowLevelIds = ReadLevelIds();
    if (std::find(nowLevelIds.begin(), nowLevelIds.end(), levelId) != nowLevelIds.end()) {
        Log::Info(" Already have target ID : " + levelId);
        return;
    }
    nowLevelIds.push_back(levelId);
    std::string joined;
    for (size_t i = 0; i < nowLevelIds.size(); ++i) joined += (i ? "," : "") + nowLevelIds[i];
    PlayerPrefs::SetString(kNowLevelKey, joined);
}

void RatemeLevelHandler::CompleteLevel(const std::string& levelId, std::function<void()> callBack,
                                       const Object* callbackOwner) {
    // Taken before recording, because an overridden CompleteLevelWithoutDialog could destroy the
    // owner.
    Handle<Object> owner(const_cast<Object*>(callbackOwner));
    CompleteLevelWithoutDialog(levelId);
    // No rating is offered here: the caller goes on at once.
    if (callBack && (!callbackOwner || owner)) callBack();
}
