#pragma once
// Base of every mission step: settings that travel as extra data, a list of (name, type, value)
// texts. GetExData writes the step's settings into `dataList`; SetExData applies such a list to
// the step's fields by name through the field registry. Subclasses call the base first.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "gameplay/level/BoolListCodec.h"
#include "gameplay/level/EasyPrefabsStringData.h"
#include "gameplay/level/ExDataText.h"

class EasyPrefabExData : public engine::MonoBehaviour {
    PR_TYPE(EasyPrefabExData, engine::MonoBehaviour)
public:
    // Reads one element of a list; nullopt when the text does not parse.
    template <class T>
    using ParseMethod = std::function<std::optional<T>(const std::string&)>;

    std::vector<EasyPrefabsStringData> dataList;

    // Rebuilds `dataList` from the current settings (the base empties it).
    virtual void GetExData();
    // Applies every entry by field name, in list order (see the source for the rules).
    virtual void SetExData(const std::vector<EasyPrefabsStringData>& list);
    // The parts a step's template must carry and does not, comma-separated; empty when it is
    // whole. A composed entry whose step lacks parts is treated as absent.
    virtual std::string MissingTemplateParts() const { return {}; }

    template <class T>
    void RegisterValue(const T& value, const std::string& name) {
        dataList.push_back({name, ExDataText<T>::TypeName(), ExDataText<T>::ToText(value)});
    }
    template <class T>
    void RegisterListValue(const std::vector<T>& list, const std::string& name) {
        dataList.push_back({name, "List." + ExDataText<T>::TypeName(), ListToString(list)});
    }

    // The elements' texts joined by ",".
    template <class T>
    static std::string ListToString(const std::vector<T>& list) {
        std::string out;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) out += ",";
            out += ExDataText<T>::ToText(list[i]);
        }
        return out;
    }
    // Split at every ",", each piece trimmed and parsed; the empty text is the empty list.
    // nullopt when any piece fails (an empty piece included): the list fails as a whole.
    template <class T>
    static std::optional<std::vector<T>> StringToList(const std::string& text, const ParseMethod<T>& parser) {
        std::vector<T> out;
        if (text.empty()) return out;
        size_t start = 0;
        while (true) {
            size_t comma = text.find(',', start);
            std::string piece = TrimPiece(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            std::optional<T> v = parser(piece);
            if (!v) return std::nullopt;
            out.push_back(std::move(*v));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return out;
    }

    // The member named exactly `text`; otherwise the error "Parse Error:..." and the default.
    template <class E>
    static E GetEnumValue(const std::string& text) {
        if (auto v = ExDataText<E>::Parse(text)) return *v;
        engine::Log::Error("Parse Error:Requested value '" + text + "' was not found.");
        return E{};
    }

private:
    static std::string TrimPiece(const std::string& s);
};
