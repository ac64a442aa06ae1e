#pragma once
// The engine's language enumeration: the system language as the game names it. The desktop
// takes it from the process locale (LC_ALL, LC_MESSAGES, LANG in that order), e.g. "de_DE.UTF-8"
// -> German, "zh_CN" -> ChineseSimplified, "zh_TW" -> ChineseTraditional; "C", "POSIX", an
// empty or an unlisted language give Unknown.
#include <string>

namespace engine {

enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian,
    Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian,
    SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
    ChineseSimplified, ChineseTraditional, Unknown
};

// The member's name ("English", "ChineseSimplified", "Unknown").
const char* SystemLanguageName(SystemLanguage language);
// The language of a locale text such as "pt_BR.UTF-8" or "zh-Hant".
SystemLanguage SystemLanguageFromLocale(const std::string& locale);
// The running process's language.
SystemLanguage CurrentSystemLanguage();

}  // namespace engine
