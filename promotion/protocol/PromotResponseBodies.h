/*
 * Defines four answers that each add their lists to the code and message of the base. Once an
 * answer is read, the base's ExplainValues sets the flag and calls the virtual
 * CheckAndFixNullError, through which three of the types repair their lists. Code that uses the
 * lists should therefore run after that step.
 */
#pragma once
// The list answers: the active and inactive game lists, the resource lists and the broadcasts.
#include <string>
#include <vector>

#include "promotion/protocol/PromotResponseBodyBaseMessage.h"
#include "promotion/protocol/PromotResponseBroadcastInfo.h"
#include "promotion/protocol/PromotResponseGameInfo.h"

namespace PromotSystem {

struct PromotResponseBodyOnPromotGames : PromotResponseBodyBaseMessage {
    static constexpr const char* kTypeName = "PromotResponseBodyOnPromotGames";
    std::vector<PromotResponseGameInfoAndResource> special_games;
    std::vector<PromotResponseGameInfoAndResource> inner_games;
    std::vector<PromotResponseGameInfoAndResource> ext_games;

    // A template cannot be virtual, so the answer must be visited as its concrete type; through a
    // base reference just code and msg would be seen.
    template <class V>
    void Fields(V&& v) {
        PromotResponseBodyBaseMessage::Fields(v);
        v("special_games", special_games);
        v("inner_games", inner_games);
        v("ext_games", ext_games);
    }
    void CheckAndFixNullError() override;
    // The special games when there are any, else the inner then the external ones.
    int SetPromotGameList(std::vector<PromotResponseGameInfoAndResource>& promotGames) const;
    // Takes a game id and looks at the special list, leaving the inner and external games out of
    // the question.
    bool CheckIfInSpecialGameList(const std::string& game_id) const;
};

struct PromotResponseBodyUnPromotGames : PromotResponseBodyBaseMessage {
    static constexpr const char* kTypeName = "PromotResponseBodyUnPromotGames";
    std::vector<PromotResponseGameInfoAndResource> games;

    template <class V>
    void Fields(V&& v) {
        PromotResponseBodyBaseMessage::Fields(v);
        v("games", games);
    }
    // Replaces the base's empty version, so ExplainValues reaches this list without knowing the
    // concrete type.
    void CheckAndFixNullError() override { RepairGameList(games); }
};

// Has no repair step of its own: explaining this answer sets the flag and leaves `results` as it
// was read.
struct PromotResponseBodyPromotResources : PromotResponseBodyBaseMessage {
    static constexpr const char* kTypeName = "PromotResponseBodyPromotResources";
    std::vector<PromotResponseGameIDResource> results;

    template <class V>
    void Fields(V&& v) {
        PromotResponseBodyBaseMessage::Fields(v);
        v("results", results);
    }
};

struct PromotResponseBodyGameBroadcasts : PromotResponseBodyBaseMessage {
    static constexpr const char* kTypeName = "PromotResponseBodyGameBroadcasts";
    std::vector<PromotResponseBroadcastInfo> result;

    template <class V>
    void Fields(V&& v) {
        PromotResponseBodyBaseMessage::Fields(v);
        // The name is singular here and plural in the resource answer; each string must stay as
        // the server spells it.
        v("result", result);
    }
    void CheckAndFixNullError() override;
};

}  // namespace PromotSystem
