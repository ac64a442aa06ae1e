#pragma once
// The promotion library's state across runs, in the preference store under "PromotSystem." keys:
// the install report's flag (the text "True" or "False") and record lists as JSON arrays of
// objects keyed by field name. Each list is read from the store at most once per run, on first
// use, and lives in memory afterwards; every change is written back whole. A stored list that
// does not read is an empty list (logged by the reader), and the next save overwrites it.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "promotion/protocol/InnerInstallOtherRecordData.h"
#include "promotion/protocol/JsonCustom.h"

namespace PromotSystem {

class PromotPlayerPrefs {
public:
    static constexpr const char* PrefsKeyHeader = "PromotSystem.";
    static constexpr const char* HasSendInstallEventPrefsKey = "PromotSystem.HasSendInstallEvent";
    static constexpr const char* InnerInstallOtherRecordDatasPrefsKey = "PromotSystem.InnerInstallOtherRecordDatas";
    static constexpr const char* InnerFirstClickRecordDatasPrefsKey = "PromotSystem.InnerFirstClickRecordDatas";
    static constexpr const char* BroadcastFirstClickRecordDatasPrefsKey = "PromotSystem.BroadcastFirstClickRecordDatas";
    static constexpr const char* OfferWallClickHistoryPrefsKey = "PromotSystem.OfferWallClickHistory";
    static constexpr const char* OfferWallRewardHistoryPrefsKey = "PromotSystem.OfferWallRewardHistory";

    // "true" / "false" in any case, white space around allowed; any other stored text is false.
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
    static bool hasSendInstalledEvent() { return GetBool(HasSendInstallEventPrefsKey, false); }
    static void set_hasSendInstalledEvent(bool value) { SetBool(HasSendInstallEventPrefsKey, value); }

    // The stored list (a new empty list when absent or unreadable); notes the key as loaded.
    template <JsonRecord T>
    static std::vector<T> GetListValue(const std::string& key);
    // Loads into `list` only when it is absent, or empty with its key not yet loaded in this run.
    template <JsonRecord T, class List>
    static void GetListValue(const std::string& key, std::optional<List>& list);
    template <JsonRecord T, class List>
    static void SetListValue(const std::string& key, const List& value);

    static InnerInstallOtherRecordList& GetInnerInstallOtherRecordData();
    static InnerInstallOtherRecordData* CheckHasRecordInnerInstallOtherClickEvent(const std::string& game_id);
    static void AddInnerInstallOtherClickEvent(const PromotResponseGameInfo* gameInfo, const std::string& promot_account_id,
                                               const std::string& promot_game_id, const std::string& promot_broadcast_id);
    static void SaveInnerInstallOtheRecordData();

    static InnerInstallOtherRecordList& GetInnerFirstClickRecordData();
    static InnerInstallOtherRecordData* CheckHasRecordInnerFirstClickEvent(const std::string& game_id);
    static InnerInstallOtherRecordData& AddInnerFirstClickEvent(const PromotResponseGameInfo* gameInfo,
                                                                const std::string& promot_account_id,
                                                                const std::string& promot_game_id,
                                                                const std::string& promot_broadcast_id);
    static void SaveInnerFirstClickRecordData();

    static InnerInstallOtherRecordList& GetBroadcastFirstClickRecordData();
    static InnerInstallOtherRecordData* CheckHasRecordBroadcastFirstClickEvent(const std::string& broadcast_Id);
    static InnerInstallOtherRecordData& AddBroadcastFirstClickEvent(const std::string& game_id,
                                                                    const std::string& promot_broadcast_id);
    static void SaveBroadcastFirstClickRecordData();

    // Tests: forget the lists in memory and the keys loaded, as a new run would.
    static void ForgetLoadedLists();

private:
    static void NoteLoaded(const std::string& key);
    static bool WasLoaded(const std::string& key);
    // The stored text; false when the key is absent.
    static bool StoredText(const std::string& key, std::string& text);
    static void StoreText(const std::string& key, const std::string& text);
    static void LogLoadFailure(const std::string& key, const std::string& message);
    static bool TooDeep(const std::string& text);
};

template <JsonRecord T>
std::vector<T> PromotPlayerPrefs::GetListValue(const std::string& key) {
    NoteLoaded(key);
    std::string text;
    if (!StoredText(key, text)) return {};
    try {
        if (TooDeep(text)) {
            LogLoadFailure(key, "the stored text nests too deep");
            return {};
        }
        bool ok = false;
        std::optional<std::vector<T>> list = JsonCustom::ToObjectList<T>(text, ok);
        if (ok && list) return std::move(*list);
    } catch (const std::exception& e) {
        LogLoadFailure(key, e.what());
    }
    return {};
}

template <JsonRecord T, class List>
void PromotPlayerPrefs::GetListValue(const std::string& key, std::optional<List>& list) {
    if (list && (!list->empty() || WasLoaded(key))) return;
    std::vector<T> loaded = GetListValue<T>(key);
    list.emplace(loaded.begin(), loaded.end());
}

template <JsonRecord T, class List>
void PromotPlayerPrefs::SetListValue(const std::string& key, const List& value) {
    StoreText(key, JsonCustom::ToJson(std::vector<T>(value.begin(), value.end())));
}

}  // namespace PromotSystem
