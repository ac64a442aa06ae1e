/*
 * Turns locale text into a SystemLanguage, and such a value into its name. CurrentSystemLanguage
 * picks one environment variable and hands its text to SystemLanguageFromLocale, which lower-cases
 * it, cuts out the language code and looks that up in a constant table. Chinese is settled before
 * the lookup, because its result also depends on the script or region after the code. No result is
 * cached, so the environment is read on each call.
 */
#include "engine/platform/SystemLanguage.h"

#include <cstdlib>
#include <utility>

#include "engine/core/Text.h"

namespace engine {

namespace {

// Indexed by the enum's numeric value, so the order must match SystemLanguage exactly: English is
// 10 in both.
const char* const kNames[] = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
    "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
    "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese",
    "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish",
    "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Unknown"};

// Keys must be lower case, since the text is lowered before comparison. Several codes may share a
// language, as "he" and "iw" do.
const std::pair<const char*, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},  {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese}};

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
    auto i = static_cast<size_t>(language);
    // A value outside the enum, even a negative one, becomes an index past the table and gives
    // "Unknown".
    return i < std::size(kNames) ? kNames[i] : "Unknown";
}

SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
    std::string text = ToLower(locale);
    size_t end = text.find_first_of("_-.@");
    // Without a separator, end is npos and substr takes the whole text, so a bare "de" works too.
    std::string code = text.substr(0, end);
    std::string rest = end == std::string::npos ? std::string() : text.substr(end);
    if (code == "zh") {
        // rfind at position 0 is a prefix test, so a region counts only directly after the code:
        // "zh_HK.UTF-8" leaves "_hk.utf-8" and is traditional, while "zh_Hans_HK" leaves
        // "_hans_hk" and is simplified.
        bool traditional = rest.find("hant") != std::string::npos || rest.rfind("_tw", 0) == 0 ||
                           rest.rfind("-tw", 0) == 0 || rest.rfind("_hk", 0) == 0 || rest.rfind("-hk", 0) == 0 ||
                           rest.rfind("_mo", 0) == 0 || rest.rfind("-mo", 0) == 0;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    for (const auto& [c, language] : kCodes)
        if (code == c) return language;
    return SystemLanguage::Unknown;
}

SystemLanguage CurrentSystemLanguage() {
    // The first non-empty variable decides even when it yields Unknown: LC_ALL=C hides LANG=de_DE.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return SystemLanguageFromLocale(value);
    return SystemLanguage::Unknown;
}

}  // namespace engine
