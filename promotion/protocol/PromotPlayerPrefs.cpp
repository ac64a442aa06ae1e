/*
 * Holds three record lists in memory for the run and mirrors them to the preference store as text.
 * The public calls for each list pass its key and its own slot to shared helpers: Load fills the
 * slot on first use, Add appends a record and stores the whole list at once, Save writes the slot
 * back. A record edited through a returned reference reaches the store with the next add or save
 * on that list. The yes/no values take a separate path and go to the store on each call, with no
 * copy in memory.
 */
#include "promotion/protocol/PromotPlayerPrefs.h"

#include "engine/core/JsonRead.h"
#include "engine/core/Text.h"
#include "engine/prefs/PlayerPrefs.h"
#include "promotion/protocol/PromotDebug.h"

using engine::PlayerPrefs;

namespace PromotSystem {

namespace {

// An empty optional means "not loaded yet", which differs from a loaded list without records; Save
// depends on that difference.
struct Lists {
    std::optional<InnerInstallOtherRecordList> innerInstallOtherRecordDatas;
    std::optional<InnerInstallOtherRecordList> innerFirstClickRecordList;
    std::optional<InnerInstallOtherRecordList> broadcastFirstClickRecordDatas;
    // Holds the key even when the store had nothing under it or the text failed to read, so an
    // empty list is not read again at each call.
    std::set<std::string> initedListPrefsKeys;
};

// The static is built at the first call, so code that runs during static initialisation can use it
// too.
Lists& L() {
    static Lists lists;
    return lists;
}

// Text of nothing but white space returns early, because substr would throw with npos as its
// start. For " True\n" b is 1 and e is 4, so four characters from index 1 give "True".
std::string Trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n\v\f");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n\v\f");
    return s.substr(b, e - b + 1);
}

// The template either finds the slot filled or emplaces a list in it, so the dereference below has
// a value even when the stored text could not be read.
InnerInstallOtherRecordList& Load(const char* key, std::optional<InnerInstallOtherRecordList>& list) {
    PromotPlayerPrefs::GetListValue<InnerInstallOtherRecordData>(key, list);
    return *list;
}

// Appends without looking for an equal record, so a caller who wants one record per id asks the
// matching CheckHasRecord method first.
InnerInstallOtherRecordData& Add(const char* key, std::optional<InnerInstallOtherRecordList>& list,
                                 const PromotResponseGameInfo* gameInfo, const std::string& accountId,
                                 const std::string& gameId, const std::string& broadcastId) {
    // Loading first keeps the records of earlier runs: the write below replaces the stored text
    // whole, and emplace_back needs a list to work on.
    if (!list) Load(key, list);
    InnerInstallOtherRecordData& record = list->emplace_back();
    record.ResetValues(gameInfo, accountId, gameId, broadcastId);
    PromotPlayerPrefs::SetListValue<InnerInstallOtherRecordData>(key, *list);
    return record;
}

void Save(const char* key, const std::optional<InnerInstallOtherRecordList>& list) {
    // A list never loaded has nothing of this run to write; the stored one stands.
    if (list) PromotPlayerPrefs::SetListValue<InnerInstallOtherRecordData>(key, *list);
}

}  // namespace

// The default counts only for an absent key: with defaultValue true, a stored "1" still gives
// false.
bool PromotPlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    std::string text = defaultValue ? "True" : "False";
    if (PlayerPrefs::HasKey(key)) text = PlayerPrefs::GetString(key, text);
    const std::string word = engine::ToLower(Trimmed(text));
    return word == "true";
}

void PromotPlayerPrefs::SetBool(const std::string& key, bool value) { PlayerPrefs::SetString(key, value ? "True" : "False"); }

// The list reader notes the key before it reads, so a failed read counts as loaded as well.
void PromotPlayerPrefs::NoteLoaded(const std::string& key) { L().initedListPrefsKeys.insert(key); }
bool PromotPlayerPrefs::WasLoaded(const std::string& key) { return L().initedListPrefsKeys.count(key) > 0; }

// On false `text` keeps its old content, so callers test the result first.
bool PromotPlayerPrefs::StoredText(const std::string& key, std::string& text) {
    if (!PlayerPrefs::HasKey(key)) return false;
    text = PlayerPrefs::GetString(key);
    return true;
}

void PromotPlayerPrefs::StoreText(const std::string& key, const std::string& text) { PlayerPrefs::SetString(key, text); }

