/*
 * Fills a click record and finds records again in a list. ResetValues gives the record one of two
 * forms, a direct promotion or a broadcast, and whether promot_broadcast_id is empty is what
 * GetSendGameId later uses to tell them apart. The lookups by id hand a test to one shared linear
 * search, whose result points into the caller's list.
 */
#include "promotion/protocol/InnerInstallOtherRecordData.h"

namespace PromotSystem {

void InnerInstallOtherRecordData::ResetValues(const PromotResponseGameInfo* gameInfo, const std::string& accountId,
                                              const std::string& gameIdOfPromoter, const std::string& broadcastId) {
    if (!PromotResponseGameInfo::IsNullOrEmpty(gameInfo)) {
        gameId = gameInfo->game_id;
        gameName = gameInfo->name;
        gameUrl = gameInfo->url;
    } else {
        gameId.clear();
        gameName.clear();
        gameUrl.clear();
    }
    hasSendInnerInstallOther = false;
    hasSendInnerFirstClick = false;
    // With broadcastId "b7" and gameIdOfPromoter "g1", showBroadcast_game_id becomes "g1"; with an
    // empty broadcastId the same "g1" goes to promot_game_id instead.
    if (broadcastId.empty()) {
        showBroadcast_game_id.clear();
        promot_account_id = accountId;
        promot_game_id = gameIdOfPromoter;
    } else {
        showBroadcast_game_id = gameIdOfPromoter;
        promot_account_id.clear();
        promot_game_id.clear();
    }
    promot_broadcast_id = broadcastId;
}

std::string InnerInstallOtherRecordData::GetSendGameId() const {
    return promot_broadcast_id.empty() ? gameId : showBroadcast_game_id;
}

InnerInstallOtherRecordData* InnerInstallOtherRecordData::ChecGetFromList(InnerInstallOtherRecordList& list,
                                                                          const CheckIdEqualFunc& check) {
    for (InnerInstallOtherRecordData& r : list)
        if (check(r)) return &r;
    return nullptr;
}

InnerInstallOtherRecordData* InnerInstallOtherRecordData::CheckGetFromList_ByGameId(
    InnerInstallOtherRecordList& list, const std::string& id) {
    return ChecGetFromList(list, [&](const InnerInstallOtherRecordData& r) { return r.gameId == id; });
}

InnerInstallOtherRecordData* InnerInstallOtherRecordData::CheckGetFromList_ByBroadcastId(
    InnerInstallOtherRecordList& list, const std::string& broadcast_id) {
    // An empty id matches the first direct click, because such records keep promot_broadcast_id
    // empty.
    return ChecGetFromList(list, [&](const InnerInstallOtherRecordData& r) { return r.promot_broadcast_id == broadcast_id; });
}

}  // namespace PromotSystem
