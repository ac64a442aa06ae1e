/*
 * Raises the two reward events independently, the normal one first, so one call can raise both,
 * one or neither.
 */
#include "meta/daily/OneDayItem.h"

#include "engine/core/FieldCodec.h"

PR_REGISTER(OneDayItem) {
    type.Field("todayReward", &OneDayItem::todayReward);
    type.Field("watchADsReward", &OneDayItem::watchADsReward);
}

void OneDayItem::InvokeRewardEvent(bool nomalReward, bool watchAdsReward) {
    if (nomalReward) todayReward.Invoke();
    if (watchAdsReward) watchADsReward.Invoke();
}
