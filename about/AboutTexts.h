// The about box's ten lines in the four languages, in each language's code page (Windows-1250
// for Polish, Windows-1252 for the others). Generated at build time from abouttexts/*.txt.
#pragma once

#include <string>
#include <string_view>

namespace abouttexts {

constexpr int LanguageCount = 4;  // 1 Danish, 2 English, 3 German, 4 Polish
constexpr int LineCount = 10;

// Line 1..10 of language 1..4; an empty text for any other number.
const std::string& Line(int lang, int line);

// The German line writes the fax number with one blank after its leading plus sign.
inline std::string FaxWithBlankAfterPlus(std::string_view fax) {
    if (!fax.empty() && fax.front() == '+') return "+ " + std::string(fax.substr(1));
    return std::string(fax);
}

}  // namespace abouttexts
