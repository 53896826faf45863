// The program's ANSI code page and its letter case.
#include <cstdlib>
#include <map>
#include <string>

#include "DosInternal.h"
#include "Gfx.h"

namespace dos {

namespace {

// Stays 0 until DeclareCodePage is called; 0 fails IsSupported, which leaves the choice to the
// locale.
int declaredCodePage = 0;

bool IsSupported(int cp) { return cp == 1250 || cp == 1252; }

// Central European locales use the Central European code page; all others the Western one.
int CodePageOfLocale() {
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const char* n : names) {
        const char* v = std::getenv(n);
        // An empty variable counts as unset and the next one is tried.
        if (!v || !*v) continue;
        std::string_view loc(v);
        for (std::string_view lang : {"pl", "cs", "sk", "hu", "sl", "hr", "ro"}) {
            if (loc.substr(0, 2) == lang && (loc.size() == 2 || loc[2] == '_' || loc[2] == '.' || loc[2] == '@'))
                return 1250;
        }
        // A locale that names no listed language settles the matter here; the variables after it
        // are not read.
        return 1252;
    }
    return 1252;
}

// The ANSI byte of a character in the code page, or -1.
int AnsiByteOf(char32_t u, int cp) {
    // Returns the first match at 0x80 or above; ASCII is not searched.
    for (int b = 0x80; b < 0x100; ++b)
        if (gfx::AnsiToUnicode(static_cast<unsigned char>(b), cp) == u) return b;
    return -1;
}

// Simple upper case of the Latin letters the two code pages hold.
char32_t UnicodeUpper(char32_t u) {
    if (u >= 'a' && u <= 'z') return u - 32;
    // For example 0xE9 goes to 0xC9. 0xDF, the sharp s, lies below the range and stays as it is.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return u - 0x20;
    if (u == 0xFF) return 0x178;
    const bool evenUpper = (u >= 0x100 && u <= 0x12F) || (u >= 0x132 && u <= 0x137) || (u >= 0x14A && u <= 0x177);
    const bool oddUpper = (u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E);
    if (evenUpper && (u & 1)) return u - 1;
    if (oddUpper && !(u & 1)) return u - 1;
    return u;
}

}  // namespace

// Read afresh at each call, so text converted before a change of page is not converted again.
int AnsiCodePage() {
    if (auto s = detail::ChoiceSetting("TWK_CODEPAGE", {"1252", "1250"})) return std::atoi(s->c_str());
    if (IsSupported(declaredCodePage)) return declaredCodePage;
    return CodePageOfLocale();
}

void DeclareCodePage(int codePage) { declaredCodePage = codePage; }

namespace detail {

const CaseTable& UpperTable() {
    static std::map<int, CaseTable> tables;
    const int cp = AnsiCodePage();
    auto it = tables.find(cp);
    if (it != tables.end()) return it->second;
    CaseTable t{};
    for (int b = 0; b < 256; ++b) {
        // Each byte starts as its own capital, so digits, signs and letters whose capital the page
        // lacks need no further step.
        t[b] = static_cast<unsigned char>(b);
        const char32_t u = gfx::AnsiToUnicode(static_cast<unsigned char>(b), cp);
        const char32_t up = UnicodeUpper(u);
        if (up == u) continue;
        if (up < 0x80) {
            t[b] = static_cast<unsigned char>(up);
        } else if (int a = AnsiByteOf(up, cp); a >= 0) {
            // In page 1250 the byte 0xB3 is U+0142, whose capital U+0141 is at 0xA3.
            t[b] = static_cast<unsigned char>(a);
        }
    }
    // The table is stored only when complete, under the page read at the start of this call.
    return tables.emplace(cp, t).first->second;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    // Case mapping is byte for byte, so texts of different length cannot be equal; the loop also
    // relies on this to index b.
    if (a.size() != b.size()) return false;
    const CaseTable& up = UpperTable();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (up[static_cast<unsigned char>(a[i])] != up[static_cast<unsigned char>(b[i])]) return false;
    return true;
}

// Maps in place with the table of the current page, so the length stays the same.
std::string UpperAnsi(std::string_view s) {
    const CaseTable& up = UpperTable();
    std::string out(s);
    for (char& c : out) c = static_cast<char>(up[static_cast<unsigned char>(c)]);
    return out;
}

}  // namespace detail

}  // namespace dos
