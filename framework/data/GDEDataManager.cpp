/*
 * Parses the defaults document into one process-wide table, with a key list for each schema beside
 * it. Init fetches the text and passes it to InitFromText, which clears the store, refuses a
 * document that is unusable as a whole, and then adds the records one at a time. The loaded flag
 * is set last, so a refused document leaves the store empty and not loaded. Pointers handed out by
 * Find and KeysOfSchema hold until the next Clear, which both init methods also call.
 */
#include "framework/data/GDEDataManager.h"

#include <set>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// The table is unordered, so keysBySchema is what preserves the order of the defaults. Both are
// filled and cleared together, and a key in one is also in the other.
struct StoreState {
    bool loaded = false;
    GDEDataTable table;
    std::unordered_map<std::string, std::vector<std::string>> keysBySchema;
    std::set<std::pair<std::string, std::string>> reportedFields;
    GDEDataManager::TextSource textSource;
    std::string sourceName;  // the defaults file loaded, for messages
};

StoreState& State() {
    // Built on first use, so the store also works when called during static initialisation of
    // another source file.
    static StoreState state;
    return state;
}

void LogError(std::string_view sourceName, std::string_view what) {
    engine::Log::Error(fmt::format("Record defaults \"{0}\": {1}", sourceName, what));
}

// A non-empty text member, or nullptr.
const std::string* TextMember(const nlohmann::json& record, const char* name) {
    // The result points into the JSON record, so it is usable only while that member stays in
    // place.
    auto it = record.find(name);
    if (it == record.end() || !it->is_string()) return nullptr;
    const std::string& s = it->get_ref<const std::string&>();
    return s.empty() ? nullptr : &s;
}

}  // namespace

bool GDEDataManager::Init(const std::string& resourceName) {
    // Needed although InitFromText clears too: when the resource is missing that call is not
    // reached, and old records would remain.
    Clear();
    StoreState& s = State();
    std::optional<std::string> text =
        s.textSource ? s.textSource(resourceName) : engine::Resources::LoadText(resourceName);
    if (!text) {
        LogError(resourceName, "resource missing or unreadable");
        return false;
    }
    return InitFromText(*text, resourceName);
}

bool GDEDataManager::InitFromText(std::string_view text, std::string_view sourceName) {
    Clear();
    // The parser copes with deep nesting, but a document this deep is never a defaults file and
    // would only cost stack elsewhere; refuse it up front.
    if (engine::JsonNestedTooDeep(text, kMaxNesting)) {
        LogError(sourceName, fmt::format("nested deeper than {0} levels", kMaxNesting));
        return false;
    }
    nlohmann::json doc;
    try {
        // Parse errors arrive as exceptions and are turned into a log line and false here, so
        // callers need no try block.
        doc = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        LogError(sourceName, fmt::format("not valid JSON ({0})", e.what()));
        return false;
    }
    if (!doc.is_object()) {
        LogError(sourceName, "the document is not an object");
        return false;
    }
    auto records = doc.find("records");
    if (records == doc.end() || !records->is_array()) {
        LogError(sourceName, "no \"records\" array");
        return false;
    }

    StoreState& s = State();
    s.sourceName = std::string(sourceName);
    for (size_t i = 0; i < records->size(); ++i) {
        // Not const, because the fields are moved out below instead of copied.
        nlohmann::json& record = (*records)[i];
        if (!record.is_object()) {
            LogError(sourceName, fmt::format("record {0} is not an object; left out", i));
            continue;
        }
        const std::string* key = TextMember(record, "key");
        const std::string* schema = TextMember(record, "schema");
        if (!key || !schema) {
            LogError(sourceName, fmt::format("record {0} has no key or no schema; left out", i));
            continue;
        }
        auto fields = record.find("fields");
        if (fields != record.end() && !fields->is_object()) {
            LogError(sourceName, fmt::format("record \"{0}\" has fields that are not an object; left out", *key));
            continue;
        }
        // Checked before anything is stored, so a repeated key cannot enter keysBySchema a second
        // time, even under another schema.
        if (s.table.count(*key)) {
            LogError(sourceName, fmt::format("record \"{0}\" appears twice; the first one is kept", *key));
            continue;
        }
        GDEFieldTable entry;
        entry.schema = *schema;
        // Without "fields" the entry keeps its empty object. The move leaves key and schema
        // intact, as they point to other members.
        if (fields != record.end()) entry.fields = std::move(*fields);
        s.keysBySchema[*schema].push_back(*key);
        s.table.emplace(*key, std::move(entry));
    }
    // Reached even if every record was left out, so an empty "records" array still counts as
    // loaded.
    s.loaded = true;
    return true;
}

void GDEDataManager::Clear() {
    StoreState& s = State();
    s.loaded = false;
    s.table.clear();
    s.keysBySchema.clear();
    // The text source is kept on purpose: Init calls Clear before reading it, so resetting it here
    // would lose a test source.
    s.reportedFields.clear();
}

bool GDEDataManager::IsLoaded() { return State().loaded; }

const GDEDataTable& GDEDataManager::DataDictionary() { return State().table; }

const GDEFieldTable* GDEDataManager::Find(const std::string& key) {
    const GDEDataTable& table = State().table;
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

const std::vector<std::string>* GDEDataManager::KeysOfSchema(const std::string& schema) {
    const auto& keys = State().keysBySchema;
    auto it = keys.find(schema);
    return it == keys.end() ? nullptr : &it->second;
}

void GDEDataManager::ReportFieldTypeError(const std::string& key, const std::string& field, std::string_view expected) {
    // emplace reports false for a pair already in the set, which limits the log to one line
    // however many fresh records are built from the same key.
    if (!State().reportedFields.emplace(key, field).second) return;
    LogError(State().sourceName,
             fmt::format("record \"{0}\" field \"{1}\" should be {2}; it is left at zero", key, field, expected));
}

void GDEDataManager::SetTextSourceForTests(TextSource source) { State().textSource = std::move(source); }
