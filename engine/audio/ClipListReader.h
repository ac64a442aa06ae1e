#pragma once
// Reading helpers shared by the audio data codecs (playlists, sound groups): an optional key, and
// a list of clips where each entry is either a clip path or an object with the clip and its
// settings.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldKeyRead.h"

namespace engine {

class ClipListReader {
public:
    // Reads j[key] into out when the key is there; out keeps its value otherwise.
    template <class T>
    static void ReadKey(const nlohmann::json& j, const char* key, T& out, FieldReadContext& ctx) {
        engine::ReadKey(j, key, out, ctx);
    }

    // Replaces out with the entries of the list j[key] when the key holds a list (a missing key
    // keeps out, anything else warns and keeps out). A path entry only sets the clip; an object
    // entry is read by readObject(json, Entry&); any other entry warns and is skipped. `where`
    // names the owner in the warnings, e.g. "playlist Menu".
    template <class Entry, class ReadObject>
    static void ReadList(const nlohmann::json& j, const char* key, const std::string& where, std::vector<Entry>& out,
                         FieldReadContext& ctx, ReadObject&& readObject) {
        auto list = j.find(key);
        if (list == j.end()) return;
        if (!list->is_array()) {
            ctx.Warn(std::string("expected a list of ") + key + " in " + where);
            return;
        }
        out.clear();
        for (const auto& item : *list) {
            Entry entry;
            if (item.is_string()) {
                FieldCodec<std::shared_ptr<AudioClip>>::Read(item, entry.clip, ctx);
            } else if (item.is_object()) {
                readObject(item, entry);
            } else {
                ctx.Warn("expected a clip path in " + where + ", got " + item.dump());
                continue;
            }
            out.push_back(std::move(entry));
        }
    }
};

}  // namespace engine
