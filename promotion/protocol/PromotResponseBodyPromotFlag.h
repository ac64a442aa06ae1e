/*
 * Holds the switches as the server sends them, together with the account and game ids and their
 * addresses. Fields connects the members to their JSON names, and ExplainValues in the base then
 * calls the override of CheckAndFixNullError. The question about an interstitial position depends
 * on that step having run.
 */
#pragma once
// The server's switches for this game ("/game/promote/enable").
#include <string>
#include <vector>

#include "framework/ports/InterstitialAdPosition.h"
#include "promotion/protocol/PromotResponseBodyBaseMessage.h"

namespace PromotSystem {

struct PromotResponseBodyPromotFlag : PromotResponseBodyBaseMessage {
    static constexpr const char* kTypeName = "PromotResponseBodyPromotFlag";
    // The one switch typed as bool; it starts off, while the text switches start empty.
    bool enable_promote_other = false;
    std::string enable_cash_ad_banner;
    std::string enable_cash_ad_interstitial;
    std::string enable_cash_ad_rewardedvideo;
    std::string enable_offerwall;
    std::string enable_moregame_interstitial;
    std::string enable_rewardad_interstitial;
    std::string enable_interstitial_pos;
    // Works together with the text above: while that is empty, this list restricts nothing. With a
    // non-empty text and the list {1, 2}, position 3 is refused and 1 is allowed.
    std::vector<int> enable_interstitial_posList;
    std::string account_id;
    std::string game_id;
    std::string account_url;
    std::string game_url;

    template <class V>
    void Fields(V&& v) {
        PromotResponseBodyBaseMessage::Fields(v);
        v("enable_promote_other", enable_promote_other);
        v("enable_cash_ad_banner", enable_cash_ad_banner);
        v("enable_cash_ad_interstitial", enable_cash_ad_interstitial);
        v("enable_cash_ad_rewardedvideo", enable_cash_ad_rewardedvideo);
        v("enable_offerwall", enable_offerwall);
        v("enable_moregame_interstitial", enable_moregame_interstitial);
        v("enable_rewardad_interstitial", enable_rewardad_interstitial);
        v("enable_interstitial_pos", enable_interstitial_pos);
        v("enable_interstitial_posList", enable_interstitial_posList);
        v("account_id", account_id);
        v("game_id", game_id);
        v("account_url", account_url);
        v("game_url", game_url);
    }

    // Until ExplainValues has run, the check below lets every position through.
    void CheckAndFixNullError() override;
    // Allowed unless explained with a non-empty position text whose list lacks the position.
    bool CheckAllowInterstitialAd(InterstitialAdPosition adPosition) const;
};

}  // namespace PromotSystem