// Logged as an error so that it shows with the debug switch off; the next save replaces the
// unreadable text.
void PromotPlayerPrefs::LogLoadFailure(const std::string& key, const std::string& message) {
    PromotDebug::LogError("PromotPlayerPrefs. " + key + " could not be read, an empty list is used --> " + message);
}

// Asked before parsing; on true the reader logs the failure and returns an empty list without
// parsing the text.
bool PromotPlayerPrefs::TooDeep(const std::string& text) { return engine::JsonNestedTooDeep(text, engine::kMaxContentDepth); }

InnerInstallOtherRecordList& PromotPlayerPrefs::GetInnerInstallOtherRecordData() {
    return Load(InnerInstallOtherRecordDatasPrefsKey, L().innerInstallOtherRecordDatas);
}
// Goes through the getter and not the slot, so records of earlier runs are searched even when this
// is the run's first call.
InnerInstallOtherRecordData* PromotPlayerPrefs::CheckHasRecordInnerInstallOtherClickEvent(const std::string& game_id) {
    return InnerInstallOtherRecordData::CheckGetFromList_ByGameId(GetInnerInstallOtherRecordData(), game_id);
}
void PromotPlayerPrefs::AddInnerInstallOtherClickEvent(const PromotResponseGameInfo* gameInfo, const std::string& accountId,
                                                       const std::string& gameId, const std::string& broadcastId) {
    Add(InnerInstallOtherRecordDatasPrefsKey, L().innerInstallOtherRecordDatas, gameInfo, accountId, gameId, broadcastId);
}
void PromotPlayerPrefs::SaveInnerInstallOtheRecordData() {
    Save(InnerInstallOtherRecordDatasPrefsKey, L().innerInstallOtherRecordDatas);
}

InnerInstallOtherRecordList& PromotPlayerPrefs::GetInnerFirstClickRecordData() {
    return Load(InnerFirstClickRecordDatasPrefsKey, L().innerFirstClickRecordList);
}
InnerInstallOtherRecordData* PromotPlayerPrefs::CheckHasRecordInnerFirstClickEvent(const std::string& game_id) {
    return InnerInstallOtherRecordData::CheckGetFromList_ByGameId(GetInnerFirstClickRecordData(), game_id);
}
// The record is already stored when the caller gets it; fields changed afterwards need
// SaveInnerFirstClickRecordData.
InnerInstallOtherRecordData& PromotPlayerPrefs::AddInnerFirstClickEvent(const PromotResponseGameInfo* gameInfo,
                                                                        const std::string& accountId,
                                                                        const std::string& gameId,
                                                                        const std::string& broadcastId) {
    return Add(InnerFirstClickRecordDatasPrefsKey, L().innerFirstClickRecordList, gameInfo, accountId, gameId, broadcastId);
}
void PromotPlayerPrefs::SaveInnerFirstClickRecordData() {
    Save(InnerFirstClickRecordDatasPrefsKey, L().innerFirstClickRecordList);
}

InnerInstallOtherRecordList& PromotPlayerPrefs::GetBroadcastFirstClickRecordData() {
    return Load(BroadcastFirstClickRecordDatasPrefsKey, L().broadcastFirstClickRecordDatas);
}
// This list is searched by broadcast id, the other two by game id, so two broadcasts of one game
// can each have a record.
InnerInstallOtherRecordData* PromotPlayerPrefs::CheckHasRecordBroadcastFirstClickEvent(const std::string& broadcast_Id) {
    return InnerInstallOtherRecordData::CheckGetFromList_ByBroadcastId(GetBroadcastFirstClickRecordData(), broadcast_Id);
}
// There is no game info or account here, so ResetValues receives a null pointer and an empty
// account id.
InnerInstallOtherRecordData& PromotPlayerPrefs::AddBroadcastFirstClickEvent(const std::string& game_id,
                                                                            const std::string& promot_broadcast_id) {
    return Add(BroadcastFirstClickRecordDatasPrefsKey, L().broadcastFirstClickRecordDatas, nullptr, "", game_id,
               promot_broadcast_id);
}
void PromotPlayerPrefs::SaveBroadcastFirstClickRecordData() {
    Save(BroadcastFirstClickRecordDatasPrefsKey, L().broadcastFirstClickRecordDatas);
}

// Resets the slots and the key set together and leaves the store alone. Unsaved edits are lost,
// and references handed out earlier must not be used again.
void PromotPlayerPrefs::ForgetLoadedLists() { L() = Lists(); }

}  // namespace PromotSystem
