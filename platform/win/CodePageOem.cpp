// The program's ANSI code page, its letter case, and the OEM character set (code page 437).
#include <cstdlib>
#include <map>
#include <string>

#include "DosInternal.h"
#include "Gfx.h"

namespace dos {

namespace {

// 0 means that nothing is declared; it is not a supported page, so AnsiCodePage goes on to the
// locale.
int declaredCodePage = 0;

bool IsSupported(int cp) { return cp == 1250 || cp == 1252; }

// Central European locales use the Central European code page; all others the Western one.
int CodePageOfLocale() {
    // In the order of precedence that POSIX gives them. The first one that is not empty decides
    // alone: LC_ALL=C with LANG=pl_PL gives 1252.
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const char* n : names) {
        const char* v = std::getenv(n);
        if (!v || !*v) continue;
        std::string_view loc(v);
        for (std::string_view lang : {"pl", "cs", "sk", "hu", "sl", "hr", "ro"}) {
            // The third character must end the language code: "pl" and "pl_PL.UTF-8" match, "csb"
            // does not match "cs". A text of two characters is accepted before loc[2] is read.
            if (loc.substr(0, 2) == lang && (loc.size() == 2 || loc[2] == '_' || loc[2] == '.' || loc[2] == '@'))
                return 1250;
        }
        return 1252;
    }
    return 1252;
}

// Code page 437, upper half, as Unicode.
constexpr char16_t kOem437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The ANSI byte of a character in the code page, or -1.
int AnsiByteOf(char32_t u, int cp) {
    // Looks through the upper half only, so an ASCII character gives -1 and callers must handle it
    // themselves.
    for (int b = 0x80; b < 0x100; ++b)
        if (gfx::AnsiToUnicode(static_cast<unsigned char>(b), cp) == u) return b;
    return -1;
}

// Simple upper case of the Latin letters the two code pages hold.
char32_t UnicodeUpper(char32_t u) {
    if (u >= 'a' && u <= 'z') return u - 32;
    // 0xF7 is the division sign, which sits among the small letters but has no capital.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return u - 0x20;
    // The capital of this letter lies outside Latin-1, so the fixed distance of 0x20 does not
    // hold.
    if (u == 0xFF) return 0x178;
    // Capital and small letter are neighbours here, but which one is even changes between ranges:
    // 0x105 goes to 0x104, while 0x142 goes to 0x141. The gaps leave out characters that break the
    // pairing, such as 0x131 and 0x138.
    const bool evenUpper = (u >= 0x100 && u <= 0x12F) || (u >= 0x132 && u <= 0x137) || (u >= 0x14A && u <= 0x177);
    const bool oddUpper = (u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E);
    if (evenUpper && (u & 1)) return u - 1;
    if (oddUpper && !(u & 1)) return u - 1;
    return u;
}

}  // namespace

// The setting wins over the declaration, and that over the locale. The choice is made anew at each
// call, so it can change while the program runs.
int AnsiCodePage() {
    if (auto s = detail::ChoiceSetting("TWK_CODEPAGE", {"1252", "1250"})) return std::atoi(s->c_str());
    if (IsSupported(declaredCodePage)) return declaredCodePage;
    return CodePageOfLocale();
}

// Takes any number; one other than 1250 or 1252 is ignored when AnsiCodePage reads it.
void DeclareCodePage(int codePage) { declaredCodePage = codePage; }

// Goes through Unicode: 0xE9 in page 1252 is U+00E9, found at k = 2, and becomes 0x82. A character
// that page 437 lacks keeps its ANSI byte, so the length never changes but the way back may give
// another character.
std::string AnsiToOem(std::string_view ansi) {
    const int cp = AnsiCodePage();
    std::string out(ansi);
    for (char& ch : out) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) continue;
        const char32_t u = gfx::AnsiToUnicode(b, cp);
        for (int k = 0; k < 128; ++k) {
            if (kOem437[k] == u) {
                ch = static_cast<char>(0x80 + k);
                break;
            }
        }
    }
    return out;
}

std::string OemToAnsi(std::string_view oem) {
    const int cp = AnsiCodePage();
    std::string out(oem);
    for (char& ch : out) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) continue;
        const int a = AnsiByteOf(kOem437[b - 0x80], cp);
        // Line-drawing characters have no ANSI byte: 0xC4 is U+2500 and stays 0xC4.
        if (a >= 0) ch = static_cast<char>(a);
    }
    return out;
}

namespace detail {

const CaseTable& UpperTable() {
    // One table for each code page, built on first use. Later insertions into a std::map do not
    // move its elements, so returned references stay valid when the page changes.
    static std::map<int, CaseTable> tables;
    const int cp = AnsiCodePage();
    auto it = tables.find(cp);
    if (it != tables.end()) return it->second;
    CaseTable t{};
    for (int b = 0; b < 256; ++b) {
        t[b] = static_cast<unsigned char>(b);
        const char32_t u = gfx::AnsiToUnicode(static_cast<unsigned char>(b), cp);
        const char32_t up = UnicodeUpper(u);
        if (up == u) continue;
        // ASCII capitals need their own branch because AnsiByteOf starts at 0x80.
        if (up < 0x80) {
            t[b] = static_cast<unsigned char>(up);
        } else if (int a = AnsiByteOf(up, cp); a >= 0) {
            // In page 1252, 0xFF becomes U+0178 and so 0x9F. Where the page lacks the capital, the
            // byte keeps the identity set above.
            t[b] = static_cast<unsigned char>(a);
        }
    }
    return tables.emplace(cp, t).first->second;
}

// Folds accented letters too, unlike vcl::SameText: in page 1252, 0xE9 equals 0xC9.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const CaseTable& up = UpperTable();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (up[static_cast<unsigned char>(a[i])] != up[static_cast<unsigned char>(b[i])]) return false;
    return true;
}

std::string UpperAnsi(std::string_view s) {
    const CaseTable& up = UpperTable();
    std::string out(s);
    for (char& c : out) c = static_cast<char>(up[static_cast<unsigned char>(c)]);
    return out;
}

}  // namespace detail

}  // namespace dos
