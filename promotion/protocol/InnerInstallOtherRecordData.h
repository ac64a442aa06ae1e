#pragma once
// One click on a promoted game (or a broadcast), kept across runs so that the game's later
// install and the first click itself are reported to the server once.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "promotion/protocol/PromotResponseGameInfo.h"

namespace PromotSystem {

struct InnerInstallOtherRecordData;
// Records stay where they are while a list grows (lists only grow), so a record found or added
// can be marked later.
using InnerInstallOtherRecordList = std::deque<InnerInstallOtherRecordData>;

struct InnerInstallOtherRecordData {
    static constexpr const char* kTypeName = "InnerInstallOtherRecordData";
    std::string gameName;
    std::string gameId;
    std::string gameUrl;
    std::string promot_account_id;
    std::string promot_game_id;
    std::string promot_broadcast_id;
    std::string showBroadcast_game_id;
    bool hasSendInnerInstallOther = false;
    bool hasSendInnerFirstClick = false;

    template <class V>
    void Fields(V&& v) {
        v("gameName", gameName);
        v("gameId", gameId);
        v("gameUrl", gameUrl);
        v("promot_account_id", promot_account_id);
        v("promot_game_id", promot_game_id);
        v("promot_broadcast_id", promot_broadcast_id);
        v("showBroadcast_game_id", showBroadcast_game_id);
        v("hasSendInnerInstallOther", hasSendInnerInstallOther);
        v("hasSendInnerFirstClick", hasSendInnerFirstClick);
    }

    // Fills the record from a click: the game's id, name and address (all "" without a game that
    // has an id), both marks cleared; a click through a broadcast keeps the passed game id in
    // showBroadcast_game_id and blanks both promote ids.
    void ResetValues(const PromotResponseGameInfo* gameInfo, const std::string& promot_account_id,
                     const std::string& promot_game_id, const std::string& promot_broadcast_id);
    // The game id every report made from this record carries.
    std::string GetSendGameId() const;

    using CheckIdEqualFunc = std::function<bool(const InnerInstallOtherRecordData&)>;
    // The first record with that gameId / promot_broadcast_id / passing the test, else nullptr.
    static InnerInstallOtherRecordData* CheckGetFromList_ByGameId(InnerInstallOtherRecordList& list,
                                                                  const std::string& gameId);
    static InnerInstallOtherRecordData* CheckGetFromList_ByBroadcastId(InnerInstallOtherRecordList& list,
                                                                       const std::string& broadcast_id);
    static InnerInstallOtherRecordData* ChecGetFromList(InnerInstallOtherRecordList& list,
                                                        const CheckIdEqualFunc& check);
};

}  // namespace PromotSystem
